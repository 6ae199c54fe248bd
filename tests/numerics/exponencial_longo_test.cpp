// The program's exponential against MPFR over many arguments (label "long").
//
//   IgualAoMpfr/0..9       10^7 arguments y in ten shards of 10^6: uniform over
//                          the whole range of results between zero and
//                          overflow, tiny and log-spread magnitudes, t near
//                          half-integers (n by the tie rule) and the edges of
//                          the double and unstored ranges;
//   UltimoRecursoForcado   10^5 values f through the last resort;
//   EscreveReferencia      writes the reference file below.
//
// The reference file, VS_EXP_REFERENCIA (build/exp_referencia.txt), lets a
// build without MPFR check its exponential: lines starting with '#' are
// comments; every other line is one of
//   exp <y> <m> <e>     exp_programa(y) = m * 2^e exactly (e a decimal
//                       integer; m zero, inf or nan with e = 0)
//   exp2 <f> <r>        detail::exp2_pelo_ultimo_recurso(f) = r
// where y, m, f and r are doubles written as C99 hexadecimal floats ("%a",
// read back exactly by strtod), every value MPFR's.  It holds the arguments
// of tests/exp_dificeis.txt, then 10^5 arguments drawn as in IgualAoMpfr,
// then 10^4 values f of the last resort.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "numerics/exponencial.hpp"
#include "referencia_mpfr.hpp"

namespace vs {
namespace {

using namespace vs_teste;  // the reference and the texts of messages

constexpr int kFaltas = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Arguments over the range a run can reach, for generator g.
class Argumentos {
 public:
  explicit Argumentos(std::uint64_t semente) : g_(semente) {}

  double operator()() {
    switch (i_++ % 5) {
      case 0:
      case 1:  // the whole range of results between zero and overflow
        return amplo_(g_);
      case 2: {  // magnitudes 2^-70 .. 2^14, either sign
        const double y = std::exp2(expoente_(g_));
        return (g_() & 1) ? -y : y;
      }
      case 3: {  // t = y * log2(e) near k + 1/2
        const double k = std::floor(amplo_(g_) * 1.4426950408889634);
        return (k + 0.5) / 1.4426950408889634 + unidade_(g_) * 0x1p-40;
      }
      default: {  // near the edges: 1024 and -1022, -1075 (stored), 16384, -16445
        static constexpr double kBordas[] = {709.782712893384, -708.3964185322641,
                                             -745.1332191019412, 11356.523406294143,
                                             -11398.805384308662};
        const double b = kBordas[g_() % 5];
        return b + unidade_(g_) * std::exp2(-static_cast<double>(g_() % 50));
      }
    }
  }

 private:
  std::mt19937_64 g_;
  std::uint64_t i_ = 0;
  std::uniform_real_distribution<double> amplo_{-11400.0, 11357.0};
  std::uniform_real_distribution<double> expoente_{-70.0, 14.0};
  std::uniform_real_distribution<double> unidade_{-1.0, 1.0};
};

class IgualAoMpfr : public testing::TestWithParam<int> {};

TEST_P(IgualAoMpfr, BitABit) {
  ExpReferencia ref;
  Argumentos argumento(20030808 + static_cast<std::uint64_t>(GetParam()));
  const std::uint64_t precisas_antes = detail::avaliacoes_precisas();
  long diferentes = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  for (long i = 0; i < 1'000'000; ++i) {
    const double y = argumento();
    const Estendido obtido = exp_programa(y);
    if (std::fetestexcept(kFaltas) != 0) {
      // Only results beyond the unstored range may raise, and only overflow.
      ASSERT_EQ(std::fetestexcept(kFaltas), FE_OVERFLOW) << hex(y);
      ASSERT_TRUE(std::isinf(obtido.m)) << hex(y);
      std::feclearexcept(FE_ALL_EXCEPT);
    }
    const Estendido esperado = ref.exp(y);
    if (!iguais(obtido, esperado) && ++diferentes <= 10)
      ADD_FAILURE() << "y = " << hex(y) << ": " << texto(obtido) << ", expected "
                    << texto(esperado);
  }
  EXPECT_EQ(diferentes, 0);
  // The fast evaluation leaves about one argument in 20,000 to the precise
  // one: some of these must have gone there.
  EXPECT_GT(detail::avaliacoes_precisas() - precisas_antes, 10u);
}

INSTANTIATE_TEST_SUITE_P(Exp, IgualAoMpfr, testing::Range(0, 10));

double f_do_ultimo_recurso(std::mt19937_64& g, long i) {
  static std::uniform_real_distribution<double> meio(-0.5, 0.5);
  const double f = meio(g);
  return i % 3 == 0 ? std::ldexp(f, -static_cast<int>(g() % 55)) : f;
}

TEST(ExpPrograma, UltimoRecursoForcado) {
  std::mt19937_64 g(2);
  long diferentes = 0;
  for (long i = 0; i < 100'000; ++i) {
    const double f = f_do_ultimo_recurso(g, i);
    if (std::fabs(f) < 0x1p-56) continue;
    const double obtido = detail::exp2_pelo_ultimo_recurso(f), esperado = exp2_mpfr(f);
    if (obtido != esperado && ++diferentes <= 10)
      ADD_FAILURE() << "f = " << hex(f) << ": " << hex(obtido) << ", expected " << hex(esperado);
  }
  EXPECT_EQ(diferentes, 0);
}

TEST(ExpPrograma, EscreveReferencia) {
  std::ofstream out(VS_EXP_REFERENCIA, std::ios::binary);
  ASSERT_TRUE(out) << VS_EXP_REFERENCIA;
  out << "# exp_programa(y) = m * 2^e and detail::exp2_pelo_ultimo_recurso(f) = r, from MPFR;\n"
         "# written by tests/exponencial_longo_test.cpp, whose header describes the format.\n";
  ExpReferencia ref;
  auto exp = [&](double y) {
    const Estendido r = ref.exp(y);
    EXPECT_TRUE(iguais(exp_programa(y), r)) << hex(y);
    out << "exp " << hex(y) << ' ' << hex(r.m) << ' ' << r.e << '\n';
  };
  for (double y : vs_teste::exp_dificeis()) exp(y);
  Argumentos argumento(1);
  for (int i = 0; i < 100'000; ++i) exp(argumento());
  std::feclearexcept(FE_ALL_EXCEPT);
  std::mt19937_64 g(3);
  for (long i = 0; i < 10'000; ++i) {
    const double f = f_do_ultimo_recurso(g, i);
    if (std::fabs(f) < 0x1p-56) continue;
    const double r = exp2_mpfr(f);
    EXPECT_EQ(detail::exp2_pelo_ultimo_recurso(f), r) << hex(f);
    out << "exp2 " << hex(f) << ' ' << hex(r) << '\n';
  }
  out.close();
  EXPECT_TRUE(out) << VS_EXP_REFERENCIA;
}

}  // namespace
}  // namespace vs
