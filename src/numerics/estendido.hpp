// Unstored values: the reals the program's exponential yields, and the
// arithmetic on them before they are stored.
//
// An unstored value has 53 significant bits, like a double, but the exponent
// range of the 80-bit extended format: |value| < 2^16384; below 2^-16445 it
// underflows silently to zero.  An operation with one of them is rounded to
// 53 bits (to nearest, ties to even) and stays unstored; a value becomes a
// double, and may overflow, only when stored (armazena).
//
// Flags: an operation raises what the same IEEE operation raises where the
// exponent range allows it (0/0 invalid, x/0 division by zero, inf - inf
// invalid) and overflow beyond 2^16384; armazena raises overflow beyond the
// double range; nothing else but inexact.
#pragma once

#include <cstdint>

namespace vs {

// Held as m * 2^e with |m| a double in [1, 2) (or m zero, infinite or NaN,
// with e = 0).
struct Estendido {
  double m = 0.0;
  std::int32_t e = 0;

  // The double v as an unstored value (exact, subnormals included).
  static Estendido de(double v);
  // r * 2^e for a finite, nonzero, normal double r, exact; overflows
  // (raising FE_OVERFLOW) beyond the unstored range and flushes to zero
  // below it.
  static Estendido escalado(double r, std::int32_t e);
  // The infinity with the sign of `sinal`, raising FE_OVERFLOW (and inexact).
  static Estendido estouro(double sinal);

  // Rounds to a double as a store does: raises FE_OVERFLOW beyond the double
  // range, rounds once more (silently) below the normal range.
  //   {1.5, -1023}.armazena() -> 0x0.cp-1022;  {1.0, 1024}.armazena() -> inf
  double armazena() const;
};

Estendido operator+(Estendido a, Estendido b);
Estendido operator-(Estendido a, Estendido b);
Estendido operator*(Estendido a, Estendido b);
Estendido operator/(Estendido a, Estendido b);

}  // namespace vs
