// Integers of any size against GMP: every operation on operands from zero to
// 40 limbs, with runs of zero and all-one limbs where carries and borrows
// travel far.

#include "numerics/inteiro_grande.hpp"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace vs {
namespace {

// The value in hex, as GMP writes it.
std::string hex(const mpz_t z) {
  // Room for the hex digits, a minus sign and the terminating null; the resize then cuts at the
  // first null, so any unused room is dropped.
  std::string r(mpz_sizeinbase(z, 16) + 2, '\0');
  mpz_get_str(r.data(), 16, z);
  r.resize(r.find('\0'));
  return r;
}

std::string hex(const InteiroGrande& a) {
  mpz_t z;
  mpz_init(z);
  const auto& p = a.partes();
  // Limbs go in least significant first (order -1), as 32-bit words in native byte order with no
  // nails; an empty limb list gives zero.
  mpz_import(z, p.size(), -1, sizeof(std::uint32_t), 0, 0, p.data());
  std::string r = hex(z);
  mpz_clear(z);
  return r;
}

// A number of up to 40 limbs, as both types.
struct Par {
  InteiroGrande a;
  mpz_t z;
  Par() { mpz_init(z); }
  ~Par() { mpz_clear(z); }
  // Copies are deleted because two objects sharing one mpz_t would each clear it.
  Par(const Par&) = delete;
  Par& operator=(const Par&) = delete;
};

void sorteia(std::mt19937_64& g, Par& p) {
  // From 0 to 40 limbs inclusive; with 0 limbs both forms stay zero.
  const int limbs = static_cast<int>(g() % 41);
  mpz_set_ui(p.z, 0);
  p.a = InteiroGrande();
  for (int i = 0; i < limbs; ++i) {
    std::uint32_t parte;
    // Half the limbs are all zero or all one, so long runs of them appear and carries and borrows
    // must cross many limbs.
    switch (g() % 4) {
      case 0:
        parte = 0;
        break;
      case 1:
        parte = 0xffffffffu;
        break;
      default:
        parte = static_cast<std::uint32_t>(g());
    }
    // Both forms are built most significant limb first: shift left by 32 bits, then add the new
    // limb.
    mpz_mul_2exp(p.z, p.z, 32);
    mpz_add_ui(p.z, p.z, parte);
    p.a.desloca_esquerda(32);
    p.a += InteiroGrande(parte);
  }
}

TEST(InteiroGrande, Construcao) {
  EXPECT_TRUE(InteiroGrande().zero());
  EXPECT_TRUE(InteiroGrande(0).zero());
  EXPECT_TRUE(InteiroGrande(0).partes().empty());
  EXPECT_EQ(hex(InteiroGrande(0xfedcba9876543210ull)), "fedcba9876543210");
  EXPECT_EQ(hex(InteiroGrande::potencia_de_2(0)), "1");
  EXPECT_EQ(hex(InteiroGrande::potencia_de_2(31)), "80000000");
  EXPECT_EQ(hex(InteiroGrande::potencia_de_2(32)), "100000000");
  EXPECT_EQ(InteiroGrande::potencia_de_2(1088).partes().size(), 35u);
}

TEST(InteiroGrande, OperacoesIguaisAoGmp) {
  std::mt19937_64 g(11);
  Par x, y;
  mpz_t r;
  mpz_init(r);
  for (int i = 0; i < 20000; ++i) {
    sorteia(g, x);
    sorteia(g, y);
    const std::string caso = hex(x.a) + ", " + hex(y.a);

    InteiroGrande s = x.a;
    s += y.a;
    mpz_add(r, x.z, y.z);
    ASSERT_EQ(hex(s), hex(r)) << caso << " +";

    const int c = compara(x.a, y.a);
    ASSERT_EQ(c, (mpz_cmp(x.z, y.z) > 0) - (mpz_cmp(x.z, y.z) < 0)) << caso;
    // The larger operand always minus the smaller, so the result is checked against |x - y|.
    InteiroGrande d = c >= 0 ? x.a : y.a;
    d -= c >= 0 ? y.a : x.a;
    mpz_sub(r, x.z, y.z);
    mpz_abs(r, r);
    ASSERT_EQ(hex(d), hex(r)) << caso << " -";

    mpz_mul(r, x.z, y.z);
    ASSERT_EQ(hex(x.a * y.a), hex(r)) << caso << " *";

    // Either 1 to 2000 or a random odd 32-bit value; the OR with 1 means the divisor is never
    // zero.
    const std::uint32_t divisor = g() % 2 ? static_cast<std::uint32_t>(g() % 2000 + 1)
                                          : static_cast<std::uint32_t>(g() | 1);
    InteiroGrande q = x.a;
    const std::uint32_t resto = q.divide(divisor);
    const unsigned long resto_gmp = mpz_fdiv_q_ui(r, x.z, divisor);
    ASSERT_EQ(hex(q), hex(r)) << caso << " / " << divisor;
    ASSERT_EQ(resto, resto_gmp) << caso << " / " << divisor;

    // Up to 1399 bits, past the 1280 bits of 40 limbs, so shifting every bit out is covered too.
    const int k = static_cast<int>(g() % 1400);
    InteiroGrande dir = x.a;
    const bool perdeu = dir.desloca_direita(k);
    mpz_fdiv_q_2exp(r, x.z, static_cast<mp_bitcnt_t>(k));
    ASSERT_EQ(hex(dir), hex(r)) << caso << " >> " << k;
    // A bit was lost exactly when the lowest set bit lies below k; for zero, mpz_scan1 returns the
    // largest bit count, so no bit is lost.
    ASSERT_EQ(perdeu, mpz_scan1(x.z, 0) < static_cast<mp_bitcnt_t>(k)) << caso << " >> " << k;

    InteiroGrande esq = x.a;
    esq.desloca_esquerda(k);
    mpz_mul_2exp(r, x.z, static_cast<mp_bitcnt_t>(k));
    ASSERT_EQ(hex(esq), hex(r)) << caso << " << " << k;
  }
  mpz_clear(r);
}

}  // namespace
}  // namespace vs
