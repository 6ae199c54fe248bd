// The field renderers (campos.hpp): tables of value -> exact field text,
// and agreement with the tests' own slow reference on many values.
#include "records/campos.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "records/campo_e.hpp"
#include "records/referencia_decimal.hpp"

namespace vs {
namespace {

using vs_teste::referencia_E;

using vs_teste::de_bits;
using vs_teste::E;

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
      {std::numeric_limits<std::int32_t>::min(), 16, "     -2147483648"},
      {-5, 17, "               -5"},
      {7, 1, "7"},
  };
  // Into a std::string and into a channel's buffer (its own short way up to
  // 16 columns), after a byte already there.
  for (const auto& c : casos) {
    std::string s = "<";
    campo_I(s, c.v, c.w);
    EXPECT_EQ(s, std::string("<") + c.esperado) << c.v << " I" << c.w;
    BufferDeBytes b;
    b.append("<", 1);
    campos::campo_I(b, c.v, c.w);
    EXPECT_EQ(b.vista(), std::string("<") + c.esperado) << c.v << " I" << c.w;
  }
}

TEST(CampoA, CortaOuJustificaADireita) {
  struct Caso {
    std::string_view t;
    int w;
    std::string_view esperado;
  } casos[] = {
      {"abc", 5, "  abc"},
      {"abc", 3, "abc"},
      {"abcdef", 3, "abc"},
      {"teste1  ", 8, "teste1  "},  // trailing blanks are part of the text
      {"", 2, "  "},
      {std::string_view("\0\0\0", 3), 3, std::string_view("\0\0\0", 3)},  // any byte, as it is
  };
  for (const auto& c : casos) {
    std::string s;
    campo_A(s, c.t.data(), c.t.size(), c.w);
    EXPECT_EQ(s, c.esperado) << c.t << " A" << c.w;
  }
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

// The three-digit way of the Ew.2 fields against the two general steps
// (decimal_17's exact way, then arredonda_em), on the values that sit
// where its one comparison decides: decimals that end just below, on or
// just above the points where either rounding goes up (d.dd5, d.dd4999...,
// d.ddd4999..., a few units in the last place either side), over all the
// exponents it takes and a few beyond.  A value it leaves open is fine (these
// are built to sit on its doubts); a value it settles must be settled right.
TEST(CampoE, TresDigitosConfereComOsDoisPassosNasFronteiras) {
  std::mt19937_64 g(1958);
  const char* caudas[] = {"5", "49999999999999", "499999999999995", "4999999999999949", "4999999999999951",
                          "50000000000001", "99999999999999", "9999999999999995"};
  int abertos = 0, conferidos = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string s(1, static_cast<char>('1' + g() % 9));
    s += '.';
    const int casas = 1 + static_cast<int>(g() % 3);  // d.d, d.dd or d.ddd before the tail
    for (int k = 1; k < casas; ++k) s += static_cast<char>('0' + g() % 10);
    s += caudas[g() % std::size(caudas)];
    s += 'e';
    s += std::to_string(static_cast<int>(g() % 600) - 300);
    double v = std::stod(s);
    const int passos = static_cast<int>(g() % 5) - 2;
    for (int k = 0; k < std::abs(passos); ++k) v = std::nextafter(v, passos < 0 ? 0.0 : 1e300);
    decimal::u64 D17, r;
    int X, expoente;
    decimal::decimal_17_exato(v, D17, X);
    const decimal::u64 esperado = campos::arredonda_em(D17, 3, X);
    if (!campos::tres_digitos_rapido(v, r, expoente)) {
      ++abertos;
      continue;
    }
    ++conferidos;
    if (r != esperado || expoente != X - 1) {
      ADD_FAILURE() << std::hexfloat << v << " (" << s << "): " << r << " E" << expoente << ", expected "
                    << esperado << " E" << X - 1;
      break;
    }
  }
  EXPECT_GT(conferidos, abertos / 10) << "too few values settled for the test to mean much";
}

}  // namespace
}  // namespace vs
