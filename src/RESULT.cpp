#include "RESULT.hpp"

#include <cstdint>

#include "SOLUCOES.hpp"
#include "VARIA.hpp"
#include "dicas.hpp"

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
  static const Formato tvd(
      "(/,5X,'N\xFAmero de itera\xE7\xF5" "es para o TVD = ',I6,/,5X,'Varia\xE7\xE3o final em T(N) "
      "entre itera\xE7\xF5" "es',' sucessivas = ',1P,E10.2,/)");
  static const Formato ads(
      "(/,5X,'N\xFAmero de itera\xE7\xF5" "es para o ADS = ',I6,/,5X,'Varia\xE7\xE3o final em T(N) "
      "entre itera\xE7\xF5" "es',' sucessivas = ',1P,E10.2,/)");
  static const Formato quick(
      "(/,5X,'N\xFAmero de itera\xE7\xF5" "es para o Quick = ',I6,/,5X,'Varia\xE7\xE3o final em "
      "T(N) entre itera\xE7\xF5" "es',' sucessivas = ',1P,E10.2,/)");
  static const Formato cabecalho_alfa("(/,'volume',2X,'alfa-TVD',2X,'alfa-ADS')");
  static const Formato linha_alfa("(I6,2(1P,E10.2))");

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
  static const Formato cabecalho(
      "(/,5X,'SOLU\xC7\xD5" "ES DE T',/,/,T3,'x',T13,'Anal\xEDtico',T23,'UDS',T33,'CDS',T43,'Exato',"
      "T53,'Alfa',T63,'TVD',T73,'ADS',T83,'Quick',/)");
  static const Formato linha("(9(1P,E10.2))");
  static const Formato titulo("('set title ''',A62,/,'replot')");

  // T.dat and the table: the same record goes to both files, alternately.
  Canal& c7 = abre_canal(7, "T.dat");
  Canal& c10 = canal(10);
  c10.escreve(cabecalho, {});
  c7.escreve(linha, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  Registros registro;  // rendered once, copied to both channels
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

  plataforma::executa_comando("wgnuplot T.gnu");
}

void temperatura_media() {
  static const Formato f(
      "(/,5X,'Temperatura M\xE9" "dia',/,/,1P,E26.15,' = anal\xEDtico',/,1P,E26.15,' = num\xE9rico - "
      "UDS',/,1P,E26.15,' = num\xE9rico - CDS',/,1P,E26.15,' = num\xE9rico - Exato',/,1P,E26.15,' "
      "= num\xE9rico - Alfa',/,1P,E26.15,' = num\xE9rico - TVD',/,1P,E26.15,' = num\xE9rico - "
      "ADS',/,1P,E26.15,' = num\xE9rico - Quick')");
  const Medias m = temperaturas_medias();
  const auto& n = m.numericas;
  canal(10).escreve(f, {m.analitica, n[0], n[1], n[2], n[3], n[4], n[5], n[6]});
}

}  // namespace vs
