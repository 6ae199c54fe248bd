// Nonnegative integers up to 3,072 bits: the one big-integer type of the
// program.  Two users: the table of powers of ten of the records
// (records/potencias10.cpp), built by the compiler, and the last resort of
// the exponential (numerics/exp2_exato.cpp), at run time.  So every
// operation is constexpr and the limbs live in the object, not on the heap
// (the WebAssembly build's standard library has no compile-time vector).
//
// Every operation is exact.  The ones that drop something (the quotient, the
// shift right) say whether they did, so that a caller can round up as well
// as down:
//   InteiroGrande a(7);  a.divide(2) -> returns 1, a == 3
//   InteiroGrande b(12); b.desloca_direita(2) -> returns false, b == 3
//   InteiroGrande(10).bits() -> 4
// Limbs of 32 bits with 64-bit intermediate products: plain standard C++,
// no 128-bit integer type.  Nothing here touches the floating-point
// environment.
//
// The width: the exponential's widest value is a product of two numbers of
// 1,089 bits (its fixed point at 1,024 bits of precision); the table's, 10^340
// (1,130 bits).  3,072 bits hold either with room to spare.  A call outside
// a contract -- a result wider than that, a negative shift, a - b with a < b,
// a quotient by 0 -- is a programming error: std::logic_error (at compile
// time, a build error).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace vs {

class InteiroGrande {
 public:
  static constexpr int kBitsMaximos = 3072;

  constexpr InteiroGrande() = default;  // zero
  constexpr explicit InteiroGrande(std::uint64_t v) {
    partes_[0] = static_cast<u32>(v);
    partes_[1] = static_cast<u32>(v >> 32);
    n_ = 2;
    apara();
  }
  // 2^k, 0 <= k < kBitsMaximos.
  static constexpr InteiroGrande potencia_de_2(int k) {
    if (k < 0 || k >= kBitsMaximos) erro("2^k needs 0 <= k < 3072");
    InteiroGrande r;
    r.n_ = static_cast<std::size_t>(k / 32) + 1;
    r.partes_[r.n_ - 1] = u32{1} << (k % 32);
    return r;
  }

  constexpr bool zero() const { return n_ == 0; }
  // The limbs, least significant first, without leading zero limbs (zero has
  // none).
  constexpr std::span<const std::uint32_t> partes() const { return {partes_.data(), n_}; }
  // Limb i, zero above the top.
  constexpr std::uint32_t parte(std::size_t i) const { return i < n_ ? partes_[i] : 0; }
  // The number of bits up to the highest one set: 0 for zero.
  constexpr int bits() const {
    return n_ == 0 ? 0 : static_cast<int>(32 * n_) - std::countl_zero(partes_[n_ - 1]);
  }

  constexpr InteiroGrande& operator+=(const InteiroGrande& b) {
    const std::size_t n = n_ > b.n_ ? n_ : b.n_;
    u64 vai = 0;
    for (std::size_t i = 0; i < n; ++i) {
      vai += u64{partes_[i]} + b.partes_[i];  // limbs above n_ are zero
      partes_[i] = static_cast<u32>(vai);
      vai >>= 32;
    }
    n_ = n;
    if (vai != 0) {
      if (n_ == kPartes) erro("a sum beyond 3072 bits");
      partes_[n_++] = static_cast<u32>(vai);
    }
    return *this;
  }

  // *this - b; requires *this >= b.
  constexpr InteiroGrande& operator-=(const InteiroGrande& b) {
    if (compara(*this, b) < 0) erro("a - b with a < b");
    u64 empresta = 0;  // 0 or 1
    for (std::size_t i = 0; i < n_; ++i) {
      const u64 sub = u64{b.partes_[i]} + empresta;
      const u64 a = partes_[i];
      partes_[i] = static_cast<u32>(a - sub);  // modulo 2^32
      empresta = a < sub;
    }
    apara();
    return *this;
  }

  friend constexpr InteiroGrande operator*(const InteiroGrande& a, const InteiroGrande& b) {
    InteiroGrande r;
    if (a.zero() || b.zero()) return r;
    // The product has a.bits() + b.bits() - 1 bits or one more.
    if (a.bits() + b.bits() - 1 > kBitsMaximos) erro("a product beyond 3072 bits");
    std::array<u32, 2 * kPartes> p{};
    for (std::size_t i = 0; i < a.n_; ++i) {
      // p[i + j] + a[i] * b[j] + vai < 2^64:
      // (2^32 - 1) + (2^32 - 1)^2 + (2^32 - 1) = 2^64 - 1.
      u64 vai = 0;
      for (std::size_t j = 0; j < b.n_; ++j) {
        const u64 t = u64{a.partes_[i]} * b.partes_[j] + p[i + j] + vai;
        p[i + j] = static_cast<u32>(t);
        vai = t >> 32;
      }
      p[i + b.n_] = static_cast<u32>(vai);
    }
    std::size_t n = a.n_ + b.n_;
    while (n > 0 && p[n - 1] == 0) --n;
    if (n > kPartes) erro("a product beyond 3072 bits");
    for (std::size_t i = 0; i < n; ++i) r.partes_[i] = p[i];
    r.n_ = n;
    return r;
  }

