// The powers of ten of the 17-digit decimal rendering, as 128-bit binary
// approximations built from exact integer arithmetic.
//
// pot10(q), kQMin <= q <= kQMax, is 10^q ~ P x 2^b with 2^127 <= P < 2^128
// and P = floor(10^q x 2^-b):
//   - exact (P x 2^b = 10^q) for 0 <= q <= 55 and only there, since
//     10^q = 5^q x 2^q and 5^55 < 2^128 < 5^56;
//   - otherwise below 10^q x 2^-b by less than one unit.
//   pot10(0)  -> P = 2^127,                     b = -127, exata
//   pot10(1)  -> P = 10 x 2^124 = 0xA000...0,   b = -124, exata
//   pot10(-1) -> P = floor(2^131 / 10),         b = -131
// The range is what the fast rendering asks for: q = 16 - floor(log2(a)
// log10(2)) for the doubles from 2^-1074 up to 2^1024.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vs::decimal {

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

struct Pot10 {
  u64 alto, baixo;  // P = alto x 2^64 + baixo
  std::int32_t b;
  bool exata;
};

constexpr int kQMin = -291;
constexpr int kQMax = 340;

// 10^q is exact in the table for 0 <= q <= 55 and only there (checked at
// compile time against the table).
constexpr bool exata(int q) { return q >= 0 && q <= 55; }

// 10^0 .. 10^kQMax, built by the compiler.
extern const std::array<Pot10, kQMax + 1> kPotenciasPositivas;
// 10^-1 .. 10^kQMin at index -q, built on first use: only values of 10^17
// and more need them.
const Pot10* potencias_negativas();

inline const Pot10& pot10(int q) {
  if (q >= 0) [[likely]]
    return kPotenciasPositivas[static_cast<std::size_t>(q)];
  return potencias_negativas()[-q];
}

}  // namespace vs::decimal
