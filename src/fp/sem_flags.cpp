// The floating-point watch (excecoes.hpp) for targets without exception
// flags (WebAssembly): the faults are those the watched code's reals
// recorded in the register fp::faltas (real.hpp), read and cleared here as
// flags.cpp reads and clears the processor's flags.
#include <string>

#include "base/erro.hpp"
#include "fp/excecoes.hpp"
#include "fp/real.hpp"

static_assert(vs::fp::sem_flags, "sem_flags.cpp is the watch of builds without flags");

namespace vs::fp {

void limpa_excecoes() { faltas = 0; }

bool ha_excecoes() { return faltas != 0; }

void verifica_excecoes(std::string_view onde) {
  const unsigned f = faltas;
  if (f == 0) return;
  const char* tipo = (f & invalida)           ? "floating-point invalid operation"
                     : (f & divisao_por_zero) ? "floating-point division by zero"
                                              : "floating-point overflow";
  faltas = 0;
  throw ErroExecucao(std::string(tipo) + " " + std::string(onde));
}

}  // namespace vs::fp
