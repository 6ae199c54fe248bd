// The shared state's storage, the program's exponential and its unstored
// values, checked against MPFR: the exponential against the same three steps
// done with 200-bit arithmetic, the unstored operations against MPFR's
// 53-bit operations (whose exponent range is practically unlimited).

#include "VARIA.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace vs {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kFaltas = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

std::string hex(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%a", v);
  return b;
}

// "m * 2^e" with m in hex, or the double's own text for zero, inf and NaN.
std::string texto(Estendido v) {
  if (v.m == 0.0 || !std::isfinite(v.m)) return hex(v.m);
  return hex(v.m) + " * 2^" + std::to_string(v.e);
}

// 16 significant digits as the data echo renders them, written like
// printf's "%.15e": the exact value is rounded to 17 digits (half up on the
// 18th), and that is rounded to 16 by its 17th digit alone (a double
// rounding: the exact value 7.71436148268858445...e-05 shows as
// 7.714361482688585e-05, where "%.15e" gives ...584e-05).
std::string digitos16(double v) {
  if (v == 0.0) return "0.000000000000000e+00";
  char b[800];
  std::snprintf(b, sizeof b, "%.770e", std::fabs(v));  // exact: a double has < 770 digits
  std::string d = std::string(1, b[0]) + std::string(b + 2, 770);
  int x = std::atoi(std::strchr(b, 'e') + 1);
  auto arredonda = [&](std::size_t n) {
    const bool sobe = d[n] >= '5';
    d.resize(n);
    for (std::size_t i = n; sobe && i-- > 0;) {
      if (d[i] != '9') {
        ++d[i];
        return;
      }
      d[i] = '0';
      if (i == 0) {
        d = "1" + d.substr(0, n - 1);
        ++x;
      }
    }
  };
  arredonda(17);
  arredonda(16);
  char e[16];
  std::snprintf(e, sizeof e, "e%+03d", x);
  return (v < 0 ? "-" : "") + d.substr(0, 1) + "." + d.substr(1) + e;
}

// Runs `f` with clear flags and returns the fault flags it raised.
template <class F>
int faltas_de(F f) {
  std::feclearexcept(FE_ALL_EXCEPT);
  f();
  const int r = std::fetestexcept(kFaltas);
  std::feclearexcept(FE_ALL_EXCEPT);
  return r;
}

std::string nomes(int flags) {
  std::string s;
  if (flags & FE_INVALID) s += "invalid ";
  if (flags & FE_DIVBYZERO) s += "divbyzero ";
  if (flags & FE_OVERFLOW) s += "overflow ";
  return s.empty() ? "none" : s.substr(0, s.size() - 1);
}

// An unstored value from an MPFR number of 53 bits (exponent unlimited),
// with the unstored range applied: 2^16384 and above overflow, below
// 2^-16445 flushes to zero.
Estendido de_mpfr(const mpfr_t v) {
  if (mpfr_nan_p(v)) return {std::numeric_limits<double>::quiet_NaN(), 0};
  if (mpfr_inf_p(v)) return {mpfr_sgn(v) > 0 ? kInf : -kInf, 0};
  if (mpfr_zero_p(v)) return {mpfr_signbit(v) ? -0.0 : 0.0, 0};
  long ex;
  const double d = mpfr_get_d_2exp(&ex, v, MPFR_RNDN);  // exact: 53 bits, in [1/2, 1)
  const long e = ex - 1;
  if (e > 16383) return {d > 0 ? kInf : -kInf, 0};
  if (e < -16445) return {d > 0 ? 0.0 : -0.0, 0};
  return {d * 2.0, static_cast<std::int32_t>(e)};
}

void para_mpfr(mpfr_t r, Estendido v) {
  mpfr_set_d(r, v.m, MPFR_RNDN);
  mpfr_mul_2si(r, r, v.e, MPFR_RNDN);
}

// The program's exponential done independently with MPFR:
//   log2(e) from 300 bits rounded to 64; t = y * that, rounded once to 53
//   bits; n = t to the nearest integer, ties to even; 2^(t - n) with 200
//   bits, rounded to 53; times 2^n.
class Referencia {
 public:
  Referencia() {
    mpfr_inits2(300, l300_, static_cast<mpfr_ptr>(nullptr));
    mpfr_init2(l64_, 64);
    mpfr_inits2(53, y_, t_, n_, f_, static_cast<mpfr_ptr>(nullptr));
    mpfr_init2(w_, 200);
    mpfr_const_log2(l300_, MPFR_RNDN);
    mpfr_ui_div(l300_, 1, l300_, MPFR_RNDN);
    mpfr_set(l64_, l300_, MPFR_RNDN);
  }
  ~Referencia() { mpfr_clears(l300_, l64_, y_, t_, n_, f_, w_, static_cast<mpfr_ptr>(nullptr)); }

