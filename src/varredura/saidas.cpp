/*
 * Writes the sweep's three files. abre_saidas opens varredura.txt and varredura.dat and writes
 * their heads; escreve_ponto then adds one block and one line per Pe; fecha_saidas closes both and
 * writes varredura.gnu, whose column numbers follow the .dat layout built here. The flag
 * g_bloco_negativo is shared by these calls, so they must run in that order: abre_saidas once,
 * escreve_ponto for each point, then fecha_saidas.
 */
#include "varredura/saidas.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "estudos/caso.hpp"
#include "estudos/registros.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "varredura/metricas.hpp"

namespace vs::varredura {
namespace {

using estudos::a_direita;
using estudos::a_esquerda;
using estudos::linha;
using estudos::numero_do_gnuplot;

// Channel units: abre_saidas opens the tables under these, and escreve_ponto and fecha_saidas find
// them again by number.
constexpr int kTxt = 10, kDat = 8, kGnu = 9;

// Whether the .dat has begun its block of Pe < 0.
bool g_bloco_negativo = false;

// One value of a write statement as the text of its field, without CR LF.
std::string campo(const Formato& f, Valor v) {
  std::string s;
  f.escreve(std::span<const Valor>(&v, 1), s);
  // Formato::escreve ends its record with two bytes, CR LF; cutting them lets several fields be
  // joined into one record.
  s.resize(s.size() - 2);
  return s;
}

// One leading digit, two decimals, in a field of ten: 0.1 gives "  1.00E-01".
std::string e10_2(double v) {
  static const Formato f("(1P,E10.2)");
  return campo(f, v);
}

}  // namespace

void confere_arquivos() {
  estudos::confere_arquivos({"varredura.txt", "varredura.dat", "varredura.gnu", "varredura.png"});
}

void abre_saidas(const Estado& e, Canais& canais, const std::vector<double>& Pe,
                 const std::vector<estudos::EsquemaDoEstudo>& esquemas) {
  Canal& txt = canais.abre(kTxt, "varredura.txt");
  // Reset with each new .dat so that its first points always start the Pe >= 0 block.
  g_bloco_negativo = false;
  estudos::escreve_cabeca(txt, e,
                          "VELTRASOND - VARREDURA DO N\xDAMERO DE PECLET", estudos::Fixo::N);
  // menor starts at HUGE_VAL so that the first |Pe/N| replaces it.
  double menor = HUGE_VAL, maior = 0.0;
  bool positivo = false, negativo = false;
  for (const double v : Pe) {
    // The mesh Peclet number: N = 10 and Pe = -30 give 3.
    const double m = std::fabs(v / e.N);
    menor = std::min(menor, m);
    maior = std::max(maior, m);
    (v < 0.0 ? negativo : positivo) = true;
  }
  // A Pe of zero counts as positive, so a list with no Pe < 0 adds no sign note.
  linha(txt, "     N\xFAmeros de Peclet: " + std::to_string(Pe.size()) + ", com |Pe/N| de" +
                  e10_2(menor) + " a" + e10_2(maior) +
                  (positivo && negativo ? ", Pe > 0 e Pe < 0" : negativo ? ", Pe < 0" : "") + ".");
  linha(txt, "");
  linha(txt, "     L-inf   = maior erro em rela\xE7\xE3o \xE0 solu\xE7\xE3o anal\xEDtica nos centros dos volumes.");
  linha(txt, "               Para Pe > 0 a solu\xE7\xE3o anal\xEDtica \xE9 avaliada como");
  linha(txt, "               (exp(Pe (x-1)) - exp(-Pe)) / (1 - exp(-Pe)), que n\xE3o transborda;");
  linha(txt, "               a forma do programa, (exp(Pe x) - 1) / (exp(Pe) - 1), transborda");
  linha(txt, "               para Pe acima de cerca de 709.78, onde a sua execu\xE7\xE3o para.");
  linha(txt, "     excesso = quanto T sai de [0, 1]: max(0, max T - 1, -min T).");
  linha(txt, "     sinais  = mudan\xE7" "as de sinal de T(i+1) - T(i) sobre T(0) = 0, T(1) ... T(N),");
  linha(txt, "               T(N+1) = 1, contando s\xF3 passos maiores que 1E-12: 0 para uma");
  linha(txt, "               solu\xE7\xE3o mon\xF3tona como a anal\xEDtica.");
  linha(txt, "     *       = parou em itmax sem atingir tol.");
  linha(txt, "     falhou  = a falha do programa nesse Pe; a varredura segue.");
  estudos::escreve_legenda_dos_extras(txt, esquemas);

  Canal& dat = canais.abre(kDat, "varredura.dat");
  // With seven schemes k is "(7)", which marks each group of seven columns in the .dat header.
  const std::string k = "(" + std::to_string(esquemas.size()) + ")";
  std::string nomes;
  for (const estudos::EsquemaDoEstudo& s : esquemas) nomes += (nomes.empty() ? "" : ", ") + s.nome;
  linha(dat, "#                     Pe                    Pe/N   L-inf do erro " + k + ", excesso " + k +
                 " e mudan\xE7" "as de sinal " + k + " de " + nomes);
}

void escreve_ponto(Canais& canais, const Ponto& p) {
  Canal& dat = canais[kDat];
  static const Formato f_ponto("(/,5X,'Pe = ',1P,E12.4,5X,'Pe/N = ',1P,E12.4,/)");
  // The name column is as wide as the longest name, so every row of the table lines up.
  const std::size_t w = estudos::largura_do_nome(p.esquemas);
  const Formato f_linha("(A" + std::to_string(w) + ",2(1P,E11.2),I8)");
  // Iterative schemes get one more I11 column for their iteration count.
  const Formato f_iterativo("(A" + std::to_string(w) + ",2(1P,E11.2),I8,I11)");
  static const Formato f_real("(1P,E24.15)");
  static const Formato f_inteiro("(I6)");
  Canal& txt = canais[kTxt];

  txt.escreve(f_ponto, {p.Pe, p.Pe_malha});
  if (!p.falha.empty()) {
    linha(txt, "falhou: " + p.falha);
  } else {
    linha(txt, a_esquerda("esquema", w) + "      L-inf    excesso  sinais  itera\xE7\xF5" "es");
    for (const ResultadoEsquema& r : p.esquemas) {
      const std::string nome = estudos::nome_na_tabela(r.nome, r.convergiu, w);
      if (!r.resolvido) {
        linha(txt, nome + "falhou: " + r.falha);
      } else if (r.iterativo) {
        // The 64-bit count is passed through contagem_para_campo_I before it goes into the I11
        // field.
        const std::int32_t it = contagem_para_campo_I(r.iteracao);
        txt.escreve(f_iterativo, {std::string_view(nome), r.linf, r.sobressalto, r.mudancas, it});
      } else {
        txt.escreve(f_linha, {std::string_view(nome), r.linf, r.sobressalto, r.mudancas});
      }
    }
  }

  // The Pe < 0 come after the others (lista_de_Pe): a new block for the plot.
  if (p.Pe < 0.0 && !g_bloco_negativo) {
    // Set once, so the two blank records come only before the first Pe < 0 point and gnuplot sees
    // that sign as index 1.
    g_bloco_negativo = true;
    linha(dat, "");
    linha(dat, "");
  }
  // Each E24.15 field is 24 characters wide. A missing value is written as a right-aligned "?" of
  // the same width, so the columns keep their numbers.
  std::string l = campo(f_real, p.Pe) + campo(f_real, p.Pe_malha);
  const auto coluna = [&](auto valor, const Formato& f, std::size_t largura) {
    for (const ResultadoEsquema& r : p.esquemas)
      l += p.falha.empty() && r.resolvido ? campo(f, valor(r)) : a_direita("?", largura);
  };
  coluna([](const ResultadoEsquema& r) { return Valor(r.linf); }, f_real, 24);
  coluna([](const ResultadoEsquema& r) { return Valor(r.sobressalto); }, f_real, 24);
  coluna([](const ResultadoEsquema& r) { return Valor(r.mudancas); }, f_inteiro, 6);
  linha(dat, l);
}

void fecha_saidas(const Estado& e, Canais& canais, const std::vector<Ponto>& pontos) {
  canais.fecha(kDat);
  canais.fecha(kTxt);

  // Zeros are skipped for menor because the x axis is logarithmic and cannot show 0.
  double menor = HUGE_VAL, maior = 0.0;
  bool negativo = false;
  for (const Ponto& p : pontos) {
    const double m = std::fabs(p.Pe_malha);
    if (m > 0.0) menor = std::min(menor, m);
    maior = std::max(maior, m);
    negativo = negativo || p.Pe < 0.0;
  }
  // The scheme names and the count K come from the first point, so pontos must hold at least one
  // point.
  const std::vector<ResultadoEsquema>& esquemas = pontos.front().esquemas;
  const int K = static_cast<int>(esquemas.size());
  const auto coluna = [](int c) { return std::to_string(c); };
  const std::string nomes = estudos::nomes_em_frase(esquemas);
  Canal& gnu = canais.abre(kGnu, "varredura.gnu");
  linha(gnu, "# VELTRASOND: varredura do n\xFAmero de Peclet, L-inf do erro e excesso de cada esquema contra |Pe/N|");
  linha(gnu, "# (varredura.dat: Pe e Pe/N nas colunas 1 e 2; L-inf de " + nomes);
  // With K = 7 the L-inf error is in columns 3 to 9, the overshoot in 10 to 16 and the sign
  // changes in 17 to 23.
  linha(gnu, "# nas colunas 3 a " + coluna(2 + K) + ", o excesso nas " + coluna(3 + K) + " a " +
                 coluna(2 + 2 * K) + ", as mudan\xE7" "as de sinal nas " + coluna(3 + 2 * K) + " a " +
                 coluna(2 + 3 * K) + "; Pe < 0 no bloco 1)");
  linha(gnu, "set encoding iso_8859_1");
  linha(gnu, "if (GPVAL_TERM eq 'windows') set terminal windows persist");
  linha(gnu, "set datafile missing '?'");
  linha(gnu, "set multiplot layout 2,1 title '" + estudos::titulo_do_grafico(e) + "'");
  linha(gnu, "set logscale x");
  // menor <= maior only when some nonzero |Pe/N| was seen; otherwise gnuplot chooses the range
  // itself. The factor 1.25 leaves a margin at each end.
  if (menor <= maior)
    linha(gnu, "set xrange [" + numero_do_gnuplot(menor / 1.25) + ":" +
                    numero_do_gnuplot(maior * 1.25) + "]");
  linha(gnu, "set xlabel '|Pe/N| (n\xFAmero de Peclet de malha)'");
  linha(gnu, "set key outside right top box");
  linha(gnu, "set grid");
  // A dashed vertical line at |Pe/N| = 2, from the bottom to the top of each panel.
  linha(gnu, "set arrow 1 from 2, graph 0 to 2, graph 1 nohead dt 2 lw 2 lc rgb 'gray40'");
  linha(gnu, "set label 1 '|Pe/N| = 2' at 2, graph 0.92 offset 0.5, 0");
  // Builds a single plot command over several script lines, one curve per scheme and block. A
  // scheme keeps its colour and point type in both blocks, and its Pe < 0 curve is dashed.
  const auto grafico = [&](int primeira) {
    std::string p = "plot ";
    for (int bloco = 0; bloco < (negativo ? 2 : 1); ++bloco)
      for (int k = 0; k < K; ++k) {
        // Only the curve after which nothing else is drawn omits the trailing ", \" that continues
        // the command.
        const bool ultimo = bloco == (negativo ? 1 : 0) && k + 1 == K;
        p += "'varredura.dat' index " + std::to_string(bloco) + " using (abs($2)):" +
             std::to_string(primeira + k) + " title '" + esquemas[static_cast<std::size_t>(k)].nome +
             (bloco == 1 ? ", Pe < 0" : "") + "' with linespoints lc " + std::to_string(k + 1) +
             " pt " + estudos::ponto_do_grafico(static_cast<std::size_t>(k)) + (bloco == 1 ? " dt 2" : "") +
             (ultimo ? "" : ", \\");
        linha(gnu, p);
        p = "     ";
      }
  };
  linha(gnu, "set logscale y");
  linha(gnu, "set ylabel 'L-inf do erro'");
  linha(gnu, "set format y '%.0e'");
  // The first panel draws the L-inf columns, which start at 3.
  grafico(3);
  linha(gnu, "unset logscale y");
  linha(gnu, "set ylabel 'excesso: max(0, max T - 1, -min T)'");
  linha(gnu, "set format y '%g'");
  // The second panel draws the overshoot columns, which start at 3 + K.
  grafico(3 + K);
  linha(gnu, "unset multiplot");
  canais.fecha(kGnu);
}

}  // namespace vs::varredura
