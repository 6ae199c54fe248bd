// Edit-descriptor lists (formato.hpp): list and values -> the exact
// records, and the exact report of each fault.  Texts are Latin-1 bytes,
// written as "\xNN" escapes (split from a following letter so that the
// escape ends where it should).
#include "records/formato.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vs {
namespace {

double de_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

// Writes one statement into a std::string, and checks that a BufferDeBytes
// (the channels' buffer) receives the same bytes.
std::string escreve(const Formato& f, const std::vector<Valor>& v) {
  std::string s;
  f.escreve(v, s);
  BufferDeBytes r;
  f.escreve(v, r);
  EXPECT_EQ(r.vista(), s);
  return s;
}

TEST(Formato, EscalaDiferenteDeUm) {
  struct Caso {
    const char* lista;
    double v;
    const char* esperado;
  } casos[] = {
      {"(E10.2)", 0.05, "  0.50E-01\r\n"},  // k = 0 at the start of a statement
      {"(0P,E10.2)", -0.05, " -0.50E-01\r\n"},
      {"(E10.2)", 0.0, "  0.00E+00\r\n"},
      {"(E10.2)", 0.996, "  0.10E+01\r\n"},
      {"(-1P,E10.3)", 0.05, " 0.050E+00\r\n"},
      {"(2P,E10.2)", 0.05, "  50.0E-03\r\n"},
      {"(3P,E10.2)", 0.05, "  500.E-04\r\n"},
      {"(4P,E10.2)", 0.05, "**********\r\n"},
      {"(-2P,E10.2)", 0.05, "**********\r\n"},
      {"(1P,E10.2)", 0.05, "  5.00E-02\r\n"},
  };
  for (const auto& c : casos) EXPECT_EQ(escreve(Formato(c.lista), {c.v}), c.esperado) << c.lista;
}

TEST(Formato, EscalaValeAteOFimDaInstrucaoEVoltaAZeroNaSeguinte) {
  Formato f("(E10.2,1P)");
  // 1P carries over into the second record of the statement...
  EXPECT_EQ(escreve(f, {0.05, 0.05}), "  0.50E-01\r\n  5.00E-02\r\n");
  // ...but not into the next statement.
  EXPECT_EQ(escreve(f, {0.05}), "  0.50E-01\r\n");
}

// How a list and its values turn into records.
TEST(Formato, PercursoDaLista) {
  struct Caso {
    const char* lista;
    std::vector<Valor> v;
    const char* esperado;
  } casos[] = {
      // Out of list with values left: the record is written and the walk
      // resumes at the last outer group, with its repeat count; what comes
      // before that group is not repeated.
      {"('a',I2,2('b',I2),'c')", {1, 2, 3, 4, 5, 6, 7}, "a 1b 2b 3c\r\nb 4b 5c\r\nb 6b 7c\r\n"},
      {"(I6,2(1P,E10.2))", {1, 0.5, 0.25, 0.125, 2.0}, "     1  5.00E-01  2.50E-01\r\n  1.25E-01  2.00E+00\r\n"},
      // The last outer group, not an inner one nor the first.
      {"(2(I2),'x',(I2,2(I1)))", {1, 2, 3, 4, 5, 6, 7, 8}, " 1 2x 345\r\n 678\r\n"},
      // No group: back to the start of the list.
      {"(I3,'x')", {1, 2, 3}, "  1x\r\n  2x\r\n  3x\r\n"},
      // Values used up: texts, positionings and "/" up to the next data
      // descriptor or the closing ")" are still written.
      {"(I3,/)", {1}, "  1\r\n\r\n"},
      {"(I3,'a',/,'b',I3,'c')", {1}, "  1a\r\nb\r\n"},
      {"(2('a',I2,'b'))", {1}, "a 1ba\r\n"},
      {"(/,5X,'Dia = ',A12)", {}, "\r\n     Dia = \r\n"},
      {"()", {}, "\r\n"},
      {"(/)", {}, "\r\n\r\n"},
      // Blanks only from positioning followed by content and from fields.
      {"('a',5X)", {}, "a\r\n"},
      {"('a',T20,/,'b',3X)", {}, "a\r\nb\r\n"},
      {"(T5,'x',X,'y')", {}, "    x y\r\n"},
      {"(2X,I3,T2,'|')", {7}, " |  7\r\n"},
      // T to the left overwrites what is there; what lies to the right stays.
      {"('abcdef',T3,'XY')", {}, "abXYef\r\n"},
      {"('abc',T2,'WXYZ')", {}, "aWXYZ\r\n"},
      {"('abcdef',T2,I2)", {7}, "a 7def\r\n"},
      // Texts: doubled apostrophes, blanks inside kept, blanks outside ignored.
      {"( 'It''s' , 2 X , ' a  b ' , I 6 )", {42}, "It's   a  b     42\r\n"},
      {"(\"say \"\"hi\"\"\")", {}, "say \"hi\"\r\n"},
      // Commas are optional where the descriptors cannot run together.
      {"(1PE10.2'x'/I2)", {0.05, 3}, "  5.00E-02x\r\n 3\r\n"},
      // Repeat counts on single descriptors and "/".
      {"(3I2,2/,'z')", {1, 2, 3}, " 1 2 3\r\n\r\nz\r\n"},
      // A without a width takes the length of its text.
      {"('[',A,']')", {std::string_view("abc")}, "[abc]\r\n"},
      // Lower case letters.
      {"(i3,1p,e10.2,a2)", {5, 0.5, std::string_view("ok")}, "  5  5.00E-01ok\r\n"},
      // Whatever follows the closing ")" is not part of the list.
      {"(I2)(A5)junk'", {4}, " 4\r\n"},
  };
  for (const auto& c : casos) EXPECT_EQ(escreve(Formato(c.lista), c.v), c.esperado) << c.lista;
}

// Lists of data descriptors, scale factors and groups only, written with
// one value per descriptor: the fields side by side in one record.
TEST(Formato, ListaSoDeCamposComUmValorPorCampo) {
  struct Caso {
    const char* lista;
    std::vector<Valor> v;
    const char* esperado;
  } casos[] = {
      {"(E10.2,1P)", {0.05}, "  0.50E-01\r\n"},  // the P comes after the field
      {"(2(E10.2,1P))", {0.05, 0.05}, "  0.50E-01  5.00E-02\r\n"},
      {"(A,I3,2P,E10.2,A2)", {std::string_view("ab"), 7, 0.05, std::string_view("xyz")}, "ab  7  50.0E-03xy\r\n"},
      {"(1P,E40.30)", {0.1}, "    1.000000000000000000000000000000E-01\r\n"},
      {"(1P,E10.2,E12.4)", {std::numeric_limits<double>::infinity(), -1.5e-120},
       "1#INF..... -1.5000-120\r\n"},
      {"(3(1P,E9.2))", {-0.0, -9.996, 1e100}, " 0.00E+00-1.00E+01 1.00+100\r\n"},
      // Short I and E fields side by side, laid out at once in a channel's
      // buffer: a value too wide for I6, then a NaN, which takes the long way.
      {"(I6,2(1P,E10.2))", {-7, 0.5, -0.25}, "    -7  5.00E-01 -2.50E-01\r\n"},
      {"(I6,2(1P,E10.2))", {1234567, 0.5, -0.25}, "******  5.00E-01 -2.50E-01\r\n"},
      {"(I6,2(1P,E10.2))", {3, 0.5, std::numeric_limits<double>::quiet_NaN()}, "     3  5.00E-011#QNAN....\r\n"},
  };
  for (const auto& c : casos) EXPECT_EQ(escreve(Formato(c.lista), c.v), c.esperado) << c.lista;
}

// Records written one statement each are the records one statement with
// all the values writes by going back to the list's group.
TEST(Formato, UmRegistroPorInstrucaoIgualAUmaInstrucaoComTodos) {
  std::mt19937_64 g(4242);
  const struct {
    const char* lista;
    std::size_t por_registro;
  } listas[] = {{"(9(1P,E10.2))", 9}, {"(3(1P,E26.15))", 3}, {"(2(1P,E30.19))", 2}, {"(5(1P,E12.3))", 5}};
  for (const auto& [lista, por_registro] : listas) {
    const Formato f(lista);
    std::vector<Valor> todos;
    std::string um_por_vez;
    for (int r = 0; r < 2000; ++r) {
      std::vector<Valor> registro;
      for (std::size_t i = 0; i < por_registro; ++i) {
        double v;
        switch (g() % 4) {
          case 0: v = de_bits(g()); if (!std::isfinite(v)) v = 0.0; break;
          case 1: v = static_cast<double>(g() >> 11) * 0x1p-53; break;
          case 2: v = std::expm1(50.0 * static_cast<double>(g() >> 11) * 0x1p-53) / std::expm1(50.0); break;
          default: v = -static_cast<double>(g() % 2001) / 4000.0; break;
        }
        registro.push_back(v);
        todos.push_back(v);
      }
      um_por_vez += escreve(f, registro);
    }
    const std::string de_uma_vez = escreve(f, todos);
    std::size_t i = 0;
    while (i < de_uma_vez.size() && i < um_por_vez.size() && de_uma_vez[i] == um_por_vez[i]) ++i;
    EXPECT_EQ(de_uma_vez.size(), um_por_vez.size()) << lista;
    EXPECT_EQ(i, um_por_vez.size()) << lista << ": first difference at byte " << i << ": \""
                                    << de_uma_vez.substr(i - std::min<std::size_t>(i, 20), 40) << "\" against \""
                                    << um_por_vez.substr(i - std::min<std::size_t>(i, 20), 40) << "\"";
  }
}

TEST(Formato, RegistroLongoEscritoInteiro) {
  const std::string longo(1500, 'q');
  const std::string s = escreve(Formato("(A,I3)"), {std::string_view(longo), 7});
  EXPECT_EQ(s, longo + "  7\r\n");
}

TEST(Formato, AcrescentaAoQueJaHaEmOut) {
  std::string s = "antes\r\n";
  Formato("(I2)").escreve(std::vector<Valor>{5}, s);
  Formato("(T3,'x')").escreve(std::vector<Valor>{}, s);
  EXPECT_EQ(s, "antes\r\n 5\r\n  x\r\n");
}

TEST(Formato, ListasInvalidasApontamOCaractere) {
  struct Caso {
    const char* lista;
    const char* trecho;
  } casos[] = {
      {"I6)", "character 1: the list must begin with '('"},
      {"", "character 1: the list must begin with '('"},
      {"(I6", "character 4: the list has no closing ')'"},
      {"(I6,F10.3)", "character 5: unknown edit descriptor"},
      {"(E10)", "character 5: Ew.d needs '.' and d"},
      {"(E10.2E3)", "character 7: Ew.dEe is not supported"},
      {"('abc)", "character 2: text without its closing quote"},
      {"(I6,,I6)", "character 5: a descriptor must follow ','"},
      {"(I6,)", "character 5: a descriptor must follow ','"},
      {"(0(I6))", "character 3: a repeat count must be at least 1"},
      {"(I0)", "character 4: a width must be at least 1"},
      {"(I)", "character 3: I needs a width"},
      {"(T0)", "character 4: columns count from 1"},
      {"(2T5)", "a repeat count cannot stand before T"},
      {"(-2X)", "a sign may only begin a scale factor kP"},
      {"(P)", "character 2: a scale factor needs its k before 'P'"},
      {"(I100000)", "number too large"},
      {"(12)", "character 2: a number here must be followed by X, P, (, /, I, A or E"},
      {"(((((((((((((((((((((((((((((((((I2)))))))))))))))))))))))))))))))))", "groups nested too deep"},
  };
  for (const auto& c : casos) {
    try {
      Formato f(c.lista);
      ADD_FAILURE() << c.lista << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << c.lista << ": " << e.what();
    }
  }
}

TEST(Formato, ValoresQueAListaNaoAceitaDeixamOutComoEstava) {
  struct Caso {
    const char* lista;
    std::vector<Valor> v;
    const char* trecho;
  } casos[] = {
      {"('x',I6)", {1.5}, "value 1 is a real, but its edit descriptor is I"},
      {"(I2,/,E10.2)", {1, 2}, "value 2 is an integer, but its edit descriptor is E"},
      {"(A5)", {3}, "value 1 is an integer, but its edit descriptor is A"},
      {"(/,'x')", {1}, "1 value(s) left over"},
      {"(I2,2('x'))", {1, 2}, "1 value(s) left over"},
      // Lists of fields only, one value per field: the record is laid out
      // field after field, and a value of the wrong type still stops it.
      {"(I6)", {1.5}, "value 1 is a real, but its edit descriptor is I"},
      {"(2(1P,E10.2))", {1.0, 2}, "value 2 is an integer, but its edit descriptor is E"},
      {"(I6,A3)", {1, 2}, "value 2 is an integer, but its edit descriptor is A"},
  };
  for (const auto& c : casos) {
    std::string s = "antes";
    try {
      Formato(c.lista).escreve(c.v, s);
      ADD_FAILURE() << c.lista << " wrote " << s;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << c.lista << ": " << e.what();
    }
    EXPECT_EQ(s, "antes") << c.lista;
    BufferDeBytes r;
    r.append("antes");
    EXPECT_THROW(Formato(c.lista).escreve(c.v, r), std::invalid_argument) << c.lista;
    EXPECT_EQ(r.vista(), "antes") << c.lista;
  }
}

}  // namespace
}  // namespace vs
