// The pieces of the studies' files: records with CR LF, text justified in
// columns, numbers for a plot script, the head of the tables (date, title,
// the data read) and the plot's title.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "records/canal.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/VARIA.hpp"

namespace vs::estudos {

// Writes texto and CR LF as one record on channel c.
void linha(Canal& c, const std::string& texto);

// s padded with blanks to w characters on the left (a_direita) or on the
// right (a_esquerda); longer texts unchanged:
//   a_direita("--", 5) -> "   --";  a_esquerda("UDS", 5) -> "UDS  "
std::string a_direita(const std::string& s, std::size_t w);
std::string a_esquerda(const std::string& s, std::size_t w);

// A scheme's name in the first column of a study's table, w characters (8
// by default), marked "*" when its iteration stopped at itmax without
// meeting tol:
//   (tvd, false) -> "TVD*    ";  (uds, true) -> "UDS     ";  ("vanalbada", true, 11) -> "vanalbada  "
std::string nome_na_tabela(Esquema s, bool convergiu);
std::string nome_na_tabela(const std::string& nome, bool convergiu, std::size_t w = 8);

// The width of that column for the schemes of a list (anything with a
// .nome): 8, or the longest name and two characters more (the mark and a
// blank), so that the seven's tables keep their 8.
template <class Lista>
std::size_t largura_do_nome(const Lista& l) {
  std::size_t w = 8;
  for (const auto& s : l) w = std::max(w, s.nome.size() + 2);
  return w;
}

// The names joined as the plot scripts' comments write them:
//   {UDS, CDS, Exato} -> "UDS, CDS e Exato"
template <class Lista>
std::string nomes_em_frase(const Lista& l) {
  std::string r;
  for (std::size_t k = 0; k < l.size(); ++k)
    r += (k == 0 ? "" : k + 1 == l.size() ? " e " : ", ") + l[k].nome;
  return r;
}

// The point type of the k-th curve of a plot (from 0): the seven's 1, 2,
// 4, 6, 8, 10, 12, then the others.
std::string ponto_do_grafico(std::size_t k);

// A double in the fewest characters that a plot script reads back to the
// same value: 0.1 -> "0.10000000000000001", 20 -> "20".
std::string numero_do_gnuplot(double v);

// The head of a study's tables on channel c: the study's name, the date and
// time of e (carimbo_de_data_e_hora must have run), the title, then the data
// read: caso, the value the study holds fixed (Pe for the grid-convergence
// study, N for the Pe sweep), alfa, itmax and tol.
enum class Fixo { Pe, N };
void escreve_cabeca(Canal& c, const Estado& e, const std::string& nome_do_estudo, Fixo fixo);

// The run title and the date, ready to stand between a plot script's single
// quotes (titulo_com_data without the zero bytes of a title never given,
// which would cut the script's line).
std::string titulo_do_grafico(const Estado& e);

}  // namespace vs::estudos