  // For y whose t stays well inside the double range.
  Estendido exp(double y) {
    mpfr_set_d(y_, y, MPFR_RNDN);
    mpfr_mul(t_, y_, l64_, MPFR_RNDN);
    mpfr_rint(n_, t_, MPFR_RNDN);
    mpfr_sub(f_, t_, n_, MPFR_RNDN);  // exact
    mpfr_exp2(w_, f_, MPFR_RNDN);
    mpfr_prec_round(w_, 53, MPFR_RNDN);
    mpfr_mul_2si(w_, w_, mpfr_get_si(n_, MPFR_RNDN), MPFR_RNDN);
    return de_mpfr(w_);
  }

  // log2(e) to 64 bits, as "0x1.<16 hex digits>p+0".
  std::string l64() const {
    char b[64];
    mpfr_snprintf(b, sizeof b, "%Ra", l64_);
    return b;
  }

 private:
  mpfr_t l300_, l64_, y_, t_, n_, f_, w_;
};

bool iguais(Estendido a, Estendido b) {
  if (std::isnan(a.m) || std::isnan(b.m)) return std::isnan(a.m) && std::isnan(b.m);
  return a.m == b.m && std::signbit(a.m) == std::signbit(b.m) && a.e == b.e;
}

// ---- Storage --------------------------------------------------------------

TEST(Vetor, AlocaZeradoIndexadoDeUm) {
  Vetor v;
  ASSERT_TRUE(v.aloca(1000));
  for (std::int64_t i = 1; i <= 1000; ++i) ASSERT_EQ(v(i), 0.0) << i;
  v(1) = 1.5;
  v(1000) = 2.5;
  EXPECT_EQ(v.dados()[0], 1.5);
  EXPECT_EQ(v.dados()[999], 2.5);
}

TEST(Vetor, SemElementosParaNNaoPositivo) {
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-100}, INT64_MIN}) {
    Vetor v;
    EXPECT_TRUE(v.aloca(n)) << n;
    EXPECT_EQ(v.dados(), nullptr) << n;
  }
}

TEST(Vetor, FalhaQuandoOTamanhoEmBytesTransborda) {
  // n * 8 beyond 2^64: refused before any allocation is tried.
  for (std::int64_t n : {std::int64_t{1} << 61, INT64_MAX}) {
    Vetor v;
    EXPECT_FALSE(v.aloca(n)) << n;
    EXPECT_EQ(v.dados(), nullptr) << n;
  }
}

TEST(Matriz3, ColunaPorColuna) {
  Matriz3 a;
  ASSERT_TRUE(a.aloca(4));
  EXPECT_EQ(a.linhas(), 4);
  for (int j = 1; j <= 3; ++j)
    for (std::int64_t i = 1; i <= 4; ++i) EXPECT_EQ(a(i, j), 0.0);
  // Column 1 (west) ends right before column 2 (central) begins.
  EXPECT_EQ(&a(1, 2) - &a(4, 1), 1);
  EXPECT_EQ(&a(1, 3) - &a(4, 2), 1);
  EXPECT_EQ(&a(4, 3) - &a(1, 1), 11);
}

TEST(Matriz3, SemLinhasOuTransbordo) {
  Matriz3 a;
  EXPECT_TRUE(a.aloca(0));
  EXPECT_EQ(a.linhas(), 0);
  EXPECT_TRUE(a.aloca(-7));
  EXPECT_EQ(a.linhas(), 0);
  EXPECT_FALSE(a.aloca(INT64_MAX / 3 + 1));  // 3n overflows
  EXPECT_EQ(a.linhas(), 0);
  EXPECT_FALSE(a.aloca(std::int64_t{1} << 60));  // 24n bytes overflow
  EXPECT_EQ(a.linhas(), 0);
}

TEST(Estado, ZeroAntesDeLerOsDados) {
  for (char c : estado.caso.c) EXPECT_EQ(c, '\0');
  for (char c : estado.titulo.c) EXPECT_EQ(c, '\0');
  EXPECT_EQ(estado.N, 0);
  EXPECT_EQ(estado.Pe, 0.0);
  EXPECT_EQ(estado.coef_dif_exato_1, 0.0);
  EXPECT_EQ(estado.x.dados(), nullptr);
  EXPECT_EQ(estado.a.linhas(), 0);
}

