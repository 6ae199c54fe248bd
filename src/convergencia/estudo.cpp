// One mesh of the grid-convergence study (estudo.hpp).
#include "convergencia/estudo.hpp"

#include <cmath>
#include <string>

#include "base/erro.hpp"
#include "fp/excecoes.hpp"
#include "program/DADOS.hpp"

namespace vs::convergencia {
namespace {

std::string na_malha(std::int32_t N) { return ", on the mesh of N = " + std::to_string(N); }

Malha resolve_e_compara(Estado& e, std::int32_t N) {
  e.N = N;
  deriva_dados_lidos(e);
  aloca_vetores(e);
  calcula_centros_e_solucao_analitica(e);

  Malha m;
  m.N = N;
  m.Pe_malha = e.Pe_malha;
  resolve_esquemas(e, [&](Esquema s, const Iteracao& it) {
    ErrosEsquema& r = m.esquema[static_cast<int>(s)];
    r.iterativo = iterativo(s);
    if (r.iterativo) {
      r.iteracao = it.iteracao;
      r.variacao = it.variacao;
      r.convergiu = it.convergiu(e.itmax);
    }
  });
  const Medias medias = calcula_temperaturas_medias(e);

  fp::limpa_excecoes();
  for (Esquema s : kTodosEsquemas) {
    ErrosEsquema& r = m.esquema[static_cast<int>(s)];
    r.norma = normas(N, solucao(e, s), e.T_analitico);
    r.media = fp::abs(medias.numericas[static_cast<int>(s)] - medias.analitica);
    fp::verifica_excecoes(std::string("while computing the errors of the ") +
                                     nome_do_esquema(s) + " scheme");
  }
  return m;
}

}  // namespace

Malha estuda_malha(Estado& e, std::int32_t N) {
  try {
    try {
      return resolve_e_compara(e, N);
    } catch (const FalhaNumerica& falha) {
      throw relato_de_falha_numerica(falha, e);
    }
  } catch (const ErroExecucao& err) {
    ErroExecucao na(err.what() + na_malha(N));
    na.dica(err.dica());
    throw na;
  }
}

void confere_memoria(std::int32_t N) {
  // The arrays of a state of their own, released on the way out.
  Estado prova;
  prova.N = N;
  try {
    aloca_vetores(prova);
  } catch (const ErroExecucao&) {
    throw ErroExecucao("mesh list: allocating the arrays for the finest mesh, N = " +
                       std::to_string(N) + ": not enough memory");
  }
}

}  // namespace vs::convergencia
