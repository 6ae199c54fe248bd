// Text records: the formatted output (field renderers and edit-descriptor
// lists) and the free-form input (the reader).
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "records.hpp"

// ==========================================================================
// Formatted record output: field renderers and edit-descriptor lists.
// Texts are Latin-1 bytes, written as "\xNN" escapes (split from a following
// letter so that the escape ends where it should).
// ==========================================================================

namespace vs {
namespace {

std::string E(double v, int w, int d) {
  std::string s;
  campo_E(s, v, w, d);
  return s;
}

double de_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

std::string escreve(const Formato& f, const std::vector<Valor>& v) {
  std::string s;
  f.escreve(v, s);
  // The channels' buffer receives the same bytes.
  Registros r;
  f.escreve(v, r);
  EXPECT_EQ(r.vista(), s);
  return s;
}

// ---- I and A ------------------------------------------------------------

TEST(CampoI, DigitosSinalEAsteriscos) {
  struct Caso {
    std::int32_t v;
    int w;
    const char* esperado;
  } casos[] = {
      {25, 6, "    25"},
      {-25, 6, "   -25"},
      {0, 6, "     0"},
      {999999, 6, "999999"},
      {1234567, 6, "******"},
      {-99999, 6, "-99999"},
      {-100000, 6, "******"},
      {std::numeric_limits<std::int32_t>::min(), 11, "-2147483648"},
      {std::numeric_limits<std::int32_t>::min(), 10, "**********"},
      {7, 1, "7"},
  };
  for (const auto& c : casos) {
    std::string s = "<";
    campo_I(s, c.v, c.w);
    EXPECT_EQ(s, std::string("<") + c.esperado) << c.v << " I" << c.w;
  }
}

TEST(CampoA, CortaOuJustificaADireita) {
  struct Caso {
    std::string_view t;
    int w;
    const char* esperado;
  } casos[] = {
      {"abc", 5, "  abc"},
      {"abc", 3, "abc"},
      {"abcdef", 3, "abc"},
      {"teste1  ", 8, "teste1  "},  // trailing blanks are part of the text
      {"", 2, "  "},
  };
  for (const auto& c : casos) {
    std::string s;
    campo_A(s, c.t.data(), c.t.size(), c.w);
    EXPECT_EQ(s, c.esperado) << c.t << " A" << c.w;
  }
  // A text never assigned holds zero bytes, and they are written as they are.
  Texto<4> nunca;
  std::string s;
  campo_A(s, nunca.c, 4, 4);
  EXPECT_EQ(s, std::string(4, '\0'));
}

// ---- E ------------------------------------------------------------------

struct CasoE {
  double v;
  int w, d;
  const char* esperado;
};

TEST(CampoE, CasosDeArredondamentoEExpoente) {
  const CasoE casos[] = {
      {0.05, 10, 2, "  5.00E-02"},
      {1.0, 10, 2, "  1.00E+00"},
      {-0.123, 10, 2, " -1.23E-01"},
      {0.0, 10, 2, "  0.00E+00"},
      {-0.0, 10, 2, "  0.00E+00"},
      {-0.0, 26, 15, "     0.000000000000000E+00"},
      {2.675, 10, 2, "  2.67E+00"},  // stored 2.67499999...
      {9.995, 10, 2, "  9.99E+00"},  // stored 9.99499999...
      {9.996, 10, 2, "  1.00E+01"},  // carry into a new leading digit
      {0.7805771010558173, 26, 15, "     7.805771010558174E-01"},  // 17 digits end in 5
      {0.1, 30, 19, "     1.0000000000000000000E-01"},
      {1.0 / 3.0, 30, 19, "     3.3333333333333330000E-01"},
      {-0.25, 26, 15, "    -2.500000000000000E-01"},
      {0.5, 26, 15, "     5.000000000000000E-01"},
      {10.0, 30, 19, "     1.0000000000000000000E+01"},
      {1e-10, 30, 19, "     1.0000000000000000000E-10"},
      {1e100, 10, 2, "  1.00+100"},
      {-1e-100, 10, 2, " -1.00-100"},
      {1.5e-120, 10, 2, "  1.50-120"},
      {-1.234e-100, 10, 2, " -1.23-100"},
      {9.99e99, 10, 2, "  9.99E+99"},
      {9.996e99, 10, 2, "  1.00+100"},  // the carry takes the exponent to three digits
      {1e-99, 10, 2, "  1.00E-99"},
      {std::numeric_limits<double>::max(), 10, 2, "  1.80+308"},
      {std::numeric_limits<double>::max(), 26, 15, "     1.797693134862316+308"},
      {std::numeric_limits<double>::min(), 26, 15, "     2.225073858507201-308"},
      {std::numeric_limits<double>::denorm_min(), 10, 2, "  4.94-324"},
      {std::numeric_limits<double>::denorm_min(), 30, 19, "     4.9406564584124650000-324"},
      // 1000000000000000.25 is an exact tie at the 18th digit: half up gives
      // 10000000000000003 (ties to even would give ...002); the 16 digits
      // shown are the same either way.
      {1000000000000000.25, 30, 19, "     1.0000000000000000000E+15"},
      {1000000000000000.25, 26, 15, "     1.000000000000000E+15"},
      // Exact value 256.0000116752483 4 4999999972..., whose 25-digit
      // rounding reads ...4 5000000 0: the 18th exact digit is 4, so the
      // 17-digit form ends in 4 and the 16th digit stays 3.
      {de_bits(0x407000000C3E0CF5), 26, 15, "     2.560000116752483E+02"},
      {de_bits(0x407000000C3E0CF5), 30, 19, "     2.5600001167524830000E+02"},
      // d = 0: one digit and the point
      {2.5, 7, 0, " 3.E+00"},
      {9.5, 7, 0, " 1.E+01"},
      // too narrow: asterisks
      {-1.0, 8, 2, "********"},
      {-1.0, 9, 2, "-1.00E+00"},
      {1e100, 7, 2, "*******"},
  };
  for (const auto& c : casos) EXPECT_EQ(E(c.v, c.w, c.d), c.esperado) << c.v << " E" << c.w << "." << c.d;
}

TEST(CampoE, CamposLongosTemZerosAlemDoDecimoSextoDigito) {
  // Texts longer than 64 characters are laid out in place.
  EXPECT_EQ(E(0.7805771010558173, 80, 70), std::string(4, ' ') + "7.805771010558174" + std::string(55, '0') + "E-01");
  EXPECT_EQ(E(-2.5e-200, 80, 70), std::string(3, ' ') + "-2.5" + std::string(69, '0') + "-200");
  EXPECT_EQ(E(1.0, 75, 70), std::string(75, '*'));
}

TEST(CampoE, ValoresNaoFinitosSemSinalCompletadosComPontos) {
  struct Caso {
    std::uint64_t bits;
    int w;
    const char* esperado;
  } casos[] = {
      {0x7FF0000000000000, 10, "1#INF....."},
      {0xFFF0000000000000, 10, "1#INF....."},
      {0x7FF8000000000000, 10, "1#QNAN...."},
      {0xFFF8000000000000, 10, "1#IND....."},  // the indefinite NaN
      {0xFFF8000000000001, 10, "1#QNAN...."},  // negative, but with a payload
      {0x7FF0000000000001, 10, "1#SNAN...."},
      {0xFFF4000000000000, 10, "1#SNAN...."},
      {0x7FF0000000000000, 26, "1#INF....................."},
      {0x7FF8000000000000, 6, "1#QNAN"},
      {0x7FF8000000000000, 5, "*****"},
  };
  for (const auto& c : casos) EXPECT_EQ(E(de_bits(c.bits), c.w, 2), c.esperado) << std::hex << c.bits;
}

// An independent slow reference: the exact decimal expansion by big-integer
// arithmetic (base 10^9), then the two roundings on the digit string.
std::string digitos_exatos(double a, int& X) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(a);
  const int campo = static_cast<int>((b >> 52) & 0x7FF);
  std::uint64_t m = b & ((std::uint64_t{1} << 52) - 1);
  int e;
  if (campo == 0) {
    e = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    e = campo - 1075;
  }
  const std::uint32_t base = 1000000000;
  std::vector<std::uint32_t> n;  // little endian, base 10^9
  while (m) {
    n.push_back(static_cast<std::uint32_t>(m % base));
    m /= base;
  }
  auto multiplica = [&](std::uint32_t f) {
    std::uint64_t vai = 0;
    for (auto& l : n) {
      std::uint64_t t = std::uint64_t{l} * f + vai;
      l = static_cast<std::uint32_t>(t % base);
      vai = t / base;
    }
    while (vai) {
      n.push_back(static_cast<std::uint32_t>(vai % base));
      vai /= base;
    }
  };
  int expoente10 = 0;  // value = n x 10^expoente10
  if (e >= 0) {
    for (; e >= 31; e -= 31) multiplica(std::uint32_t{1} << 31);
    multiplica(std::uint32_t{1} << e);
  } else {
    expoente10 = e;  // m x 2^e = m x 5^-e x 10^e
    int k = -e;
    for (; k >= 13; k -= 13) multiplica(1220703125u);
    std::uint32_t p = 1;
    while (k-- > 0) p *= 5;
    multiplica(p);
  }
  std::string s = std::to_string(n.back());
  for (std::size_t i = n.size() - 1; i-- > 0;) {
    std::string l = std::to_string(n[i]);
    s += std::string(9 - l.size(), '0') + l;
  }
  X = static_cast<int>(s.size()) + expoente10;
  return s;
}

// Rounds s to its first p digits, half up by digit p + 1; X grows on a carry out.
void arredonda(std::string& s, std::size_t p, int& X) {
  if (s.size() <= p) return;
  const bool sobe = s[p] >= '5';
  s.resize(p);
  if (!sobe) return;
  std::size_t i = p;
  while (i > 0 && s[i - 1] == '9') s[--i] = '0';
  if (i == 0) {
    s.assign(p, '0');
    s[0] = '1';
    ++X;
  } else {
    ++s[i - 1];
  }
}

std::string referencia_E(double v, int w, int d) {
  std::string D = "0";
  int X = 0;
  const bool negativo = v < 0;
  if (v != 0) {
    D = digitos_exatos(negativo ? -v : v, X);
    arredonda(D, 17, X);
    while (D.size() > 1 && D.back() == '0') D.pop_back();
    arredonda(D, std::min(d + 1, 16), X);
  }
  D.resize(static_cast<std::size_t>(d + 1), '0');
  const int x = v == 0 ? 0 : X - 1;
  const int ax = x < 0 ? -x : x;
  std::string t = negativo ? "-" : "";
  t += D.substr(0, 1) + "." + D.substr(1);
  std::string dd = std::to_string(ax);
  if (ax <= 99) {
    t += std::string("E") + (x < 0 ? "-" : "+") + std::string(2 - dd.size(), '0') + dd;
  } else {
    t += (x < 0 ? "-" : "+") + dd;
  }
  if (static_cast<int>(t.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - t.size(), ' ') + t;
}

TEST(CampoE, ReferenciaLentaConfereCasosDaTabela) {
  // The reference itself agrees with the hand-checked rows.
  EXPECT_EQ(referencia_E(0.7805771010558173, 26, 15), "     7.805771010558174E-01");
  EXPECT_EQ(referencia_E(de_bits(0x407000000C3E0CF5), 26, 15), "     2.560000116752483E+02");
  EXPECT_EQ(referencia_E(9.996e99, 10, 2), "  1.00+100");
  EXPECT_EQ(referencia_E(std::numeric_limits<double>::denorm_min(), 10, 2), "  4.94-324");
}

TEST(CampoE, ConfereComReferenciaExataEmValoresAleatorios) {
  std::mt19937_64 g(20030808);
  auto ao_acaso = [&](int categoria) -> double {
    switch (categoria) {
      case 0: {  // any finite bit pattern, subnormals included
        std::uint64_t b;
        do b = g(); while (((b >> 52) & 0x7FF) == 0x7FF);
        return de_bits(b);
      }
      case 1: {  // decimal texts that end in 5 at the places where the roundings happen
        static const int comprimentos[] = {4, 17, 18};
        const int n = comprimentos[g() % 3];
        std::string s = std::to_string(1 + g() % 9) + ".";
        for (int i = 2; i < n; ++i) s += static_cast<char>('0' + g() % 10);
        s += "5e" + std::to_string(static_cast<int>(g() % 80) - 40);
        return (g() & 1 ? -1 : 1) * std::stod(s);
      }
      case 2: {  // short decimals such as 2.675 and 0.0455
        const double n = static_cast<double>(g() % 100000);
        const double q[] = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
        return n / q[g() % 6];
      }
      default:  // uniform in [0, 1)
        return static_cast<double>(g() >> 11) * 0x1p-53;
    }
  };
  const struct {
    int w, d;
  } formas[] = {{10, 2}, {26, 15}, {30, 19}};
  int falhas = 0;
  for (int i = 0; i < 300000 && falhas < 10; ++i) {
    const double v = ao_acaso(i % 4);
    for (const auto& f : formas) {
      const std::string obtido = E(v, f.w, f.d), esperado = referencia_E(v, f.w, f.d);
      if (obtido != esperado) {
        ++falhas;
        ADD_FAILURE() << std::hexfloat << v << " E" << f.w << "." << f.d << ": \"" << obtido << "\", expected \""
                      << esperado << "\"";
      }
    }
  }
}

// ---- Step 1 by its two ways -----------------------------------------------
//
// campo_E takes the 17 digits of step 1 from a fast way (128-bit powers of
// ten) with an exact way behind it.  Both are checked against the big-integer
// reference on the doubles where a fast way could slip: next to the places
// where one of the roundings turns, at every scale.

// The reference's 17 digits, zeros appended where the exact expansion is
// shorter.
std::string referencia_17(double a, int& X) {
  std::string D = digitos_exatos(a, X);
  arredonda(D, 17, X);
  D.resize(17, '0');
  return D;
}

double texto_para_double(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// v and its k neighbours on either side (positive, finite ones only).
void com_vizinhos(std::vector<double>& v, double x, int k) {
  if (!(x > 0) || !std::isfinite(x)) return;
  v.push_back(x);
  double acima = x, abaixo = x;
  for (int i = 0; i < k; ++i) {
    acima = std::nextafter(acima, std::numeric_limits<double>::infinity());
    abaixo = std::nextafter(abaixo, 0.0);
    if (std::isfinite(acima)) v.push_back(acima);
    if (abaixo > 0) v.push_back(abaixo);
  }
}

// Fixed risky values: every power of ten and of two (every binade, so every
// scale of the table and both decades a binade can straddle), the ends of
// the range, and the three-digit halves and carries of E10.2 at many
// scales.
std::vector<double> valores_arriscados_fixos() {
  std::vector<double> v;
  for (int e = -323; e <= 308; ++e) com_vizinhos(v, texto_para_double("1e" + std::to_string(e)), 2);
  for (int e = -1074; e <= 1023; ++e) com_vizinhos(v, std::ldexp(1.0, e), 1);
  const double extremos[] = {std::numeric_limits<double>::denorm_min(),
                             3 * std::numeric_limits<double>::denorm_min(),
                             de_bits(0x000FFFFFFFFFFFFF),  // the largest subnormal
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             1e16,
                             1e17,  // from here up the table is not exact
                             1e-39,
                             1e-40,  // and from about here down
                             1000000000000000.25,  // an exact tie at the 18th digit
                             100000000000000.125,
                             10000000000000.0625};
  for (double x : extremos) com_vizinhos(v, x, 3);
  const char* mantissas[] = {"1.005", "2.675",  "1.115", "1.125", "4.445", "8.345",
                             "9.995", "9.9949999999999999", "9.9950000000000001",
                             "9.999999999999999", "9.9999999999999999", "0.99995",
                             "1.0000000000000005", "5.0000000000000005", "1.00000000000000005"};
  for (const char* m : mantissas)
    for (int e = -320; e <= 300; e += 7)
      com_vizinhos(v, texto_para_double(std::string(m) + "e" + std::to_string(e)), 1);
  return v;
}

// Random risky values: decimal texts that end in 5 right after the 3rd,
// the 16th or the 17th significant digit (the places where the roundings of
// E10.2, E26.15 and step 1 turn), at any scale, with two neighbours on
// either side.
std::vector<double> valores_arriscados_aleatorios(int quantos) {
  std::mt19937_64 g(19661);
  std::vector<double> v;
  for (int i = 0; i < quantos; ++i) {
    static const int comprimentos[] = {3, 16, 17};
    const int n = comprimentos[i % 3];
    char texto[64];
    int k = 0;
    texto[k++] = static_cast<char>('1' + g() % 9);
    texto[k++] = '.';
    for (int j = 1; j < n; ++j) texto[k++] = static_cast<char>('0' + g() % 10);
    const bool quase = g() % 4 == 0;
    std::snprintf(texto + k, sizeof texto - static_cast<std::size_t>(k), "%se%d", quase ? "49999" : "5",
                  static_cast<int>(g() % 630) - 323);
    com_vizinhos(v, texto_para_double(texto), 2);
  }
  return v;
}

void confere_os_dois_caminhos(const std::vector<double>& valores, int& pelo_rapido) {
  int falhas = 0;
  pelo_rapido = 0;
  for (double a : valores) {
    int Xr = 0, Xf = 0, Xe = 0;
    bool rapido = false;
    const std::string esperado = referencia_17(a, Xr);
    const std::string obtido = detail::digitos_17(a, Xf, &rapido);
    const std::string exato = detail::digitos_17_exatos(a, Xe);
    pelo_rapido += rapido ? 1 : 0;
    if ((obtido != esperado || Xf != Xr || exato != esperado || Xe != Xr) && ++falhas <= 10)
      ADD_FAILURE() << std::hexfloat << a << std::defaultfloat << ": reference " << esperado << " X " << Xr
                    << ", digitos_17 " << obtido << " X " << Xf << (rapido ? " (fast)" : " (exact)")
                    << ", digitos_17_exatos " << exato << " X " << Xe;
    for (const auto& f : {std::pair{10, 2}, std::pair{26, 15}, std::pair{30, 19}}) {
      const std::string campo = E(a, f.first, f.second), ref = referencia_E(a, f.first, f.second);
      if (campo != ref && ++falhas <= 10)
        ADD_FAILURE() << std::hexfloat << a << " E" << f.first << "." << f.second << ": \"" << campo
                      << "\", expected \"" << ref << "\"";
      const std::string negativo = E(-a, f.first, f.second), ref_negativo = referencia_E(-a, f.first, f.second);
      if (negativo != ref_negativo && ++falhas <= 10)
        ADD_FAILURE() << std::hexfloat << -a << " E" << f.first << "." << f.second << ": \"" << negativo
                      << "\", expected \"" << ref_negativo << "\"";
    }
  }
}

TEST(CampoE, DigitosDoPassoUmComoNaReferencia) {
  struct Caso {
    double a;
    const char* D;
    int X;
  } casos[] = {
      {0.5, "50000000000000000", 0},
      {2.675, "26749999999999998", 1},  // 2.67499999999999982236431605997495353221893310546875
      {0.7805771010558173, "78057710105581735", 0},
      {1000000000000000.25, "10000000000000003", 16},  // an exact tie, rounded up
      {std::numeric_limits<double>::max(), "17976931348623157", 309},
      {std::numeric_limits<double>::denorm_min(), "49406564584124654", -323},
      {1e23, "99999999999999992", 23},  // the double below 10^23
      {0.1, "10000000000000001", 0},  // 0.1000000000000000055511151231257827...
      {9.999999999999999e22, "99999999999999992", 23},
      {de_bits(0x3FEFFFFFFFFFFFFF), "99999999999999989", 0},  // the double below 1
  };
  for (const auto& c : casos) {
    int X = 0, Xe = 0;
    EXPECT_EQ(detail::digitos_17(c.a, X), c.D) << c.a;
    EXPECT_EQ(X, c.X) << c.a;
    EXPECT_EQ(detail::digitos_17_exatos(c.a, Xe), c.D) << c.a;
    EXPECT_EQ(Xe, c.X) << c.a;
  }
}

TEST(CampoE, CaminhosRapidoEExatoConferemComAReferenciaNosValoresArriscados) {
  const std::vector<double> fixos = valores_arriscados_fixos();
  int pelo_rapido = 0;
  confere_os_dois_caminhos(fixos, pelo_rapido);
  // The fast way settles every one of them: a value handed to the exact way
  // here would mean a wrong decade estimate for its binade, or an open
  // rounding where none can be (the exact way would still print it right).
  EXPECT_EQ(pelo_rapido, static_cast<int>(fixos.size()));
}

TEST(CampoE, CaminhosRapidoEExatoConferemComAReferenciaEmDecimaisQueTerminamEmCinco) {
  const std::vector<double> aleatorios = valores_arriscados_aleatorios(12000);
  int pelo_rapido = 0;
  confere_os_dois_caminhos(aleatorios, pelo_rapido);
  EXPECT_GE(pelo_rapido, static_cast<int>(aleatorios.size() * 99 / 100));
}

// ---- Edit-descriptor lists ----------------------------------------------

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

// The date stamp and the data echo of the example case teste1, written on
// 8 August 2003 at 9:05:03: the first 18 records of its listing.
TEST(Formato, CarimboEEcoDosDadosComoNaListagemDoExemplo) {
  const std::string lista_eco =
      "(/,'t\xed" "tulo = ',A50,/,/,5X,'DADOS',/,A20,'   = caso',/,"
      "I6,22X,'   = n\xfa" "mero de volumes de controle',/,"
      "I6,22X,'   = n\xfa" "mero de itera\xe7\xf5" "es para os esquemas TVD, ADS e Quick',/,"
      "1P,E30.19,' = toler\xe2" "ncia para os esquemas TVD, ADS e Quick',/,"
      "1P,E30.19,' = n\xfa" "mero de Peclet',/,"
      "1P,E30.19,' = n\xfa" "mero de Peclet de malha',/,"
      "1P,E30.19,' = comprimento dos volumes de controle',/,"
      "1P,E30.19,' = coeficiente alfa do esquema Alfa',/,"
      "1P,E30.19,' = coeficiente advectivo do esquema exato',/,"
      "1P,E30.19,' = coeficiente difusivo geral do esquema exato',/,"
      "1P,E30.19,' = coeficiente difusivo do esquema exato em x=0',/,"
      "1P,E30.19,' = coeficiente difusivo do esquema exato em x=1')";
  ASSERT_EQ(lista_eco.size(), 651u);

  Texto<12> dia;
  dia = "(8/8/2003)";
  Texto<8> hora;
  hora = "9:5:3";
  Texto<50> titulo;
  titulo = "Caso de teste";
  Texto<20> caso;
  caso = "teste1";

  std::string s;
  Formato("(/,5X,'Dia = ',A12,5X,'Hora = ',A8)").escreve(std::vector<Valor>{dia, hora}, s);
  Formato(lista_eco)
      .escreve(std::vector<Valor>{titulo, caso, 10, 100, 1e-10, 1.0, 0.1, 0.1, 0.25, 1.249739648421e-2,
                                  9.995834548290833e-1, 9.75208324653293e-1, 1.025208324653293},
               s);

  const std::string esperado =
      "\r\n"
      "     Dia = (8/8/2003)       Hora = 9:5:3   \r\n"
      "\r\n"
      "t\xed" "tulo = Caso de teste                                     \r\n"
      "\r\n"
      "     DADOS\r\n"
      "teste1                 = caso\r\n"
      "    10                         = n\xfa" "mero de volumes de controle\r\n"
      "   100                         = n\xfa" "mero de itera\xe7\xf5" "es para os esquemas TVD, ADS e Quick\r\n"
      "     1.0000000000000000000E-10 = toler\xe2" "ncia para os esquemas TVD, ADS e Quick\r\n"
      "     1.0000000000000000000E+00 = n\xfa" "mero de Peclet\r\n"
      "     1.0000000000000000000E-01 = n\xfa" "mero de Peclet de malha\r\n"
      "     1.0000000000000000000E-01 = comprimento dos volumes de controle\r\n"
      "     2.5000000000000000000E-01 = coeficiente alfa do esquema Alfa\r\n"
      "     1.2497396484210000000E-02 = coeficiente advectivo do esquema exato\r\n"
      "     9.9958345482908330000E-01 = coeficiente difusivo geral do esquema exato\r\n"
      "     9.7520832465329300000E-01 = coeficiente difusivo do esquema exato em x=0\r\n"
      "     1.0252083246532930000E+00 = coeficiente difusivo do esquema exato em x=1\r\n";
  EXPECT_EQ(s, esperado);
}

TEST(Formato, EcoComTextosNuncaAtribuidosEInteirosLargosDemais) {
  // A title never assigned is written as its 50 zero bytes; N = 1000000 does
  // not fit in I6.
  Texto<50> titulo;
  Formato f("(/,'t\xed" "tulo = ',A50,/,I6,22X,'   = x')");
  EXPECT_EQ(escreve(f, {titulo, 1000000}),
            "\r\nt\xed" "tulo = " + std::string(50, '\0') + "\r\n******                         = x\r\n");
}

TEST(Formato, RelatoriosDeConvergencia) {
  struct Caso {
    const char* esquema;
    std::int32_t iteracoes;
    double variacao;
    const char* esperado;
  } casos[] = {
      {"TVD", 2, 0.0,
       "\r\n     N\xfa" "mero de itera\xe7\xf5" "es para o TVD =      2\r\n"
       "     Varia\xe7\xe3" "o final em T(N) entre itera\xe7\xf5" "es sucessivas =   0.00E+00\r\n\r\n"},
      {"ADS", 5, 5.32e-11,
       "\r\n     N\xfa" "mero de itera\xe7\xf5" "es para o ADS =      5\r\n"
       "     Varia\xe7\xe3" "o final em T(N) entre itera\xe7\xf5" "es sucessivas =   5.32E-11\r\n\r\n"},
      {"Quick", 101, 1.5e-120,
       "\r\n     N\xfa" "mero de itera\xe7\xf5" "es para o Quick =    101\r\n"
       "     Varia\xe7\xe3" "o final em T(N) entre itera\xe7\xf5" "es sucessivas =   1.50-120\r\n\r\n"},
  };
  for (const auto& c : casos) {
    const std::string lista = std::string("(/,5X,'N\xfa" "mero de itera\xe7\xf5" "es para o ") + c.esquema +
                              " = ',I6,/,5X,'Varia\xe7\xe3" "o final em T(N) entre itera\xe7\xf5" "es',"
                              "' sucessivas = ',1P,E10.2,/)";
    EXPECT_EQ(escreve(Formato(lista), {c.iteracoes, c.variacao}), c.esperado) << c.esquema;
  }
}

TEST(Formato, TabelaAlfaCabecalhoSeguidoDaListaDasLinhas) {
  // The two lists are stored back to back; each stops at its own ")".
  const std::string_view juntas = "(/,'volume',2X,'alfa-TVD',2X,'alfa-ADS')(I6,2(1P,E10.2))";
  Formato cabecalho(juntas);
  Formato linha(juntas.substr(juntas.find(")(") + 1));
  EXPECT_EQ(escreve(cabecalho, {}), "\r\nvolume  alfa-TVD  alfa-ADS\r\n");
  EXPECT_EQ(escreve(linha, {1, 0.0, 0.04551}), "     1  0.00E+00  4.55E-02\r\n");
  EXPECT_EQ(escreve(linha, {10, -0.5, 0.0474}), "    10 -5.00E-01  4.74E-02\r\n");
}

TEST(Formato, CabecalhoDasSolucoesSemValores) {
  Formato f(
      "(/,5X,'SOLU\xc7\xd5" "ES DE T',/,/,T3,'x',T13,'Anal\xed" "tico',T23,'UDS',T33,'CDS',T43,'Exato',"
      "T53,'Alfa',T63,'TVD',T73,'ADS',T83,'Quick',/)");
  const std::string esperado =
      "\r\n"
      "     SOLU\xc7\xd5" "ES DE T\r\n"
      "\r\n"
      "  x         Anal\xed" "tico UDS       CDS       Exato     Alfa      TVD       ADS       Quick\r\n"
      "\r\n";
  EXPECT_EQ(escreve(f, {}), esperado);
}

TEST(Formato, RegistroDaSolucaoTemNoventaCaracteres) {
  Formato f("(9(1P,E10.2))");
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
    const std::string s = escreve(f, c.v);
    EXPECT_EQ(s, c.esperado);
    EXPECT_EQ(s.size(), 92u);
  }
}

TEST(Formato, TituloDoGrafico) {
  Texto<62> titulo_grafico;
  titulo_grafico = "Caso de teste (8/8/2003)'";
  EXPECT_EQ(escreve(Formato("('set title ''',A62,/,'replot')"), {titulo_grafico}),
            "set title 'Caso de teste (8/8/2003)'" + std::string(37, ' ') + "\r\nreplot\r\n");
}

TEST(Formato, TemperaturaMedia) {
  Formato f(
      "(/,5X,'Temperatura M\xe9" "dia',/,/,1P,E26.15,' = anal\xed" "tico',/,1P,E26.15,' = num\xe9" "rico - UDS',/,"
      "1P,E26.15,' = num\xe9" "rico - CDS',/,1P,E26.15,' = num\xe9" "rico - Exato',/,1P,E26.15,' = num\xe9"
      "rico - Alfa',/,1P,E26.15,' = num\xe9" "rico - TVD',/,1P,E26.15,' = num\xe9" "rico - ADS',/,"
      "1P,E26.15,' = num\xe9" "rico - Quick')");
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
  EXPECT_EQ(escreve(f, {0.4180232931306736, 0.4221421800235982, 0.4175409807587828, 0.4187896312246071,
                        0.4198823630264856, -0.25, 0.5, 0.4188092199217296}),
            esperado);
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
  }
}

}  // namespace
}  // namespace vs

