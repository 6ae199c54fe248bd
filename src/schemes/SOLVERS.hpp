// The tridiagonal solver.
#pragma once

#include <cstddef>
#include <cstdint>

#include "schemes/VARIA.hpp"

namespace vs {

// One row of the system, as tdma reads it: a(i,1), a(i,2), a(i,3) and b(i).
struct Linha {
  Real oeste, central, leste, fonte;
};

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

// tdma_por_linhas(N, linhas, P, T): the same solve, the same operations in
// the same order, with the rows handed to the forward sweep as it comes to
// them instead of read from arrays: linhas.primeira() for row 1, then
// linhas.interior(i) for i = 2..N-1 in increasing order, then
// linhas.ultima() for row N (N >= 2), each called once.  Row i is asked for
// before P(i) and T(i) are written, so a row may read T(j), j >= i, as it
// was before the solve, and the rows may keep earlier values of T as they
// read them.  P(i) goes to P[i-1] (N reals of the caller's), Q(i) and then
// T(i) to T[i-1].  So a scheme's rows can go straight into the sweep
// without being stored (linhas.hpp), and tdma is this with the rows read
// from a and b.  Precondition N >= 1.
template <class Linhas>
void tdma_por_linhas(std::int32_t N, Linhas& linhas, Real* P, Real* T) {
  if (N < 1) return;
  const std::size_t n = static_cast<std::size_t>(N);
  // P(i-1) and Q(i-1) are carried in locals: reading them back from memory
  // would lengthen the chain of dependent operations that bounds the sweep.
  const Linha r = linhas.primeira();
  Real P_ant = r.leste / r.central;
  Real Q_ant = r.fonte / r.central;
  P[0] = P_ant;
  T[0] = Q_ant;
  auto passo = [&](std::size_t k, const Linha& l) {
    const Real D = l.central - l.oeste * P_ant;
    P_ant = l.leste / D;
    Q_ant = (l.oeste * Q_ant + l.fonte) / D;
    P[k] = P_ant;
    T[k] = Q_ant;
  };
  for (std::size_t k = 1; k + 1 < n; ++k) passo(k, linhas.interior(static_cast<std::int32_t>(k + 1)));
  if (n >= 2) passo(n - 1, linhas.ultima());
  Real T_seg = Q_ant;
  for (std::size_t k = n - 1; k-- > 0;) {
    T_seg = P[k] * T_seg + T[k];
    T[k] = T_seg;
  }
}

}  // namespace vs
