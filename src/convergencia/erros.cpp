#include "convergencia/erros.hpp"

#include <cmath>

namespace vs::convergencia {

std::array<double, kNormas> normas(std::int32_t N, const Vetor& T, const Vetor& t) {
  double maior = 0.0, soma = 0.0, soma2 = 0.0;
  for (std::int32_t i = 1; i <= N; ++i) {
    const double d = std::fabs(T(i) - t(i));
    if (d > maior) maior = d;
    soma = soma + d;
    soma2 = soma2 + d * d;
  }
  return {maior, soma / N, std::sqrt(soma2 / N)};
}

std::optional<double> ordem_observada(const Malha& grossa, const Malha& fina, Esquema s,
                                      Norma n) {
  const int k = static_cast<int>(n);
  const double ec = grossa[s].norma[k], ef = fina[s].norma[k];
  const double piso_c = grossa[Esquema::exato].norma[k], piso_f = fina[Esquema::exato].norma[k];
  if (!grossa[s].convergiu || !fina[s].convergiu) return std::nullopt;
  if (ec <= 10.0 * piso_c || ef <= 10.0 * piso_f) return std::nullopt;
  if (!(ef < ec)) return std::nullopt;
  // Logarithms of each error rather than of their quotient, which could
  // overflow or underflow.
  return (std::log(ec) - std::log(ef)) /
         (std::log(static_cast<double>(fina.N)) - std::log(static_cast<double>(grossa.N)));
}

}  // namespace vs::convergencia
