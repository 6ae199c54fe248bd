// The table of powers of ten (see potencias10.hpp), generated from exact
// big-integer arithmetic (base/inteiro_grande.hpp): the positive powers by
// the compiler, the negative ones by long division on first use (about a
// millisecond).
#include "records/potencias10.hpp"

#include "base/inteiro_grande.hpp"

namespace vs::decimal {
namespace {

// The top 128 bits of B (all of it, shifted up, when it has fewer) as
// 10^q ~ P x 2^b, and whether P holds B whole.
constexpr Pot10 topo(const InteiroGrande& B) {
  const int L = B.bits();
  InteiroGrande P = B;
  bool exata = true;
  if (L <= 128)
    P.desloca_esquerda(128 - L);
  else
    exata = !P.desloca_direita(L - 128);
  return {(u64{P.parte(3)} << 32) | P.parte(2), (u64{P.parte(1)} << 32) | P.parte(0), L - 128,
          exata};
}

constexpr std::array<Pot10, kQMax + 1> constroi_positivas() {
  std::array<Pot10, kQMax + 1> r{};
  InteiroGrande B(1);
  for (int q = 0; q <= kQMax; ++q, B.multiplica(10)) r[static_cast<std::size_t>(q)] = topo(B);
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
    InteiroGrande B(1);
    for (int j = 1; j <= -kQMin; ++j) {
      B.multiplica(10);
      const int L = B.bits();
      // 2^(127+L) = 2^(L-1) x 2^128 and 2^(L-1) < 10^j < 2^L: the first
      // L bits of the dividend leave 2^(L-1) as the remainder and a zero
      // quotient; the 128 zero bits that follow give the quotient's bits.
      InteiroGrande R = InteiroGrande::potencia_de_2(L - 1);
      u128 Q = 0;
      for (int i = 0; i < 128; ++i) {
        R.desloca_esquerda(1);
        Q <<= 1;
        if (compara(R, B) >= 0) {
          R -= B;
          Q |= 1;
        }
      }
      r[static_cast<std::size_t>(j)] = {static_cast<u64>(Q >> 64), static_cast<u64>(Q),
                                        -(127 + L), false};
    }
    return r;
  }();
  return t.data();
}

}  // namespace vs::decimal
