#include "varredura/resolve.hpp"

#include <vector>

#include "base/erro.hpp"
#include "estudos/normas.hpp"
#include "fp/excecoes.hpp"
#include "program/DADOS.hpp"
#include "varredura/analitica.hpp"
#include "varredura/metricas.hpp"

namespace vs::varredura {

Ponto resolve_Pe(Estado& e, double Pe) {
  Ponto p;
  p.Pe = Pe;
  p.Pe_malha = Pe / e.N;
  e.Pe = Pe;
  aloca_vetores(e);
  try {
    deriva_dados(e);
    calcula_centros(e);
    fp::limpa_excecoes();
    for (std::int32_t i = 1; i <= e.N; ++i) e.T_analitico(i) = solucao_analitica(e.x(i), Pe);
    fp::verifica_excecoes("while computing the analytic solution for the errors");
  } catch (const ErroExecucao& err) {
    p.falha = err.what();
    return p;
  }

  Iteracao it;  // carried from scheme to scheme, as in a run
  for (Esquema s : kTodosEsquemas) {
    ResultadoEsquema& r = p.esquema[static_cast<int>(s)];
    try {
      resolve_esquema(e, s, it);
      r.iterativo = iterativo(s);
      if (r.iterativo) {
        r.iteracao = it.iteracao;
        r.convergiu = it.convergiu(e.itmax);
      }
      const Vetor& T = solucao(e, s);
      // The metrics read plain doubles (the state's reals are checked ones in
      // the web build).
      const std::vector<double> t(T.dados(), T.dados() + e.N);
      fp::limpa_excecoes();
      r.linf = estudos::normas(e.N, T, e.T_analitico)[static_cast<int>(estudos::Norma::linf)];
      r.sobressalto = sobressalto(t);
      r.mudancas = mudancas_de_sinal(t);
      fp::verifica_excecoes(std::string("while comparing the ") + nome_do_esquema(s) +
                                       " scheme with the analytic solution");
      r.resolvido = true;
    } catch (const ErroExecucao& err) {
      r = ResultadoEsquema{};
      r.iterativo = iterativo(s);
      r.falha = err.what();
    }
  }
  return p;
}

}  // namespace vs::varredura
