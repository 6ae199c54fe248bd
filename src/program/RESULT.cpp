// The reports and files that follow from the solutions (RESULT.hpp).
#include "program/RESULT.hpp"

#include <algorithm>
#include <cstdint>

#include "schemes/SOLUCOES.hpp"
#include "program/comandos.hpp"
#include "program/dicas.hpp"
#include "program/listas.hpp"
#include "platform/platform.hpp"
#include "records/blocos.hpp"
#include "records/buffer.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "records/leitura.hpp"

namespace vs {

void resolve_e_escreve_resultados(Estado& e, Canais& canais, int threads) {
  static const Formato tvd(listas::kIteracoesTVD);
  static const Formato ads(listas::kIteracoesADS);
  static const Formato quick(listas::kIteracoesQuick);
  static const Formato cabecalho_alfa(listas::kCabecalhoAlfa);
  static const Formato linha_alfa(listas::kLinhaAlfa);

  // Each report goes to the listing after its scheme is solved and before a
  // fault of a later scheme is thrown, so that the fault leaves the earlier
  // reports on disk.
  Canal& c10 = canais[10];
  // The helper mapping the arrays (aloca_vetores) is one of the run's
  // threads while it runs: with two in all it ends before the schemes'
  // helper starts, and with more before the face-weight table, the first
  // to take every thread the schemes leave free.
  if (threads <= 2) e.preparo_da_memoria.espera();
  calcula_solucoes(e, threads, [&](Esquema s, const Iteracao& it) {
    const std::int32_t contagem = contagem_para_campo_I(it.iteracao);
    switch (s) {
      case Esquema::tvd:
        c10.escreve(tvd, {contagem, it.variacao});
        break;
      case Esquema::ads:
        c10.escreve(ads, {contagem, it.variacao});
        c10.escreve(cabecalho_alfa, {});
        // Quick may still be solved on the schemes' helper: the table takes
        // the other threads.
        e.preparo_da_memoria.espera();
        escreve_em_blocos(
            e.N, std::max(1, threads - 1),
            [&](std::int64_t primeira, std::int64_t ultima, BufferDeBytes& out) {
              for (std::int64_t i = primeira; i <= ultima; ++i) {
                const Valor v[3] = {static_cast<std::int32_t>(i), e.alfa_tvd(i), e.alfa_ads(i)};
                linha_alfa.escreve(v, out);
              }
            },
            {&c10});
        break;
      case Esquema::quick:
        c10.escreve(quick, {contagem, it.variacao});
        break;
      default:
        break;
    }
  });

  escreve_solucoes(e, canais, threads);
  escreve_temperaturas_medias(e, c10);
}

void escreve_solucoes(const Estado& e, Canais& canais, int threads) {
  static const Formato cabecalho(listas::kCabecalhoSolucoes);
  static const Formato linha(listas::kLinhaSolucao);
  static const Formato titulo(listas::kTituloGrafico);

  // T.dat and the table: the same record goes to both files, alternately.
  Canal& c7 = canais.abre(7, "T.dat");
  Canal& c10 = canais[10];
  c10.escreve(cabecalho, {});
  c7.escreve(linha, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  escreve_em_blocos(
      e.N, threads,
      [&](std::int64_t primeira, std::int64_t ultima, BufferDeBytes& out) {
        for (std::int64_t i = primeira; i <= ultima; ++i) {
          const Valor v[9] = {e.x(i),      e.T_analitico(i), e.T_uds(i), e.T_cds(i), e.T_exato(i),
                              e.T_alfa(i), e.T_tvd(i),       e.T_ads(i), e.T_quick(i)};
          linha.escreve(v, out);
        }
      },
      {&c7, &c10});
  c7.escreve(linha, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
  canais.fecha(7);

  // T.gnu keeps its first twelve lines; the title and "replot" replace the
  // rest.
  Canal& gnu = canais.abre(7, "T.gnu");
  try {
    for (int k = 0; k < 12; ++k) pula_registro(gnu, "the first 12 lines of the plot script");
  } catch (ErroExecucao& err) {
    err.dica(dicas::script_curto(err.what()));
    throw;
  }
  gnu.escreve(titulo, {e.titulo_grafico});
  canais.fecha(7);

  roda_comando(canais, "wgnuplot T.gnu");
}

void escreve_temperaturas_medias(const Estado& e, Canal& listagem) {
  static const Formato f(listas::kTemperaturaMedia);
  const Medias m = calcula_temperaturas_medias(e);
  const auto& n = m.numericas;
  listagem.escreve(f, {m.analitica, n[0], n[1], n[2], n[3], n[4], n[5], n[6]});
}

}  // namespace vs
