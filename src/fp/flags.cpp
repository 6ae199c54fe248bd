// The floating-point watch (excecoes.hpp) over the processor's exception
// flags, read and cleared through <cfenv>.
#include <cfenv>
#include <string>

#include "base/erro.hpp"
#include "fp/excecoes.hpp"

namespace vs::fp {

void limpa_excecoes() { std::feclearexcept(FE_ALL_EXCEPT); }

bool ha_excecoes() { return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0; }

void verifica_excecoes(std::string_view onde) {
  const int f = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (f == 0) return;
  const char* tipo = (f & FE_INVALID)     ? "floating-point invalid operation"
                     : (f & FE_DIVBYZERO) ? "floating-point division by zero"
                                          : "floating-point overflow";
  std::feclearexcept(FE_ALL_EXCEPT);
  throw ErroExecucao(std::string(tipo) + " " + std::string(onde));
}

}  // namespace vs::fp
