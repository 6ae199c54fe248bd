// The last resort of the exponential: its integer bounds of 2^f * 2^p
// against MPFR, and its placing of 2^f against a midpoint.

#include "numerics/exp2_exato.hpp"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "referencia_mpfr.hpp"

namespace vs {
namespace {

using vs_teste::hex;

void para_mpz(mpz_t z, const InteiroGrande& a) {
  const auto& p = a.partes();
  mpz_import(z, p.size(), -1, sizeof(std::uint32_t), 0, 0, p.data());
}

// baixo <= 2^f * 2^p <= alto and alto - baixo <= 2, at every precision the
// doubling reaches and at small ones, for f at both ends of the range, tiny
// (down to subnormal: rounded into the fixed point) and spread.
TEST(Exp2Limites, CercamOValorExato) {
  std::vector<double> fs = {0.5, -0.5, 0x1p-56, -0x1p-56, 0x1p-1000, -0x1p-1074, 0x1.8p-300};
  std::mt19937_64 g(5);
  std::uniform_real_distribution<double> meio(-0.5, 0.5);
  for (int i = 0; i < 150; ++i)
    fs.push_back(i % 2 == 0 ? meio(g) : std::ldexp(meio(g), -static_cast<int>(g() % 60)));
  mpfr_t abaixo, acima;
  mpz_t baixo, alto;
  mpz_inits(baixo, alto, nullptr);
  for (int p : {1, 54, 128, 256, 512, 1024}) {
    mpfr_inits2(p + 100, abaixo, acima, static_cast<mpfr_ptr>(nullptr));
    for (double f : fs) {
      // 2^f * 2^p lies in [abaixo, acima].
      mpfr_set_d(abaixo, f, MPFR_RNDN);
      mpfr_exp2(abaixo, abaixo, MPFR_RNDD);
      mpfr_mul_2si(abaixo, abaixo, p, MPFR_RNDN);
      mpfr_set_d(acima, f, MPFR_RNDN);
      mpfr_exp2(acima, acima, MPFR_RNDU);
      mpfr_mul_2si(acima, acima, p, MPFR_RNDN);
      const detail::LimitesExp2 l = detail::exp2_limites(f, p);
      para_mpz(baixo, l.baixo);
      para_mpz(alto, l.alto);
      EXPECT_LE(mpfr_cmp_z(abaixo, alto), 0) << hex(f) << ", p = " << p;
      EXPECT_GE(mpfr_cmp_z(acima, baixo), 0) << hex(f) << ", p = " << p;
      mpz_sub(alto, alto, baixo);
      EXPECT_LE(mpz_cmp_ui(alto, 2), 0) << hex(f) << ", p = " << p;
    }
    mpfr_clears(abaixo, acima, static_cast<mpfr_ptr>(nullptr));
  }
  mpz_clears(baixo, alto, nullptr);
}

// Outside 0 < |f| <= 1/2 and 1 <= p <= 1024 the bounds mean nothing (at
// f = +-0 they came out as 2^(p+1)), and a first precision of 0 never
// doubles: a call there is a programming error.
TEST(Exp2Limites, ForaDoContratoEErroDeProgramacao) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double f;
    int p;
  } limites[] = {
      {0.0, 128}, {-0.0, 128}, {0x1.0000000000001p-1, 128}, {-0.75, 128},
      {kInf, 128}, {std::numeric_limits<double>::quiet_NaN(), 128}, {0.25, 0}, {0.25, 1025},
  };
  for (const auto& c : limites)
    EXPECT_THROW((void)detail::exp2_limites(c.f, c.p), std::logic_error) << hex(c.f) << " " << c.p;
  const std::uint64_t M = 0x4c1bf828c6dc54;  // near 2^(1/4) * 2^54
  EXPECT_THROW((void)exp2_acima_do_meio(-0.0, M), std::logic_error);
  const struct {
    int p_inicial, p_maximo;
  } precisoes[] = {{0, 1024}, {256, 128}, {128, 2048}};
  for (const auto& c : precisoes)
    EXPECT_THROW((void)detail::exp2_acima_do_meio(0.25, M, c.p_inicial, c.p_maximo, nullptr),
                 std::logic_error)
        << c.p_inicial << " " << c.p_maximo;
}

TEST(Exp2AcimaDoMeio, LadoDoValor) {
  // m = M * 2^-54.  2^(1/2) = 0x1.6a09e667f3bcc908b2f...p+0.
  struct Caso {
    double f;
    std::uint64_t M;
    bool acima;
  } casos[] = {
      {0.5, 0x5a827999fcef32, true},    // 0x1.6a09e667f3bcc8p+0, the midpoint below
      {0.5, 0x5a827999fcef33, false},   // 0x1.6a09e667f3bcccp+0
      {-0.5, 0x2d413cccfe7799, true},   // 0x1.6a09e667f3bcc8p-1, against 2^(-1/2)
      {-0.5, 0x2d413cccfe779a, false},  // 0x1.6a09e667f3bcd0p-1
      {0x1p-56, 0x40000000000001, false},  // 1 + 2^-54 > 2^(2^-56) = 1 + 0.69 * 2^-56
      {0x1p-56, 0x40000000000000, true},   // 1
      {-0x1p-56, 0x3fffffffffffff, true},  // 1 - 2^-54
  };
  for (const Caso& c : casos) {
    int bits = 0;
    EXPECT_EQ(exp2_acima_do_meio(c.f, c.M, &bits), c.acima) << hex(c.f) << " " << c.M;
    EXPECT_EQ(bits, 128);
  }
}

// The arguments that reach the last resort, their f and the midpoint nearest
// 2^f (within 2^-80 of it) from MPFR: from 1 bit up, the doubling goes past
// 64 bits before it decides; with 64 bits at most, the internal error.
TEST(Exp2AcimaDoMeio, DobraAteDecidirOuRelataOErro) {
  vs_teste::ExpReferencia ref;
  mpfr_t v;
  mpfr_init2(v, 300);
  mpz_t z;
  mpz_init(z);
  for (double y : vs_teste::exp_dificeis()) {
    const double f = ref.fracao(y);
    mpfr_set_d(v, f, MPFR_RNDN);
    mpfr_exp2(v, v, MPFR_RNDN);
    // Midpoints: odd multiples of 2^-53 on [1, 2), of 2^-54 on [1/2, 1).
    const bool grande = mpfr_cmp_ui(v, 1) >= 0;
    mpfr_mul_2si(v, v, grande ? 52 : 53, MPFR_RNDN);
    mpfr_get_z(z, v, MPFR_RNDD);
    const std::uint64_t M = grande ? 4 * mpz_get_ui(z) + 2 : 2 * mpz_get_ui(z) + 1;
    mpfr_mul_2si(v, v, grande ? 2 : 1, MPFR_RNDN);  // 2^f * 2^54
    const bool acima = mpfr_cmp_ui(v, M) > 0;

    int bits = 0;
    EXPECT_EQ(detail::exp2_acima_do_meio(f, M, 1, 1024, &bits), acima) << hex(y);
    EXPECT_GT(bits, 64) << hex(y);
    // A cap that only the deciding step meets: that step still runs.
    EXPECT_EQ(detail::exp2_acima_do_meio(f, M, 1, bits, nullptr), acima) << hex(y);
    try {
      (void)detail::exp2_acima_do_meio(f, M, 1, 64, nullptr);
      ADD_FAILURE() << hex(y) << ": decided with 64 bits";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("could not place 2^f, f = " + hex(f)), std::string::npos)
          << e.what();
    }
  }
  mpz_clear(z);
  mpfr_clear(v);
}

}  // namespace
}  // namespace vs
