// The program's own edit-descriptor lists (listas.hpp): the records each
// writes, as exact strings.  Texts are Latin-1 bytes, written as "\xNN"
// escapes (split from a following letter so that the escape ends where it
// should).
#include "program/listas.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.hpp"
#include "records/formato.hpp"
#include "registros.hpp"
#include "base/texto.hpp"

namespace vs {
namespace {

// Builds a Formato from the list's text and writes the values into a fresh string, so each check
// sees exactly the bytes that one list produces.
std::string escreve(std::string_view lista, const std::vector<Valor>& v) {
  std::string s;
  Formato(lista).escreve(v, s);
  return s;
}

// The date stamp and the data echo, the first 18 records of the example's
// reference listing, written again from the values that listing shows.
TEST(Listas, CarimboEEcoComoNaListagemDoExemplo) {
  // The reference listing's records end in CRLF; the first 18 are the date stamp and the data
  // echo, and the values are read back out of them.
  const std::string listagem = vs_teste::le_arquivo(VS_CASES_DIR "/900-exemplo/after/teste1");
  const std::vector<std::string> r = vs_teste::registros(listagem);
  ASSERT_GE(r.size(), 18u);
  Texto<12> dia;
  // The columns follow the stamp's layout: in "     Dia = (8/8/2003)       Hora = 9:5:3   " the
  // date field starts after the 11 characters "     Dia = " and holds 12 characters, two of them
  // blanks, and the time starts at column 35.
  dia = r[1].substr(11, 12);
  Texto<8> hora;
  hora = r[1].substr(35, 8);
  Texto<50> titulo;
  titulo = r[3].substr(9, 50);
  Texto<20> caso;
  caso = r[6].substr(0, 20);
  // Records 7 and 8 hold the two integers in their first 6 columns; records 9 to 17 hold the nine
  // reals in their first 30 columns.
  std::vector<Valor> eco = {titulo, caso, std::atoi(r[7].substr(0, 6).c_str()),
                            std::atoi(r[8].substr(0, 6).c_str())};
  for (int k = 9; k < 18; ++k) eco.push_back(std::strtod(r[k].substr(0, 30).c_str(), nullptr));

  const std::string escrito = escreve(listas::kCarimbo, {dia, hora}) + escreve(listas::kDados, eco);
  std::size_t fim = 0;
  // Advances past each of the first 18 CRLFs, so the slice ends with the 18th record's line end.
  for (int k = 0; k < 18; ++k) fim = listagem.find("\r\n", fim) + 2;
  EXPECT_EQ(escrito, listagem.substr(0, fim));
  // Also pins the stamp's exact text, so a listing that moved its columns fails here rather than
  // passing through the substrings.
  EXPECT_EQ(r[1], "     Dia = (8/8/2003)       Hora = 9:5:3   ");
}

// A title never assigned is written as its 50 zero bytes; an N that does
// not fit in I6 as asterisks.
TEST(Listas, EcoComTituloNuncaAtribuidoEIntLargoDemais) {
  // Left unassigned, unlike caso, so its 50 bytes stay zero rather than blanks.
  Texto<50> titulo;
  Texto<20> caso;
  caso = "c";
  // 1000000 needs 7 columns and overflows I6. -99999 fills all 6 exactly, so it is written in
  // digits.
  std::vector<Valor> eco = {titulo, caso, 1000000, -99999};
  for (int k = 0; k < 9; ++k) eco.push_back(0.0);
  const std::vector<std::string> r = vs_teste::registros(escreve(listas::kDados, eco));
  ASSERT_EQ(r.size(), 16u);
  EXPECT_EQ(r[1], "t\xed" "tulo = " + std::string(50, '\0'));
  EXPECT_EQ(r[5], "******                         = n\xfa" "mero de volumes de controle");
  EXPECT_EQ(r[6], "-99999                         = n\xfa" "mero de itera\xe7\xf5" "es para os esquemas TVD, ADS e Quick");
}

TEST(Listas, RelatoriosDeConvergencia) {
  struct Caso {
    std::string_view lista;
    std::int32_t iteracoes;
    double variacao;
    const char* esperado;
  } casos[] = {
      {listas::kIteracoesTVD, 2, 0.0,
       "\r\n     N\xfa" "mero de itera\xe7\xf5" "es para o TVD =      2\r\n"
       "     Varia\xe7\xe3" "o final em T(N) entre itera\xe7\xf5" "es sucessivas =   0.00E+00\r\n\r\n"},
      {listas::kIteracoesADS, 5, 5.32e-11,
       "\r\n     N\xfa" "mero de itera\xe7\xf5" "es para o ADS =      5\r\n"
       "     Varia\xe7\xe3" "o final em T(N) entre itera\xe7\xf5" "es sucessivas =   5.32E-11\r\n\r\n"},
      {listas::kIteracoesQuick, 101, 1.5e-120,
       "\r\n     N\xfa" "mero de itera\xe7\xf5" "es para o Quick =    101\r\n"
       "     Varia\xe7\xe3" "o final em T(N) entre itera\xe7\xf5" "es sucessivas =   1.50-120\r\n\r\n"},
  };
  // Exponents of three digits drop the E, so 1.5e-120 reads "1.50-120".
  for (const auto& c : casos) EXPECT_EQ(escreve(c.lista, {c.iteracoes, c.variacao}), c.esperado);
}

TEST(Listas, TabelaAlfa) {
  EXPECT_EQ(escreve(listas::kCabecalhoAlfa, {}), "\r\nvolume  alfa-TVD  alfa-ADS\r\n");
  // The second row shows a negative value taking the field's leading blank for its sign.
  EXPECT_EQ(escreve(listas::kLinhaAlfa, {1, 0.0, 0.04551}), "     1  0.00E+00  4.55E-02\r\n");
  EXPECT_EQ(escreve(listas::kLinhaAlfa, {10, -0.5, 0.0474}), "    10 -5.00E-01  4.74E-02\r\n");
}

TEST(Listas, CabecalhoDasSolucoesSemValores) {
  const std::string esperado =
      "\r\n"
      "     SOLU\xc7\xd5" "ES DE T\r\n"
      "\r\n"
      "  x         Anal\xed" "tico UDS       CDS       Exato     Alfa      TVD       ADS       Quick\r\n"
      "\r\n";
  EXPECT_EQ(escreve(listas::kCabecalhoSolucoes, {}), esperado);
}

// Nine fields of 10 columns each, with no separator between them.
TEST(Listas, RegistroDaSolucaoTemNoventaCaracteres) {
  struct Caso {
    std::vector<Valor> v;
    const char* esperado;
  } casos[] = {
      {{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
       "  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00\r\n"},
      {{0.05, 0.0298, 0.0313, 0.0291, 0.0298, 0.0302, 0.0291, 0.0293, 0.0299},
       "  5.00E-02  2.98E-02  3.13E-02  2.91E-02  2.98E-02  3.02E-02  2.91E-02  2.93E-02  2.99E-02\r\n"},
      {{1.0, -0.123, -0.0, 1.5e-120, -1.234e-100, 2.675, 9.995, 9.996, 1e100},
       "  1.00E+00 -1.23E-01  0.00E+00  1.50-120 -1.23-100  2.67E+00  9.99E+00  1.00E+01  1.00+100\r\n"},
  };
  for (const auto& c : casos) {
    const std::string s = escreve(listas::kLinhaSolucao, c.v);
    EXPECT_EQ(s, c.esperado);
    // 9 × 10 + 2 = 92, counting the CRLF, for every value including the three-digit exponents.
    EXPECT_EQ(s.size(), 92u);
  }
}

TEST(Listas, TituloDoGrafico) {
  Texto<62> titulo_grafico;
  // The closing quote is part of the text, and the list writes the opening one. The assigned 25
  // characters are padded with 37 blanks to the full 62, and those blanks come out after the
  // quote.
  titulo_grafico = "Caso de teste (8/8/2003)'";
  EXPECT_EQ(escreve(listas::kTituloGrafico, {titulo_grafico}),
            "set title 'Caso de teste (8/8/2003)'" + std::string(37, ' ') + "\r\nreplot\r\n");
}

TEST(Listas, TemperaturaMedia) {
  const std::string esperado =
      "\r\n"
      "     Temperatura M\xe9" "dia\r\n"
      "\r\n"
      "     4.180232931306736E-01 = anal\xed" "tico\r\n"
      "     4.221421800235982E-01 = num\xe9" "rico - UDS\r\n"
      "     4.175409807587828E-01 = num\xe9" "rico - CDS\r\n"
      "     4.187896312246071E-01 = num\xe9" "rico - Exato\r\n"
      "     4.198823630264856E-01 = num\xe9" "rico - Alfa\r\n"
      "    -2.500000000000000E-01 = num\xe9" "rico - TVD\r\n"
      "     5.000000000000000E-01 = num\xe9" "rico - ADS\r\n"
      "     4.188092199217296E-01 = num\xe9" "rico - Quick\r\n";
  // Each value goes into a 26-column field with 15 decimals. The sign of -0.25 takes one of the
  // five leading blanks, so the digits stay aligned.
  EXPECT_EQ(escreve(listas::kTemperaturaMedia, {0.4180232931306736, 0.4221421800235982, 0.4175409807587828, 0.4187896312246071,
                        0.4198823630264856, -0.25, 0.5, 0.4188092199217296}),
            esperado);
}

}  // namespace
}  // namespace vs
