// Unstored values against MPFR's 53-bit operations, whose exponent range is
// practically unlimited: the operations, the store, the signs of zeros.

#include "numerics/estendido.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <random>

#include "referencia_mpfr.hpp"

namespace vs {
namespace {

using namespace vs_teste;  // the reference and the texts of messages

Estendido de(double v) { return Estendido::de(v); }

TEST(Estendido, ArmazenaComoUmaGravacao) {
  struct Caso {
    Estendido v;
    const char* esperado;
  } casos[] = {
      {{1.5, 0}, "0x1.8p+0"},
      {{-0x1.fffffffffffffp+0, 1023}, "-0x1.fffffffffffffp+1023"},
      {{1.0, 1024}, "inf"},
      {{-1.0, 5000}, "-inf"},
      {{1.0, -1022}, "0x1p-1022"},
      {{1.5, -1023}, "0x0.cp-1022"},                      // subnormal, exact
      {{0x1.0000000000001p+0, -1030}, "0x0.01p-1022"},   // rounded to the subnormal grid
      {{0x1.fffffffffffffp+0, -1030}, "0x0.02p-1022"},
      {{0x1.8p+0, -1074}, "0x0.0000000000002p-1022"},     // 1.5 units: tie, to even (2)
      {{0x1.4p+0, -1074}, "0x0.0000000000001p-1022"},     // 1.25 units
      {{0x1.0000000000001p+0, -1075}, "0x0.0000000000001p-1022"},  // just above half a unit
      {{1.0, -1075}, "0x0p+0"},                           // half a unit: tie, to even (0)
      {{-1.0, -1075}, "-0x0p+0"},
      {{1.9, -1076}, "0x0p+0"},
      {{1.0, -16000}, "0x0p+0"},
      {{0.0, 0}, "0x0p+0"},
      {{-0.0, 0}, "-0x0p+0"},
  };
  for (const Caso& c : casos) EXPECT_EQ(hex(c.v.armazena()), c.esperado) << texto(c.v);
}

TEST(Estendido, DeDoubleIdaEVolta) {
  const double vs[] = {1.0, -3.0, 0.1, DBL_MAX, -DBL_MIN, 0x1p-1074, -0x1.23p-1060, 0x0.fffffffffffffp-1022};
  for (double v : vs) {
    const Estendido e = Estendido::de(v);
    EXPECT_GE(std::fabs(e.m), 1.0) << hex(v);
    EXPECT_LT(std::fabs(e.m), 2.0) << hex(v);
    EXPECT_EQ(hex(e.armazena()), hex(v));
  }
  EXPECT_EQ(texto(Estendido::de(0x1p-1074)), "0x1p+0 * 2^-1074");
  EXPECT_EQ(texto(Estendido::de(-0x1.8p-1073)), "-0x1.8p+0 * 2^-1073");
  EXPECT_EQ(texto(Estendido::de(-0.0)), "-0x0p+0");
}

TEST(Estendido, SinaisDosZeros) {
  struct Caso {
    Estendido v;
    const char* esperado;
  } casos[] = {
      {de(1.5) - de(1.5), "0x0p+0"},
      {Estendido{1.25, 4000} - Estendido{1.25, 4000}, "0x0p+0"},
      {de(-0.0) + de(-0.0), "-0x0p+0"},
      {de(-0.0) - de(0.0), "-0x0p+0"},
      {de(0.0) - de(0.0), "0x0p+0"},
      {de(-0.0) * Estendido{1.25, 4000}, "-0x0p+0"},
      {de(0.0) / de(-2.0), "-0x0p+0"},
      {de(-0.0) + Estendido{1.25, 4000}, "0x1.4p+0 * 2^4000"},
  };
  for (const Caso& c : casos) EXPECT_EQ(texto(c.v), c.esperado);
}

// Each operation against MPFR's, rounded to 53 bits with an unlimited
// exponent range: operands with exponents over the whole unstored range and
// exponent differences around the 54/55 limit of the addition, near-equal
// operands (cancellation), powers of two (the halved spacing below them).
TEST(Estendido, OperacoesIguaisAoMpfr) {
  std::mt19937_64 g(7);
  mpfr_t a, b, r;
  mpfr_inits2(53, a, b, r, static_cast<mpfr_ptr>(nullptr));
  auto significando = [&]() {
    double m;
    switch (g() % 4) {
      case 0:
        m = 1.0;
        break;
      case 1:
        m = 0x1.fffffffffffffp+0;
        break;
      default:
        m = 1.0 + static_cast<double>(g() >> 12) * 0x1p-52;
    }
    return (g() & 1) ? -m : m;
  };
  long diferentes = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  for (int i = 0; i < 400000; ++i) {
    Estendido x{significando(), static_cast<std::int32_t>(g() % 32000) - 16000};
    Estendido y{significando(), 0};
    switch (i % 3) {
      case 0:
        y.e = x.e - 70 + static_cast<std::int32_t>(g() % 141);
        break;
      case 1:  // close to x: cancellation
        y = {x.m, x.e};
        y.m = std::nextafter(y.m, (g() & 1) ? 4.0 : -4.0);
        if (g() & 1) y.m = -y.m;
        if (std::fabs(y.m) >= 2.0) y = {y.m / 2, y.e + 1};
        break;
      default:
        y.e = static_cast<std::int32_t>(g() % 32000) - 16000;
    }
    if (y.e > 16383 || y.e < -16445) continue;
    para_mpfr(a, x);
    para_mpfr(b, y);
    const char* op = "+-*/";
    for (int k = 0; k < 4; ++k) {
      Estendido obtido;
      switch (k) {
        case 0:
          obtido = x + y;
          mpfr_add(r, a, b, MPFR_RNDN);
          break;
        case 1:
          obtido = x - y;
          mpfr_sub(r, a, b, MPFR_RNDN);
          break;
        case 2:
          obtido = x * y;
          mpfr_mul(r, a, b, MPFR_RNDN);
          break;
        default:
          obtido = x / y;
          mpfr_div(r, a, b, MPFR_RNDN);
      }
      const Estendido esperado = de_mpfr(r);
      if (!iguais(obtido, esperado) && ++diferentes <= 10)
        ADD_FAILURE() << texto(x) << " " << op[k] << " " << texto(y) << " = " << texto(obtido)
                      << ", expected " << texto(esperado);
    }
  }
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  EXPECT_EQ(diferentes, 0);
  // Products and quotients beyond the range overflowed here on purpose.
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(Estendido, SomaComExpoentesDistantes) {
  // a + b with b far smaller: the 54/55 boundary of the exponent difference,
  // with a a power of two so that the spacing below it is half the spacing
  // above.
  struct Caso {
    Estendido a, b;
    const char* esperado;
  } casos[] = {
      {{1.0, 0}, {-1.0, -54}, "0x1p+0 * 2^0"},               // exactly half the spacing below: tie, to even (1)
      {{1.0, 0}, {-1.5, -54}, "0x1.fffffffffffffp+0 * 2^-1"},  // beyond half
      {{1.0, 0}, {-0x1.fffffffffffffp+0, -55}, "0x1p+0 * 2^0"},  // below half
      {{1.0, 0}, {1.0, -53}, "0x1p+0 * 2^0"},                // tie above, to even
      {{1.0, 0}, {1.5, -53}, "0x1.0000000000001p+0 * 2^0"},
      {{0x1.0000000000001p+0, 0}, {1.0, -53}, "0x1.0000000000002p+0 * 2^0"},  // tie, to even
      {{1.0, 100}, {-1.0, 30}, "0x1p+0 * 2^100"},
      {{1.0, 16383}, {1.0, -16000}, "0x1p+0 * 2^16383"},
      {{-1.0, -16445}, {1.0, -16445}, "0x0p+0"},
      {{1.5, -16445}, {-1.0, -16445}, "0x0p+0"},  // 2^-16446: flushed
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(texto(c.a + c.b), c.esperado) << texto(c.a) << " + " << texto(c.b);
    EXPECT_EQ(texto(c.b + c.a), c.esperado) << texto(c.b) << " + " << texto(c.a);
  }
}

}  // namespace
}  // namespace vs
