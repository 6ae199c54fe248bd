// The reals of the web build's watched code (real.hpp, VS_FP_SEM_FLAGS),
// built natively so that every operator can be held to the processor: over
// a table of operands reaching every case (zeros of both signs, the ends of
// the normal and subnormal ranges, infinities, NaN), each operation must
// give the same result, bit for bit, and record exactly the faults the same
// double operation raises in the exception flags.
#include "fp/real.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

static_assert(vs::fp::sem_flags, "real_test is built with VS_FP_SEM_FLAGS");

namespace vs::fp {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kOperandos[] = {0.0,     -0.0,     1.0,      -1.0,         0.5,     3.0,
                             DBL_MAX, -DBL_MAX, 1e308,    DBL_MIN,      -DBL_MIN, 0x1p-1074,
                             2.0,     1e-308,   kInf,     -kInf,        kNaN};

// The processor's faults as the register's bits.
unsigned faltas_do_processador() {
  const int f = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  return ((f & FE_INVALID) ? invalida : 0u) | ((f & FE_DIVBYZERO) ? divisao_por_zero : 0u) |
         ((f & FE_OVERFLOW) ? estouro : 0u);
}

// Through volatile, so that the compiler computes nothing at build time.
volatile double g_a, g_b;

template <class Nativa, class Vigiada>
void compara(const char* nome, Nativa nativa, Vigiada vigiada) {
  for (const double a : kOperandos) {
    for (const double b : kOperandos) {
      g_a = a;
      g_b = b;
      std::feclearexcept(FE_ALL_EXCEPT);
      const double esperado = nativa(g_a, g_b);
      const unsigned f_esperadas = faltas_do_processador();
      faltas = 0;
      const double obtido = vigiada(Real(a), Real(b));
      SCOPED_TRACE(std::string(nome) + " with " + std::to_string(a) + ", " + std::to_string(b));
      EXPECT_EQ(faltas, f_esperadas);
      if (std::isnan(esperado))
        EXPECT_TRUE(std::isnan(obtido));
      else
        EXPECT_EQ(std::bit_cast<std::uint64_t>(obtido), std::bit_cast<std::uint64_t>(esperado));
    }
  }
}

TEST(Real, ArithmeticRecordsWhatTheProcessorRaises) {
  compara("+", [](double a, double b) { return a + b; }, [](Real a, Real b) { return a + b; });
  compara("-", [](double a, double b) { return a - b; }, [](Real a, Real b) { return a - b; });
  compara("*", [](double a, double b) { return a * b; }, [](Real a, Real b) { return a * b; });
  compara("/", [](double a, double b) { return a / b; }, [](Real a, Real b) { return a / b; });
  // A plain double or an integer on either side.
  compara("double * Real", [](double a, double b) { return a * b; },
          [](Real a, Real b) { return static_cast<double>(a) * b; });
  compara("Real / int", [](double a, double) { return a / 3; }, [](Real a, Real) { return a / 3; });
  compara("compound", [](double a, double b) { double s = a; s += b; s *= b; return s; },
          [](Real a, Real b) { Real s = a; s += b; s *= b; return s; });
  compara("negation", [](double a, double) { return -a; }, [](Real a, Real) { return -a; });
  compara("sqrt", [](double a, double) { return std::sqrt(a); }, [](Real a, Real) { return raiz(a); });
}

TEST(Real, OrderedComparisonsOfNaNAreInvalid) {
  compara("<", [](double a, double b) { return a < b ? 1.0 : 0.0; },
          [](Real a, Real b) { return a < b ? 1.0 : 0.0; });
  compara("<=", [](double a, double b) { return a <= b ? 1.0 : 0.0; },
          [](Real a, Real b) { return a <= b ? 1.0 : 0.0; });
  compara(">", [](double a, double b) { return a > b ? 1.0 : 0.0; },
          [](Real a, Real b) { return a > b ? 1.0 : 0.0; });
  compara(">=", [](double a, double b) { return a >= b ? 1.0 : 0.0; },
          [](Real a, Real b) { return a >= b ? 1.0 : 0.0; });
  compara("==", [](double a, double b) { return a == b ? 1.0 : 0.0; },
          [](Real a, Real b) { return a == b ? 1.0 : 0.0; });
  compara("max", [](double a, double b) { return std::max(a, b); },
          [](Real a, Real b) { return std::max(a, b); });
  compara("min", [](double a, double b) { return std::min(a, b); },
          [](Real a, Real b) { return std::min(a, b); });
}

TEST(Real, OverflowRaisedByOtherMeansIsRecorded) {
  faltas = 0;
  levanta_estouro();
  EXPECT_EQ(faltas, estouro);
}

}  // namespace
}  // namespace vs::fp
