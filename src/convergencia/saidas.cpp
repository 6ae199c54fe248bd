#include "convergencia/saidas.hpp"

#include <cstdio>
#include <string>

#include "estudos/caso.hpp"
#include "estudos/registros.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "schemes/VARIA.hpp"

namespace vs::convergencia {
namespace {

Estado& e = estado;

using estudos::a_direita;
using estudos::a_esquerda;
using estudos::linha;
using estudos::numero_do_gnuplot;

constexpr int kTxt = 10, kDat = 8, kGnu = 9;

}  // namespace

std::string texto_da_ordem(const std::optional<double>& ordem, int w) {
  if (!ordem) return a_direita("--", w);
  char b[64];
  const int n = std::snprintf(b, sizeof b, "%.2f", *ordem);
  if (n < 0 || n > w) return std::string(w, '*');
  return a_direita(b, w);
}

void confere_arquivos() {
  estudos::confere_arquivos({"convergencia.txt", "convergencia.dat", "convergencia.gnu",
                             "convergencia.png"});
}

void abre_saidas(const std::vector<std::int32_t>& malhas) {
  estudos::escreve_cabeca(abre_canal(kTxt, "convergencia.txt"), e,
                          "VELTRASOND - ESTUDO DE CONVERG\xCANCIA DE MALHA", estudos::Fixo::Pe);
  std::string l = "     Malhas (n\xFAmero de volumes de controle):";
  for (std::size_t k = 0; k < malhas.size(); ++k)
    l += (k == 0 ? " " : ", ") + std::to_string(malhas[k]);
  linha(kTxt, l);
  linha(kTxt, "");
  linha(kTxt, "     Erros em rela\xE7\xE3o \xE0 solu\xE7\xE3o anal\xEDtica nos centros dos volumes:");
  linha(kTxt, "     L-inf = maior erro, L1 = soma dos erros / N, L2 = raiz da m\xE9" "dia dos quadrados,");
  linha(kTxt, "     erro Tm = erro da temperatura m\xE9" "dia.");
  linha(kTxt, "     Ordem observada entre duas malhas: ln(e_grossa/e_fina) / ln(N_fina/N_grossa).");
  linha(kTxt, "     *  = parou em itmax sem atingir tol: erros da \xFAltima itera\xE7\xE3o, sem ordem.");
  linha(kTxt, "     -- = sem ordem: erro at\xE9 10 vezes o do esquema Exato na mesma malha");
  linha(kTxt, "          (arredondamento), erro que n\xE3o diminui, ou esquema que n\xE3o convergiu.");

  abre_canal(kDat, "convergencia.dat");
  linha(kDat, "#          N   L-inf do erro: UDS, CDS, Exato, Alfa, TVD, ADS, Quick");
}

void escreve_malha(const Malha& m, const Malha* anterior) {
  static const Formato f_malha("(/,5X,'MALHA N = ',I10,5X,'Peclet de malha = ',1P,E10.2,/)");
  static const Formato f_erros("(A8,4(1P,E11.2))");
  static const Formato f_iterativo("(A8,4(1P,E11.2),I11,1P,E11.2)");
  static const Formato f_dat("(I12,7(1P,E24.15))");
  Canal& txt = canal(kTxt);

  txt.escreve(f_malha, {m.N, m.Pe_malha});
  linha(kTxt, "esquema       L-inf         L1         L2    erro Tm  itera\xE7\xF5" "es  varia\xE7\xE3o");
  for (Esquema s : kTodosEsquemas) {
    const ErrosEsquema& r = m[s];
    const std::string nome = estudos::nome_na_tabela(s, r.convergiu);
    const auto& n = r.norma;
    if (r.iterativo) {
      const std::int32_t it = estudos::contagem(r.iteracao);
      txt.escreve(f_iterativo, {std::string_view(nome), n[0], n[1], n[2], r.media, it, r.variacao});
    } else {
      txt.escreve(f_erros, {std::string_view(nome), n[0], n[1], n[2], r.media});
    }
  }

  if (anterior != nullptr) {
    linha(kTxt, "");
    linha(kTxt, "     ORDEM OBSERVADA ENTRE N = " + std::to_string(anterior->N) + " E N = " +
                    std::to_string(m.N));
    linha(kTxt, "");
    linha(kTxt, "esquema       L-inf         L1         L2");
    for (Esquema s : kTodosEsquemas) {
      std::string l = a_esquerda(nome_do_esquema(s), 8);
      for (int k = 0; k < kNormas; ++k)
        l += texto_da_ordem(ordem_observada(*anterior, m, s, static_cast<Norma>(k)), 11);
      linha(kTxt, l);
    }
  }

  const auto linf = [&](Esquema s) { return Valor(m[s].norma[0]); };
  const Valor v[8] = {m.N,
                      linf(Esquema::uds), linf(Esquema::cds), linf(Esquema::exato),
                      linf(Esquema::alfa), linf(Esquema::tvd), linf(Esquema::ads),
                      linf(Esquema::quick)};
  canal(kDat).escreve(f_dat, v);
}

void fecha_saidas(const std::vector<Malha>& malhas) {
  if (malhas.size() > 1) {
    linha(kTxt, "");
    linha(kTxt, "     RESUMO: ORDEM OBSERVADA EM L-inf, DE CADA MALHA PARA A SEGUINTE");
    linha(kTxt, "");
    std::string l = "esquema ";
    for (std::size_t k = 1; k < malhas.size(); ++k)
      l += a_direita(std::to_string(malhas[k - 1].N) + "-" + std::to_string(malhas[k].N), 14);
    linha(kTxt, l);
    for (Esquema s : kTodosEsquemas) {
      l = a_esquerda(nome_do_esquema(s), 8);
      for (std::size_t k = 1; k < malhas.size(); ++k)
        l += texto_da_ordem(ordem_observada(malhas[k - 1], malhas[k], s, Norma::linf), 14);
      linha(kTxt, l);
    }
  }
  fecha_canal(kDat);
  fecha_canal(kTxt);

  // The reference slopes start at the coarsest mesh's UDS (order 1) and CDS
  // (order 2) errors, so that a scheme of that order runs beside its line.
  const Malha& m0 = malhas.front();
  const double N0 = m0.N, N1 = malhas.back().N;
  auto ancora = [](double v) { return v > 0.0 ? v : 1.0; };
  const std::string n0 = numero_do_gnuplot(N0);
  abre_canal(kGnu, "convergencia.gnu");
  linha(kGnu, "# VELTRASOND: estudo de converg\xEAncia, L-inf do erro de cada esquema contra N");
  linha(kGnu, "# (convergencia.dat: N na coluna 1, UDS, CDS, Exato, Alfa, TVD, ADS e Quick nas colunas 2 a 8)");
  linha(kGnu, "set encoding iso_8859_1");
  linha(kGnu, "set logscale xy");
  linha(kGnu, "set xrange [" + numero_do_gnuplot(N0 / 1.25) + ":" + numero_do_gnuplot(N1 * 1.25) + "]");
  std::string marcas = "set xtics (";
  for (std::size_t k = 0; k < malhas.size(); ++k)
    marcas += (k == 0 ? "" : ", ") + std::to_string(malhas[k].N);
  linha(kGnu, marcas + ")");
  linha(kGnu, "set xlabel 'N (volumes de controle)'");
  linha(kGnu, "set ylabel 'L-inf do erro'");
  linha(kGnu, "set format y '%.0e'");
  linha(kGnu, "set key outside right top box");
  linha(kGnu, "set grid");
  linha(kGnu, "set title '" + estudos::titulo_do_grafico() + "'");
  static const char* const pontos[kEsquemas] = {"1", "2", "4", "6", "8", "10", "12"};
  std::string p = "plot ";
  for (Esquema s : kTodosEsquemas) {
    const int k = static_cast<int>(s);
    p += "'convergencia.dat' using 1:" + std::to_string(k + 2) + " title '" + nome_do_esquema(s) +
         "' with linespoints pt " + pontos[k] + ", \\";
    linha(kGnu, p);
    p = "     ";
  }
  linha(kGnu, p + numero_do_gnuplot(ancora(m0[Esquema::uds].norma[0])) + "*(" + n0 +
                  "/x) title 'ordem 1' with lines dt 2 lw 2 lc rgb 'gray40', \\");
  linha(kGnu, p + numero_do_gnuplot(ancora(m0[Esquema::cds].norma[0])) + "*(" + n0 +
                  "/x)**2 title 'ordem 2' with lines dt 3 lw 2 lc rgb 'gray40'");
  fecha_canal(kGnu);
}

}  // namespace vs::convergencia