  // *this = *this * m.
  constexpr void multiplica(std::uint32_t m) {
    u64 vai = 0;
    for (std::size_t i = 0; i < n_; ++i) {
      vai += u64{partes_[i]} * m;  // < 2^64: (2^32 - 1)^2 + (2^32 - 1)
      partes_[i] = static_cast<u32>(vai);
      vai >>= 32;
    }
    if (vai != 0) {
      if (n_ == kPartes) erro("a product beyond 3072 bits");
      partes_[n_++] = static_cast<u32>(vai);
    }
    apara();  // m = 0
  }

  // *this = floor(*this / d) for 0 < d; returns the remainder.
  constexpr std::uint32_t divide(std::uint32_t d) {
    if (d == 0) erro("a quotient by 0");
    u64 resto = 0;  // < d, so (resto << 32) + limb < 2^64
    for (std::size_t i = n_; i-- > 0;) {
      const u64 n = (resto << 32) | partes_[i];
      partes_[i] = static_cast<u32>(n / d);
      resto = n % d;
    }
    apara();
    return static_cast<u32>(resto);
  }

  // *this = floor(*this / 2^k) for k >= 0; returns whether a nonzero bit was
  // dropped (so the quotient was not exact).
  constexpr bool desloca_direita(int k) {
    if (k < 0) erro("a shift by a negative count");
    const std::size_t limbs = static_cast<std::size_t>(k / 32);
    const int b = k % 32;
    if (limbs >= n_) {
      const bool perdeu = !zero();
      *this = InteiroGrande();
      return perdeu;
    }
    bool perdeu = false;
    for (std::size_t i = 0; i < limbs; ++i) perdeu = perdeu || partes_[i] != 0;
    if (b != 0) perdeu = perdeu || (partes_[limbs] & ((u32{1} << b) - 1)) != 0;
    const std::size_t n = n_ - limbs;
    for (std::size_t i = 0; i < n; ++i) {
      const u32 acima = parte(limbs + i + 1);
      partes_[i] = b == 0 ? partes_[limbs + i]
                          : (partes_[limbs + i] >> b) | (acima << (32 - b));
    }
    for (std::size_t i = n; i < n_; ++i) partes_[i] = 0;
    n_ = n;
    apara();
    return perdeu;
  }

  // *this = *this * 2^k for k >= 0.
  constexpr void desloca_esquerda(int k) {
    if (k < 0) erro("a shift by a negative count");
    if (zero()) return;
    if (k > kBitsMaximos - bits()) erro("a shift beyond 3072 bits");
    const std::size_t limbs = static_cast<std::size_t>(k / 32);
    const int b = k % 32;
    const std::size_t n = static_cast<std::size_t>(bits() + k + 31) / 32;  // fits: checked
    for (std::size_t i = n; i-- > limbs;) {
      const std::size_t j = i - limbs;  // the source limb
      const u32 aqui = j < n_ ? partes_[j] : 0;
      const u32 abaixo = j > 0 && j - 1 < n_ ? partes_[j - 1] : 0;
      partes_[i] = b == 0 ? aqui : (aqui << b) | (abaixo >> (32 - b));
    }
    for (std::size_t i = 0; i < limbs; ++i) partes_[i] = 0;
    n_ = n;
    apara();
  }

  // -1, 0 or 1 as a < b, a == b, a > b.
  friend constexpr int compara(const InteiroGrande& a, const InteiroGrande& b) {
    if (a.n_ != b.n_) return a.n_ < b.n_ ? -1 : 1;
    for (std::size_t i = a.n_; i-- > 0;)
      if (a.partes_[i] != b.partes_[i]) return a.partes_[i] < b.partes_[i] ? -1 : 1;
    return 0;
  }

 private:
  using u32 = std::uint32_t;
  using u64 = std::uint64_t;
  static constexpr std::size_t kPartes = kBitsMaximos / 32;

  [[noreturn]] static void erro(const char* o_que) {
    throw std::logic_error(std::string("big integer: ") + o_que);
  }
  constexpr void apara() {  // drops leading zero limbs
    while (n_ > 0 && partes_[n_ - 1] == 0) --n_;
  }

  // Limbs at n_ and above are zero.
  std::array<u32, kPartes> partes_{};
  std::size_t n_ = 0;
};

}  // namespace vs
