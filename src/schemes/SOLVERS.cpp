// The tridiagonal solver on stored rows (SOLVERS.hpp).
#include "schemes/SOLVERS.hpp"

#include <cstdint>

namespace vs {
namespace {

// The rows of a and b, indexed from 0; row i is read before P(i) replaces
// b(i).
struct LinhasGuardadas {
  const Real* oeste;
  const Real* central;
  const Real* leste;
  const Real* fonte;
  std::size_t n;
  Linha primeira() const { return em(0); }
  Linha interior(std::int32_t i) const { return em(static_cast<std::size_t>(i) - 1); }
  Linha ultima() const { return em(n - 1); }
  Linha em(std::size_t k) const { return {oeste[k], central[k], leste[k], fonte[k]}; }
};

}  // namespace

void tdma(std::int32_t N, const Matriz3& a, Vetor& b, Vetor& T) {
  if (N < 1) return;  // outside the precondition: nothing to solve, nothing touched
  LinhasGuardadas linhas{a.coluna(1), a.coluna(2), a.coluna(3), b.dados(),
                         static_cast<std::size_t>(N)};
  tdma_por_linhas(N, linhas, b.dados(), T.dados());
}

}  // namespace vs
