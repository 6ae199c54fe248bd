#include "convergencia/erros.hpp"

#include <cmath>

namespace vs::convergencia {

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
