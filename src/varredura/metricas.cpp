/*
 * Measures how far a scheme's cell values leave the analytic solution's bounds, and how often they
 * wiggle; each measure is one pass over T.
 */
#include "varredura/metricas.hpp"

#include <algorithm>
#include <cmath>

namespace vs::varredura {

double sobressalto(std::span<const double> T) {
  double s = 0.0;
  for (const double t : T) s = std::max({s, t - 1.0, -t});
  return s;
}

int mudancas_de_sinal(std::span<const double> T) {
  int mudancas = 0;
  int sinal_anterior = 0;  // of the last step counted; 0 before the first
  double anterior = 0.0;   // T(0)
  const auto passo = [&](double t) {
    const double d = t - anterior;
    anterior = t;
    // A step within kMenorPasso is skipped but still moves anterior, so the signs either side of
    // it are compared directly.
    if (!(std::fabs(d) > kMenorPasso)) return;
    const int sinal = d > 0.0 ? 1 : -1;
    if (sinal_anterior != 0 && sinal != sinal_anterior) ++mudancas;
    sinal_anterior = sinal;
  };
  for (const double t : T) passo(t);
  passo(1.0);  // T(N+1)
  return mudancas;
}

}  // namespace vs::varredura