// ---- The program's exponential --------------------------------------------

TEST(ExpPrograma, Log2eCom64Bits) {
  // The constant the exponential is built on, derived here independently.
  Referencia ref;
  EXPECT_EQ(ref.l64(), "0x1.71547652b82fe178p+0");
}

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

// y spread over the range the program can reach and beyond: uniform over
// [-1490, 11356], tiny magnitudes, t close to half-integers (n decided by
// the tie rule or nearly), and arguments that make 2^f close to a midpoint
// of the fast evaluation (these are counted by exp2_desempates).
TEST(ExpPrograma, IgualAReferenciaBitABit) {
  Referencia ref;
  std::mt19937_64 g(20030808);
  std::uniform_real_distribution<double> amplo(-1490.0, 11356.0);
  std::uniform_real_distribution<double> unidade(-1.0, 1.0);
  const std::uint64_t desempates_antes = detail::exp2_desempates();
  long diferentes = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  constexpr long kTotal = 2'000'000;
  for (long i = 0; i < kTotal; ++i) {
    double y;
    switch (i % 4) {
      case 0:
      case 1:
        y = amplo(g);
        break;
      case 2:  // tiny, down to 2^-70
        y = std::ldexp(unidade(g), -static_cast<int>(g() % 71));
        break;
      default: {  // t = y * log2(e) near k + 1/2
        const double k = std::floor(amplo(g));
        y = (k + 0.5) / 1.4426950408889634 + unidade(g) * 0x1p-40;
        break;
      }
    }
    const Estendido obtido = exp_programa(y);
    const Estendido esperado = ref.exp(y);
    if (!iguais(obtido, esperado) && ++diferentes <= 10)
      ADD_FAILURE() << "y = " << hex(y) << ": " << texto(obtido) << ", expected " << texto(esperado);
  }
  EXPECT_EQ(diferentes, 0);
  EXPECT_EQ(nomes(std::fetestexcept(kFaltas)), "none");
  // The fast evaluation leaves about one argument in 20000 to the precise
  // one: some of these two million must have gone there.
  EXPECT_GT(detail::exp2_desempates() - desempates_antes, 10u);
}

// Arguments whose 2^f lies so close to a midpoint between doubles that
// neither the fast nor the precise evaluation decides the rounding: they go
// all the way to the exact path.  (Found by a search over 10^9 arguments.)
TEST(ExpPrograma, CasosDificeisVaoAoCaminhoExato) {
  Referencia ref;
  const double ys[] = {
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
  };
  for (double y : ys) {
    const std::uint64_t antes = detail::exp2_exatos();
    const Estendido obtido = exp_programa(y);
    EXPECT_EQ(detail::exp2_exatos(), antes + 1) << hex(y);
    EXPECT_TRUE(iguais(obtido, ref.exp(y))) << hex(y) << ": " << texto(obtido) << ", expected "
                                            << texto(ref.exp(y));
  }
}

TEST(ExpPrograma, CaminhoExatoIgualAReferencia) {
  mpfr_t x, w;
  mpfr_init2(x, 53);
  mpfr_init2(w, 200);
  std::mt19937_64 g(1);
  std::uniform_real_distribution<double> meio(-0.5, 0.5);
  for (int i = 0; i < 20000; ++i) {
    double f = i == 0 ? 0.5 : i == 1 ? -0.5 : i == 2 ? 0x1p-55 : meio(g);
    if (i % 3 == 0) f = std::ldexp(f, -static_cast<int>(g() % 60));
    mpfr_set_d(x, f, MPFR_RNDN);
    mpfr_exp2(w, x, MPFR_RNDN);
    ASSERT_EQ(hex(detail::exp2_exato(f)), hex(mpfr_get_d(w, MPFR_RNDN))) << hex(f);
  }
  mpfr_clears(x, w, static_cast<mpfr_ptr>(nullptr));
}

TEST(ExpPrograma, CaminhoExatoNaoDeixaSinais) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_DIVBYZERO);  // already raised: must stay so
  (void)detail::exp2_exato(0x1.ab729fd828p-2);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), FE_DIVBYZERO);
  std::feclearexcept(FE_ALL_EXCEPT);
}

// ---- Flags ------------------------------------------------------------------

Estendido de(double v) { return Estendido::de(v); }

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

