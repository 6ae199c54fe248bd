// The page module's second entry: the rows the solver had for each scheme
// of the case in the run's folder, for the page's view of a volume's
// equation (web/README.md, opcoes.linhas).  web/modulo.js calls it after a
// good run, in the run's folder, before the folder is removed.
//
// It reads veltrasond.ent with the program's reader (le_valores, the same
// values the run read), derives the data and allocates the arrays as the run
// does, and solves each of the seven schemes with linhas_finais: the
// program's own coefficient routines and solve, so the rows and T are the
// run's numbers, never a second computation of them.
//
// vs_web_linhas(volume) with volume 0 gives every volume, else volume
// 'volume' alone (1..N), into a buffer of doubles the module keeps until the
// next call:
//   [0] N, [1] the count of volumes given (N or 1), [2] the first one's
//   number, then for each scheme in the program's order (UDS, CDS, Exato,
//   Alfa, TVD, ADS, Quick): the count of solves behind its T (1 for the
//   linear schemes; the iterations for TVD, ADS and Quick, 0 when itmax <= 0)
//   and its iteration as the listing counts it, then for each volume given
//   a(i,1), a(i,2), a(i,3), b(i), T(i-1), T(i), T(i+1) (T(0) the inlet's 0,
//   T(N+1) the outlet's 1); then the mean temperatures as the listing's
//   (calcula_temperaturas_medias): the analytic mean, and for each scheme
//   its mean, its largest |T(i) - T_analitico(i)| over every volume and the
//   first volume where it is; last the analytic solution at each volume
//   given; last, with every volume asked for (volume 0), for TVD then ADS
//   the ratio r of successive gradients at each face i = 1..N as the
//   program's face weights take it (pesos_por_razao, from the iterate the
//   last rows were built from) and psi = 1 - 2 w of the face's weight w in
//   those rows; with one volume none.  Each preceded by its count.
// Its address, or null on a failure, whose report vs_web_linhas_erro()
// gives (the run's own "run-time error: ..." texts).
#include <emscripten/em_macros.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "base/erro.hpp"
#include "platform/comum.hpp"
#include "platform/web_saida.hpp"
#include "program/DADOS.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/VARIA.hpp"
#include "schemes/COEF.hpp"
#include "schemes/linhas_finais.hpp"

namespace {

std::vector<double> g_linhas;
std::string g_erro;

void preenche(std::int32_t volume) {
  using namespace vs;
  Estado e;
  web::le_o_caso(e);
  if (volume < 0 || volume > e.N)
    throw ErroExecucao("the rows of volume " + std::to_string(volume) + ": the mesh has " +
                       std::to_string(e.N) + " volumes");
  calcula_centros_e_solucao_analitica(e);
  Matriz3 a;
  Vetor b;
  if (!aloca_coeficientes(e, a) || !b.aloca(e.N))
    throw ErroExecucao("allocating the rows for N = " + std::to_string(e.N) +
                       " control volumes: not enough memory");
  const std::int32_t primeiro = volume == 0 ? 1 : volume;
  const std::int32_t ultimo = volume == 0 ? e.N : volume;
  g_linhas.assign({double(e.N), double(ultimo - primeiro + 1), double(primeiro)});
  g_linhas.reserve(3 + kEsquemas * (2 + 7 * std::size_t(ultimo - primeiro + 1)));
  // TVD's and ADS's ratios, recorded as the program's face weights read them
  std::vector<double> razoes[2];
  Vetor rascunho;
  if (volume == 0 && !rascunho.aloca(e.N)) throw std::bad_alloc();
  for (Esquema s : kTodosEsquemas) {
    Solucoes r;
    const int k = s == Esquema::tvd ? 0 : s == Esquema::ads ? 1 : -1;
    auto anota = [&](const Estado& x) {
      razoes[k].clear();
      pesos_por_razao(x.N, solucao(x, s), rascunho, [&](Real razao) {
        razoes[k].push_back(double(razao));
        return Real(0.0);
      });
    };
    try {
      r = linhas_finais(e, s, a, b, volume == 0 && k >= 0 ? std::function<void(const Estado&)>(anota)
                                                          : std::function<void(const Estado&)>());
    } catch (const FalhaNumerica& falha) {
      throw relato_de_falha_numerica(falha, e);
    }
    const Vetor& T = solucao(e, s);
    g_linhas.push_back(double(r.solucoes));
    g_linhas.push_back(double(contagem_para_campo_I(r.it.iteracao)));
    for (std::int32_t i = primeiro; i <= ultimo; ++i) {
      g_linhas.insert(g_linhas.end(),
                      {double(a(i, 1)), double(a(i, 2)), double(a(i, 3)), double(b(i)),
                       i > 1 ? double(T(i - 1)) : 0.0, double(T(i)),
                       i < e.N ? double(T(i + 1)) : 1.0});
    }
  }
  const Medias m = calcula_temperaturas_medias(e);
  g_linhas.push_back(double(m.analitica));
  for (Esquema s : kTodosEsquemas) {
    const Vetor& T = solucao(e, s);
    double maior = -1.0;
    std::int32_t onde = 0;
    for (std::int32_t i = 1; i <= e.N; ++i) {
      const double d = std::fabs(double(T(i)) - double(e.T_analitico(i)));
      if (d > maior) {
        maior = d;
        onde = i;
      }
    }
    g_linhas.insert(g_linhas.end(), {double(m.numericas[std::size_t(s)]), maior, double(onde)});
  }
  for (std::int32_t i = primeiro; i <= ultimo; ++i) g_linhas.push_back(double(e.T_analitico(i)));
  for (int k = 0; k < 2; ++k) {
    const Vetor& w = k == 0 ? e.alfa_tvd : e.alfa_ads;
    g_linhas.push_back(double(razoes[k].size()));
    g_linhas.insert(g_linhas.end(), razoes[k].begin(), razoes[k].end());
    for (std::size_t i = 1; i <= razoes[k].size(); ++i) g_linhas.push_back(1.0 - 2.0 * double(w(i)));
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const double* vs_web_linhas(std::int32_t volume) {
  return vs::web::entrada(g_linhas, g_erro, "the rows of the schemes", [&] { preenche(volume); });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vs_web_linhas_erro() { return g_erro.c_str(); }
