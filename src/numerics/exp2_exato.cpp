// 2^f against a midpoint, with integers: interval bounds of 2^f * 2^p.
//
// Every quantity is a nonnegative integer X standing for X * 2^-w (fixed
// point with w = p + 64 fraction bits) and is computed twice, once with every
// step rounded down and once with every step rounded up, so that the true
// value always lies between the two.  The steps:
//   1. ln 2 = sum_{k>=1} 1/(k 2^k): w terms 2^(w-k)/k, each rounded down for
//      the lower bound and up for the upper; the tail left out,
//      sum_{k>w} 2^(w-k)/k, is below 1/(w+1) < 1 unit, which the upper bound
//      adds.
//   2. g = f for f > 0, g = 1 + f for f < 0 (then 2^f = 2^g / 2), so that
//      every quantity below is positive.  With f = F * 2^ef (F an integer),
//      g * 2^w takes F * 2^(w+ef), exact when w + ef >= 0 (always for the
//      |f| >= 2^-56 of the exponential, at w >= 192), else rounded.
//   3. x = g ln 2, in (0, ln 2]: the products of the bounds.
//   4. e^x = sum x^k/k!, the terms formed as t_k = t_(k-1) * x / k.  The
//      lower bound stops at the first term that rounds down to zero (the
//      terms left out are positive).  The upper bound stops at the first
//      term t_K <= 1 unit and adds t_K once more for the tail:
//      sum_{j>K} x^j/j! <= (x^K/K!) * x/(K+1-x) <= x^K/K! for x <= 1.
//   5. 2^f * 2^p = e^x * 2^(w-64-s), s = 1 for f < 0: the bounds shifted
//      right by 64 + s bits, down and up.
// The errors of steps 1-4 stay below 2^14 units of 2^-w for w <= 1,088 (ln 2:
// w + 1 units, times g <= 1; the series: two roundings per term, fewer than
// 200 terms, each error carried on with a factor x/k < 1; e^x <= 2 times the
// error of x), so after step 5 the bounds are at most 2 apart, and each
// doubling of p narrows the interval around 2^f by a factor of 2^p.

#include "numerics/exp2_exato.hpp"

#include <bit>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace vs {

namespace {

using u64 = std::uint64_t;
using IG = InteiroGrande;

constexpr int kGuarda = 64;
constexpr int kBitsIniciais = 128;
constexpr int kBitsMaximos = 1024;

// a / 2^k, rounded down (acima false) or up.
IG desloca(IG a, int k, bool acima) {
  if (a.desloca_direita(k) && acima) a += IG(1);
  return a;
}

// a / d, rounded down or up.
IG divide(IG a, std::uint32_t d, bool acima) {
  if (a.divide(d) != 0 && acima) a += IG(1);
  return a;
}

struct Intervalo {
  IG baixo, alto;
};

// Step 1: ln 2 * 2^w, both bounds in one pass.
Intervalo ln2(int w) {
  Intervalo r;
  for (int k = 1; k <= w; ++k) {
    IG termo = IG::potencia_de_2(w - k);
    const bool inexato = termo.divide(static_cast<std::uint32_t>(k)) != 0;
    r.baixo += termo;
    r.alto += termo;
    if (inexato) r.alto += IG(1);
  }
  r.alto += IG(1);  // the tail
  return r;
}

// f as F * 2^ef with F an integer, and its sign: the one sign test of the
// computation (steps 2 and 5 take it from here).
struct Decomposto {
  u64 F;
  int ef;
  bool negativo;
};

// The preconditions of exp2_limites: 0 < |f| <= 1/2 (so neither zero nor
// infinity nor NaN) and 1 <= p <= kBitsMaximos, read from f's bits.
Decomposto decompoe(double f, int p) {
  const u64 b = std::bit_cast<u64>(f);
  const u64 magnitude = b & 0x7fffffffffffffffull;
  if (magnitude == 0 || magnitude > std::bit_cast<u64>(0.5) || p < 1 || p > kBitsMaximos) {
    char texto[160];
    std::snprintf(texto, sizeof texto,
                  "the exponential's last resort called with f = %a, p = %d: it needs "
                  "0 < |f| <= 1/2 and 1 <= p <= %d",
                  f, p, kBitsMaximos);
    throw std::logic_error(texto);
  }
  const int campo = static_cast<int>(magnitude >> 52);
  return {(b & 0x000fffffffffffffull) | (campo != 0 ? u64{1} << 52 : 0),
          (campo != 0 ? campo : 1) - 1075, (b >> 63) != 0};
}

// Step 2: g * 2^w.
Intervalo g_fixo(const Decomposto& f, int w) {
  // |f| * 2^w.
  Intervalo a;
  if (w + f.ef >= 0) {
    a.baixo = IG(f.F);
    a.baixo.desloca_esquerda(w + f.ef);
    a.alto = a.baixo;
  } else {
    a.baixo = desloca(IG(f.F), -(w + f.ef), false);
    a.alto = desloca(IG(f.F), -(w + f.ef), true);
  }
  if (!f.negativo) return a;
  // 1 - |f|: the bounds swap.
  Intervalo r{IG::potencia_de_2(w), IG::potencia_de_2(w)};
  r.baixo -= a.alto;
  r.alto -= a.baixo;
  return r;
}

// Step 4, one bound: e^x * 2^w for x = x_fixo * 2^-w, 0 <= x < 1.
IG exp_fixo(const IG& x_fixo, int w, bool acima) {
  const IG um = IG::potencia_de_2(w);
  IG soma = um, termo = um;
  for (std::uint32_t k = 1;; ++k) {
    termo = divide(desloca(termo * x_fixo, w, acima), k, acima);
    if (!acima && termo.zero()) return soma;
    soma += termo;
    if (acima && compara(termo, IG(1)) <= 0) {
      soma += termo;  // the tail
      return soma;
    }
  }
}

}  // namespace