// ---- Unstored arithmetic ----------------------------------------------------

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
      {exp_programa(3.0) - exp_programa(3.0), "0x0p+0"},
      {de(-0.0) + de(-0.0), "-0x0p+0"},
      {de(-0.0) - de(0.0), "-0x0p+0"},
      {de(0.0) - de(0.0), "0x0p+0"},
      {de(-0.0) * exp_programa(3.0), "-0x0p+0"},
      {de(0.0) / de(-2.0), "-0x0p+0"},
      {de(-0.0) + exp_programa(1.0), "0x1.5bf0a8b145769p+0 * 2^1"},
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

// ---- The exact-scheme coefficients ----------------------------------------

// The derivation of the data: dx, the mesh Peclet number and the four
// coefficients of the exact scheme, every operation with E1 or E2 unstored.
struct Coeficientes {
  double Pe_malha, adv, dif, dif0, dif1;
};

Coeficientes deriva(std::int32_t N, double Pe) {
  Coeficientes c;
  c.Pe_malha = Pe / N;
  const Estendido E1 = exp_programa(c.Pe_malha * 0.5);
  const Estendido E2 = exp_programa(c.Pe_malha);
  const Estendido um = de(1.0), meio = de(0.5), P = de(c.Pe_malha);
  c.adv = (meio - (E1 - um) / (E2 - um)).armazena();
  c.dif = ((P / (E2 - um)) * E1).armazena();
  c.dif0 = ((P / (E1 - um)) * meio).armazena();
  c.dif1 = ((E1 * (P / (E1 - um))) * meio).armazena();
  return c;
}

