/*
 * Builds the pieces the studies write. Each record goes out through linha with CR LF, names and
 * numbers are padded into columns, and the head and the plot title are taken from the Estado after
 * the date stamp.
 */
#include "estudos/registros.hpp"

#include <cstdio>

#include "program/CARIMBO.hpp"
#include "records/formato.hpp"

namespace vs::estudos {

void linha(Canal& c, const std::string& texto) { c.escreve_bytes(texto + "\r\n"); }

std::string a_direita(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

std::string a_esquerda(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : s + std::string(w - s.size(), ' ');
}

std::string nome_na_tabela(Esquema s, bool convergiu) {
  return nome_na_tabela(nome_do_esquema(s), convergiu);
}

std::string nome_na_tabela(const std::string& nome, bool convergiu, std::size_t w) {
  return a_esquerda(nome + (convergiu ? "" : "*"), w);
}

std::string ponto_do_grafico(std::size_t k) {
  // The point types repeat in a cycle: the fifteenth curve (k = 14) uses "1" again.
  static const char* const pontos[] = {"1", "2", "4", "6", "8", "10", "12",
                                       "3", "5", "7", "9", "11", "13", "14"};
  return pontos[k % std::size(pontos)];
}

std::string numero_do_gnuplot(double v) {
  char b[40];
  // %.17g keeps enough significant digits for a double to read back unchanged, so 0.1 gives
  // 0.10000000000000001.
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

void escreve_cabeca(Canal& c, const Estado& e, const std::string& nome_do_estudo, Fixo fixo) {
  // This format is built on each call because it contains the study's name; the formats below
  // never change, so they are static.
  const Formato cabeca(
      "(/,5X,'" + nome_do_estudo +
      "',/,/,5X,'Dia = ',A12,5X,'Hora = ',A8,/,/,'t\xEDtulo = ',A50,/,/,5X,'DADOS',/,A20,"
      "'   = caso')");
  static const Formato f_Pe("(1P,E30.19,' = n\xFAmero de Peclet')");
  static const Formato f_N("(I6,24X,' = n\xFAmero de volumes de controle')");
  static const Formato resto(
      "(1P,E30.19,' = coeficiente alfa do esquema Alfa',/,"
      "I6,24X,' = n\xFAmero de itera\xE7\xF5" "es para os esquemas TVD, ADS e Quick',/,"
      "1P,E30.19,' = toler\xE2ncia para os esquemas TVD, ADS e Quick')");
  c.escreve(cabeca, {e.dia, e.hora, e.titulo, e.caso});
  if (fixo == Fixo::Pe) {
    c.escreve(f_Pe, {e.Pe});
  } else {
    c.escreve(f_N, {e.N});
  }
  c.escreve(resto, {e.alfa, e.itmax, e.tol});
}

std::string titulo_do_grafico(const Estado& e) {
  std::string titulo = titulo_com_data(e);
  std::erase(titulo, '\0');
  return titulo;
}

}  // namespace vs::estudos
