// Nonnegative integers of any size, with only what the last resort of the
// exponential needs: sum, difference, product, quotient by a small integer,
// shifts, comparison.
//
// Every operation is exact.  The ones that drop something (the quotient, the
// shift right) say whether they did, so that a caller can round up as well
// as down:
//   InteiroGrande a(7);  a.divide(2) -> returns 1, a == 3
//   InteiroGrande b(12); b.desloca_direita(2) -> returns false, b == 3
// Limbs of 32 bits with 64-bit intermediate products: plain standard C++,
// no 128-bit integer type.  Memory comes from std::vector (bad_alloc on
// exhaustion); nothing here touches the floating-point environment.
#pragma once

#include <cstdint>
#include <vector>

namespace vs {

class InteiroGrande {
 public:
  InteiroGrande() = default;  // zero
  explicit InteiroGrande(std::uint64_t v);
  // 2^k, k >= 0.
  static InteiroGrande potencia_de_2(int k);

  bool zero() const { return partes_.empty(); }
  // The limbs, least significant first, without leading zero limbs (zero has
  // none).
  const std::vector<std::uint32_t>& partes() const { return partes_; }

  InteiroGrande& operator+=(const InteiroGrande& b);
  // *this - b; requires *this >= b.
  InteiroGrande& operator-=(const InteiroGrande& b);
  friend InteiroGrande operator*(const InteiroGrande& a, const InteiroGrande& b);

  // *this = floor(*this / d) for 0 < d; returns the remainder.
  std::uint32_t divide(std::uint32_t d);
  // *this = floor(*this / 2^k) for k >= 0; returns whether a nonzero bit was
  // dropped (so the quotient was not exact).
  bool desloca_direita(int k);
  // *this = *this * 2^k for k >= 0.
  void desloca_esquerda(int k);

  // -1, 0 or 1 as a < b, a == b, a > b.
  friend int compara(const InteiroGrande& a, const InteiroGrande& b);

 private:
  void apara();  // drops leading zero limbs
  std::vector<std::uint32_t> partes_;
};

}  // namespace vs
