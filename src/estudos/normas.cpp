/*
 * Makes one pass over i = 1..N, collecting the largest absolute difference, the mean difference
 * and the root mean square difference.
 */
#include "estudos/normas.hpp"

#include <cmath>

namespace vs::estudos {

std::array<double, kNormas> normas(std::int32_t N, const Vetor& T, const Vetor& t) {
  Real maior = 0.0, soma = 0.0, soma2 = 0.0;
  for (std::int32_t i = 1; i <= N; ++i) {
    const Real d = fp::abs(T(i) - t(i));
    if (d > maior) maior = d;
    soma = soma + d;
    soma2 = soma2 + d * d;
  }
  return {maior, soma / N, fp::raiz(soma2 / N)};
}

}  // namespace vs::estudos
