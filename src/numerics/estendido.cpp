// Unstored values: each operation is one IEEE double operation on the
// significands.
//
// The significands are scaled so that neither the operands nor the exact
// result leave the normal double range; rounding commutes with scaling by a
// power of two as long as nothing is subnormal or overflows, so the double
// result, rescaled, is the exact result rounded to 53 bits as if the exponent
// range were unlimited.  Zeros, infinities and NaN go through the plain
// double operation on m, which raises exactly the IEEE flags (as an fp::Real
// operation, so that the web build, which has no flags, records them too).

#include "numerics/estendido.hpp"
#include "fp/real.hpp"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace vs {

namespace {

using u64 = std::uint64_t;

constexpr u64 kCampoExp = 0x7ff0000000000000ull;

// |value| < 2^16384, i.e. e <= 16383; below 2^-16445 the value is flushed to
// zero.
constexpr std::int32_t kEMax = 16383;
constexpr std::int32_t kEMin = -16445;

// 2^k as a double, for -1022 <= k <= 1023.
inline double pot2(int k) { return std::bit_cast<double>(static_cast<u64>(k + 1023) << 52); }

// m * 2^e with 1 <= |m| < 2, checked against the unstored range.
inline Estendido limita(double m, std::int32_t e) {
  if (e > kEMax) return Estendido::estouro(m);
  if (e < kEMin) return {std::copysign(0.0, m), 0};
  return {m, e};
}

inline bool especial(double m) { return m == 0.0 || !std::isfinite(m); }

}  // namespace

Estendido Estendido::estouro(double sinal) {
  fp::levanta_estouro();
  return {std::copysign(std::numeric_limits<double>::infinity(), sinal), 0};
}

// Splits r into its significand in [1, 2) and its exponent, exactly.
Estendido Estendido::escalado(double r, std::int32_t e) {
  u64 b = std::bit_cast<u64>(r);
  const int ex = static_cast<int>((b & kCampoExp) >> 52) - 1023;
  b = (b & ~kCampoExp) | (u64{1023} << 52);
  return limita(std::bit_cast<double>(b), e + ex);
}

Estendido Estendido::de(double v) {
  if (especial(v)) return {v, 0};
  if (std::fabs(v) < 0x1p-1022) return escalado(v * 0x1p64, -64);  // subnormal: exact
  return escalado(v, 0);
}

double Estendido::armazena() const {
  if (especial(m)) return m;
  if (e > 1023) {
    fp::levanta_estouro();
    return std::copysign(std::numeric_limits<double>::infinity(), m);
  }
  if (e >= -1022) return m * pot2(e);  // exact
  // Below the normal range: m * 2^-1022 is exact and normal; the second
  // product by 2^(e+1022), with -54 <= e+1022 <= -1, is the one rounding to
  // the subnormal grid (ties to even), as a store would do it.  Values below
  // 2^-1075 round to zero anyway.
  if (e < -1076) return std::copysign(0.0, m);
  return (m * 0x1p-1022) * pot2(e + 1022);
}

// Addition.  With ea >= eb and d = ea - eb:
//   d <= 54: b.m * 2^-d >= 2^-54 is exact and normal; the exact sum is a
//     multiple of 2^-106 below 4 in magnitude, so the double sum is rounded
//     in the normal range (a cancellation to a small result is exact).
//   d >= 55: |b| < 2^(eb+1) <= 2^(ea-54), less than half the spacing of the
//     doubles on either side of a (also when a is a power of two and the
//     spacing below it is halved), so a + b rounds to a.
Estendido operator+(Estendido a, Estendido b) {
  if (!std::isfinite(a.m) || !std::isfinite(b.m)) return {fp::Real(a.m) + b.m, 0};
  if (a.m == 0.0) return b.m == 0.0 ? Estendido{fp::Real(a.m) + b.m, 0} : b;
  if (b.m == 0.0) return a;
  if (a.e < b.e) std::swap(a, b);
  const std::int32_t d = a.e - b.e;
  if (d > 54) return a;
  const double s = a.m + b.m * pot2(-d);
  if (s == 0.0) return {0.0, 0};
  return Estendido::escalado(s, a.e);
}

Estendido operator-(Estendido a, Estendido b) {
  b.m = -b.m;  // exact
  return a + b;
}

// Multiplication: |a.m * b.m| lies in [1, 4): one rounding, always normal.
Estendido operator*(Estendido a, Estendido b) {
  if (especial(a.m) || especial(b.m)) return {fp::Real(a.m) * b.m, 0};
  return Estendido::escalado(a.m * b.m, a.e + b.e);
}

// Division: |a.m / b.m| lies in (1/2, 2): one rounding, always normal.
Estendido operator/(Estendido a, Estendido b) {
  if (especial(a.m) || especial(b.m)) return {fp::Real(a.m) / b.m, 0};
  return Estendido::escalado(a.m / b.m, a.e - b.e);
}

}  // namespace vs
