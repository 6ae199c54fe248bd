/*
 * Evaluates the sweep's analytic solution in extended precision with the program's exponential,
 * choosing the overflow-free form by Pe's sign, stored once.
 */
#include "varredura/analitica.hpp"

#include "numerics/exponencial.hpp"

namespace vs::varredura {

double solucao_analitica(double x, double Pe) {
  const Estendido um = Estendido::de(1.0);
  if (Pe > 0.0) {
    const Estendido E = exp_programa(-Pe);
    return ((exp_programa((x - 1.0) * Pe) - E) / (um - E)).armazena();
  }
  return ((exp_programa(x * Pe) - um) / (exp_programa(Pe) - um)).armazena();
}

}  // namespace vs::varredura
