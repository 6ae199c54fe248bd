// The page module's third entry: the solutions of the extra schemes
// (schemes/extras.hpp) on the case in the run's folder, for the curves the
// page's student switches on beside the program's seven (web/README.md,
// opcoes.extras).  web/modulo.js calls it after a good run, in the run's
// folder, before the folder is removed; the run itself and its files are
// the program's alone, and nothing here is computed unless asked for.
//
// It reads veltrasond.ent with the program's reader (le_valores, the same
// values the run read), derives the data and allocates the arrays as the run
// does, and solves each scheme named as a study solves it
// (estudos::resolve_do_estudo): the production rows and solve, the same
// successive substitution with itmax and tol, Pe < 0 as the mirror image.
//
// vs_web_extras(lista, linhas), lista the names as the studies take them,
// separated by commas ("hibrido,vanleer,sweby:1.5"), gives a buffer of
// doubles the module keeps until the next call:
//   [0] the count of schemes K, [1] N, then for each scheme in the list's
//   order: whether it iterates (0 or 1), its iteration as the listing
//   counts the seven's, whether it met tol before itmax (1 for the schemes
//   solved once), the count of solves behind its T (1 for the schemes
//   solved once, the iterations done for the others, 0 when itmax <= 0),
//   then T at the N volumes' centres; with 'linhas' not 0, then the rows T
//   satisfies (grava_linhas_do_extra), a(i,1), a(i,2), a(i,3) and b(i),
//   each for the N volumes in turn.
// Its address, or null on a failure, whose report vs_web_extras_erro() gives:
//   "run-time error: the extra schemes UDS: UDS is one of the program's seven"
//   "run-time error: the extra schemes sweby:3: sweby:B needs a number B from 1 to 2"
#include <emscripten/em_macros.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/erro.hpp"
#include "estudos/esquemas.hpp"
#include "platform/comum.hpp"
#include "platform/web_saida.hpp"
#include "program/DADOS.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/VARIA.hpp"
#include "schemes/extras.hpp"

namespace {

std::vector<double> g_extras;
std::string g_erro;

void preenche(const char* lista, bool linhas) {
  using namespace vs;
  std::vector<estudos::EsquemaDoEstudo> esquemas;
  try {
    esquemas = estudos::le_esquemas({"the extra schemes", lista});
  } catch (const estudos::ErroUso& err) {
    throw ErroExecucao(err.motivo);
  }
  for (const estudos::EsquemaDoEstudo& s : esquemas)
    if (s.proprio)
      throw ErroExecucao("the extra schemes " + std::string(lista) + ": " + s.nome +
                         " is one of the program's seven");
  Estado e;
  web::le_o_caso(e);
  calcula_centros_e_solucao_analitica(e);
  VetoresExtra v;
  estudos::aloca_extras(v, e.N);
  Matriz3 a;
  Vetor b;
  if (linhas && (!aloca_coeficientes(e, a) || !b.aloca(e.N)))
    throw ErroExecucao("allocating the rows for N = " + std::to_string(e.N) +
                       " control volumes: not enough memory");
  g_extras.assign({double(esquemas.size()), double(e.N)});
  g_extras.reserve(2 + esquemas.size() * (4 + std::size_t(e.N) * (linhas ? 5 : 1)));
  for (const estudos::EsquemaDoEstudo& s : esquemas) {
    Iteracao it;
    const Vetor& T = estudos::resolve_do_estudo(e, s, v, it);
    const bool itera = estudos::iterativo(s);
    const double solucoes = !itera ? 1.0 : e.itmax <= 0 ? 0.0 : double(std::min<std::int64_t>(it.iteracao, e.itmax));
    g_extras.insert(g_extras.end(),
                    {itera ? 1.0 : 0.0, itera ? double(contagem_para_campo_I(it.iteracao)) : 0.0,
                     !itera || it.convergiu(e.itmax) ? 1.0 : 0.0, solucoes});
    g_extras.insert(g_extras.end(), T.dados(), T.dados() + e.N);
    if (!linhas) continue;
    grava_linhas_do_extra(e, s.extra, v, a, b);
    for (int j = 1; j <= 3; ++j)
      for (std::int32_t i = 1; i <= e.N; ++i) g_extras.push_back(double(a(i, j)));
    g_extras.insert(g_extras.end(), b.dados(), b.dados() + e.N);
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const double* vs_web_extras(const char* lista, std::int32_t linhas) {
  return vs::web::entrada(g_extras, g_erro, "the extra schemes", [&] { preenche(lista, linhas != 0); });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vs_web_extras_erro() { return g_erro.c_str(); }
