/*
 * Solves one Peclet number of the sweep. It sets the state's Pe, then prepares the mesh and the
 * analytic values. Each requested scheme is then solved in order and scored against the analytic
 * values by error, overshoot and sign changes. A failure in setup ends the point with its message;
 * a failure in a scheme marks that scheme alone, and the loop goes on.
 */
#include "varredura/resolve.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "base/erro.hpp"
#include "estudos/normas.hpp"
#include "fp/excecoes.hpp"
#include "program/DADOS.hpp"
#include "varredura/analitica.hpp"
#include "varredura/metricas.hpp"

namespace vs::varredura {

// Looks a result up by the scheme's name; throws out_of_range when no result carries it.
const ResultadoEsquema& Ponto::operator[](Esquema s) const {
  const auto r = std::find_if(esquemas.begin(), esquemas.end(), [&](const ResultadoEsquema& x) {
    return x.nome == nome_do_esquema(s);
  });
  if (r == esquemas.end()) throw std::out_of_range(std::string("no result of ") + nome_do_esquema(s));
  return *r;
}

Ponto resolve_Pe(Estado& e, double Pe, const std::vector<estudos::EsquemaDoEstudo>& esquemas) {
  Ponto p;
  p.Pe = Pe;
  p.Pe_malha = Pe / e.N;
  for (const estudos::EsquemaDoEstudo& s : esquemas) {
    // Every result gets its name and iterativo before any solve, so a point that fails in setup
    // still lists each scheme, unsolved.
    p.esquemas.emplace_back();
    p.esquemas.back().nome = s.nome;
    p.esquemas.back().iterativo = estudos::iterativo(s);
  }
  e.Pe = Pe;
  aloca_vetores(e);
  VetoresExtra extras;
  if (estudos::tem_extras(esquemas)) estudos::aloca_extras(extras, e.N);
  try {
    deriva_dados(e);
    calcula_centros(e);
    // Cleared first, so that the faults checked are those of the analytic values alone; Pe = 0
    // raises division by zero or invalid in them and ends the point.
    fp::limpa_excecoes();
    for (std::int32_t i = 1; i <= e.N; ++i) e.T_analitico(i) = solucao_analitica(e.x(i), Pe);
    fp::verifica_excecoes("while computing the analytic solution for the errors");
  } catch (const ErroExecucao& err) {
    p.falha = err.what();
    return p;
  }

  Iteracao it;  // carried from scheme to scheme, as in a run
  for (std::size_t k = 0; k < esquemas.size(); ++k) {
    ResultadoEsquema& r = p.esquemas[k];
    try {
      const Vetor& T = estudos::resolve_do_estudo(e, esquemas[k], extras, it);
      if (r.iterativo) {
        r.iteracao = it.iteracao;
        r.convergiu = it.convergiu(e.itmax);
      }
      // The metrics read plain doubles (the state's reals are checked ones in
      // the web build).
      const std::vector<double> t(T.dados(), T.dados() + e.N);
      fp::limpa_excecoes();
      r.linf = estudos::normas(e.N, T, e.T_analitico)[static_cast<int>(estudos::Norma::linf)];
      r.sobressalto = sobressalto(t);
      r.mudancas = mudancas_de_sinal(t);
      fp::verifica_excecoes("while comparing the " + r.nome + " scheme with the analytic solution");
      r.resolvido = true;
    } catch (const ErroExecucao& err) {
      const ResultadoEsquema vazio{r.nome, false, err.what(), 0.0, 0.0, 0, r.iterativo, 0, true};
      r = vazio;
    }
  }
  return p;
}

}  // namespace vs::varredura
