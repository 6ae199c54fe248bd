// The free-form reader (leitura.hpp): tables of input records -> the values
// read (or the exact error report), and what is left of the file after the
// read.
#include "records/leitura.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/citacao.hpp"
#include "arquivo_em_memoria.hpp"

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
constexpr double kRealIntacto = -31337.25;

std::string real_texto(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

struct Leitura {
  std::string resultado;
  std::string resto;  // bytes left in the file after the read
};

Leitura le(const std::string& itens, const std::string& entrada) {
  std::string conteudo = entrada;
  auto canal = canal_em_memoria("veltrasond.ent", &conteudo);
  Leitura r;
  try {
    LeituraLivre l(*canal);
    std::vector<std::string> partes;
    for (char item : itens) {
      if (item == 'N') {
        std::int32_t v = kIntIntacto;
        l.inteiro("N", v);
        partes.push_back(v == kIntIntacto ? "nulo" : std::to_string(v));
      } else if (item == 'P') {
        double v = kRealIntacto;
        l.real("Pe", v);
        partes.push_back(v == kRealIntacto ? "nulo" : real_texto(v));
      } else {
        Texto<20> t;
        l.texto("caso", t);
        bool intacto = t.vista() == std::string(20, '\0');
        partes.push_back(intacto ? "nulo" : std::string(t.ate_ultimo_nao_branco()));
      }
    }
    l.fim(itens.empty() ? "registro" : itens.back() == 'N' ? "N" : itens.back() == 'P' ? "Pe" : "caso");
    for (std::size_t i = 0; i < partes.size(); ++i)
      r.resultado += (i ? " | " : "") + partes[i];
  } catch (const ErroExecucao& e) {
    r.resultado = e.what();
    return r;
  }
  for (int b; (b = canal->le_byte()) >= 0;) r.resto.push_back(static_cast<char>(b));
  return r;
}

// The expected results of a row, with each real written as a decimal literal
// turned into the nearest double the way the test's own library does.
std::string esperado(const std::string& itens, const std::string& e) {
  if (e.rfind("reading ", 0) == 0) return e;
  std::string r;
  std::size_t ini = 0;
  for (std::size_t i = 0; i < itens.size(); ++i) {
    std::size_t fim = e.find(" | ", ini);
    std::string parte = e.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
    ini = fim == std::string::npos ? e.size() : fim + 3;
    if (itens[i] == 'P' && parte != "nulo") parte = real_texto(std::strtod(parte.c_str(), nullptr));
    r += (i ? " | " : "") + parte;
  }
  return r;
}

struct Caso {
  const char* itens;
  std::string entrada;
  std::string esperado;
  const char* resto;  // nullptr: not checked (errors)
};

void confere(const std::vector<Caso>& tabela) {
  for (const Caso& c : tabela) {
    SCOPED_TRACE("items \"" + std::string(c.itens) + "\", input " +
                 texto_citado(c.entrada));
    Leitura r = le(c.itens, c.entrada);
    EXPECT_EQ(r.resultado, esperado(c.itens, c.esperado));
    if (c.resto != nullptr) {
      EXPECT_EQ(r.resto, c.resto);
    }
  }
}

// Separators, null values, blank and empty records, record ends.
TEST(LeituraLivre, SeparadoresERegistros) {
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

TEST(LeituraLivre, ContagemDeRepeticao) {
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

// Every conversion report, with the value as the file holds it (escaped
// where it is not printable ASCII) and the record where it began; the
// conversions themselves are in conversao_test.
TEST(LeituraLivre, ConversoesERelatorios) {
  confere({
      {"N", "-16#1F\n", "-31", ""},
      {"N", "2147483648\n",
       "reading N: veltrasond.ent, record 1: \"2147483648\" is out of the integer range -2147483648 to 2147483647",
       nullptr},
      {"N", "10.0\n", "reading N: veltrasond.ent, record 1: \"10.0\" is not an integer", nullptr},
      {"N", "1\351\n", "reading N: veltrasond.ent, record 1: \"1\\xE9\" is not an integer", nullptr},
      {"N", "\n\n  10.0\n", "reading N: veltrasond.ent, record 3: \"10.0\" is not an integer", nullptr},
      {"N", "'12'\n", "reading N: veltrasond.ent, record 1: \"'12'\" is a quoted text, not an integer", nullptr},
      {"N", "(1,\n2)\n",
       "reading N: veltrasond.ent, record 1: \"(1,2)\" is a parenthesised value, not an integer", nullptr},
      {"P", "1.0D-6\n", "1e-6", ""},
      {"P", "-0\n", "-0", ""},
      {"P", "1e-400\n",
       "reading Pe: veltrasond.ent, record 1: \"1e-400\" is too small in magnitude for a real number", nullptr},
      {"P", "-1e309\n", "reading Pe: veltrasond.ent, record 1: \"-1e309\" is beyond the range of a real number",
       nullptr},
      {"P", "1.0x\n", "reading Pe: veltrasond.ent, record 1: \"1.0x\" is not a real number", nullptr},
      {"P", "'1.0'\n", "reading Pe: veltrasond.ent, record 1: \"'1.0'\" is a quoted text, not a real number",
       nullptr},
      {"P", "(1.0,2.0)\n",
       "reading Pe: veltrasond.ent, record 1: \"(1.0,2.0)\" is a parenthesised value, not a real number",
       nullptr},
  });
}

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
  std::string par520 = "(";
  for (int i = 0; i < 259; ++i) par520 += " a,";  // blanks inside are not counted
  par520 += ")";
  std::string par521 = par520.substr(0, par520.size() - 1) + "a)";
  const std::string a60(60, 'a'), q59(59, 'q');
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
  const std::size_t M = 10u << 20;
  confere({
      {"N", std::string(M, ' ') + "42 " + std::string(M, 'x') + "\n7\n", "42", "7\n"},
      {"C", "'" + std::string(M, 'q') + "'\n7\n", std::string(20, 'q'), "7\n"},
      {"C", "(" + std::string(M, ' ') + "\n" + std::string(M, ' ') + ")\n7\n", "()", "7\n"},
      {"", std::string(M, 'x') + "\r" + std::string(M, 'y') + "\n7\n", "", "7\n"},
  });
}

// Reads with no items, as done on the plot script: a file of three records
// (the last without a line feed) gives three reads, the fourth meets the end.
TEST(LeituraLivre, LeiturasSemItens) {
  std::string conteudo = "um\n\ntres";
  auto c = canal_em_memoria("T.gnu", &conteudo);
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(pula_registro(*c, "T.gnu")) << i;
  try {
    pula_registro(*c, "T.gnu");
    ADD_FAILURE() << "no end of file";
  } catch (const ErroExecucao& e) {
    EXPECT_STREQ(e.what(), "reading T.gnu: T.gnu, record 3: end of file");
  }
}

// Whatever the bytes, a read returns values or reports an error, and every
// read consumes input: a file of n bytes ends within n + 1 reads.
TEST(LeituraLivre, BytesQuaisquer) {
  std::mt19937 g(20240611);
  const std::string alfabeto = " \t\r\n\n,,//**''\"\"()##+-.eEdD0123456789aZ\0\377"s;
  for (int k = 0; k < 20000; ++k) {
    std::string conteudo;
    for (int n = static_cast<int>(g() % 48); n > 0; --n) conteudo += alfabeto[g() % alfabeto.size()];
    std::string itens;
    for (int n = static_cast<int>(g() % 4); n > 0; --n) itens += "NPC"[g() % 3];
    auto c = canal_em_memoria("veltrasond.ent", &conteudo);
    std::size_t leituras = 0;
    for (;; ++leituras) {
      ASSERT_LE(leituras, conteudo.size() + 1) << texto_citado(conteudo);
      try {
        LeituraLivre l(*c);
        std::int32_t n = 0;
        double p = 0;
        Texto<20> t;
        for (char i : itens) {
          if (i == 'N') l.inteiro("N", n);
          else if (i == 'P') l.real("Pe", p);
          else l.texto("caso", t);
        }
        l.fim("N");
      } catch (const ErroExecucao& e) {
        if (std::string(e.what()).find("end of file") != std::string::npos) break;
      }
    }
  }
}

}  // namespace
}  // namespace vs
