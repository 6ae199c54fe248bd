// The command line of the grid-convergence study and its list of meshes.
//
//   veltrasond-convergencia               six meshes: N, 2N, 4N, ... 32N
//   veltrasond-convergencia --malhas K    K meshes doubling from N
//   veltrasond-convergencia --n 20,40,80  the meshes given
//   veltrasond-convergencia --help | -h | --version
// and with any of the first three, --esquemas LIST: the schemes to solve,
// in that order (estudos/esquemas.hpp; the seven by default).
//
// N is the number of control volumes read from veltrasond.ent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "estudos/esquemas.hpp"
#include "estudos/opcoes.hpp"

namespace vs::convergencia {

struct Opcoes {
  // --help or -h: the usage; --version: the version (each on stdout, and
  // nothing else is done).
  using Informativa = estudos::Informativa;
  Informativa informativa = Informativa::nenhuma;
  enum class Tipo { dobrando, lista } tipo = Tipo::dobrando;
  std::int64_t malhas = 6;         // dobrando: how many meshes
  std::vector<std::int64_t> lista;  // lista: the meshes as given
  std::vector<estudos::EsquemaDoEstudo> esquemas = estudos::os_sete();
};

// The usage text, one line per form, ending in a line feed.
const std::string& uso();

// Reads the options (argv[1..argc-1]).  --help, -h and --version are
// taken alone.  An unknown option, a missing value,
// a value that is not a whole number (or a comma-separated list of them),
// a wrong --esquemas (estudos::le_esquemas), both --malhas and --n, or an
// option given twice throws ErroUso naming it.
using estudos::ErroUso;
Opcoes le_opcoes(int argc, const char* const* argv);

// The largest mesh a run can take: the 32-bit loop index must pass N.
inline constexpr std::int64_t kMaiorN = 2147483646;

// The meshes for N read from the file, checked before any solve: the list
// must not be empty, must increase, and every N must be at least 3 and at
// most kMaiorN.  Throws ErroExecucao with the reason:
//   "mesh list: N = 2 is below 3, the least number of control volumes the
//    schemes need"
std::vector<std::int32_t> lista_de_malhas(const Opcoes& o, std::int32_t N);

}  // namespace vs::convergencia
