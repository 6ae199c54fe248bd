// The big integers against GMP: every operation on operands from zero to
// 40 limbs, with runs of zero and all-one limbs where carries and borrows
// travel far; and the calls outside the contract, at the edge of the width.

#include "base/inteiro_grande.hpp"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

namespace vs {
namespace {

// The value in hex, as GMP writes it.
std::string hex(const mpz_t z) {
  // mpz_sizeinbase gives the exact digit count in base 16, and the two extra bytes leave room for
  // a minus sign and the terminating null; the resize then cuts at the first null, so zero comes
  // out as "0".
  std::string r(mpz_sizeinbase(z, 16) + 2, '\0');
  mpz_get_str(r.data(), 16, z);
  r.resize(r.find('\0'));
  return r;
}

// The limbs are read least significant first (order -1) as native 32-bit words, so an empty
// partes() also converts to GMP's zero and prints "0".
std::string hex(const InteiroGrande& a) {
  mpz_t z;
  mpz_init(z);
  const auto& p = a.partes();
  mpz_import(z, p.size(), -1, sizeof(std::uint32_t), 0, 0, p.data());
  std::string r = hex(z);
  mpz_clear(z);
  return r;
}

// A number of up to 40 limbs, as both types.
struct Par {
  // Both members always hold the same value; copies are deleted because a copied mpz_t would share
  // its limbs and be cleared twice.
  InteiroGrande a;
  mpz_t z;
  Par() { mpz_init(z); }
  ~Par() { mpz_clear(z); }
  Par(const Par&) = delete;
  Par& operator=(const Par&) = delete;
};

void sorteia(std::mt19937_64& g, Par& p) {
  // From 0 to 40 limbs, where 0 leaves the value zero.
  const int limbs = static_cast<int>(g() % 41);
  mpz_set_ui(p.z, 0);
  p.a = InteiroGrande();
  for (int i = 0; i < limbs; ++i) {
    std::uint32_t parte;
    // A quarter of the limbs are zero and a quarter are all ones, so long runs appear where a
    // carry or a borrow crosses many limbs.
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
    // Each step shifts the value left one limb and adds the new one, in both types alike; the
    // first limb drawn ends up most significant, and leading zero limbs make the number shorter
    // than 'limbs'.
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

    // GMP's mpz_cmp promises only a sign, so it is reduced to -1, 0 or 1 before the comparison.
    const int c = compara(x.a, y.a);
    ASSERT_EQ(c, (mpz_cmp(x.z, y.z) > 0) - (mpz_cmp(x.z, y.z) < 0)) << caso;
    // The larger value minus the smaller, since a result below zero is outside the contract; GMP's
    // side is therefore |x - y|.
    InteiroGrande d = c >= 0 ? x.a : y.a;
    d -= c >= 0 ? y.a : x.a;
    mpz_sub(r, x.z, y.z);
    mpz_abs(r, r);
    ASSERT_EQ(hex(d), hex(r)) << caso << " -";

    mpz_mul(r, x.z, y.z);
    ASSERT_EQ(hex(x.a * y.a), hex(r)) << caso << " *";

    // Half of the divisors are from 1 to 2000, and half are random 32-bit odd values; the | 1
    // keeps them from ever being 0.
    const std::uint32_t divisor = g() % 2 ? static_cast<std::uint32_t>(g() % 2000 + 1)
                                          : static_cast<std::uint32_t>(g() | 1);
    InteiroGrande q = x.a;
    const std::uint32_t resto = q.divide(divisor);
    // Both operands are nonnegative, so GMP's floor quotient and its returned remainder match
    // plain truncating division.
    const unsigned long resto_gmp = mpz_fdiv_q_ui(r, x.z, divisor);
    ASSERT_EQ(hex(q), hex(r)) << caso << " / " << divisor;
    ASSERT_EQ(resto, resto_gmp) << caso << " / " << divisor;

    const std::uint32_t fator = static_cast<std::uint32_t>(g());
    InteiroGrande m = x.a;
    m.multiplica(fator);
    mpz_mul_ui(r, x.z, fator);
    ASSERT_EQ(hex(m), hex(r)) << caso << " * " << fator;
    // For zero, mpz_sizeinbase returns 1 while bits() is 0, which is why zero is a separate case.
    ASSERT_EQ(x.a.bits(), x.a.zero() ? 0 : static_cast<int>(mpz_sizeinbase(x.z, 2))) << caso;

    // Up to 1399 bits is past the 1280 bits of 40 limbs, so a right shift can clear the whole
    // value; a left shift reaches at most 2679 bits, within the 3072-bit limit.
    const int k = static_cast<int>(g() % 1400);
    InteiroGrande dir = x.a;
    const bool perdeu = dir.desloca_direita(k);
    mpz_fdiv_q_2exp(r, x.z, static_cast<mp_bitcnt_t>(k));
    ASSERT_EQ(hex(dir), hex(r)) << caso << " >> " << k;
    // perdeu is true only when a one bit falls off, that is, when the lowest set bit lies below k;
    // for zero, mpz_scan1 returns the largest bit count, so the expected value is false.
    ASSERT_EQ(perdeu, mpz_scan1(x.z, 0) < static_cast<mp_bitcnt_t>(k)) << caso << " >> " << k;

    InteiroGrande esq = x.a;
    esq.desloca_esquerda(k);
    mpz_mul_2exp(r, x.z, static_cast<mp_bitcnt_t>(k));
    ASSERT_EQ(hex(esq), hex(r)) << caso << " << " << k;
  }
  mpz_clear(r);
}

// A call outside the contract is a programming error, never a wrong value:
// a negative count, a - b below zero, a quotient by 0, a result past 3,072
// bits.  The largest results that fit are no error.
TEST(InteiroGrande, ForaDoContratoEErroDeProgramacao) {
  using IG = InteiroGrande;
  // 2^3071 is the largest power of two that fits in 3072 bits.
  const IG topo = IG::potencia_de_2(3071);
  const struct {
    const char* nome;
    std::function<void()> chamada;
  } erros[] = {
      {"2^-1", [] { (void)IG::potencia_de_2(-1); }},
      {"2^3072", [] { (void)IG::potencia_de_2(3072); }},
      {"1 - 2", [] { IG a(1); a -= IG(2); }},
      {"7 / 0", [] { IG a(7); (void)a.divide(0); }},
      {"7 >> -1", [] { IG a(7); (void)a.desloca_direita(-1); }},
      {"7 << -1", [] { IG a(7); a.desloca_esquerda(-1); }},
      {"2^3071 << 1", [&] { IG a = topo; a.desloca_esquerda(1); }},
      {"2^3071 + 2^3071", [&] { IG a = topo; a += topo; }},
      {"2^3071 * 2", [&] { IG a = topo; a.multiplica(2); }},
      {"2^1536 * 2^1536", [] { (void)(IG::potencia_de_2(1536) * IG::potencia_de_2(1536)); }},
  };
  for (const auto& e : erros) EXPECT_THROW(e.chamada(), std::logic_error) << e.nome;

  // Three ways of reaching 2^3071 exactly: a shift, a product and a sum, each at the very edge and
  // none throwing.
  IG a = IG::potencia_de_2(3070);
  a.desloca_esquerda(1);
  EXPECT_EQ(compara(a, topo), 0);
  EXPECT_EQ(compara(IG::potencia_de_2(1535) * IG::potencia_de_2(1536), topo), 0);
  IG b = IG::potencia_de_2(3070);
  b += IG::potencia_de_2(3070);
  EXPECT_EQ(compara(b, topo), 0);
  EXPECT_EQ(topo.bits(), 3072);
}

}  // namespace
}  // namespace vs
