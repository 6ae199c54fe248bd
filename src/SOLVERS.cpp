#include "SOLVERS.hpp"

#include <cstdlib>
#include <memory>

namespace vs {

void tdma(std::int32_t N, const Matriz3& a, const Vetor& b, Vetor& T) {
  // The work arrays are not initialised: every element is written before it
  // is read.
  struct Libera {
    void operator()(double* p) const { std::free(p); }
  };
  const std::size_t n = static_cast<std::size_t>(N);
  std::unique_ptr<double[], Libera> Q(static_cast<double*>(std::malloc(n * sizeof(double))));
  std::unique_ptr<double[], Libera> P(static_cast<double*>(std::malloc(n * sizeof(double))));
  if (!Q || !P)
    throw ErroExecucao("allocating the solver's work arrays (N = " + std::to_string(N) +
                       "): not enough memory");

  // Plain pointers to the three columns, indexed from 0.
  const double* oeste = a.coluna(1);
  const double* central = a.coluna(2);
  const double* leste = a.coluna(3);
  const double* fonte = b.dados();
  double* p = P.get();
  double* q = Q.get();
  double* t = T.dados();

  p[0] = leste[0] / central[0];
  q[0] = fonte[0] / central[0];
  for (std::size_t k = 1; k < n; ++k) {
    const double D = central[k] - oeste[k] * p[k - 1];
    p[k] = leste[k] / D;
    q[k] = (oeste[k] * q[k - 1] + fonte[k]) / D;
  }
  t[n - 1] = q[n - 1];
  for (std::size_t k = n - 1; k-- > 0;) t[k] = p[k] * t[k + 1] + q[k];
}

}  // namespace vs
