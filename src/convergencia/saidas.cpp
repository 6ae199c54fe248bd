/*
 * Writes the study's outputs: a text report, a data table of L-inf errors and a gnuplot script. A
 * run calls abre_saidas once, which opens the text and data files and writes their headers. It
 * then calls escreve_malha for each mesh in increasing order, passing the previous mesh from the
 * second call on. Last comes fecha_saidas, which writes the summary of orders, closes both files
 * and writes the script. The three calls find the files by the unit numbers held in Canais.
 */
#include "convergencia/saidas.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "estudos/caso.hpp"
#include "estudos/registros.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "schemes/VARIA.hpp"

namespace vs::convergencia {
namespace {

using estudos::a_direita;
using estudos::a_esquerda;
using estudos::linha;
using estudos::numero_do_gnuplot;

// Unit numbers under which each call finds the files that abre_saidas or fecha_saidas opened.
constexpr int kTxt = 10, kDat = 8, kGnu = 9;

}  // namespace

// An order of 1.9876 gives "1.99" right-aligned in w. A text longer than w, or a formatting error,
// fills the field with w asterisks.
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

void abre_saidas(const Estado& e, Canais& canais, const std::vector<std::int32_t>& malhas,
                 const std::vector<estudos::EsquemaDoEstudo>& esquemas) {
  Canal& txt = canais.abre(kTxt, "convergencia.txt");
  estudos::escreve_cabeca(txt, e,
                          "VELTRASOND - ESTUDO DE CONVERG\xCANCIA DE MALHA", estudos::Fixo::Pe);
  std::string l = "     Malhas (n\xFAmero de volumes de controle):";
  for (std::size_t k = 0; k < malhas.size(); ++k)
    l += (k == 0 ? " " : ", ") + std::to_string(malhas[k]);
  linha(txt, l);
  linha(txt, "");
  linha(txt, "     Erros em rela\xE7\xE3o \xE0 solu\xE7\xE3o anal\xEDtica nos centros dos volumes:");
  linha(txt, "     L-inf = maior erro, L1 = soma dos erros / N, L2 = raiz da m\xE9" "dia dos quadrados,");
  linha(txt, "     erro Tm = erro da temperatura m\xE9" "dia.");
  linha(txt, "     Ordem observada entre duas malhas: ln(e_grossa/e_fina) / ln(N_fina/N_grossa).");
  linha(txt, "     *  = parou em itmax sem atingir tol: erros da \xFAltima itera\xE7\xE3o, sem ordem.");
  linha(txt, "     -- = sem ordem: erro at\xE9 10 vezes o do esquema Exato na mesma malha");
  linha(txt, "          (arredondamento), erro que n\xE3o diminui, ou esquema que n\xE3o convergiu.");

  estudos::escreve_legenda_dos_extras(txt, esquemas);

  std::string nomes;
  // The header names the schemes in list order, the same order as the data columns after N.
  for (const estudos::EsquemaDoEstudo& s : esquemas) nomes += (nomes.empty() ? " " : ", ") + s.nome;
  linha(canais.abre(kDat, "convergencia.dat"), "#          N   L-inf do erro:" + nomes);
}

void escreve_malha(Canais& canais, const Malha& m, const Malha* anterior) {
  static const Formato f_malha("(/,5X,'MALHA N = ',I10,5X,'Peclet de malha = ',1P,E10.2,/)");
  // The name column is as wide as largura_do_nome finds for this list, and the A descriptor of
  // each format is built with that width.
  const std::size_t w = estudos::largura_do_nome(m.esquema);
  const std::string A = "(A" + std::to_string(w);
  const Formato f_erros(A + ",4(1P,E11.2))");
  const Formato f_iterativo(A + ",4(1P,E11.2),I11,1P,E11.2)");
  Canal& txt = canais[kTxt];

  txt.escreve(f_malha, {m.N, m.Pe_malha});
  linha(txt, a_esquerda("esquema", w) +
                 "      L-inf         L1         L2    erro Tm  itera\xE7\xF5" "es  varia\xE7\xE3o");
  for (const ErrosEsquema& r : m.esquema) {
    const std::string nome = estudos::nome_na_tabela(r.nome, r.convergiu, w);
    const auto& n = r.norma;
    if (r.iterativo) {
      // The 64-bit iteration count passes through contagem_para_campo_I before it fills the I11
      // field.
      const std::int32_t it = contagem_para_campo_I(r.iteracao);
      txt.escreve(f_iterativo, {std::string_view(nome), n[0], n[1], n[2], r.media, it, r.variacao});
    } else {
      txt.escreve(f_erros, {std::string_view(nome), n[0], n[1], n[2], r.media});
    }
  }

  // The first mesh has no previous mesh, so it gets no order table.
  if (anterior != nullptr) {
    linha(txt, "");
    linha(txt, "     ORDEM OBSERVADA ENTRE N = " + std::to_string(anterior->N) + " E N = " +
                    std::to_string(m.N));
    linha(txt, "");
    linha(txt, a_esquerda("esquema", w) + "      L-inf         L1         L2");
    for (std::size_t k = 0; k < m.esquema.size(); ++k) {
      std::string l = a_esquerda(m.esquema[k].nome, w);
      for (int n = 0; n < kNormas; ++n)
        l += texto_da_ordem(ordem_observada(*anterior, m, k, static_cast<Norma>(n)), 11);
      linha(txt, l);
    }
  }

  // For seven schemes this gives "(I12,7(1P,E24.15))": N, then each scheme's L-inf error only.
  const Formato f_dat("(I12," + std::to_string(m.esquema.size()) + "(1P,E24.15))");
  std::vector<Valor> v = {m.N};
  for (const ErrosEsquema& r : m.esquema) v.push_back(r.norma[0]);
  canais[kDat].escreve(f_dat, v);
}

void fecha_saidas(const Estado& e, Canais& canais, const std::vector<Malha>& malhas) {
  Canal& txt = canais[kTxt];
  // A summary needs at least two meshes; otherwise only the per-mesh tables stand.
  if (malhas.size() > 1) {
    linha(txt, "");
    linha(txt, "     RESUMO: ORDEM OBSERVADA EM L-inf, DE CADA MALHA PARA A SEGUINTE");
    linha(txt, "");
    const std::size_t w = estudos::largura_do_nome(malhas.front().esquema);
    std::string l = a_esquerda("esquema ", w);
    for (std::size_t k = 1; k < malhas.size(); ++k)
      l += a_direita(std::to_string(malhas[k - 1].N) + "-" + std::to_string(malhas[k].N), 14);
    linha(txt, l);
    // The rows follow the first mesh's list, which escreve_malha's tables assume is the same for
    // every mesh.
    for (std::size_t s = 0; s < malhas.front().esquema.size(); ++s) {
      l = a_esquerda(malhas.front().esquema[s].nome, w);
      for (std::size_t k = 1; k < malhas.size(); ++k)
        l += texto_da_ordem(ordem_observada(malhas[k - 1], malhas[k], s, Norma::linf), 14);
      linha(txt, l);
    }
  }
  canais.fecha(kDat);
  canais.fecha(kTxt);

  // The reference slopes start at the coarsest mesh's UDS (order 1) and CDS
  // (order 2) errors, so that a scheme of that order runs beside its line;
  // at the first scheme's when the list leaves them out.
  const Malha& m0 = malhas.front();
  const std::vector<ErrosEsquema>& esquemas = m0.esquema;
  const auto linf_de = [&](Esquema s) {
    for (const ErrosEsquema& r : esquemas)
      if (r.nome == nome_do_esquema(s)) return r.norma[0];
    return esquemas.front().norma[0];
  };
  const double N0 = m0.N, N1 = malhas.back().N;
  // A log axis cannot show a zero or negative value, so such an anchor becomes 1.
  auto ancora = [](double v) { return v > 0.0 ? v : 1.0; };
  const std::string n0 = numero_do_gnuplot(N0);
  Canal& gnu = canais.abre(kGnu, "convergencia.gnu");
  linha(gnu, "# VELTRASOND: estudo de converg\xEAncia, L-inf do erro de cada esquema contra N");
  const std::size_t K = esquemas.size();
  linha(gnu, "# (convergencia.dat: N na coluna 1, " + estudos::nomes_em_frase(esquemas) +
                 (K == 1 ? " na coluna 2)" : " nas colunas 2 a " + std::to_string(K + 1) + ")"));
  linha(gnu, "set encoding iso_8859_1");
  linha(gnu, "set logscale xy");
  // The range is padded by a factor of 1.25 on each side, so for meshes 10 to 320 it runs from 8
  // to 400.
  linha(gnu, "set xrange [" + numero_do_gnuplot(N0 / 1.25) + ":" + numero_do_gnuplot(N1 * 1.25) + "]");
  std::string marcas = "set xtics (";
  for (std::size_t k = 0; k < malhas.size(); ++k)
    marcas += (k == 0 ? "" : ", ") + std::to_string(malhas[k].N);
  linha(gnu, marcas + ")");
  linha(gnu, "set xlabel 'N (volumes de controle)'");
  linha(gnu, "set ylabel 'L-inf do erro'");
  linha(gnu, "set format y '%.0e'");
  linha(gnu, "set key outside right top box");
  linha(gnu, "set grid");
  linha(gnu, "set title '" + estudos::titulo_do_grafico(e) + "'");
  std::string p = "plot ";
  for (std::size_t k = 0; k < K; ++k) {
    // Scheme k is in column k + 2, because column 1 holds N.
    p += "'convergencia.dat' using 1:" + std::to_string(k + 2) + " title '" + esquemas[k].nome +
         "' with linespoints pt " + estudos::ponto_do_grafico(k) + ", \\";
    linha(gnu, p);
    p = "     ";
  }
  // The line a*(N0/x) equals the anchor at x = N0 and halves with each doubling of N. The squared
  // form on the next line falls by a quarter with each doubling.
  linha(gnu, p + numero_do_gnuplot(ancora(linf_de(Esquema::uds))) + "*(" + n0 +
                  "/x) title 'ordem 1' with lines dt 2 lw 2 lc rgb 'gray40', \\");
  linha(gnu, p + numero_do_gnuplot(ancora(linf_de(Esquema::cds))) + "*(" + n0 +
                  "/x)**2 title 'ordem 2' with lines dt 3 lw 2 lc rgb 'gray40'");
  canais.fecha(kGnu);
}

}  // namespace vs::convergencia
