// The exact value of a double rounded half up to 17 significant digits:
// the first step of every E field.
//
// decimal_17(a, D17, X), for a finite a > 0, gives an integer D17 with
// 10^16 <= D17 < 10^17 and a decimal exponent X such that
//   a ~ 0.D17 x 10^X   (D17 read as the digit string "d1 d2 ... d17"),
// D17 being the exact value's first 17 digits rounded half up by all that
// follows them:
//   0.5                  -> D17 = 50000000000000000, X = 0
//   2.675 (2.67499...82) -> D17 = 26749999999999998, X = 1
//   1000000000000000.25  -> D17 = 10000000000000003, X = 16 (a tie, up)
//   9.99999999999999999e22 (the double below 10^23)
//                        -> D17 = 99999999999999992, X = 23
// It never fails.  Two ways compute it: a fast one with the 128-bit powers
// of ten of potencias10.hpp, which settles all but a vanishing share of the
// values (none of the program's listings reaches the other), and an exact
// one behind it.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "records/potencias10.hpp"

namespace vs::decimal {

constexpr auto kPot10 = [] {
  std::array<u64, 18> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
  return t;
}();

// floor(e x log10(2)) for |e| <= 1650: 78913 / 2^18 lies above log10(2)
// by less than 1.4e-7, too little to reach the next integer in that range.
constexpr int piso_log10_pot2(int e) { return (e * 78913) >> 18; }

// The fast way.  Returns false when it cannot settle the rounding; D17 and
// X then mean nothing and the caller takes the exact way.
//   1. a = M x 2^E with 2^63 <= M < 2^64 (a subnormal shifted up by its
//      leading zeros), so 2^(E+63) <= a < 2^(E+64) and floor(log10(a)) is
//      k = floor((E+63) log10(2)) or k + 1: that interval is narrower than a
//      decade.  M ends in at least 11 zero bits (a normal double's 53-bit
//      significand shifted by 11; a subnormal's by 12 or more).
//   2. q = 16 - k puts y = a x 10^q in [10^16, 10^18).  With 10^q ~ P x 2^b
//      from the table, y = M x P x 2^-(128+s), s = -(E + b) - 128.  Over
//      every binade s is 6, 7, 8 or 9; whatever it is, a shift of at most
//      11 drops only zero bits of M, so with 0 <= s <= 11 (else: not
//      settled) y' = (M >> s) x P / 2^128 with the 192-bit product exact.
//      Its 64-bit words w2:w1:w0 hold n = floor(y') in w2 and the fraction
//      in w1:w0.  y' is y when P is exact; otherwise
//      y' <= y < y' + (M >> s) / 2^128 < y' + 2^-64: less than one unit of
//      w1.
//   3. n < 10^17 (floor(log10(a)) = k): D17 = n + 1 when the fraction is
//      1/2 or more (w1 >= 2^63, whatever w0), else n; X = 17 - q.  An
//      inexact P leaves the rounding open when w1 is within one of 2^63.
//   4. n >= 10^17 (floor(log10(a)) = k + 1): D17 is y/10 rounded half up,
//      which is (n + 5) / 10 in integers (the fraction of y cannot carry
//      n + 5 past a multiple of 10); X = 18 - q.  An inexact P leaves it
//      open when y' lies within one unit of w1 of a multiple of 10 plus 5.
//   5. D17 = 10^17 (seventeen nines rounded up) is 10^16 with X + 1.
// Any n outside [10^16, 10^18) would mean a wrong k: never seen, but left
// to the exact way rather than trusted.
[[gnu::always_inline]] inline bool decimal_17_rapido(double a, u64& D17, int& X) {
  const u64 bits = std::bit_cast<u64>(a);
  const u64 fracao = bits & ((u64{1} << 52) - 1);
  const int campo = static_cast<int>(bits >> 52);
  u64 M;
  int E;
  if (campo != 0) [[likely]] {
    M = (fracao | (u64{1} << 52)) << 11;
    E = campo - 1075 - 11;
  } else {
    const int z = std::countl_zero(fracao);
    M = fracao << z;
    E = -1074 - z;
  }
  const int q = 16 - piso_log10_pot2(E + 63);
  if (q < kQMin || q > kQMax) [[unlikely]]
    return false;
  const Pot10& p = pot10(q);
  const int s = -(E + p.b) - 128;
  if (s < 0 || s > 11) [[unlikely]]
    return false;
  const u64 Ms = M >> s;
  const u128 pa = u128{Ms} * p.alto;
  const u128 pb = u128{Ms} * p.baixo;
  const u128 meio = u128{static_cast<u64>(pa)} + static_cast<u64>(pb >> 64);
  const u64 w1 = static_cast<u64>(meio);
  const u64 n = static_cast<u64>(pa >> 64) + static_cast<u64>(meio >> 64);

  const bool grande = n >= kPot10[17];
  D17 = grande ? (n + 5) / 10 : n + (w1 >> 63);
  X = 17 - q + (grande ? 1 : 0);
  if (n < kPot10[16] || n >= 10 * kPot10[17]) [[unlikely]]
    return false;
  if (!exata(q)) [[unlikely]] {
    constexpr u64 kMeio = u64{1} << 63;
    if (!grande && w1 - (kMeio - 1) <= 2) return false;
    const u64 r = n % 10;
    if (grande && ((r == 4 && w1 >= ~u64{0} - 1) || (r == 5 && w1 <= 1))) return false;
  }
  if (D17 == kPot10[17]) [[unlikely]] {
    D17 = kPot10[16];
    ++X;
  }
  return true;
}

// The exact way (see decimal17.cpp).
void decimal_17_exato(double a, u64& D17, int& X);

[[gnu::always_inline]] inline void decimal_17(double a, u64& D17, int& X) {
  if (!decimal_17_rapido(a, D17, X)) [[unlikely]]
    decimal_17_exato(a, D17, X);
}

}  // namespace vs::decimal

namespace vs::detail {
// The two ways as digit strings, for the tests: digitos_17 is what the E
// fields use (the fast way with the exact one behind it; *rapido tells
// which settled it), digitos_17_exatos the exact way alone.
//   digitos_17(0.5, X)    -> "50000000000000000", X = 0
//   digitos_17(2.675, X)  -> "26749999999999998", X = 1
std::string digitos_17(double a, int& X, bool* rapido = nullptr);
std::string digitos_17_exatos(double a, int& X);
}  // namespace vs::detail
