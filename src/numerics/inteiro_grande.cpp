// Nonnegative integers of any size: schoolbook algorithms on 32-bit limbs.
// The sizes the exponential uses stay near 1,100 bits (35 limbs), where
// nothing cleverer pays.

#include "numerics/inteiro_grande.hpp"

#include <algorithm>
#include <cstddef>

namespace vs {

namespace {
using u32 = std::uint32_t;
using u64 = std::uint64_t;
}  // namespace

// Splits v into 32-bit limbs, least significant first, until v is zero: 0 gives no limbs and 2^32
// gives {0, 1}.
InteiroGrande::InteiroGrande(u64 v) {
  while (v != 0) {
    partes_.push_back(static_cast<u32>(v));
    v >>= 32;
  }
}

// Builds k/32 zero limbs and sets bit k%32 of the top one, so k = 33 gives {0, 2}.
InteiroGrande InteiroGrande::potencia_de_2(int k) {
  InteiroGrande r;
  r.partes_.assign(static_cast<std::size_t>(k / 32) + 1, 0);
  r.partes_.back() = u32{1} << (k % 32);
  return r;
}

// Keeps the rule that the top limb is never zero, which zero() and compara rely on.
void InteiroGrande::apara() {
  while (!partes_.empty() && partes_.back() == 0) partes_.pop_back();
}

InteiroGrande& InteiroGrande::operator+=(const InteiroGrande& b) {
  // Widening to b's length lets the loop reach every limb of b; a carry out of the top limb
  // becomes a new limb.
  if (partes_.size() < b.partes_.size()) partes_.resize(b.partes_.size(), 0);
  u64 vai = 0;
  for (std::size_t i = 0; i < partes_.size(); ++i) {
    vai += partes_[i];
    if (i < b.partes_.size()) vai += b.partes_[i];
    partes_[i] = static_cast<u32>(vai);
    vai >>= 32;
  }
  if (vai != 0) partes_.push_back(static_cast<u32>(vai));
  return *this;
}

// Requires *this >= b, so b never has more limbs than *this; apara then drops the high limbs the
// subtraction emptied.
InteiroGrande& InteiroGrande::operator-=(const InteiroGrande& b) {
  u64 empresta = 0;  // 0 or 1
  for (std::size_t i = 0; i < partes_.size(); ++i) {
    const u64 sub = (i < b.partes_.size() ? b.partes_[i] : 0) + empresta;
    const u64 a = partes_[i];
    partes_[i] = static_cast<u32>(a - sub);  // modulo 2^32
    // A wrap means a borrow: a = 0 and sub = 1 store 0xFFFFFFFF and carry 1 into the next limb.
    empresta = a < sub;
  }
  apara();
  return *this;
}

InteiroGrande operator*(const InteiroGrande& a, const InteiroGrande& b) {
  InteiroGrande r;
  if (a.zero() || b.zero()) return r;
  // The product always fits in the two lengths' sum; apara removes the top limb when it stays
  // zero.
  r.partes_.assign(a.partes_.size() + b.partes_.size(), 0);
  for (std::size_t i = 0; i < a.partes_.size(); ++i) {
    // r[i + j] + a[i] * b[j] + vai < 2^64: (2^32 - 1) + (2^32 - 1)^2 + (2^32 - 1) = 2^64 - 1.
    u64 vai = 0;
    for (std::size_t j = 0; j < b.partes_.size(); ++j) {
      const u64 t = static_cast<u64>(a.partes_[i]) * b.partes_[j] + r.partes_[i + j] + vai;
      r.partes_[i + j] = static_cast<u32>(t);
      vai = t >> 32;
    }
    // Row i-1 wrote only up to limb i-1+size(b), so this limb is still zero and the carry is
    // stored rather than added.
    r.partes_[i + b.partes_.size()] = static_cast<u32>(vai);
  }
  r.apara();
  return r;
}

// Works from the top limb down, carrying the remainder: 7 becomes 3 with remainder 1.
u32 InteiroGrande::divide(u32 d) {
  u64 resto = 0;  // < d, so (resto << 32) + limb < 2^64
  for (std::size_t i = partes_.size(); i-- > 0;) {
    const u64 n = (resto << 32) | partes_[i];
    partes_[i] = static_cast<u32>(n / d);
    resto = n % d;
  }
  apara();
  return static_cast<u32>(resto);
}

bool InteiroGrande::desloca_direita(int k) {
  const std::size_t limbs = static_cast<std::size_t>(k / 32);
  const int bits = k % 32;
  // Every limb is shifted out, so the result is zero and a bit was lost exactly when the value was
  // nonzero.
  if (limbs >= partes_.size()) {
    const bool perdeu = !zero();
    partes_.clear();
    return perdeu;
  }
  bool perdeu = std::any_of(partes_.begin(), partes_.begin() + static_cast<std::ptrdiff_t>(limbs),
                            [](u32 p) { return p != 0; });
  partes_.erase(partes_.begin(), partes_.begin() + static_cast<std::ptrdiff_t>(limbs));
  // A 32-bit shift by 32 is undefined, so whole-limb shifts skip this pass.
  if (bits != 0) {
    perdeu = perdeu || (partes_[0] & ((u32{1} << bits) - 1)) != 0;
    for (std::size_t i = 0; i < partes_.size(); ++i) {
      const u32 acima = i + 1 < partes_.size() ? partes_[i + 1] : 0;
      partes_[i] = (partes_[i] >> bits) | (acima << (32 - bits));
    }
  }
  apara();
  return perdeu;
}

// Shifts bits into a spare top limb first, then inserts zero limbs below; apara drops the spare
// limb if it stayed zero.
void InteiroGrande::desloca_esquerda(int k) {
  if (zero()) return;
  const std::size_t limbs = static_cast<std::size_t>(k / 32);
  const int bits = k % 32;
  if (bits != 0) {
    partes_.push_back(0);
    for (std::size_t i = partes_.size(); i-- > 0;) {
      const u32 abaixo = i > 0 ? partes_[i - 1] : 0;
      partes_[i] = (partes_[i] << bits) | (abaixo >> (32 - bits));
    }
  }
  partes_.insert(partes_.begin(), limbs, 0);
  apara();
}

int compara(const InteiroGrande& a, const InteiroGrande& b) {
  // With no leading zero limbs, more limbs always means a larger value.
  if (a.partes_.size() != b.partes_.size()) return a.partes_.size() < b.partes_.size() ? -1 : 1;
  for (std::size_t i = a.partes_.size(); i-- > 0;)
    if (a.partes_[i] != b.partes_[i]) return a.partes_[i] < b.partes_[i] ? -1 : 1;
  return 0;
}

}  // namespace vs
