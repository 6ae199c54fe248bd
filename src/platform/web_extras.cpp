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
// vs_web_extras(lista), lista the names as the studies take them, separated
// by commas ("hibrido,vanleer,sweby:1.5"), gives a buffer of doubles the
// module keeps until the next call:
//   [0] the count of schemes K, [1] N, then for each scheme in the list's
//   order: whether it iterates (0 or 1), its iteration as the listing
//   counts the seven's, whether it met tol before itmax (1 for the schemes
//   solved once), then T at the N volumes' centres.
// Its address, or null on a failure, whose report vs_web_extras_erro() gives:
//   "run-time error: the extra schemes UDS: UDS is one of the program's seven"
//   "run-time error: the extra schemes sweby:3: sweby:B needs a number B from 1 to 2"
#include <emscripten/em_macros.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "base/erro.hpp"
#include "estudos/esquemas.hpp"
#include "platform/comum.hpp"
#include "program/DADOS.hpp"
#include "records/canal.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/VARIA.hpp"

namespace {

std::vector<double> g_extras;
std::string g_erro;

void preenche(const char* lista) {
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
  {
    Canais canais;
    le_valores(canais.abre(7, "veltrasond.ent"), e);
    canais.fecha(7);
  }
  deriva_dados_lidos(e);
  aloca_vetores(e);
  calcula_centros_e_solucao_analitica(e);
  VetoresExtra v;
  estudos::aloca_extras(v, e.N);
  g_extras.assign({double(esquemas.size()), double(e.N)});
  g_extras.reserve(2 + esquemas.size() * (3 + std::size_t(e.N)));
  for (const estudos::EsquemaDoEstudo& s : esquemas) {
    Iteracao it;
    const Vetor& T = estudos::resolve_do_estudo(e, s, v, it);
    const bool itera = estudos::iterativo(s);
    g_extras.insert(g_extras.end(),
                    {itera ? 1.0 : 0.0, itera ? double(contagem_para_campo_I(it.iteracao)) : 0.0,
                     !itera || it.convergiu(e.itmax) ? 1.0 : 0.0});
    g_extras.insert(g_extras.end(), T.dados(), T.dados() + e.N);
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const double* vs_web_extras(const char* lista) {
  g_erro.clear();
  try {
    preenche(lista);
    return g_extras.data();
  } catch (const vs::ErroExecucao& err) {
    g_erro = vs::plataforma::comum::relato(err.what(), err.dica());
  } catch (const std::bad_alloc&) {
    g_erro = "run-time error: the extra schemes: not enough memory\n";
  }
  g_extras.clear();
  return nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vs_web_extras_erro() { return g_erro.c_str(); }
