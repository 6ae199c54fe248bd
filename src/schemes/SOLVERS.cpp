#include "schemes/SOLVERS.hpp"

#include <cstdint>
#include <string>

#include "base/erro.hpp"

// The tridiagonal solver (SOLVERS.hpp).
namespace vs {

void tdma(std::int32_t N, const Matriz3& a, const Vetor& b, Vetor& T, Reserva& trabalho) {
  // Q and P, created together as one block of 2*N doubles.  They are not
  // initialised: every element is written before it is read.
  if (N < 1) return;  // outside the precondition: nothing to solve, nothing touched
  const std::size_t n = static_cast<std::size_t>(N);
  double* const bloco = trabalho.toma(2 * n);
  if (bloco == nullptr)
    throw ErroExecucao("allocating the solver's work arrays (N = " + std::to_string(N) +
                       "): not enough memory");
  double* const q = bloco;
  double* const p = bloco + n;

  // Plain pointers to the three columns, indexed from 0.
  const double* oeste = a.coluna(1);
  const double* central = a.coluna(2);
  const double* leste = a.coluna(3);
  const double* fonte = b.dados();
  double* t = T.dados();

  // P(i-1), Q(i-1) and T(i+1) are carried in locals: the compiler cannot
  // tell that the stores to P, Q and T leave the inputs alone, and reading
  // them back from memory would lengthen the chain of dependent operations
  // that bounds the sweep.  The operations and their order are those above.
  double P_ant = leste[0] / central[0];
  double Q_ant = fonte[0] / central[0];
  p[0] = P_ant;
  q[0] = Q_ant;
  for (std::size_t k = 1; k < n; ++k) {
    const double D = central[k] - oeste[k] * P_ant;
    P_ant = leste[k] / D;
    Q_ant = (oeste[k] * Q_ant + fonte[k]) / D;
    p[k] = P_ant;
    q[k] = Q_ant;
  }
  double T_seg = Q_ant;
  t[n - 1] = T_seg;
  for (std::size_t k = n - 1; k-- > 0;) {
    T_seg = p[k] * T_seg + q[k];
    t[k] = T_seg;
  }

  trabalho.devolve(bloco);
}

}  // namespace vs