// ==========================================================================
// Free-form input: tables of input records -> the values read (or the exact
// error report), and what is left of the file after the read.
// ==========================================================================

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
  auto canal = Canal::em_memoria("veltrasond.ent", &conteudo);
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
  std::string conteudo = "um\n\ntres";
  auto c = Canal::em_memoria("T.gnu", &conteudo);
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
    auto c = Canal::em_memoria("veltrasond.ent", &conteudo);
    std::size_t leituras = 0;
    for (;; ++leituras) {
      ASSERT_LE(leituras, conteudo.size() + 1) << plataforma::texto_citado(conteudo);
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
  if (v == 0) return "0.000000000000000E+00";
  char b[64];
  std::snprintf(b, sizeof b, "%.30E", v < 0 ? -v : v);
  std::string dig(1, b[0]);
  dig.append(b + 2, 30);
  int e = std::atoi(std::strchr(b, 'E') + 1);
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
  arredonda(17);
  arredonda(16);
  char ex[16];
  std::snprintf(ex, sizeof ex, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  return (v < 0 ? "-" : "") + dig.substr(0, 1) + "." + dig.substr(1) + ex;
}

std::string texto_lido(std::string_view t) {
  if (t.find_first_not_of('\0') == std::string_view::npos) return "(never assigned)";
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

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

TEST(LeituraLivre, CasosDeReferencia) {
  for (const Referencia& r : referencias()) {
    SCOPED_TRACE(r.nome);
    std::string conteudo = r.entrada;
    auto c = Canal::em_memoria("veltrasond.ent", &conteudo);
    Texto<20> caso;
    Texto<50> titulo;
    std::int32_t N = 0, itmax = 0;
    double Pe = 0, alfa = 0, tol = 0;
    std::string erro;
    try {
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
    if (r.erro != nullptr) {
      EXPECT_EQ(erro, r.erro);
      continue;
    }
    EXPECT_EQ(erro, "");
    EXPECT_EQ(texto_lido(caso.vista()), r.caso ? r.caso : "(never assigned)");
    EXPECT_EQ(N, r.N);
    EXPECT_EQ(dezesseis_digitos(Pe), r.Pe);
    EXPECT_EQ(dezesseis_digitos(alfa), r.alfa);
    EXPECT_EQ(itmax, r.itmax);
    EXPECT_EQ(dezesseis_digitos(tol), r.tol);
    EXPECT_EQ(texto_lido(titulo.vista()), r.titulo);
  }
}

}  // namespace
}  // namespace vs
