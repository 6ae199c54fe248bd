// Free-form input: tables of input records -> the values read (or the exact
// error report), and what is left of the file after the read.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "records.hpp"

namespace vs {
namespace {

using namespace std::string_literals;

// ---- Reads of a few items -------------------------------------------------
//
// Items: N an integer, P a real, C a text of 20 characters.  Each result is
// shown as text: the integer; the real as %.17g (so -0 shows as "-0"); the
// text up to its last non-blank character (a text padded with anything but
// blanks shows the padding); "nulo" when the item kept its value.  Results
// are joined by " | "; an error shows its report.

constexpr std::int32_t kIntIntacto = -31337;
// Preset into each item before its read; a read that leaves the item unchanged shows as "nulo".
// The value -31337.25 has an exact binary form, so the equality test against it is exact. A row
// that really read -31337 or -31337.25 would also show "nulo", so these values are kept out of the
// tables.
constexpr double kRealIntacto = -31337.25;

std::string real_texto(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// The outcome of one call of le: resultado holds either the values joined by " | " or the text of
// the error.
struct Leitura {
  std::string resultado;
  // Filled only when the read succeeds; after an error it stays empty.
  std::string resto;  // bytes left in the file after the read
};

// Runs one free-form read of the items named by the letters in itens over an in-memory file
// holding entrada. The channel is declared after the string it reads, so it is destroyed first.
Leitura le(const std::string& itens, const std::string& entrada) {
  std::string conteudo = entrada;
  auto canal = Canal::em_memoria("veltrasond.ent", &conteudo);
  // The whole read sits inside the try, so an ErroExecucao from building the reader, from any item
  // or from fim becomes the result.
  Leitura r;
  try {
    LeituraLivre l(*canal);
    std::vector<std::string> partes;
    // 'N' reads an integer and 'P' a real. Every other letter, 'C' included, reads a 20-character
    // text.
    for (char item : itens) {
      if (item == 'N') {
        std::int32_t v = kIntIntacto;
        l.inteiro("N", v);
        // The integer is compared with its preset, so an unchanged item shows "nulo" and any other
        // value shows its decimal form.
        partes.push_back(v == kIntIntacto ? "nulo" : std::to_string(v));
      } else if (item == 'P') {
        double v = kRealIntacto;
        l.real("Pe", v);
        partes.push_back(v == kRealIntacto ? "nulo" : real_texto(v));
      } else {
        // The check below counts a Texto<20> still made of 20 zero bytes as untouched. A read that
        // stores blanks is shown as an empty string after trimming, as the row "'   '" expects.
        Texto<20> t;
        l.texto("caso", t);
        bool intacto = t.vista() == std::string(20, '\0');
        partes.push_back(intacto ? "nulo" : std::string(t.ate_ultimo_nao_branco()));
      }
    }
    // fim gets the name of the last item, or "registro" when there are no items. That name appears
    // in reports, as in "reading registro: ... end of file" for an empty item list on an empty
    // file.
    l.fim(itens.empty() ? "registro" : itens.back() == 'N' ? "N" : itens.back() == 'P' ? "Pe" : "caso");
    for (std::size_t i = 0; i < partes.size(); ++i)
      r.resultado += (i ? " | " : "") + partes[i];
  } catch (const ErroExecucao& e) {
    r.resultado = e.what();
    return r;
  }
  // Takes bytes until le_byte returns a negative value, so resto holds exactly what the read left
  // behind. For example "42\n7\n" read as one N leaves "7\n".
  for (int b; (b = canal->le_byte()) >= 0;) r.resto.push_back(static_cast<char>(b));
  return r;
}

// The expected results of a row, with each real written as a decimal literal
// turned into the nearest double the way the test's own library does.
std::string esperado(const std::string& itens, const std::string& e) {
  // An expected string that begins with "reading " is an error report and is compared exactly as
  // written.
  if (e.rfind("reading ", 0) == 0) return e;
  std::string r;
  // Splits the expected row on " | " into one part per item. For the last part find gives npos, so
  // the substring runs to the end and ini moves to e.size().
  std::size_t ini = 0;
  for (std::size_t i = 0; i < itens.size(); ++i) {
    std::size_t fim = e.find(" | ", ini);
    std::string parte = e.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
    ini = fim == std::string::npos ? e.size() : fim + 3;
    // A real written as a decimal literal goes through strtod and then real_texto, so it is
    // compared in the same rendering as the value read. For example "9007199254740993" becomes
    // 9007199254740992 by ties-to-even and renders as "9007199254740992". "nulo" parts are left as
    // they are.
    if (itens[i] == 'P' && parte != "nulo") parte = real_texto(std::strtod(parte.c_str(), nullptr));
    r += (i ? " | " : "") + parte;
  }
  return r;
}

// One table row: the item letters, the file contents, the expected joined result or error report,
// and the bytes the read must leave.
struct Caso {
  const char* itens;
  std::string entrada;
  std::string esperado;
  const char* resto;  // nullptr: not checked (errors)
};

// Runs each row through le and compares the result and, when given, the remainder. SCOPED_TRACE
// adds the items and the quoted input to any failure message. EXPECT rather than ASSERT lets every
// row run even after one fails.
void confere(const std::vector<Caso>& tabela) {
  for (const Caso& c : tabela) {
    SCOPED_TRACE("items \"" + std::string(c.itens) + "\", input " +
                 plataforma::texto_citado(c.entrada));
    Leitura r = le(c.itens, c.entrada);
    EXPECT_EQ(r.resultado, esperado(c.itens, c.esperado));
    if (c.resto != nullptr) {
      EXPECT_EQ(r.resto, c.resto);
    }
  }
}

// Separators, null values, blank and empty records, record ends.
TEST(LeituraLivre, SeparadoresERegistros) {
  // In the row " \r 42\n7\n" the carriage return ends the first record after a blank, so " 42" is
  // skipped along with the rest of that line and the value comes from "7". In the row "\r" the
  // lone record ends at once, and the search for a value meets the end of the file in record 2.
  confere({
      {"N", "42 e palavras\n7\n", "42", "7\n"},
      {"N", "42,palavras\n7\n", "42", "7\n"},
      {"N", "42/palavras\n7\n", "42", "7\n"},
      {"N", "42\tpalavras\n7\n", "42", "7\n"},
      {"N", "\t 42\n7\n", "42", "7\n"},
      // Empty and blank records are skipped while a value is looked for.
      {"N", "\n   \n \t \n42\n7\n", "42", "7\n"},
      // A record that begins with a comma or slash gives a null value.
      {"N", ",42\n7\n", "nulo", "7\n"},
      {"N", "   ,42\n7\n", "nulo", "7\n"},
      {"N", "/42\n7\n", "nulo", "7\n"},
      // A value ended by its record end: the read ends there.
      {"N", "42\n7\n", "42", "7\n"},
      {"N", "42 \n7\n", "42", "7\n"},
      // A last record without a line feed is still a record.
      {"N", "42", "42", ""},
      {"N", "42 x", "42", ""},
      // A carriage return ends the record wherever it is; the rest of the
      // line is skipped.
      {"N", "42\r\n7\r\n", "42", "7\r\n"},
      {"N", "42\r99\n7\n", "42", "7\n"},
      {"N", "4\r2\n", "4", ""},
      {"N", " \r 42\n7\n", "7", ""},
      {"N", "\r\n\r\n42\r\n", "42", ""},
      {"N", "\r", "reading N: veltrasond.ent, record 2: end of file", nullptr},
  });
}

// Several items in one read: blank-comma as one separator, nulls between
// commas, the slash ending the list, values going on in the next record.
TEST(LeituraLivre, VariosItens) {
  // In "1 , 3\n9\n" the blanks around the comma form a single separator, so no null appears and
  // the third item is taken from the next record, leaving nothing. In "1 , , 3" the second comma
  // closes an empty value, which gives the null in the middle.
  confere({
      {"NNN", "1 2\t3\n9\n", "1 | 2 | 3", "9\n"},
      {"NNN", "1,,3\n9\n", "1 | nulo | 3", "9\n"},
      {"NNN", "1 , 3\n9\n", "1 | 3 | 9", ""},
      {"NNN", "1 , , 3\n9\n", "1 | nulo | 3", "9\n"},
      {"NNN", "1 ,\n,3\n9\n", "1 | nulo | 3", "9\n"},
      {"NN", "5\n,7\n9\n", "5 | 7", "9\n"},
      {"NNN", "1/3\n9\n", "1 | nulo | nulo", "9\n"},
      {"CN", "'abc'\n,7\n9\n", "abc | 7", "9\n"},
      {"CN", "'abc' ,7\n9\n", "abc | 7", "9\n"},
      {"CN", "'abc'/7\n9\n", "abc | nulo", "9\n"},
      // The same text converted again for each item.
      {"NNN", "3*5\n9\n", "5 | 5 | 5", "9\n"},
      {"NPC", "3*5\n", "5 | 5 | 5", ""},
      {"NNN", "2*5/3\n9\n", "5 | 5 | nulo", "9\n"},
      {"NNN", "3*,4\n9\n", "nulo | nulo | nulo", "9\n"},
      {"CC", "2*'ab'\n", "ab | ab", ""},
      {"NN", "2*'ab'\n", "reading N: veltrasond.ent, record 1: \"'ab'\" is a quoted text, not an integer",
       nullptr},
      // A null ended by its record end is not a value ended there: the
      // read skips the following record too.
      {"NN", "2*\n9\n8\n", "nulo | nulo", "8\n"},
      // A comma right after a count ends a null value, even after a blank.
      {"NN", "5 1*,7\n9\n", "5 | nulo", "9\n"},
      // A read with no items consumes exactly one record.
      {"", "\nx\n", "", "x\n"},
      {"", "abc\r\nx\n", "", "x\n"},
      {"", "abc", "", ""},
      {"", "", "reading registro: veltrasond.ent, record 1: end of file", nullptr},
  });
}

// "1*2*3" is accepted because a count of 1 may be followed by another asterisk, while "2*3*4" is
// refused. "2147483648*" is one past the largest int32 value, so its count is invalid.
TEST(LeituraLivre, ContagemDeRepeticao) {
  // The repeat-count error reports quote the text only up to and including the asterisk where the
  // fault is found, as with "2*3*".
  confere({
      {"N", "2*7\n", "7", ""},
      {"N", "1*2*3\n", "3", ""},
      {"N", "+2*7\n", "7", ""},
      {"N", "16#2*7\n", "7", ""},
      // After 1* a blank or a record end is skipped like a leading blank;
      // after a larger count it ends a null value.
      {"N", "1* 7\n", "7", ""},
      {"N", "1*\n7\n8\n", "7", "8\n"},
      {"N", "2* 7\n8\n", "nulo", "8\n"},
      {"N", "1*,7\n8\n", "nulo", "8\n"},
      {"N", "1*/7\n8\n", "nulo", "8\n"},
      {"N", " 1*, x\n8\n", "nulo", "8\n"},
      {"N", "0*7\n", "reading N: veltrasond.ent, record 1: \"0*\" is a repeat count below 1", nullptr},
      {"N", "-3*7\n", "reading N: veltrasond.ent, record 1: \"-3*\" is a repeat count below 1", nullptr},
      {"N", "2*3*4\n",
       "reading N: veltrasond.ent, record 1: \"2*3*\" has a second asterisk after a repeat count above 1",
       nullptr},
      {"N", "*7\n", "reading N: veltrasond.ent, record 1: \"*\" is not a valid repeat count", nullptr},
      {"N", "2147483648*7\n",
       "reading N: veltrasond.ent, record 1: \"2147483648*\" is not a valid repeat count", nullptr},
      {"N", "1.0*7\n", "reading N: veltrasond.ent, record 1: \"1.0*\" is not a valid repeat count", nullptr},
      // An asterisk inside unquoted text.
      {"C", "a*b\n", "reading caso: veltrasond.ent, record 1: \"a*\" is not a valid repeat count", nullptr},
      {"C", "'a*b'\n", "a*b", ""},
      // The value after a count is reported where it began.
      {"N", "1*\n\n  x\n", "reading N: veltrasond.ent, record 3: \"x\" is not an integer", nullptr},
      {"N", "2*\n", "reading N: veltrasond.ent, record 2: end of file", nullptr},
  });
}

// A base prefix is written as base#digits. An empty base reads as 16, so "#1f" gives 31. "36#Zz"
// gives 35 x 36 + 35 = 1295, with letters in either case. The sign applies to the magnitude with
// asymmetric limits: "16#80000000" is 2147483648 and refused, while "-16#80000000" gives
// -2147483648. A non-ASCII byte is quoted in the report as \xE9.
TEST(LeituraLivre, Inteiros) {
  confere({
      {"N", "-42\n", "-42", ""},
      {"N", "+42\n", "42", ""},
      {"N", "000215,\n", "215", ""},
      {"N", "2147483647\n", "2147483647", ""},
      {"N", "-2147483648\n", "-2147483648", ""},
      {"N", "16#1F\n", "31", ""},
      {"N", "#1f\n", "31", ""},
      {"N", "-16#1F\n", "-31", ""},
      {"N", "+#7fffffff\n", "2147483647", ""},
      {"N", "-16#80000000\n", "-2147483648", ""},
      {"N", "2#111100\n", "60", ""},
      {"N", "36#Zz\n", "1295", ""},
      {"N", "2147483648\n",
       "reading N: veltrasond.ent, record 1: \"2147483648\" is out of the integer range -2147483648 to 2147483647",
       nullptr},
      {"N", "-2147483649\n",
       "reading N: veltrasond.ent, record 1: \"-2147483649\" is out of the integer range -2147483648 to 2147483647",
       nullptr},
      {"N", "99999999999999999999999999\n",
       "reading N: veltrasond.ent, record 1: \"99999999999999999999999999\" is out of the integer range "
       "-2147483648 to 2147483647",
       nullptr},
      {"N", "16#80000000\n",
       "reading N: veltrasond.ent, record 1: \"16#80000000\" is out of the integer range -2147483648 to 2147483647",
       nullptr},
      {"N", "10.0\n", "reading N: veltrasond.ent, record 1: \"10.0\" is not an integer", nullptr},
      {"N", "1e3\n", "reading N: veltrasond.ent, record 1: \"1e3\" is not an integer", nullptr},
      {"N", "+\n", "reading N: veltrasond.ent, record 1: \"+\" is not an integer", nullptr},
      {"N", "8#9\n", "reading N: veltrasond.ent, record 1: \"8#9\" is not an integer", nullptr},
      {"N", "1#0\n", "reading N: veltrasond.ent, record 1: \"1#0\" is not an integer", nullptr},
      {"N", "37#1\n", "reading N: veltrasond.ent, record 1: \"37#1\" is not an integer", nullptr},
      {"N", "#\n", "reading N: veltrasond.ent, record 1: \"#\" is not an integer", nullptr},
      {"N", "16#\n", "reading N: veltrasond.ent, record 1: \"16#\" is not an integer", nullptr},
      {"N", "16#-1F\n", "reading N: veltrasond.ent, record 1: \"16#-1F\" is not an integer", nullptr},
      {"N", "1\351\n", "reading N: veltrasond.ent, record 1: \"1\\xE9\" is not an integer", nullptr},
      {"N", "\n\n  10.0\n", "reading N: veltrasond.ent, record 3: \"10.0\" is not an integer", nullptr},
      {"N", "'12'\n", "reading N: veltrasond.ent, record 1: \"'12'\" is a quoted text, not an integer", nullptr},
      {"N", "(1,\n2)\n",
       "reading N: veltrasond.ent, record 1: \"(1,2)\" is a parenthesised value, not an integer", nullptr},
  });
}

// The exponent letter may be left out when a sign follows the mantissa: "1.0-6" is 1e-6, "+1.5+3"
// is 1500 and "-5-01" is -0.5. A zero stays zero whatever its exponent, even an exponent far
// beyond range. 2.4703282292062328e-324 lies just above half of the smallest subnormal and rounds
// up to it, while ...327e-324 lies below that half and is reported as too small.
TEST(LeituraLivre, Reais) {
  confere({
      {"P", "1e-6\n", "1e-6", ""},
      {"P", "1.0D-6\n", "1e-6", ""},
      {"P", "1.0d-6\n", "1e-6", ""},
      {"P", "1.0-6\n", "1e-6", ""},
      {"P", "1.0E+0\n", "1", ""},
      {"P", "+1.5+3\n", "1500", ""},
      {"P", "-5-01\n", "-0.5", ""},
      {"P", "10\n", "10", ""},
      {"P", ".5\n", "0.5", ""},
      {"P", "5.\n", "5", ""},
      {"P", "0.e0\n", "0", ""},
      {"P", "-0\n", "-0", ""},
      {"P", "-0.0e-99999\n", "-0", ""},
      {"P", "0e99999999999999999999999\n", "0", ""},
      // Ties go to the even neighbour.
      {"P", "9007199254740993\n", "9007199254740992", ""},
      {"P", "9007199254740995\n", "9007199254740996", ""},
      // At most 24 significant digits, counted from the first nonzero one:
      // the 25th is dropped, not rounded (rounding it would give the double
      // above 1); the 24th still counts.
      {"P", "1.000000000000000111022309\n", "1", ""},
      {"P", "1.00000000000000011102231\n", "1.0000000000000002", ""},
      {"P", "1000000000000000111022309000e-27\n", "1", ""},
      {"P", "0.00000000000000000000000012345678901234567e25\n", "1.2345678901234567", ""},
      // Subnormals, and the edges of the range.
      {"P", "4.9406564584124654e-324\n", "4.9406564584124654e-324", ""},
      {"P", "2.4703282292062328e-324\n", "4.9406564584124654e-324", ""},
      {"P", "2.2250738585072011e-308\n", "2.2250738585072009e-308", ""},
      {"P", "1.7976931348623158e308\n", "1.7976931348623157e308", ""},
      {"P", "2.4703282292062327e-324\n",
       "reading Pe: veltrasond.ent, record 1: \"2.4703282292062327e-324\" is too small in magnitude for a real "
       "number",
       nullptr},
      {"P", "1e-400\n",
       "reading Pe: veltrasond.ent, record 1: \"1e-400\" is too small in magnitude for a real number", nullptr},
      {"P", "-1d-99999999999999999999\n",
       "reading Pe: veltrasond.ent, record 1: \"-1d-99999999999999999999\" is too small in magnitude for a real "
       "number",
       nullptr},
      {"P", "1.7976931348623159e308\n",
       "reading Pe: veltrasond.ent, record 1: \"1.7976931348623159e308\" is beyond the range of a real number",
       nullptr},
      {"P", "-1e309\n", "reading Pe: veltrasond.ent, record 1: \"-1e309\" is beyond the range of a real number",
       nullptr},
      {"P", "1e99999999999999999999\n",
       "reading Pe: veltrasond.ent, record 1: \"1e99999999999999999999\" is beyond the range of a real number",
       nullptr},
      {"P", ".\n", "reading Pe: veltrasond.ent, record 1: \".\" is not a real number", nullptr},
      {"P", "-\n", "reading Pe: veltrasond.ent, record 1: \"-\" is not a real number", nullptr},
      {"P", "1e\n", "reading Pe: veltrasond.ent, record 1: \"1e\" is not a real number", nullptr},
      {"P", "1d+\n", "reading Pe: veltrasond.ent, record 1: \"1d+\" is not a real number", nullptr},
      {"P", "1-\n", "reading Pe: veltrasond.ent, record 1: \"1-\" is not a real number", nullptr},
      {"P", "1.0.0\n", "reading Pe: veltrasond.ent, record 1: \"1.0.0\" is not a real number", nullptr},
      {"P", "1e5.0\n", "reading Pe: veltrasond.ent, record 1: \"1e5.0\" is not a real number", nullptr},
      {"P", "1.0x\n", "reading Pe: veltrasond.ent, record 1: \"1.0x\" is not a real number", nullptr},
      {"P", "e5\n", "reading Pe: veltrasond.ent, record 1: \"e5\" is not a real number", nullptr},
      {"P", "inf\n", "reading Pe: veltrasond.ent, record 1: \"inf\" is not a real number", nullptr},
      {"P", "0x10\n", "reading Pe: veltrasond.ent, record 1: \"0x10\" is not a real number", nullptr},
      {"P", "16#1F\n", "reading Pe: veltrasond.ent, record 1: \"16#1F\" is not a real number", nullptr},
      {"P", "'1.0'\n", "reading Pe: veltrasond.ent, record 1: \"'1.0'\" is a quoted text, not a real number",
       nullptr},
      {"P", "(1.0,2.0)\n",
       "reading Pe: veltrasond.ent, record 1: \"(1.0,2.0)\" is a parenthesised value, not a real number",
       nullptr},
  });
}

// Unquoted text ends at a blank, so "Caso de teste" gives "Caso" and "a'b c'" gives "a'b". A
// doubled quote inside a quoted text stands for one quote. Values longer than 20 characters are
// cut to 20. An empty quoted text is a null, but "'   '" stores blanks, which trim to an empty
// string.
TEST(LeituraLivre, Textos) {
  confere({
      {"C", "'it''s ok'\n", "it's ok", ""},
      {"C", "\"a 'b' c\"\n", "a 'b' c", ""},
      {"C", "\"it\"\"s\"\n", "it\"s", ""},
      {"C", "'a/b, c'\n", "a/b, c", ""},
      {"C", "'a\tb'\n", "a\tb", ""},
      {"C", "'a\347\343o'\n", "a\347\343o", ""},
      {"C", "'''' x\n", "'", ""},
      {"C", "  'abc'  \n", "abc", ""},
      {"C", "Caso de teste\n", "Caso", ""},
      {"C", "a'b c'\n", "a'b", ""},
      {"C", "'12345678901234567890123'\n", "12345678901234567890", ""},
      {"C", "12345678901234567890123\n", "12345678901234567890", ""},
      // An empty quoted text is a null value.
      {"C", "''\n9\n", "nulo", "9\n"},
      {"C", "\"\"\n9\n", "nulo", "9\n"},
      {"C", "'   '\n", "", ""},
      // The byte after the closing quote is the separator; a record end
      // there is left for the end of the read.
      {"C", "'abc'x tail\n9\n", "abc", "9\n"},
      {"C", "'abc'\n9\n", "abc", "9\n"},
      {"C", "'abc'\r\n9\n", "abc", "9\n"},
      {"C", "'abc'", "abc", ""},
      // Continued quoted texts: the next record's first character is
      // dropped, if it has one.
      {"C", "'abc\n_def'\n9\n", "abcdef", "9\n"},
      {"C", "'abc\n\n_def'\n9\n", "abcdef", "9\n"},
      {"C", "'abc\r\n_def'\r\n9\n", "abcdef", "9\n"},
      {"C", "'abc\r\n\r\n\n_def'\r\n9\n", "abcdef", "9\n"},
      {"C", "'ab\rjunk\n_cd'\n9\n", "abcd", "9\n"},
      {"C", "'ab\n\rjunk\n_cd'\n9\n", "abcd", "9\n"},
      {"C", "'ab\n_'' x'\n9\n", "ab' x", "9\n"},
      {"C", "'abc\n", "reading caso: veltrasond.ent, record 2: end of file", nullptr},
      {"C", "'abc", "reading caso: veltrasond.ent, record 2: end of file", nullptr},
      // Parenthesised values keep their parentheses; blanks and record ends
      // inside are skipped, commas kept; after ')' the value goes on as
      // plain text.
      {"C", "(a, b\n c)d e\n9\n", "(a,bc)d", "9\n"},
      {"C", "(a b)\n9\n", "(ab)", "9\n"},
      {"C", "x(a b)\n9\n", "x(a", "9\n"},
      {"C", "(a/b)\n9\n", "(a", "9\n"},
      {"C", "(1,\n", "reading caso: veltrasond.ent, record 2: end of file", nullptr},
      // Any byte is a character of a text.
      {"C", "a\0b\377\n"s, "a\0b\377"s, ""},
  });
}

// Records are counted as they begin. "\n  \n" holds two records, so the end is met in record 3. "
// " holds one record with no line feed, so the end is met in record 2. A lone comma gives a null
// value, not an error.
TEST(LeituraLivre, FimDeArquivo) {
  confere({
      {"N", "", "reading N: veltrasond.ent, record 1: end of file", nullptr},
      {"N", "\n  \n", "reading N: veltrasond.ent, record 3: end of file", nullptr},
      {"N", "  ", "reading N: veltrasond.ent, record 2: end of file", nullptr},
      {"N", ",\n", "nulo", ""},
      {"N", ",", "nulo", ""},
  });
}

// The 520-character limit counts every character of an unquoted value,
// parentheses and commas included; quoted texts have no limit.
TEST(LeituraLivre, ValoresLongos) {
  // The length is 1 for "(", plus 259 x 2 for "a,", plus 1 for ")", which is 520 counted
  // characters; the 259 blanks are not counted. Its first 20 characters, "(a,a,a,a,a,a,a,a,a,a",
  // are what the text item keeps.
  std::string par520 = "(";
  for (int i = 0; i < 259; ++i) par520 += " a,";  // blanks inside are not counted
  par520 += ")";
  // Swapping the final ")" for "a)" adds one counted character, giving 521 and the length error.
  std::string par521 = par520.substr(0, par520.size() - 1) + "a)";
  // Length reports quote the first 60 characters of the value followed by "...". When the value is
  // quoted, the opening quote is one of those 60, which leaves 59 q's.
  const std::string a60(60, 'a'), q59(59, 'q');
  // Each numeric row below holds exactly 520 characters: 518 zeros plus "42", "1e" plus 517 zeros
  // plus "5", and "0." plus 517 zeros plus "1". "1e" plus 518 nines is also 520 characters, so it
  // fails on range rather than on length.
  confere({
      {"C", std::string(520, 'a') + "\n", std::string(20, 'a'), ""},
      {"C", std::string(521, 'a') + "\n",
       "reading caso: veltrasond.ent, record 1: \"" + a60 + "...\" is longer than 520 characters", nullptr},
      {"C", "\n" + std::string(521, 'a'),
       "reading caso: veltrasond.ent, record 2: \"" + a60 + "...\" is longer than 520 characters", nullptr},
      {"C", par520 + "\n", "(a,a,a,a,a,a,a,a,a,a", ""},
      {"C", par521 + "\n",
       "reading caso: veltrasond.ent, record 1: \"(a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a...\" "
       "is longer than 520 characters",
       nullptr},
      {"N", std::string(518, '0') + "42\n", "42", ""},
      // Exponents of any number of digits.
      {"P", "1e" + std::string(517, '0') + "5\n", "1e5", ""},
      {"P", "1e" + std::string(518, '9') + "\n",
       "reading Pe: veltrasond.ent, record 1: \"1e" + std::string(58, '9') +
           "...\" is beyond the range of a real number",
       nullptr},
      {"P", "0." + std::string(517, '0') + "1\n",
       "reading Pe: veltrasond.ent, record 1: \"0." + std::string(58, '0') +
           "...\" is too small in magnitude for a real number",
       nullptr},
      {"C", "'" + std::string(100000, 'q') + "'\n7\n", std::string(20, 'q'), "7\n"},
      {"N", "'" + std::string(100000, 'q') + "'\n",
       "reading N: veltrasond.ent, record 1: \"'" + q59 + "...\" is a quoted text, not an integer", nullptr},
  });
}

// Records of 10 MB are read through, in one pass.
TEST(LeituraLivre, RegistrosEnormes) {
  // M is 10 << 20 = 10485760 bytes. Across the four rows the reader scans about 70 MB: 20 in the
  // first, 10 in the second, 20 in the third and 20 in the fourth.
  const std::size_t M = 10u << 20;
  // The timing covers the whole table, parsing and building the strings together.
  auto t0 = std::chrono::steady_clock::now();
  confere({
      {"N", std::string(M, ' ') + "42 " + std::string(M, 'x') + "\n7\n", "42", "7\n"},
      {"C", "'" + std::string(M, 'q') + "'\n7\n", std::string(20, 'q'), "7\n"},
      {"C", "(" + std::string(M, ' ') + "\n" + std::string(M, ' ') + ")\n7\n", "()", "7\n"},
      {"", std::string(M, 'x') + "\r" + std::string(M, 'y') + "\n7\n", "", "7\n"},
  });
  // Byte-by-byte scanning of 70 MB: far below this unless something is
  // quadratic.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
}

// Reads with no items, as done on the plot script: a file of three records
// (the last without a line feed) gives three reads, the fourth meets the end.
TEST(LeituraLivre, LeiturasSemItens) {
  // The three records are "um", the empty one, and "tres" with no line feed.
  std::string conteudo = "um\n\ntres";
  auto c = Canal::em_memoria("T.gnu", &conteudo);
  // Each call must consume one record without throwing; the loop index is streamed into any
  // failure message.
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(pula_registro(*c, "T.gnu")) << i;
  try {
    // The fourth call must throw. The expected report names record 3.
    pula_registro(*c, "T.gnu");
    ADD_FAILURE() << "no end of file";
  } catch (const ErroExecucao& e) {
    EXPECT_STREQ(e.what(), "reading T.gnu: T.gnu, record 3: end of file");
  }
}

// Whatever the bytes, a read returns values or reports an error, and every
// read consumes input: a file of n bytes ends within n + 1 reads.
TEST(LeituraLivre, BytesQuaisquer) {
  // A fixed seed makes every run produce the same 20000 files.
  std::mt19937 g(20240611);
  // The s suffix keeps the embedded \0 and the \377 after it; a plain C string would stop at the
  // zero byte. Characters listed twice, such as the separators, quotes and '/', are drawn twice as
  // often.
  const std::string alfabeto = " \t\r\n\n,,//**''\"\"()##+-.eEdD0123456789aZ\0\377"s;
  for (int k = 0; k < 20000; ++k) {
    std::string conteudo;
    // Each file has 0 to 47 bytes and each read has 0 to 3 items drawn from N, P and C.
    for (int n = static_cast<int>(g() % 48); n > 0; --n) conteudo += alfabeto[g() % alfabeto.size()];
    std::string itens;
    for (int n = static_cast<int>(g() % 4); n > 0; --n) itens += "NPC"[g() % 3];
    auto c = Canal::em_memoria("veltrasond.ent", &conteudo);
    std::size_t leituras = 0;
    for (;; ++leituras) {
      // Every read, failed or not, has to take at least one byte, so a file of n bytes allows at
      // most n + 1 reads. More than that means some read consumed nothing, and ASSERT stops the
      // test with the file quoted.
      ASSERT_LE(leituras, conteudo.size() + 1) << plataforma::texto_citado(conteudo);
      try {
        // A fresh reader per pass keeps reading the same channel from where the previous pass left
        // off.
        LeituraLivre l(*c);
        std::int32_t n = 0;
        double p = 0;
        Texto<20> t;
        for (char i : itens) {
          if (i == 'N') l.inteiro("N", n);
          else if (i == 'P') l.real("Pe", p);
          else l.texto("caso", t);
        }
        // The name given to fim does not matter here, since only "end of file" in a report is
        // checked.
        l.fim("N");
      } catch (const ErroExecucao& e) {
        // Any other error is ignored and the loop reads again; only an end-of-file report ends
        // this file's loop.
        if (std::string(e.what()).find("end of file") != std::string::npos) break;
      }
    }
  }
}

// ---- The reference input files ---------------------------------------------
//
// The seven values of each reference case's veltrasond.ent, read as the
// program reads them, against the data echo of the case's listing: caso,
// titulo, N and itmax as they stand, Pe, alfa and tol to the listing's 16
// significant digits.  Cases without a listing of this run have the values
// of their input; failing reads give the exact report.

// 16 significant digits the way the listing prints them: the exact value
// rounded half up to 17 digits, that rounded again by its 17th digit.
std::string dezesseis_digitos(double v) {
  // Negative zero compares equal to zero, so it also prints without a sign.
  if (v == 0) return "0.000000000000000E+00";
  char b[64];
  // %.30E gives 31 significant digits: b[0] is the first digit, b[1] the point, and the next 30
  // bytes the remaining digits, all of which are copied into dig.
  std::snprintf(b, sizeof b, "%.30E", v < 0 ? -v : v);
  std::string dig(1, b[0]);
  dig.append(b + 2, 30);
  // The decimal exponent is read from the text after 'E'.
  int e = std::atoi(std::strchr(b, 'E') + 1);
  // Rounds dig to its first n digits, half up on digit n + 1, carrying through 9s. If the carry
  // runs off the front, the digits are all zeros: a 1 is put in front, the last digit is dropped
  // so the count stays n, and e goes up by one. For example "99999999999999999|5" becomes
  // "10000000000000000" with e one higher.
  auto arredonda = [&](std::size_t n) {
    bool sobe = dig[n] >= '5';
    dig.resize(n);
    for (std::size_t i = n; sobe && i-- > 0;) {
      if (dig[i] == '9') {
        dig[i] = '0';
      } else {
        ++dig[i];
        sobe = false;
      }
    }
    if (sobe) {
      dig.insert(dig.begin(), '1');
      dig.pop_back();
      ++e;
    }
  };
  // These are two roundings, not one: 17th digit 4 followed by 6 becomes 5 at 17 digits, and that
  // 5 then rounds the 16th digit up, where a single rounding to 16 would have left it.
  arredonda(17);
  arredonda(16);
  char ex[16];
  // The exponent is written with at least two digits, so 0 gives "E+00" and -200 gives "E-200", as
  // in case 026.
  std::snprintf(ex, sizeof ex, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  // After the second rounding dig holds 16 digits: one before the point and 15 after.
  return (v < 0 ? "-" : "") + dig.substr(0, 1) + "." + dig.substr(1) + ex;
}

// A Texto whose bytes are all zero counts as never assigned. Otherwise only trailing blanks are
// trimmed, not tabs, and leading blanks stay, as in "  lead40".
std::string texto_lido(std::string_view t) {
  if (t.find_first_not_of('\0') == std::string_view::npos) return "(never assigned)";
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

// One reference file with the seven values expected from it. Pe, alfa and tol are 16-digit E
// strings compared through dezesseis_digitos, while N and itmax are compared exactly. When erro is
// set the other fields are not checked.
struct Referencia {
  const char* nome;
  std::string entrada;
  const char* caso;  // nullptr: never assigned
  std::int32_t N;
  const char* Pe;
  const char* alfa;
  std::int32_t itmax;
  const char* tol;
  const char* titulo;
  const char* erro;  // the report of a failing read, or nullptr
};

const std::vector<Referencia>& referencias() {
  // Built once, on the first call, and kept for later calls. Base-prefixed integers are traced to
  // their values here: "36#2n" gives 2 x 36 + 23 = 95, "8#524" gives 5 x 64 + 2 x 8 + 4 = 340,
  // "#B6" gives 11 x 16 + 6 = 182, and "36#3g" gives 3 x 36 + 16 = 124. Text values are cut to 20
  // characters and titles to 50.
  static const std::vector<Referencia> v = {
    {"001-eof",
       "\"dois  espa\347os\"/\n",
       nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr,
       "reading N: veltrasond.ent, record 2: end of file"},
    {"002-blank_arg",
       "''\n"
       "5   coment\341rio do valor\n"
       "   \n"
       "+1.2784947441067853e-06,\n"
       " 0.10000000000000001\n"
       " 1*16 a*b 'x' \"y\"\n"
       "\n"
       "\t5.006593838956509777936287886035e-05\n"
       "'T\355tulo com acentua\347\343o \301\311\315\323\332 \347\343'\t! comentario\n",
       nullptr, 5, "1.278494744106785E-06", "1.000000000000000E-01", 16, "5.006593838956510E-05", "T\355tulo com acentua\347\343o \301\311\315\323\332 \347\343", nullptr},
    {"003-valid",
       "   out-3   coment\341rio do valor\n"
       "\t8#64\n"
       "\t695.1439693854184724841616116464138031005859375\n"
       "\t2.500000000000000000000000000000e-01   \n"
       " +202,\n"
       " \t \n"
       "\t6.983189066994022198286984348670e-02 / barra e resto\n"
       "\"Compara\347\343o: UDS, CDS, Exato\"\n",
       "out-3", 52, "6.951439693854185E+02", "2.500000000000000E-01", 202, "6.983189066994022E-02", "Compara\347\343o: UDS, CDS, Exato", nullptr},
    {"004-valid",
       "\t'it''s'\r\n"
       " \t \r\n"
       "033   coment\341rio do valor\r\n"
       "1*1.546164444737422962898110503915e-06\r\n"
       " \t \r\n"
       "1.161919836248359594321755139390e-03\r\n"
       "   26\t! comentario\r\n"
       " 2.0265641668085859-11   \r\n"
       "'1*2*3' a*b 'x' \"y\"",
       "it's", 33, "1.546164444737423E-06", "1.161919836248360E-03", 26, "2.026564166808586E-11", "1*2*3", nullptr},
    {"005-valid",
       "\"a&b\"x, resto ignorado\n"
       "53, resto ignorado\n"
       "\t\n"
       "   \n"
       "-0.8347314186592356 a*b 'x' \"y\"\n"
       "   -0.1017431252827281085160393558908253908157   \n"
       "36#2n\n"
       "-0.00000000000099999999999999997988664762925561536725284350612952266601496376097202301025390625\n"
       "\n"
       "\"Advec\347\343o-difus\343o, Pe alto\"",
       "a&b", 53, "-8.347314186592356E-01", "-1.017431252827281E-01", 95, "-1.000000000000000E-12", "Advec\347\343o-difus\343o, Pe alto", nullptr},
    {"006-bad_int",
       "   caso/\n"
       "28\t! comentario\n"
       "\t-55.999997199999996 / barra e resto\n"
       "0.1286710970476671045403804782836232334375 / barra e resto\n"
       "\t\n"
       "16#G\n"
       "   9.9999999999999998e-13 a*b 'x' \"y\"\n"
       "\t'Caso de teste'\n",
       nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr,
       "reading itmax: veltrasond.ent, record 6: \"16#G\" is not an integer"},
    {"007-valid",
       "\t\"res_a.txt\"x / barra e resto\n"
       "   201 / barra e resto\n"
       "   -6.37989346+01   coment\341rio do valor\n"
       "   .004735639514312662\t! comentario\n"
       "\n"
       "60/\n"
       "   ,\n"
       "   \n"
       "\301guaQuente, resto ignorado\n",
       "res_a.txt", 201, "-6.379893460000000E+01", "4.735639514312662E-03", 60, "0.000000000000000E+00", "\301guaQuente", nullptr},
    {"008-valid",
       "   c8   \n"
       " 125\n"
       "6.946252768+02\n"
       "\t\n"
       "+5.00000000000000000000000000000000000e-01 a*b 'x' \"y\"\n"
       "\t500\n"
       " 1.000d-08\n"
       " \"a/b/c\"/\n",
       "c8", 125, "6.946252768000001E+02", "5.000000000000000E-01", 500, "1.000000000000000E-08", "a/b/c", nullptr},
    {"009-valid",
       "\"sa\355da\" a*b 'x' \"y\"\n"
       "   +275\n"
       "547.25\n"
       "\t1.00000000-01 a*b 'x' \"y\"\n"
       ",\n"
       " 1.7128358955008E-14\n"
       "'v\355rgula, barra / e aspas '''''",
       "sa\355da", 275, "5.472500000000000E+02", "1.000000000000000E-01", 0, "1.712835895500800E-14", "v\355rgula, barra / e aspas ''", nullptr},
    {"010-valid",
       "caso\n"
       " +19   \n"
       " \t \n"
       "   -3.80000000000000000000000000000000000e+01   \n"
       "-4.799182731683730995797532159486e-01\n"
       "\t77\n"
       "\t+9.999999999999999547481118258863e-07   \n"
       "\n"
       "   \n"
       "'N=19 / Pe=-38' a*b 'x' \"y\"\n",
       "caso", 19, "-3.800000000000000E+01", "-4.799182731683731E-01", 77, "1.000000000000000E-06", "N=19 / Pe=-38", nullptr},
    {"011-valid",
       "\tlistagem_11, resto ignorado\r\n"
       "1*48\r\n"
       "-9.8160498958d+00 a*b 'x' \"y\"\r\n"
       "1*-2.529416157-01\r\n"
       "   7\r\n"
       " /   coment\341rio do valor\r\n"
       "\"it's a test\"   coment\341rio do valor",
       "listagem_11", 48, "-9.816049895800001E+00", "-2.529416157000000E-01", 7, "0.000000000000000E+00", "it's a test", nullptr},
    {"012-gnu_short",
       " \"out-3\"\r\n"
       "287\r\n"
       "\t\r\n"
       "-5.034513701192E-06   coment\341rio do valor\r\n"
       "\t-.3910423666024899 a*b 'x' \"y\"\r\n"
       "\t0500, resto ignorado\r\n"
       "   \r\n"
       " \t \r\n"
       " 1*4.270592909219031263262034451859e-12/\r\n"
       "\"Compara\347\343o: UDS, CDS, Exato\"x / barra e resto",
       "out-3", 287, "-5.034513701192000E-06", "-3.910423666024899E-01", 500, "4.270592909219031E-12", "Compara\347\343o: UDS, CDS, Exato", nullptr},
    {"013-valid",
       "run.13\r\n"
       "178\r\n"
       " 1*+3.560000000000000000000000000000e+02\r\n"
       "0.10000000000000001\r\n"
       "2\r\n"
       "0.e0\t! comentario\r\n"
       "'a/b/c'x   coment\341rio do valor\r\n",
       "run.13", 178, "3.560000000000000E+02", "1.000000000000000E-01", 2, "0.000000000000000E+00", "a/b/c", nullptr},
    {"014-valid",
       " \t \r\n"
       "caso\r\n"
       "\t36#4, resto ignorado\r\n"
       " 21.041569590317074/\r\n"
       "\t0\r\n"
       "+1,\r\n"
       "+0.10000000000000001,\r\n"
       " 'tab\tinside'\t! comentario\r\n",
       "caso", 4, "2.104156959031707E+01", "0.000000000000000E+00", 1, "1.000000000000000E-01", "tab\tinside", nullptr},
    {"015-bad_real",
       "   \"run.15\"\r\n"
       "2#111100\r\n"
       "-.07559531165886644588081111351129948161542415618896484375\r\n"
       "\t-.32821469809487624\r\n"
       "201\r\n"
       "\t1e400/\r\n"
       "'v\355rgula, barra / e aspas '''''\r\n",
       nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr,
       "reading tol: veltrasond.ent, record 6: \"1e400\" is beyond the range of a real number"},
    {"016-valid",
       "\"a_very_long_case_name_here\"x\t! comentario\n"
       "26\n"
       "+104   \n"
       "   1*-0.0580328665350224870422835010685957968235015869140625   \n"
       "8#6\t! comentario\n"
       "1.583139938065876882359931939292e-15\n"
       "\t'N=26 / Pe=104',\n",
       "a_very_long_case_nam", 26, "1.040000000000000E+02", "-5.803286653502249E-02", 6, "1.583139938065877E-15", "N=26 / Pe=104", nullptr},
    {"017-n_small",
       "\tlistagem_17\n"
       "\t\n"
       "   2\n"
       "   7.80000000000000000000000000000000000e+01\n"
       "-0.1691711488020481   \n"
       "36#3g\t! comentario\n"
       " 0.0000010000000000000\n"
       "\t'it''s a test'/",
       "listagem_17", 2, "7.800000000000000E+01", "-1.691711488020481E-01", 124, "1.000000000000000E-06", "it's a test", nullptr},
    {"018-gnu_missing",
       "'meu caso'\r\n"
       "\t\r\n"
       "\t2*49 a*b 'x' \"y\"\r\n"
       "1*7.45499+01/\r\n"
       "   0 a*b 'x' \"y\"\r\n"
       "8*4\r\n"
       "4.1647805250819166e-14\r\n"
       "\t'a/b/c'\r\n",
       "meu caso", 49, "7.454989999999999E+01", "0.000000000000000E+00", 4, "4.164780525081917E-14", "a/b/c", nullptr},
    {"019-pe_overflow",
       "c19\r\n"
       "   2#110011, resto ignorado\r\n"
       "\t1257.1739194422985, resto ignorado\r\n"
       "-2.500000000000000000000000000000e-01\r\n"
       "\r\n"
       "\t16#13   \r\n"
       "\r\n"
       "\t0\r\n"
       " \301guaQuente\r\n",
       "c19", 51, "1.257173919442299E+03", "-2.500000000000000E-01", 19, "0.000000000000000E+00", "\301guaQuente", nullptr},
    {"020-valid",
       "'a\347\343o.lis', resto ignorado\r\n"
       "   000215,\r\n"
       " +1.075000000000000000000000000000e+02, resto ignorado\r\n"
       "\t0.06609742504786142\r\n"
       "8#56\r\n"
       "6.448632962953354D-16\r\n"
       "Pe=107.5 / barra e resto\r\n",
       "a\347\343o.lis", 215, "1.075000000000000E+02", "6.609742504786142E-02", 46, "6.448632962953354E-16", "Pe=107.5", nullptr},
    {"021-blank_arg",
       " ''   coment\341rio do valor\r\n"
       "\t20\r\n"
       "7.00908598893264d+02 / barra e resto\r\n"
       "\t-0.50000\r\n"
       " 54/\r\n"
       "\t-1.000d-03\t! comentario\r\n"
       "\tPe=700.909\r\n",
       nullptr, 20, "7.009085988932640E+02", "-5.000000000000000E-01", 54, "-1.000000000000000E-03", "Pe=700.909", nullptr},
    {"022-valid",
       "\t\"a_very_long_case_name_here\",\n"
       " 9\n"
       " 100, resto ignorado\n"
       "   -0.50000000000\n"
       "\t\n"
       "23\n"
       " ,,\n"
       "Caso de teste\n",
       "a_very_long_case_nam", 9, "1.000000000000000E+02", "-5.000000000000000E-01", 23, "0.000000000000000E+00", "Caso", nullptr},
    {"023-valid",
       "\"x$y;z\"\r\n"
       " #18\r\n"
       "0.0000040680160993327051295077867454352826825925149023532867431640625 / barra e resto\r\n"
       "1.250000000-01   coment\341rio do valor\r\n"
       "8#524 a*b 'x' \"y\"\r\n"
       "1.02651965-12\t! comentario\r\n"
       " \"trailing blanks   \"\r\n",
       "x$y;z", 24, "4.068016099332705E-06", "1.250000000000000E-01", 340, "1.026519650000000E-12", "trailing blanks", nullptr},
    {"024-blank_noarg",
       "\t\"\"\n"
       "\t2#10000   coment\341rio do valor\n"
       "\t100,\n"
       "-8.096185152101709192606904252898e-02   \n"
       "1*17\n"
       "\t.0010000000000000\n"
       "\t\n"
       "   \"N=16 / Pe=100\"\t! comentario\n",
       nullptr, 16, "1.000000000000000E+02", "-8.096185152101709E-02", 17, "1.000000000000000E-03", "N=16 / Pe=100", nullptr},
    {"025-blank_arg",
       "\t1*, / barra e resto\r\n"
       "   \r\n"
       " 8#10   coment\341rio do valor\r\n"
       "699.9238587818328 a*b 'x' \"y\"\r\n"
       "0.08645116517506313\r\n"
       " 0500   coment\341rio do valor\r\n"
       "   0\r\n"
       " \t \r\n"
       " Pe=699.924\r\n",
       nullptr, 8, "6.999238587818328E+02", "8.645116517506313E-02", 500, "0.000000000000000E+00", "Pe=699.924", nullptr},
    {"026-tiny_pe",
       "out-3   \n"
       "#B6\n"
       " 1e-200 / barra e resto\n"
       "1*+0.5\n"
       "\t2#11100000   \n"
       " 6.9510D-03,\n"
       "\"Um t\355tulo bem comprido que passa dos cinquenta caracteres sim\",\n",
       "out-3", 182, "1.000000000000000E-200", "5.000000000000000E-01", 224, "6.951000000000000E-03",
       "Um t\355tulo bem comprido que passa dos cinquenta car", nullptr},
    {"027-gnu12_nolf",
       "\"x$y;z\"   coment\341rio do valor\n"
       "124,\n"
       "62.0\n"
       "1*4.205962405799789083360451513727e-01,\n"
       "   500\n"
       "0.000090970003165161863046932200216332375930505804717540740966796875\n"
       "\301guaQuente,\n",
       "x$y;z", 124, "6.200000000000000E+01", "4.205962405799789E-01", 500, "9.097000316516186E-05", "\301guaQuente", nullptr},
    {"028-valid",
       "\t\"Result-28.txt\", resto ignorado\r\n"
       "2*17, resto ignorado\r\n"
       "   +34\r\n"
       " \t \r\n"
       "/\r\n"
       "\t37\r\n"
       "\t\r\n"
       "1.575314844900131e-12   coment\341rio do valor\r\n"
       "\"N=17 / Pe=34\"\r\n",
       "Result-28.txt", 17, "3.400000000000000E+01", "0.000000000000000E+00", 37, "1.575314844900131E-12", "N=17 / Pe=34", nullptr},
    {"029-valid",
       "caso\n"
       "+11\n"
       " 8.963852294818D+01\n"
       "0.3075540448959865 a*b 'x' \"y\"\n"
       "4\n"
       " \t \n"
       "0.001002950157921343\n"
       "\t'Caso de teste'\t! comentario\n",
       "caso", 11, "8.963852294818000E+01", "3.075540448959865E-01", 4, "1.002950157921343E-03", "Caso de teste", nullptr},
    {"030-valid",
       "   \"meu caso\"\t! comentario\r\n"
       "6/\r\n"
       "-86.82929795955407,\r\n"
       "\t-5-01   \r\n"
       " \t \r\n"
       " +500\r\n"
       "1e-08\r\n"
       "'1*2*3'\r\n",
       "meu caso", 6, "-8.682929795955407E+01", "-5.000000000000000E-01", 500, "1.000000000000000E-08", "1*2*3", nullptr},
    {"031-valid",
       "\"p(1)\"\r\n"
       "   \r\n"
       "\r\n"
       "   16#4F a*b 'x' \"y\"\r\n"
       "\r\n"
       "16.68540531381802\t! comentario\r\n"
       "+3.75000000000000000000000000000000000e-01   \r\n"
       "4   coment\341rio do valor\r\n"
       " -.001   coment\341rio do valor\r\n"
       "'Caso de teste',\r\n",
       "p(1)", 79, "1.668540531381802E+01", "3.750000000000000E-01", 4, "-1.000000000000000E-03", "Caso de teste", nullptr},
    {"033-pe_zero",
       " 'sa\355da'\n"
       "1*52\n"
       "0e5\n"
       "-0.37607995039498465\n"
       "\n"
       "45\n"
       " \t \n"
       "1.27659672613460d-05, resto ignorado\n"
       "\t\"a/b/c\" / barra e resto\n",
       "sa\355da", 52, "0.000000000000000E+00", "-3.760799503949847E-01", 45, "1.276596726134600E-05", "a/b/c", nullptr},
    {"034-valid",
       " res_a.txt\t! comentario\n"
       "\t\n"
       "   85,\n"
       " 2.0   coment\341rio do valor\n"
       "\t\n"
       " -.1025065782461880292686373650212772190570831298828125\n"
       "16#a/\n"
       "   2.45273772705E-06/\n"
       "\"Um t\355tulo bem comprido que passa dos cinquenta caracteres sim\"\n",
       "res_a.txt", 85, "2.000000000000000E+00", "-1.025065782461880E-01", 10, "2.452737727050000E-06", "Um t\355tulo bem comprido que passa dos cinquenta car", nullptr},
    {"035-valid",
       "out-3 a*b 'x' \"y\"\r\n"
       "   1*43\r\n"
       "2.15000000000000+01   coment\341rio do valor\r\n"
       " 1*0.5 a*b 'x' \"y\"\r\n"
       "   3 / barra e resto\r\n"
       " 2.6534334353658885e-12 / barra e resto\r\n"
       "   'it''s a test'\r\n",
       "out-3", 43, "2.150000000000000E+01", "5.000000000000000E-01", 3, "2.653433435365889E-12", "it's a test", nullptr},
    {"038-repeat_err",
       "   \"a&b\"\n"
       "2*3*4\t! comentario\n"
       "\t330.0/\n"
       "   0.125\n"
       "\t\n"
       "   500   coment\341rio do valor\n"
       "\t/\n"
       "'   leading blanks',\n",
       nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr,
       "reading N: veltrasond.ent, record 2: \"2*3*\" has a second asterisk after a repeat count above 1"},
    {"039-gnu12_nolf",
       "\tlistagem_39   \r\n"
       "36#4\r\n"
       "8.212233655753596595072707486906e-03,\r\n"
       "1.9825518284714949-01 / barra e resto\r\n"
       "34\r\n"
       "   .00023857983216248737699631543573985936745884828269481658935546875\r\n"
       "\t\"1*2*3\"   \r\n",
       "listagem_39", 4, "8.212233655753597E-03", "1.982551828471495E-01", 34, "2.385798321624874E-04", "1*2*3", nullptr},
    {"040-valid",
       "\r\n"
       " \t \r\n"
       "'  lead40'\r\n"
       "   +7 / barra e resto\r\n"
       "\t\r\n"
       "-5.40005303788201-04\r\n"
       ".05753165536983562\r\n"
       "   , a*b 'x' \"y\"\r\n"
       "2.8497118494752128e-08\r\n"
       "\t\"trailing blanks   \"\r\n",
       "  lead40", 7, "-5.400053037882010E-04", "5.753165536983562E-02", 0, "2.849711849475213E-08", "trailing blanks", nullptr},
    {"900-exemplo",
       "teste1            caso\r\n"
       "10                n\372mero de volumes\r\n"
       "1.0               Peclet\r\n"
       "0.25              alfa\r\n"
       "100               itmax\r\n"
       "1.0d-10           tol\r\n"
       "'Caso de teste'   t\355tulo\r\n",
       "teste1", 10, "1.000000000000000E+00", "2.500000000000000E-01", 100, "1.000000000000000E-10", "Caso de teste", nullptr},
    {"901-malha-grande",
       "grande\r\n"
       "2000\r\n"
       "50\r\n"
       "0.25\r\n"
       "1000\r\n"
       "1e-12\r\n"
       "'Malha de 2000 volumes, Pe = 50'\r\n",
       "grande", 2000, "5.000000000000000E+01", "2.500000000000000E-01", 1000, "1.000000000000000E-12", "Malha de 2000 volumes, Pe = 50", nullptr},
    {"902-peclet-de-malha-800",
       "pm800\r\n"
       "10\r\n"
       "8000.0\r\n"
       "0.0\r\n"
       "50\r\n"
       "1e-8\r\n"
       "'Pe de malha 800: coeficientes finitos'\r\n",
       "pm800", 10, "8.000000000000000E+03", "0.000000000000000E+00", 50, "1.000000000000000E-08", "Pe de malha 800: coeficientes finitos", nullptr},
    {"903-titulo-com-apostrofo",
       "apos\r\n"
       "12\r\n"
       "5\r\n"
       "0.1\r\n"
       "200\r\n"
       "1e-9\r\n"
       "\"Caso'; system 'touch HACKED'; #\"\r\n",
       "apos", 12, "5.000000000000000E+00", "1.000000000000000E-01", 200, "1.000000000000000E-09", "Caso'; system 'touch HACKED'; #", nullptr},
    {"904-nome-com-metacaracteres",
       "'a;touch HACKED'\r\n"
       "12\r\n"
       "5\r\n"
       "0.1\r\n"
       "200\r\n"
       "1e-9\r\n"
       "'nome perigoso'\r\n",
       "a;touch HACKED", 12, "5.000000000000000E+00", "1.000000000000000E-01", 200, "1.000000000000000E-09", "nome perigoso", nullptr},
    {"905-colisao-dot-slash",
       "'./T.dat'\r\n"
       "12\r\n"
       "5\r\n"
       "0.1\r\n"
       "200\r\n"
       "1e-9\r\n"
       "'colide'\r\n",
       "./T.dat", 12, "5.000000000000000E+00", "1.000000000000000E-01", 200, "1.000000000000000E-09", "colide", nullptr},
    {"906-pivo-nulo",
       "pivo              caso\r\n"
       "10                n\372mero de volumes\r\n"
       "-30               Peclet\r\n"
       "0.25              alfa\r\n"
       "100               itmax\r\n"
       "1.0d-10           tol\r\n"
       "'Caso de teste'   t\355tulo\r\n",
       "pivo", 10, "-3.000000000000000E+01", "2.500000000000000E-01", 100, "1.000000000000000E-10", "Caso de teste", nullptr},
    {"907-pasta-com-o-nome",
       "resultado         caso\r\n"
       "10                n\372mero de volumes\r\n"
       "1.0               Peclet\r\n"
       "0.25              alfa\r\n"
       "100               itmax\r\n"
       "1.0d-10           tol\r\n"
       "'Caso de teste'   t\355tulo\r\n",
       "resultado", 10, "1.000000000000000E+00", "2.500000000000000E-01", 100, "1.000000000000000E-10", "Caso de teste", nullptr},
    {"036-long_value",
       " " + std::string(601, 'L') + "\r\n"
       " 76, resto ignorado\r\n"
       " 500.0\t! comentario\r\n"
       " 1*,   \r\n"
       "   \r\n"
       "   \r\n"
       "-1\r\n"
       " +1e-08, resto ignorado\r\n"
       " \"Caso de teste\"\r\n",
       nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr,
       "reading caso: veltrasond.ent, record 1: \"LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL...\" "
       "is longer than 520 characters"},
    {"037-collide",
       " 'T.dat'x\t! comentario\n"
       "\t40 a*b 'x' \"y\"\n"
       " -2.036263296746586e-06\n"
       "-5.00000000000000000000000000000000000e-01\n"
       "+500\t! comentario\n"
       "\t1.000000000000-12, resto ignorado\n"
       "\"T\355tulo longo " + std::string(600, 'z') + "\"x a*b 'x' \"y\"\n",
       "T.dat", 40, "-2.036263296746586E-06", "-5.000000000000000E-01", 500, "1.000000000000000E-12",
       "T\355tulo longo zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", nullptr},
  };
  return v;
}

// The seven reads share one channel, so each begins where the previous one stopped: after a slash,
// a comma or the end of its value's record. The first failing read throws and skips the rest, and
// its report carries the failing item's name, such as "reading itmax" in case 006.
TEST(LeituraLivre, CasosDeReferencia) {
  for (const Referencia& r : referencias()) {
    SCOPED_TRACE(r.nome);
    std::string conteudo = r.entrada;
    auto c = Canal::em_memoria("veltrasond.ent", &conteudo);
    Texto<20> caso;
    Texto<50> titulo;
    // Items a null leaves alone keep these starting zeros. In case 009 the "," in place of itmax
    // gives 0, and in case 007 the "   ," gives tol 0.
    std::int32_t N = 0, itmax = 0;
    double Pe = 0, alfa = 0, tol = 0;
    std::string erro;
    try {
      // The reads run in the order the values are written in the file; reordering them would shift
      // every value onto the wrong item.
      le_texto(*c, "caso", caso);
      le_inteiro(*c, "N", N);
      le_real(*c, "Pe", Pe);
      le_real(*c, "alfa", alfa);
      le_inteiro(*c, "itmax", itmax);
      le_real(*c, "tol", tol);
      le_texto(*c, "titulo", titulo);
    } catch (const ErroExecucao& e) {
      erro = e.what();
    }
    // For a failing case only the report is compared, since the values read before the failure are
    // not part of the reference.
    if (r.erro != nullptr) {
      EXPECT_EQ(erro, r.erro);
      continue;
    }
    // A passing case must have read all seven values without any error.
    EXPECT_EQ(erro, "");
    // A null caso, as from "''" in case 002, leaves the Texto all zeros, shown as "(never
    // assigned)".
    EXPECT_EQ(texto_lido(caso.vista()), r.caso ? r.caso : "(never assigned)");
    EXPECT_EQ(N, r.N);
    // The reals are compared through the same 16-digit rendering as the reference strings, so two
    // doubles that agree to those 16 digits pass.
    EXPECT_EQ(dezesseis_digitos(Pe), r.Pe);
    EXPECT_EQ(dezesseis_digitos(alfa), r.alfa);
    EXPECT_EQ(itmax, r.itmax);
    EXPECT_EQ(dezesseis_digitos(tol), r.tol);
    // The title is a Texto<50>, so longer titles are compared cut to 50 characters, as in cases
    // 026 and 037.
    EXPECT_EQ(texto_lido(titulo.vista()), r.titulo);
  }
}

}  // namespace
}  // namespace vs
