#include "convergencia/estudo.hpp"

#include <cmath>
#include <string>

#include "program/DADOS.hpp"
#include "base/erro.hpp"
#include "fp/excecoes.hpp"

namespace vs::convergencia {
namespace {

Estado& e = estado;

std::string na_malha(std::int32_t N) { return ", on the mesh of N = " + std::to_string(N); }

Malha resolve_e_compara(std::int32_t N) {
  e.N = N;
  deriva_dados_lidos();
  aloca_vetores();
  centros_e_solucao_analitica();

  Malha m;
  m.N = N;
  m.Pe_malha = e.Pe_malha;
  resolve_esquemas([&](Esquema s, const Iteracao& it) {
    ErrosEsquema& r = m.esquema[static_cast<int>(s)];
    r.iterativo = iterativo(s);
    if (r.iterativo) {
      r.iteracao = it.iteracao;
      r.variacao = it.variacao;
      r.convergiu = it.convergiu(e.itmax);
    }
  });
  const Medias medias = temperaturas_medias();

  fp::limpa_excecoes();
  for (Esquema s : kTodosEsquemas) {
    ErrosEsquema& r = m.esquema[static_cast<int>(s)];
    r.norma = normas(N, solucao(s), e.T_analitico);
    r.media = std::fabs(medias.numericas[static_cast<int>(s)] - medias.analitica);
    fp::verifica_excecoes(std::string("while computing the errors of the ") +
                                     nome_do_esquema(s) + " scheme");
  }
  return m;
}

}  // namespace

Malha estuda_malha(std::int32_t N) {
  try {
    return resolve_e_compara(N);
  } catch (const ErroExecucao& err) {
    ErroExecucao na(err.what() + na_malha(N));
    na.dica(err.dica());
    throw na;
  }
}

void confere_memoria(std::int32_t N) {
  const std::int32_t antes = e.N;
  e.N = N;
  try {
    aloca_vetores();
  } catch (const ErroExecucao&) {
    e.N = 0;
    aloca_vetores();
    throw ErroExecucao("mesh list: allocating the arrays for the finest mesh, N = " +
                       std::to_string(N) + ": not enough memory");
  }
  e.N = 0;
  aloca_vetores();
  e.N = antes;
}

}  // namespace vs::convergencia
