// The program's exponential against MPFR over many arguments (label "long").
//
//   IgualAoMpfr/0..9       10^7 arguments y in ten shards of 10^6, drawn by
//                          Argumentos (argumentos_exp.hpp): uniform over the
//                          whole range of results between zero and overflow,
//                          tiny and log-spread magnitudes, t near
//                          half-integers (n by the tie rule) and the edges of
//                          the double and unstored ranges;
//   UltimoRecursoForcado   10^5 values f through the last resort.
//
// The same draws, with other seeds, make the reference file that builds
// without MPFR check their exponential against
// (tools/escreve_referencia_exponencial.cpp).

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <random>
#include <string>

#include "numerics/exponencial.hpp"
#include "argumentos_exp.hpp"
#include "referencia_mpfr.hpp"

namespace vs {
namespace {

using namespace vs_teste;  // the reference and the texts of messages

constexpr int kFaltas = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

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

}  // namespace
}  // namespace vs
