// The tridiagonal solver.
#pragma once

#include <cstdint>

#include "schemes/VARIA.hpp"

namespace vs {

// tdma(N, a, b, T, trabalho): solves, for i = 1..N,
//   a(i,2)*T(i) = a(i,1)*T(i-1) + a(i,3)*T(i+1) + b(i)
// (west and east coefficients stored with the plus sign they carry on the
// right-hand side; a(1,1) is never read, a(N,3) has no effect) by a forward
// sweep and a back substitution:
//   P(1) = a(1,3)/a(1,2);  Q(1) = b(1)/a(1,2)
//   D = a(i,2) - a(i,1)*P(i-1);  P(i) = a(i,3)/D;  Q(i) = (a(i,1)*Q(i-1) + b(i))/D
//   T(N) = Q(N);  T(i) = P(i)*T(i+1) + Q(i)
// each operation rounded on its own in that order, one D for both divisions.
// a and b are left unchanged.  The work arrays P and Q are one block of
// 2*N doubles from 'trabalho' (the caller's, kept between its calls and taken
// anew only when a call needs more), uninitialised: every element is written
// before it is read.  No pivot is checked: a zero pivot raises the floating-point flags
// (division by zero, or 0/0) for the caller to see.  Precondition N >= 1 (a
// smaller N returns at once and touches nothing).  Throws ErroExecucao when
// the work arrays cannot be allocated.
//   N = 2, rows (0,3,1 | b 0) and (1,3,0 | b 2)  ->  T = (0.25, 0.75)
void tdma(std::int32_t N, const Matriz3& a, const Vetor& b, Vetor& T, Reserva& trabalho);

}  // namespace vs
