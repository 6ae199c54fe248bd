#include "schemes/SOLVERS.hpp"

#include <cstdint>

// The tridiagonal solver (SOLVERS.hpp).
namespace vs {

void tdma(std::int32_t N, const Matriz3& a, Vetor& b, Vetor& T) {
  if (N < 1) return;  // outside the precondition: nothing to solve, nothing touched
  const std::size_t n = static_cast<std::size_t>(N);

  // Plain pointers to the three columns, indexed from 0.  P goes into b, each
  // element after its source is read, and Q into T.
  const Real* oeste = a.coluna(1);
  const Real* central = a.coluna(2);
  const Real* leste = a.coluna(3);
  Real* fonte = b.dados();
  Real* t = T.dados();

  // P(i-1), Q(i-1) and T(i+1) are carried in locals: the compiler cannot
  // tell that the stores to P and Q leave the coefficients alone, and
  // reading them back from memory would lengthen the chain of dependent
  // operations that bounds the sweep.  The operations and their order are
  // those of SOLVERS.hpp.
  Real P_ant = leste[0] / central[0];
  Real Q_ant = fonte[0] / central[0];
  fonte[0] = P_ant;
  t[0] = Q_ant;
  for (std::size_t k = 1; k < n; ++k) {
    const Real D = central[k] - oeste[k] * P_ant;
    P_ant = leste[k] / D;
    Q_ant = (oeste[k] * Q_ant + fonte[k]) / D;
    fonte[k] = P_ant;
    t[k] = Q_ant;
  }
  Real T_seg = Q_ant;
  for (std::size_t k = n - 1; k-- > 0;) {
    T_seg = fonte[k] * T_seg + t[k];
    t[k] = T_seg;
  }
}

}  // namespace vs
