// The program's exponential: chosen values, the flags, the arguments that
// reach its last resort, and the last resort forced on a sample of f.
// The reference is MPFR (referencia_mpfr.hpp); the comparisons over millions
// of arguments are in exponencial_longo_test.cpp.

#include "numerics/exponencial.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "referencia_mpfr.hpp"

namespace vs {
namespace {

using namespace vs_teste;  // the reference and the texts of messages

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kFaltas = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

std::string nomes(int flags) {
  std::string s;
  if (flags & FE_INVALID) s += "invalid ";
  if (flags & FE_DIVBYZERO) s += "divbyzero ";
  if (flags & FE_OVERFLOW) s += "overflow ";
  return s.empty() ? "none" : s.substr(0, s.size() - 1);
}

Estendido de(double v) { return Estendido::de(v); }

TEST(ExpPrograma, ValoresEscolhidos) {
  // y = 1: t = 0x1.71547652b82fep+0 (log2(e) to 64 bits, rounded to 53), and
  // 2 * 2^(t - 1) happens to round to the double nearest e.
  // The step t = y * log2(e) costs relative accuracy for large y: 400 gives
  // not the double nearest e^400.  y = 709.78...: t = 1024 exactly, beyond
  // the double range but not beyond the unstored one; the unstored range
  // ends at 2^16384 (y = 11356.52...) and 2^-16445 (-11400 flushes to zero).
  struct Caso {
    double y;
    const char* esperado;
  } casos[] = {
      {0.0, "0x1p+0 * 2^0"},
      {-0.0, "0x1p+0 * 2^0"},
      {0x1p-1074, "0x1p+0 * 2^0"},
      {-0x1p-58, "0x1p+0 * 2^0"},
      {0x1p-40, "0x1.0000000001p+0 * 2^0"},
      {1.0, "0x1.5bf0a8b145769p+0 * 2^1"},
      {-1.0, "0x1.78b56362cef38p+0 * 2^-2"},
      {0.5, "0x1.a61298e1e069cp+0 * 2^0"},
      {0.05, "0x1.0d201a422a433p+0 * 2^0"},
      {0.1, "0x1.1aec7b35a00d4p+0 * 2^0"},
      {400.0, "0x1.0e398d7d017bcp+0 * 2^577"},
      {709.782712893384, "0x1p+0 * 2^1024"},
      {710.0, "0x1.3e21a4645075dp+0 * 2^1024"},
      {800.0, "0x1.1d3d7363fefe9p+0 * 2^1154"},
      {-745.2, "0x1.deecc3f328f2ep+0 * 2^-1076"},
      {11356.5, "0x1.f427b74653a8ap+0 * 2^16383"},
      {11357.0, "inf"},
      {-11355.0, "0x1.259ef15700045p+0 * 2^-16382"},
      {-11400.0, "0x0p+0"},
      {kInf, "inf"},
      {-kInf, "0x0p+0"},
  };
  for (const Caso& c : casos) EXPECT_EQ(texto(exp_programa(c.y)), c.esperado) << hex(c.y);
  EXPECT_EQ(exp_programa(1.0).armazena(), 0x1.5bf0a8b145769p+1);  // the double nearest e
  EXPECT_TRUE(std::isnan(exp_programa(std::numeric_limits<double>::quiet_NaN()).m));
}

// Arguments whose 2^f lies so close to a midpoint between doubles that
// neither double-double evaluation decides the rounding: each goes all the
// way to the last resort, and the result is MPFR's.
TEST(ExpPrograma, CasosDificeisVaoAoUltimoRecurso) {
  std::vector<double> ys = vs_teste::exp_dificeis();
  EXPECT_GE(ys.size(), 10u) << VS_EXP_DIFICEIS;
  // Found earlier by a search over 10^9 arguments.
  for (double y : {
      0x1.3a17633e0867dp+13,
      0x1.1b38642598616p+10,
      0x1.39fe8402ad25ep+13,
      0x1.6ad0006216d38p+7,
      0x1.4b589fdf4610cp+12,
      0x1.fe29b90ba69c2p+11,
      -0x1.6b0373cba29f5p+9,
      0x1.061e2ac7eaef8p+13,
      0x1.1218b9647f12ep+10,
      0x1.c0c462318a008p+7,
      0x1.d5d19d5a0bdd6p+12,
      -0x1.3a3aff76f612ap+10,
  })
    ys.push_back(y);
  ExpReferencia ref;
  for (double y : ys) {
    const std::uint64_t antes = detail::usos_do_ultimo_recurso();
    const Estendido obtido = exp_programa(y);
    EXPECT_EQ(detail::usos_do_ultimo_recurso(), antes + 1) << hex(y);
    EXPECT_TRUE(iguais(obtido, ref.exp(y)))
        << hex(y) << ": " << texto(obtido) << ", expected " << texto(ref.exp(y));
  }
}

// The last resort forced on f that the evaluations decide anyway: both ends
// of the range, f just above 2^-56 (2^f next to 1, where the spacing of the
// doubles halves), and f spread over [-1/2, 1/2] and over magnitudes.
TEST(ExpPrograma, UltimoRecursoForcadoIgualAoMpfr) {
  std::vector<double> fs = {0.5, -0.5, 0x1p-56, -0x1p-56, 0x1.0000000000001p-56, 0x1p-53,
                            -0x1p-54, 0x1p-20, -0x1p-9, 0x1.fffffffffffffp-2, -0x1.fffffffffffffp-2};
  std::mt19937_64 g(1);
  std::uniform_real_distribution<double> meio(-0.5, 0.5);
  for (int i = 0; i < 3000; ++i)
    fs.push_back(i % 2 == 0 ? meio(g) : std::ldexp(meio(g), -static_cast<int>(g() % 56)));
  for (double f : fs) {
    if (std::fabs(f) < 0x1p-56) continue;
    ASSERT_EQ(hex(detail::exp2_pelo_ultimo_recurso(f)), hex(exp2_mpfr(f))) << hex(f);
  }
}

TEST(ExpPrograma, UltimoRecursoNaoDeixaSinais) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_DIVBYZERO);  // already raised: must stay so
  (void)detail::exp2_pelo_ultimo_recurso(0x1.ab729fd828p-2);
  (void)detail::exp2_pelo_ultimo_recurso(-0x1.ab729fd828p-30);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), FE_DIVBYZERO);
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(Sinais, LevantadosExatamenteQuandoDevem) {
  struct Caso {
    const char* nome;
    void (*conta)();
    const char* esperado;
  } casos[] = {
      {"exp(11356.5)", [] { (void)exp_programa(11356.5); }, "none"},
      {"exp(11357)", [] { (void)exp_programa(11357.0); }, "overflow"},
      {"exp(-11400)", [] { (void)exp_programa(-11400.0); }, "none"},
      {"exp(1.3e308): t overflows", [] { (void)exp_programa(1.3e308); }, "overflow"},
      {"exp(-1.3e308): t overflows", [] { (void)exp_programa(-1.3e308); }, "overflow"},
      {"exp(1.2e308)", [] { (void)exp_programa(1.2e308); }, "overflow"},
      {"exp(-1.2e308)", [] { (void)exp_programa(-1.2e308); }, "none"},
      {"exp(709) stored", [] { (void)exp_programa(709.0).armazena(); }, "none"},
      {"exp(710) stored", [] { (void)exp_programa(710.0).armazena(); }, "overflow"},
      {"exp(710) - 1 stored", [] { (void)(exp_programa(710.0) - de(1.0)).armazena(); }, "overflow"},
      {"exp(-800) stored", [] { (void)exp_programa(-800.0).armazena(); }, "none"},
      {"1 / 0", [] { (void)(de(1.0) / de(0.0)); }, "divbyzero"},
      {"exp(800) / 0", [] { (void)(exp_programa(800.0) / de(0.0)); }, "divbyzero"},
      {"0 / 0: Pe = 0 gives (E1 - 1)/(E2 - 1)",
       [] { (void)((exp_programa(0.0) - de(1.0)) / (exp_programa(0.0) - de(1.0))); }, "invalid"},
      {"0 / exp(800)", [] { (void)(de(0.0) / exp_programa(800.0)); }, "none"},
      {"exp(11000) * exp(11000)", [] { (void)(exp_programa(11000.0) * exp_programa(11000.0)); }, "overflow"},
      {"exp(-11000) * exp(-11000)", [] { (void)(exp_programa(-11000.0) * exp_programa(-11000.0)); }, "none"},
      {"exp(11000) / exp(-11000)", [] { (void)(exp_programa(11000.0) / exp_programa(-11000.0)); }, "overflow"},
      {"exp(11355.5) + exp(11355.5)", [] { (void)(exp_programa(11355.5) + exp_programa(11355.5)); }, "none"},
      {"exp(11356.5) + exp(11356.5)", [] { (void)(exp_programa(11356.5) + exp_programa(11356.5)); }, "overflow"},
      {"max * max unstored", [] { (void)(de(DBL_MAX) * de(DBL_MAX)); }, "none"},
      {"max * max stored", [] { (void)(de(DBL_MAX) * de(DBL_MAX)).armazena(); }, "overflow"},
      {"min * min stored", [] { (void)(de(DBL_MIN) * de(DBL_MIN)).armazena(); }, "none"},
      {"inf - inf", [] { (void)(exp_programa(11357.0) - exp_programa(11357.0)); }, "overflow invalid"},
  };
  for (const Caso& c : casos) {
    std::feclearexcept(FE_ALL_EXCEPT);
    c.conta();
    int f = std::fetestexcept(kFaltas);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::string n = nomes(f);
    if (n == "invalid overflow") n = "overflow invalid";
    EXPECT_EQ(n, c.esperado) << c.nome;
  }
}

}  // namespace
}  // namespace vs
