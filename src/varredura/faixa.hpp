// The command line of the Pe sweep and its list of Peclet numbers.
//
//   veltrasond-varredura                        Pe/N from 0.1 to 100: 31 values
//                                               evenly spaced in the logarithm
//   veltrasond-varredura --faixa 0.5,20[,K]     Pe/N from 0.5 to 20, K values
//                                               (31 when K is not given)
//   veltrasond-varredura --negativo             the same values with Pe < 0 too
//   veltrasond-varredura --pe 5,-30,2000        the Peclet numbers given
//   veltrasond-varredura --help | -h | --version
// and with any of the first four, --esquemas LIST: the schemes to solve, in
// that order (estudos/esquemas.hpp; the seven by default).
//
// N is the number of control volumes read from veltrasond.ent; Pe = (Pe/N) * N.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "estudos/esquemas.hpp"
#include "estudos/opcoes.hpp"

namespace vs::varredura {

struct Opcoes {
  using Informativa = estudos::Informativa;
  Informativa informativa = Informativa::nenhuma;
  // The range of the mesh Peclet number Pe/N, unless lista_dada.
  double minimo = 0.1;
  double maximo = 100.0;
  std::int64_t valores = 31;
  bool negativo = false;  // the range with Pe < 0 as well
  bool lista_dada = false;  // --pe: the Peclet numbers in lista
  std::vector<double> lista;
  std::vector<estudos::EsquemaDoEstudo> esquemas = estudos::os_sete();
};

// The usage text, one line per form, ending in a line feed.
const std::string& uso();

// Reads the options (argv[1..argc-1]).  --help, -h and --version are taken
// alone.  An unknown option, a missing value, an item that is not a number
// (or, for K, a whole number), --faixa with other than two or three items,
// an option given twice, a wrong --esquemas (estudos::le_esquemas), or
// --pe with --faixa or --negativo throws
// estudos::ErroUso naming it:
//   "--faixa 0.1: give MIN,MAX or MIN,MAX,K"
using estudos::ErroUso;
Opcoes le_opcoes(int argc, const char* const* argv);

// The largest number of values of a range.
inline constexpr std::int64_t kMaisValores = 10000;

// The Peclet numbers to solve, checked before any solve.  A range gives
// Pe/N = MIN * (MAX/MIN)^(k/(K-1)), k = 0 .. K-1, computed as
// exp(ln MIN + k * (ln MAX - ln MIN) / (K-1)) with the program's exponential,
// MIN and MAX themselves at the ends; Pe = (Pe/N) * N; with --negativo, then
// -Pe for each of them.  A list given is solved in the order Pe >= 0 by
// increasing Pe, then Pe < 0 by increasing |Pe| (the order of a range), so
// that each sign is one curve of the plot.  Throws ErroExecucao with the
// reason:
//   "Pe list: the range of Pe/N needs 0 < MIN < MAX: 1 to 0.5"
//   "Pe list: 1 value: a range needs 2 to 10000"
//   "Pe list: Pe/N = 1e+307 on N = 20 mesh gives Pe beyond the largest double"
std::vector<double> lista_de_Pe(const Opcoes& o, std::int32_t N);

}  // namespace vs::varredura
