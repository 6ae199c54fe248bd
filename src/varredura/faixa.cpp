/*
 * Turns the sweep's command line into options, and the options into the Peclet numbers to solve.
 * le_opcoes reads each argument once and rejects repeats, bad items and clashing options. The
 * range defaults stand unless --faixa or --pe replaces them. lista_de_Pe then sorts a given list,
 * or builds the logarithmic range of Pe/N and scales it by N, checking every value before any
 * solve.
 */
#include "varredura/faixa.hpp"

#include <algorithm>
#include <cmath>

#include "base/erro.hpp"
#include "numerics/exponencial.hpp"
#include "program/dicas.hpp"

namespace vs::varredura {
namespace {

// The option as typed, name and value, to head the usage errors.
std::string palavra(const estudos::Argumento& a) {
  return std::string(a.nome) + " " + std::string(a.valor);
}

// A huge Pe/N can overflow here: Pe/N = 1e307 with N = 20 gives inf, which is refused rather than
// solved.
double Pe_de(double Pe_malha, std::int32_t N) {
  const double Pe = Pe_malha * N;
  if (!std::isfinite(Pe))
    throw ErroExecucao("Pe list: Pe/N = " + dicas::numero(Pe_malha) + " on the mesh of N = " +
                       std::to_string(N) + " gives Pe beyond the largest double");
  return Pe;
}

}  // namespace

const std::string& uso() {
  static const std::string u =
      "usage: veltrasond-varredura                      Pe/N from 0.1 to 100, 31 values, N from veltrasond.ent\n"
      "       veltrasond-varredura --faixa MIN,MAX[,K]  Pe/N from MIN to MAX, K values (31)\n"
      "       veltrasond-varredura --negativo           the same with Pe < 0 too (with --faixa or alone)\n"
      "       veltrasond-varredura --pe PE1,PE2,...     the Peclet numbers given\n"
      "       veltrasond-varredura --help | -h | --version\n" +
      estudos::uso_dos_esquemas();
  return u;
}

Opcoes le_opcoes(int argc, const char* const* argv) {
  Opcoes o;
  o.informativa = estudos::informativa(argc, argv);
  if (o.informativa != estudos::Informativa::nenhuma) return o;
  bool faixa = false, esquemas = false;
  for (const estudos::Argumento& a :
       estudos::argumentos(argc, argv, {"--faixa", "--pe", "--esquemas"}, {"--negativo"})) {
    // Each option may appear once: faixa and esquemas record what was read, while negativo and
    // lista_dada serve as their own flags.
    if ((a.nome == "--faixa" && faixa) || (a.nome == "--negativo" && o.negativo) ||
        (a.nome == "--pe" && o.lista_dada) || (a.nome == "--esquemas" && esquemas))
      throw ErroUso{std::string(a.nome) + " given twice"};
    if (a.nome == "--esquemas") {
      esquemas = true;
      o.esquemas = estudos::le_esquemas(a);
    } else if (a.nome == "--negativo") {
      o.negativo = true;
    } else if (a.nome == "--faixa") {
      faixa = true;
      const auto itens = estudos::itens(a);
      if (itens.size() != 2 && itens.size() != 3)
        throw ErroUso{palavra(a) + ": give MIN,MAX or MIN,MAX,K"};
      if (!estudos::real(itens[0], o.minimo) || !estudos::real(itens[1], o.maximo))
        throw ErroUso{palavra(a) + ": MIN and MAX must be numbers"};
      if (itens.size() == 3 && !estudos::inteiro(itens[2], o.valores))
        throw ErroUso{palavra(a) + ": K must be a whole number"};
    } else {
      o.lista_dada = true;
      for (const std::string_view item : estudos::itens(a)) {
        double v = 0.0;
        if (!estudos::real(item, v))
          throw ErroUso{palavra(a) + ": \"" + std::string(item) + "\" is not a number"};
        o.lista.push_back(v);
      }
    }
  }
  // Checked after the loop, so the clash is caught whichever option comes first.
  if (o.lista_dada && (faixa || o.negativo))
    throw ErroUso{"--pe gives the Peclet numbers: not with --faixa or --negativo"};
  return o;
}

std::vector<double> lista_de_Pe(const Opcoes& o, std::int32_t N) {
  std::vector<double> Pe;
  if (o.lista_dada) {
    if (o.lista.empty()) throw ErroExecucao("Pe list: no Pe given");
    Pe = o.lista;
    // Signs first, then magnitude: {5, -30, 2000, -2} gives {5, 2000, -2, -30}; stable_sort keeps
    // equal values in their given order.
    std::stable_sort(Pe.begin(), Pe.end(), [](double a, double b) {
      if ((a < 0.0) != (b < 0.0)) return b < 0.0;
      return std::fabs(a) < std::fabs(b);
    });
    return Pe;
  }
  if (!(0.0 < o.minimo && o.minimo < o.maximo))
    throw ErroExecucao("Pe list: the range of Pe/N needs 0 < MIN < MAX: " +
                       dicas::numero(o.minimo) + " to " + dicas::numero(o.maximo));
  if (o.valores < 2 || o.valores > kMaisValores)
    throw ErroExecucao("Pe list: " + std::to_string(o.valores) + " value" +
                       (o.valores == 1 ? "" : "s") + ": a range needs 2 to " +
                       std::to_string(kMaisValores));
  // With MIN 0.1, MAX 100 and K 31, passo = ln(1000)/30, about 0.2303, so every ten values
  // multiply Pe/N by 10.
  const double a = std::log(o.minimo), b = std::log(o.maximo);
  const double passo = (b - a) / static_cast<double>(o.valores - 1);
  for (std::int64_t k = 0; k < o.valores; ++k) {
    double r = o.minimo;
    // The ends take MIN and MAX exactly, not the exponential of their logarithms.
    if (k == o.valores - 1) {
      r = o.maximo;
    } else if (k > 0) {
      r = exp_programa(a + static_cast<double>(k) * passo).armazena();
    }
    Pe.push_back(Pe_de(r, N));
  }
  // The mirrored values follow all the positive ones, again by increasing |Pe|.
  if (o.negativo)
    for (std::size_t k = 0, n = Pe.size(); k < n; ++k) Pe.push_back(-Pe[k]);
  return Pe;
}

}  // namespace vs::varredura
