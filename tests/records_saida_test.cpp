// Formatted record output: field renderers and edit-descriptor lists.
// Texts are Latin-1 bytes, written as "\xNN" escapes (split from a following
// letter so that the escape ends where it should).

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "records.hpp"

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
