#include "program/RESULT.hpp"

#include <cstdint>

#include "schemes/SOLUCOES.hpp"
#include "schemes/VARIA.hpp"
#include "program/comandos.hpp"
#include "program/dicas.hpp"
#include "program/listas.hpp"
#include "records/buffer.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "records/leitura.hpp"

namespace vs {
namespace {

Estado& e = estado;

// The count is written in an I6 field; a count past the 32-bit range (only
// itmax = 2147483647 can give one) prints as asterisks like any wide value.
std::int32_t contagem(const Iteracao& it) {
  return it.iteracao > INT32_MAX ? INT32_MIN : static_cast<std::int32_t>(it.iteracao);
}

}  // namespace

void calcula_solucoes() {
  static const Formato tvd(listas::kIteracoesTVD);
  static const Formato ads(listas::kIteracoesADS);
  static const Formato quick(listas::kIteracoesQuick);
  static const Formato cabecalho_alfa(listas::kCabecalhoAlfa);
  static const Formato linha_alfa(listas::kLinhaAlfa);

  // Each report goes to the listing as soon as its scheme is solved, so that
  // a fault in a later scheme leaves the earlier reports on disk.
  resolve_esquemas([](Esquema s, const Iteracao& it) {
    Canal& c10 = canal(10);
    switch (s) {
      case Esquema::tvd:
        c10.escreve(tvd, {contagem(it), it.variacao});
        break;
      case Esquema::ads:
        c10.escreve(ads, {contagem(it), it.variacao});
        c10.escreve(cabecalho_alfa, {});
        for (e.i = 1; e.i <= e.N; ++e.i)
          c10.escreve(linha_alfa, {e.i, e.alfa_tvd(e.i), e.alfa_ads(e.i)});
        break;
      case Esquema::quick:
        c10.escreve(quick, {contagem(it), it.variacao});
        break;
      default:
        break;
    }
  });

  escreve_solucoes();
  temperatura_media();
}

void escreve_solucoes() {
  static const Formato cabecalho(listas::kCabecalhoSolucoes);
  static const Formato linha(listas::kLinhaSolucao);
  static const Formato titulo(listas::kTituloGrafico);

  // T.dat and the table: the same record goes to both files, alternately.
  Canal& c7 = abre_canal(7, "T.dat");
  Canal& c10 = canal(10);
  c10.escreve(cabecalho, {});
  c7.escreve(linha, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  BufferDeBytes registro;  // rendered once, copied to both channels
  for (e.i = 1; e.i <= e.N; ++e.i) {
    const std::int32_t i = e.i;
    const Valor v[9] = {e.x(i),     e.T_analitico(i), e.T_uds(i), e.T_cds(i),  e.T_exato(i),
                        e.T_alfa(i), e.T_tvd(i),      e.T_ads(i), e.T_quick(i)};
    registro.clear();
    linha.escreve(v, registro);
    c7.escreve_bytes(registro.vista());
    c10.escreve_bytes(registro.vista());
  }
  c7.escreve(linha, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
  fecha_canal(7);

  // T.gnu keeps its first twelve lines; the title and "replot" replace the
  // rest.
  Canal& gnu = abre_canal(7, "T.gnu");
  try {
    for (int k = 0; k < 12; ++k) pula_registro(gnu, "the first 12 lines of the plot script");
  } catch (ErroExecucao& err) {
    err.dica(dicas::script_curto(err.what()));
    throw;
  }
  gnu.escreve(titulo, {e.titulo_grafico});
  fecha_canal(7);

  roda_comando("wgnuplot T.gnu");
}

void temperatura_media() {
  static const Formato f(listas::kTemperaturaMedia);
  const Medias m = temperaturas_medias();
  const auto& n = m.numericas;
  canal(10).escreve(f, {m.analitica, n[0], n[1], n[2], n[3], n[4], n[5], n[6]});
}

}  // namespace vs
