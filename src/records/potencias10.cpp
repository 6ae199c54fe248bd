// The table of powers of ten (see potencias10.hpp), generated from exact
// big-integer arithmetic: the positive powers by the compiler, the negative
// ones by long division on first use (about a millisecond).
#include "records/potencias10.hpp"

#include <bit>

namespace vs::decimal {
namespace {

// An unsigned integer of up to 20 limbs of 64 bits, least significant
// first: room for 10^340 (1130 bits) and for 2^1096.  Only what building
// the table needs.
struct Grande {
  u64 l[20] = {};
  int n = 0;  // limbs in use; l[n - 1] != 0

  static constexpr Grande pot2(int e) {
    Grande g;
    g.n = e / 64 + 1;
    g.l[e / 64] = u64{1} << (e % 64);
    return g;
  }
  constexpr int bits() const { return n == 0 ? 0 : 64 * n - std::countl_zero(l[n - 1]); }
  constexpr u64 limb(int i) const { return i < n ? l[i] : 0; }
  // Bits [i, i + 128), i >= 0.
  constexpr u128 janela(int i) const {
    const int k = i / 64, s = i % 64;
    u64 lo = limb(k), mid = limb(k + 1), hi = limb(k + 2);
    if (s != 0) {
      lo = (lo >> s) | (mid << (64 - s));
      mid = (mid >> s) | (hi << (64 - s));
    }
    return (u128{mid} << 64) | lo;
  }
  constexpr bool zeros_abaixo(int i) const {
    for (int k = 0; k < n && 64 * k < i; ++k) {
      const int resto = i - 64 * k;
      const u64 mascara = resto >= 64 ? ~u64{0} : (u64{1} << resto) - 1;
      if (l[k] & mascara) return false;
    }
    return true;
  }
  constexpr void vezes10() {
    u64 vai = 0;
    for (int i = 0; i < n; ++i) {
      const u128 t = u128{l[i]} * 10 + vai;
      l[i] = static_cast<u64>(t);
      vai = static_cast<u64>(t >> 64);
    }
    if (vai) l[n++] = vai;
  }
  constexpr void dobra() {
    u64 vai = 0;
    for (int i = 0; i < n; ++i) {
      const u64 v = l[i];
      l[i] = (v << 1) | vai;
      vai = v >> 63;
    }
    if (vai) l[n++] = vai;
  }
  constexpr bool menor_que(const Grande& o) const {
    if (n != o.n) return n < o.n;
    for (int i = n; i-- > 0;)
      if (l[i] != o.l[i]) return l[i] < o.l[i];
    return false;
  }
  constexpr void subtrai(const Grande& o) {  // *this >= o
    u64 emprestimo = 0;
    for (int i = 0; i < n; ++i) {
      const u64 s = o.limb(i);
      const u64 d = l[i] - s - emprestimo;
      emprestimo = (l[i] < s || (l[i] == s && emprestimo)) ? 1 : 0;
      l[i] = d;
    }
    while (n > 0 && l[n - 1] == 0) --n;
  }
};

// P is the top 128 bits of 10^q: the whole of it when it has no more.
constexpr std::array<Pot10, kQMax + 1> constroi_positivas() {
  std::array<Pot10, kQMax + 1> r{};
  Grande B;
  B.l[0] = 1;
  B.n = 1;
  for (int q = 0; q <= kQMax; ++q, B.vezes10()) {
    const int L = B.bits();
    u128 P;
    if (L <= 128) {
      P = (u128{B.limb(1)} << 64 | B.limb(0)) << (128 - L);
      r[q].exata = true;
    } else {
      P = B.janela(L - 128);
      r[q].exata = B.zeros_abaixo(L - 128);
    }
    r[q].alto = static_cast<u64>(P >> 64);
    r[q].baixo = static_cast<u64>(P);
    r[q].b = L - 128;
  }
  return r;
}

constexpr std::array<Pot10, kQMax + 1> kTabela = constroi_positivas();

static_assert([] {
  for (int q = 0; q <= kQMax; ++q)
    if (kTabela[static_cast<std::size_t>(q)].exata != exata(q)) return false;
  return true;
}());

}  // namespace

constinit const std::array<Pot10, kQMax + 1> kPotenciasPositivas = kTabela;

// P = floor(2^(127+L) / 10^j) with L the bit length of 10^j, by binary long
// division.
const Pot10* potencias_negativas() {
  static const auto t = [] {
    std::array<Pot10, -kQMin + 1> r{};
    Grande B;
    B.l[0] = 1;
    B.n = 1;
    for (int j = 1; j <= -kQMin; ++j) {
      B.vezes10();
      const int L = B.bits();
      // 2^(127+L) = 2^(L-1) x 2^128 and 2^(L-1) < 10^j < 2^L: the first
      // L bits of the dividend leave 2^(L-1) as the remainder and a zero
      // quotient; the 128 zero bits that follow give the quotient's bits.
      Grande R = Grande::pot2(L - 1);
      u128 Q = 0;
      for (int i = 0; i < 128; ++i) {
        R.dobra();
        Q <<= 1;
        if (!R.menor_que(B)) {
          R.subtrai(B);
          Q |= 1;
        }
      }
      r[j] = {static_cast<u64>(Q >> 64), static_cast<u64>(Q), -(127 + L), false};
    }
    return r;
  }();
  return t.data();
}

}  // namespace vs::decimal
