/*
 * Turns the command line into Opcoes, then turns those options and the N read from the file into a
 * checked list of meshes. le_opcoes returns as soon as it sees an informative option. Otherwise it
 * counts --esquemas apart from the two mesh options, which exclude each other. lista_de_malhas
 * expands the doubling form, or takes the given list, and checks each value as a 64-bit integer
 * before narrowing it to 32 bits.
 */
#include "convergencia/malhas.hpp"

#include "base/erro.hpp"

namespace vs::convergencia {
namespace {

std::string texto(std::int64_t v) {
  // The two extreme 64-bit values are written as these phrases instead of their digits.
  if (v == INT64_MAX) return "beyond 2^63";
  if (v == INT64_MIN) return "below -2^63";
  return std::to_string(v);
}

}  // namespace

const std::string& uso() {
  // Built once, on the first call, and shared afterwards.
  static const std::string u =
      "usage: veltrasond-convergencia                 six meshes, N to 32N, N from veltrasond.ent\n"
      "       veltrasond-convergencia --malhas K      K meshes doubling from N\n"
      "       veltrasond-convergencia --n N1,N2,...   the meshes given, increasing\n"
      "       veltrasond-convergencia --help | -h | --version\n" +
      estudos::uso_dos_esquemas();
  return u;
}

Opcoes le_opcoes(int argc, const char* const* argv) {
  Opcoes o;
  o.informativa = estudos::informativa(argc, argv);
  if (o.informativa != estudos::Informativa::nenhuma) return o;
  int malhas = 0, esquemas = 0;
  for (const estudos::Argumento& a : estudos::argumentos(argc, argv, {"--malhas", "--n", "--esquemas"})) {
    if (a.nome == "--esquemas") {
      if (++esquemas > 1) throw ErroUso{"--esquemas given twice"};
      o.esquemas = estudos::le_esquemas(a);
      continue;
    }
    // --malhas and --n share one counter, so a repeat of either, or one of each, is refused.
    if (++malhas > 1) throw ErroUso{"only one of --malhas and --n, once"};
    if (a.nome == "--malhas") {
      o.tipo = Opcoes::Tipo::dobrando;
      if (!estudos::inteiro(a.valor, o.malhas))
        throw ErroUso{"--malhas " + std::string(a.valor) + ": not a whole number"};
    } else {
      o.tipo = Opcoes::Tipo::lista;
      // Items are kept in the order given. Their range and order are checked only in
      // lista_de_malhas.
      for (const std::string_view item : estudos::itens(a)) {
        std::int64_t v = 0;
        if (!estudos::inteiro(item, v))
          throw ErroUso{"--n " + std::string(a.valor) + ": \"" + std::string(item) +
                        "\" is not a whole number"};
        o.lista.push_back(v);
      }
    }
  }
  return o;
}

std::vector<std::int32_t> lista_de_malhas(const Opcoes& o, std::int32_t N) {
  std::vector<std::int64_t> l = o.lista;
  if (o.tipo == Opcoes::Tipo::dobrando) {
    if (o.malhas < 1)
      throw ErroExecucao("mesh list: --malhas " + texto(o.malhas) + " gives no mesh");
    // Doubling stops counting once past the limit: the check below refuses it.
    std::int64_t n = N;
    // For N = 10 and 6 meshes this pushes 10, 20, 40, 80, 160 and 320. A value past kMaiorN is
    // pushed, then the loop stops, so a huge count never overflows n.
    for (std::int64_t k = 0; k < o.malhas; ++k) {
      l.push_back(n);
      if (n > kMaiorN) break;
      n *= 2;
    }
  }
  if (l.empty()) throw ErroExecucao("mesh list: no mesh given");
  std::vector<std::int32_t> r;
  for (std::size_t k = 0; k < l.size(); ++k) {
    // Values are checked in list order, and the first one that fails is the one reported.
    if (l[k] < 3)
      throw ErroExecucao("mesh list: N = " + texto(l[k]) +
                         " is below 3, the least number of control volumes the schemes need");
    if (l[k] > kMaiorN)
      throw ErroExecucao("mesh list: N = " + texto(l[k]) +
                         " is beyond the largest number of control volumes, 2147483646");
    if (k > 0 && l[k] <= l[k - 1])
      throw ErroExecucao("mesh list: N = " + texto(l[k]) + " after N = " + texto(l[k - 1]) +
                         ": the meshes must increase");
    // The value fits in 32 bits here, because it passed the kMaiorN check.
    r.push_back(static_cast<std::int32_t>(l[k]));
  }
  return r;
}

}  // namespace vs::convergencia