TEST(CoeficientesExatos, ComoNosCasosDeReferencia) {
  // N, Pe as read, and the five values of the data echo to 16 digits.
  struct Caso {
    const char* caso;
    std::int32_t N;
    const char* Pe;
    const char* Pe_malha;
    const char* adv;
    const char* dif;
    const char* dif0;
    const char* dif1;
  } casos[] = {
      {"900-exemplo", 10, "1.0", "1.000000000000000e-01", "1.249739648421000e-02", "9.995834548290833e-01", "9.752083246532930e-01", "1.025208324653293e+00"},
      {"901-malha-grande", 2000, "50", "2.500000000000000e-02", "3.124959310530362e-03", "9.999739588080429e-01", "9.937630207994219e-01", "1.006263020799422e+00"},
      {"902-peclet-de-malha-800", 10, "8000.0", "8.000000000000000e+02", "5.000000000000000e-01", "1.532135677371145e-171", "7.660678386855726e-172", "4.000000000000000e+02"},
      {"903-titulo-com-apostrofo", 12, "5", "4.166666666666667e-01", "5.189576726823120e-02", "9.928026662776698e-01", "8.994476177918847e-01", "1.107780951125218e+00"},
      {"906-pivo-nulo", 10, "-30", "-3.000000000000000e+00", "-3.175744761936438e-01", "7.044636608928367e-01", "1.930825375183302e+00", "4.308253751833023e-01"},
      {"002-blank_arg", 5, "1.2784947441067853e-06", "2.556989488213571e-07", "3.213016463998741e-08", "9.999999998766628e-01", "9.999999362875218e-01", "1.000000064136996e+00"},
      {"003-valid", 52, "695.143969385418472484161", "1.336815325741189e+01", "4.987508931665688e-01", "1.671916172234095e-02", "8.370035930247009e-03", "6.692446664636194e+00"},
      {"004-valid", 33, "1.54616444473742296289811e-06", "4.685346802234615e-08", "4.739128367514667e-09", "1.000000000330372e+00", "9.999999863818945e-01", "1.000000009808629e+00"},
      {"005-valid", 53, "-0.8347314186592356", "-1.574964940866482e-02", "-1.968696002388248e-03", "9.999896645974192e-01", "1.003942580085498e+00", "9.960677553811658e-01"},
      {"007-valid", 201, "-63.7989346", "-3.174076348258706e-01", "-3.959288737023692e-02", "9.958144855484175e-01", "1.081449936622943e+00", "9.227461192100074e-01"},
      {"008-valid", 125, "694.6252768", "5.557002214400001e+00", "4.415029473247608e-01", "3.466032542819071e-01", "1.840691286558183e-01", "2.962570235855819e+00"},
      {"010-valid", 19, "-38", "-2.000000000000000e+00", "-2.310585786300049e-01", "8.509181282393217e-01", "1.581976706869327e+00", "5.819767068693265e-01"},
      {"011-valid", 48, "-9.8160498958", "-2.045010394958333e-01", "-2.554038139702397e-02", "9.982595950108895e-01", "1.051996372157254e+00", "9.497458524093372e-01"},
      {"012-gnu_short", 287, "-5.034513701192e-06", "-1.754185958603484e-08", "-3.164496442664699e-09", "1.000000001292828e+00", "1.000000003734765e+00", "9.999999949638352e-01"},
      {"013-valid", 178, "356", "2.000000000000000e+00", "2.310585786300049e-01", "8.509181282393215e-01", "5.819767068693265e-01", "1.581976706869327e+00"},
      {"014-valid", 4, "21.041569590317074", "5.260392397579269e+00", "4.327798524346671e-01", "3.810655863001926e-01", "2.042634096917755e-01", "2.834459608481410e+00"},
      {"016-valid", 26, "104", "4.000000000000000e+00", "3.807970779778824e-01", "5.514411295435665e-01", "3.130352854993313e-01", "2.313035285499332e+00"},
      {"019-pe_overflow", 51, "1257.1739194422985", "2.465046900867252e+01", "4.999955616991342e-01", "1.094066835254725e-04", "5.470358455370295e-05", "1.232528920792081e+01"},
      {"021-blank_arg", 20, "700.908598893264", "3.504542994466320e+01", "4.999999754539526e-01", "8.602268064017571e-07", "4.301134137584629e-07", "1.752271540244501e+01"},
      {"022-valid", 9, "100", "1.111111111111111e+01", "4.961489676440697e-01", "4.295531019801687e-02", "2.156068599840434e-02", "5.577116241553959e+00"},
      {"023-valid", 24, "4.06801609933270512950778e-06", "1.695006708055294e-07", "2.161487416829644e-08", "9.999999994420974e-01", "9.999999579215121e-01", "1.000000042671847e+00"},
      {"025-blank_arg", 8, "699.9238587818328", "8.749048234772910e+01", "5.000000000000000e-01", "8.783021776349705e-18", "4.391510888174852e-18", "4.374524117386455e+01"},
      {"027-gnu12_nolf", 124, "62.0", "5.000000000000000e-01", "6.217650088579829e-02", "9.896587908255000e-01", "8.802029160469499e-01", "1.130202916046950e+00"},
      {"029-valid", 11, "89.63852294818", "8.148956631652727e+00", "4.832831234230028e-01", "1.385811313594346e-01", "7.046858023811410e-02", "4.144946896064478e+00"},
      {"031-valid", 79, "16.68540531381802", "2.112076622002281e-01", "2.637644944455003e-02", "9.981437206249475e-01", "9.481272591870537e-01", "1.053731090287168e+00"},
      {"034-valid", 85, "2.0", "2.352941176470588e-02", "2.941142547455700e-03", "9.999769323217410e-01", "9.941291810575973e-01", "1.005893886939950e+00"},
      {"039-gnu12_nolf", 4, "8.21223365575359659507270e-03", "2.053058413938399e-03", "2.566322792302844e-04", "9.999998243730299e-01", "9.994868232101231e-01", "1.000513352417092e+00"},
      {"040-valid", 7, "-5.40005303788201e-04", "-7.714361482688585e-05", "-9.642952570110275e-06", "9.999999997522704e-01", "1.000019286026487e+00", "9.999807142190740e-01"},
  };
  for (const Caso& c : casos) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const Coeficientes k = deriva(c.N, std::strtod(c.Pe, nullptr));
    EXPECT_EQ(nomes(std::fetestexcept(kFaltas)), "none") << c.caso;
    EXPECT_EQ(digitos16(k.Pe_malha), c.Pe_malha) << c.caso;
    EXPECT_EQ(digitos16(k.adv), c.adv) << c.caso;
    EXPECT_EQ(digitos16(k.dif), c.dif) << c.caso;
    EXPECT_EQ(digitos16(k.dif0), c.dif0) << c.caso;
    EXPECT_EQ(digitos16(k.dif1), c.dif1) << c.caso;
  }
}

TEST(CoeficientesExatos, PecletDeMalha800FicaFinito) {
  // E2 = e^800 is beyond the double range; unstored, the quotient is not.
  const Estendido E1 = exp_programa(400.0), E2 = exp_programa(800.0);
  EXPECT_GT(E2.e, 1023);
  std::feclearexcept(FE_ALL_EXCEPT);
  const double dif = ((de(800.0) / (E2 - de(1.0))) * E1).armazena();
  EXPECT_EQ(nomes(std::fetestexcept(kFaltas)), "none");
  EXPECT_EQ(digitos16(dif), "1.532135677371145e-171");
  // Stored, E2 - 1 overflows.
  EXPECT_EQ(faltas_de([&] { (void)(E2 - de(1.0)).armazena(); }), FE_OVERFLOW);
}

}  // namespace
}  // namespace vs
