#include "RESULT.hpp"

#include <cmath>
#include <string>

#include "COEF.hpp"
#include "SOLVERS.hpp"
#include "VARIA.hpp"

namespace vs {
namespace {

Estado& e = estado;
EstadoIteracao it{0.0, 0.0, 0};

// Solves the system the last coefficient routine left in a and b into T,
// and ends the run on a floating-point fault of either step.
void resolve(void (*coef)(), Vetor& T, const char* esquema) {
  plataforma::limpa_excecoes_fp();
  coef();
  plataforma::verifica_excecoes_fp(std::string("in the coefficients of the ") + esquema +
                                   " scheme");
  tdma(e.N, e.a, e.b, T);
  plataforma::verifica_excecoes_fp(std::string("in the solver during the ") + esquema +
                                   " scheme");
}

// Successive substitution of one non-linear scheme, watching T(N) only.
void itera(void (*coef)(), Vetor& T, const char* esquema) {
  for (e.i = 1; e.i <= e.N; ++e.i) T(e.i) = e.x(e.i);
  it.TN_anterior = 1.0;
  it.iteracao = 1;
  if (e.itmax <= 0) return;
  for (std::int64_t feitas = 1;; ++feitas) {
    resolve(coef, T, esquema);
    it.variacao = std::fabs(T(e.N) - it.TN_anterior);
    if (!(it.variacao > e.tol)) return;
    it.TN_anterior = T(e.N);
    it.iteracao = it.iteracao + 1;
    if (feitas == e.itmax) return;
  }
}

// The count is written in an I6 field; a count past the 32-bit range (only
// itmax = 2147483647 can give one) prints as asterisks like any wide value.
std::int32_t contagem() {
  return it.iteracao > INT32_MAX ? INT32_MIN : static_cast<std::int32_t>(it.iteracao);
}

void relatorio(const Formato& f) { canal(10).escreve(f, {contagem(), it.variacao}); }

}  // namespace

const EstadoIteracao& estado_iteracao() { return it; }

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

  resolve(coef_uds, e.T_uds, "UDS");
  resolve(coef_cds, e.T_cds, "CDS");
  resolve(coef_exato, e.T_exato, "Exato");
  resolve(coef_alfa, e.T_alfa, "Alfa");

  itera(coef_tvd, e.T_tvd, "TVD");
  relatorio(tvd);

  itera(coef_ads, e.T_ads, "ADS");
  relatorio(ads);

  Canal& c10 = canal(10);
  c10.escreve(cabecalho_alfa, {});
  for (e.i = 1; e.i <= e.N; ++e.i) c10.escreve(linha_alfa, {e.i, e.alfa_tvd(e.i), e.alfa_ads(e.i)});

  itera(coef_quick, e.T_quick, "Quick");
  relatorio(quick);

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
  for (int k = 0; k < 12; ++k) pula_registro(gnu, "the first 12 lines of the plot script");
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
  const std::int32_t N = e.N;
  const Vetor& x = e.x;

  plataforma::limpa_excecoes_fp();
  // The analytic mean with the exponential unstored.
  const Estendido E = exp_programa(e.Pe);
  const Estendido Pe = Estendido::de(e.Pe);
  const Estendido um = Estendido::de(1.0);
  const double Tm_analitico = (((E - Pe) - um) / ((E - um) * Pe)).armazena();

  // Trapezoidal rule over (0,0), (x(i),S(i)) and (1,1): the last piece, the
  // first piece, then the inner pieces in increasing order.
  const double w = 1.0 - x(N);
  auto media = [&](const Vetor& S) {
    double s = ((1.0 + S(N)) * w) * 0.5;
    s = s + (x(1) * S(1)) * 0.5;
    for (e.i = 2; e.i <= N; ++e.i) {
      const std::int32_t i = e.i;
      s = s + ((S(i) + S(i - 1)) * (x(i) - x(i - 1))) * 0.5;
    }
    return s;
  };
  const double Tm_uds = media(e.T_uds);
  const double Tm_cds = media(e.T_cds);
  const double Tm_exato = media(e.T_exato);
  const double Tm_alfa = media(e.T_alfa);
  const double Tm_tvd = media(e.T_tvd);
  const double Tm_ads = media(e.T_ads);
  const double Tm_quick = media(e.T_quick);
  plataforma::verifica_excecoes_fp("while computing the mean temperatures");

  canal(10).escreve(f, {Tm_analitico, Tm_uds, Tm_cds, Tm_exato, Tm_alfa, Tm_tvd, Tm_ads, Tm_quick});
}

}  // namespace vs