namespace detail {

LimitesExp2 exp2_limites(double f, int p) {
  const Decomposto d = decompoe(f, p);
  const int w = p + kGuarda;
  const Intervalo l = ln2(w);
  const Intervalo g = g_fixo(d, w);
  // Step 3.
  const IG x_baixo = desloca(g.baixo * l.baixo, w, false);
  const IG x_alto = desloca(g.alto * l.alto, w, true);
  // Steps 4 and 5.
  const int corte = kGuarda + (d.negativo ? 1 : 0);
  return {desloca(exp_fixo(x_baixo, w, false), corte, false),
          desloca(exp_fixo(x_alto, w, true), corte, true)};
}

bool exp2_acima_do_meio(double f, std::uint64_t M, int p_inicial, int p_maximo, int* bits) {
  // A first precision below 1 would never double; the bounds hold up to
  // kBitsMaximos (exp2_limites checks f and each p).
  if (p_inicial < 1 || p_maximo < p_inicial || p_maximo > kBitsMaximos)
    throw std::logic_error("the exponential's last resort called with precisions " +
                           std::to_string(p_inicial) + " to " + std::to_string(p_maximo) +
                           ": it needs 1 <= p_inicial <= p_maximo <= " +
                           std::to_string(kBitsMaximos));
  for (int p = p_inicial; p <= p_maximo; p *= 2) {
    // m * 2^p against [baixo, alto], all multiplied by 2^54 to stay integers
    // for any p.
    LimitesExp2 lim = exp2_limites(f, p);
    lim.baixo.desloca_esquerda(54);
    lim.alto.desloca_esquerda(54);
    IG meio(M);
    meio.desloca_esquerda(p);
    const bool acima = compara(meio, lim.baixo) < 0;
    if (acima || compara(meio, lim.alto) > 0) {
      if (bits != nullptr) *bits = p;
      return acima;
    }
  }
  char texto[200];
  std::snprintf(texto, sizeof texto,
                "the exponential's last resort could not place 2^f, f = %a, against the "
                "midpoint %#llx * 2^-54 with %d bits",
                f, static_cast<unsigned long long>(M), p_maximo);
  throw std::runtime_error(texto);
}

}  // namespace detail

bool exp2_acima_do_meio(double f, std::uint64_t M, int* bits) {
  return detail::exp2_acima_do_meio(f, M, kBitsIniciais, kBitsMaximos, bits);
}

}  // namespace vs
