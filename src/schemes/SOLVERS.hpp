// The tridiagonal solver.
#pragma once

#include <cstdint>

#include "schemes/VARIA.hpp"

namespace vs {

// tdma(N, a, b, T): solves, for i = 1..N,
//   a(i,2)*T(i) = a(i,1)*T(i-1) + a(i,3)*T(i+1) + b(i)
// (west and east coefficients stored with the plus sign they carry on the
// right-hand side; a(1,1) is never read, a(N,3) has no effect) by a forward
// sweep and a back substitution:
//   P(1) = a(1,3)/a(1,2);  Q(1) = b(1)/a(1,2)
//   D = a(i,2) - a(i,1)*P(i-1);  P(i) = a(i,3)/D;  Q(i) = (a(i,1)*Q(i-1) + b(i))/D
//   T(N) = Q(N);  T(i) = P(i)*T(i+1) + Q(i)
// each operation rounded on its own in that order, one D for both divisions.
// It needs no storage of its own: P(i) replaces b(i) once b(i) is read, and
// Q(i) is T(i) until the back substitution replaces it, so b is consumed (it
// holds P on return) and a is left unchanged.  b and T must be distinct.
// No pivot is checked: a zero pivot raises the floating-point flags
// (division by zero, or 0/0) for the caller to see.  Precondition N >= 1 (a
// smaller N returns at once and touches nothing).
//   N = 2, rows (0,3,1 | b 0) and (1,3,0 | b 2)  ->  T = (0.25, 0.75)
void tdma(std::int32_t N, const Matriz3& a, Vetor& b, Vetor& T);

}  // namespace vs
