// One mesh of the grid-convergence study (estudo.hpp).
#include "convergencia/estudo.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/erro.hpp"
#include "fp/excecoes.hpp"
#include "program/DADOS.hpp"

namespace vs::convergencia {
namespace {

std::string na_malha(std::int32_t N) { return ", on the mesh of N = " + std::to_string(N); }

Malha resolve_e_compara(Estado& e, std::int32_t N,
                        const std::vector<estudos::EsquemaDoEstudo>& esquemas) {
  e.N = N;
  // The program's own steps, in its order, for the new N; the arrays of the previous mesh are
  // replaced here.
  deriva_dados_lidos(e);
  aloca_vetores(e);
  calcula_centros_e_solucao_analitica(e);
  VetoresExtra extras;
  // Extra arrays are allocated only when the list holds a scheme without its own solution.
  if (estudos::tem_extras(esquemas)) estudos::aloca_extras(extras, N);

  Malha m;
  m.N = N;
  m.Pe_malha = e.Pe_malha;
  // One empty record per list entry, which replaces the default seven.
  m.esquema.assign(esquemas.size(), ErrosEsquema{});
  std::vector<estudos::EsquemaDoEstudo> a_resolver = esquemas;
  const bool com_exato = std::any_of(esquemas.begin(), esquemas.end(), [](const auto& s) {
    return s.proprio == Esquema::exato;
  });
  // Exato is solved one place past the list, and its errors go to exato_fora_da_lista. For a list
  // of 3, index 3 maps to that record in erros_de.
  if (!com_exato) {
    a_resolver.push_back(estudos::os_sete()[static_cast<std::size_t>(Esquema::exato)]);
    m.exato_fora_da_lista.emplace();
  }
  const auto erros_de = [&](std::size_t k) -> ErrosEsquema& {
    return k < m.esquema.size() ? m.esquema[k] : *m.exato_fora_da_lista;
  };
  // One Iteracao serves every scheme in turn, so each iterative scheme starts from what the
  // previous one left.
  Iteracao it;
  for (std::size_t k = 0; k < a_resolver.size(); ++k) {
    const estudos::EsquemaDoEstudo& s = a_resolver[k];
    ErrosEsquema& r = erros_de(k);
    r.nome = s.nome;
    r.iterativo = estudos::iterativo(s);
    const Vetor& T = estudos::resolve_do_estudo(e, s, extras, it);
    if (r.iterativo) {
      r.iteracao = it.iteracao;
      r.variacao = it.variacao;
      r.convergiu = it.convergiu(e.itmax);
    }
    // For an extra scheme, media holds the numerical mean for now, and the second loop subtracts
    // the analytic mean from it.
    if (!s.proprio) {
      // The next extra scheme reuses its arrays: its norms now, and its
      // numerical mean until the analytic one is known.
      fp::limpa_excecoes();
      r.norma = normas(N, T, e.T_analitico);
      fp::verifica_excecoes("while computing the errors of the " + r.nome + " scheme");
      r.media = media_numerica(e, T);
    }
  }
  const Medias medias = calcula_temperaturas_medias(e);

  for (std::size_t k = 0; k < a_resolver.size(); ++k) {
    const estudos::EsquemaDoEstudo& s = a_resolver[k];
    ErrosEsquema& r = erros_de(k);
    fp::limpa_excecoes();
    // A scheme with its own solution keeps it in the state, so its errors can wait until the means
    // are known.
    if (s.proprio) {
      r.norma = normas(N, solucao(e, *s.proprio), e.T_analitico);
      r.media = fp::abs(medias.numericas[static_cast<std::size_t>(*s.proprio)] - medias.analitica);
    } else {
      r.media = fp::abs(r.media - medias.analitica);
    }
    fp::verifica_excecoes("while computing the errors of the " + r.nome + " scheme");
  }
  return m;
}

}  // namespace

Malha estuda_malha(Estado& e, std::int32_t N,
                   const std::vector<estudos::EsquemaDoEstudo>& esquemas) {
  try {
    try {
      return resolve_e_compara(e, N, esquemas);
    } catch (const FalhaNumerica& falha) {
      // The ErroExecucao thrown here leaves the inner handler but stays inside the outer try, so
      // it too gets the mesh appended.
      throw relato_de_falha_numerica(falha, e);
    }
  } catch (const ErroExecucao& err) {
    ErroExecucao na(err.what() + na_malha(N));
    // The rebuilt error keeps the hint of the original.
    na.dica(err.dica());
    throw na;
  }
}

void confere_memoria(std::int32_t N, bool com_extras) {
  // The arrays of a state of their own, released on the way out.
  Estado prova;
  prova.N = N;
  VetoresExtra extras;
  try {
    aloca_vetores(prova);
    if (com_extras) estudos::aloca_extras(extras, N);
  } catch (const ErroExecucao&) {
    throw ErroExecucao("mesh list: allocating the arrays for the finest mesh, N = " +
                       std::to_string(N) + ": not enough memory");
  }
}

}  // namespace vs::convergencia
