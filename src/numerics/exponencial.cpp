// The program's exponential: y * log2(e) to double, its integer part
// apart, 2^f of the rest correctly rounded by double-double evaluations.
//
// Nothing here may raise a floating-point exception that the arithmetic it
// stands for would not raise: the run treats invalid operation, division by
// zero and overflow as faults (underflow and inexact are ignored).  The
// evaluations raise at most inexact; the last resort (exp2_exato.cpp) does no
// floating-point arithmetic.
//
// The double-double arithmetic relies on every operation being rounded on its
// own: no contraction into fused multiply-adds (the build sets
// -ffp-contract=off) and no reassociation.

#include "numerics/exponencial.hpp"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "fp/real.hpp"
#include "numerics/exp2_exato.hpp"

// Double-double arithmetic needs each double operation rounded to double.
static_assert(FLT_EVAL_METHOD == 0, "double operations must be evaluated in double");

namespace vs {

namespace {

using u64 = std::uint64_t;
// The exact product of step 1 needs 117 bits: a 128-bit integer, which GCC
// and Clang have on every target the program is built for.
__extension__ typedef unsigned __int128 u128;

constexpr u64 kSinal = 0x8000000000000000ull;
constexpr u64 kCampoExp = 0x7ff0000000000000ull;
constexpr u64 kFracao = 0x000fffffffffffffull;

// Double-double helpers (Dekker, Knuth).  Exact as long as nothing
// overflows or underflows, which the ranges below guarantee.
struct Dd {
  double h, l;
};

// a + b = s.h + s.l exactly, for |a| >= |b| (or a == 0).
inline Dd soma_rapida(double a, double b) {
  const double s = a + b;
  const double z = s - a;
  return {s, b - z};
}

// a = h + l with h holding the upper 26 bits of a, l the rest (Veltkamp).
constexpr Dd parte(double a) {
  constexpr double kCorte = 134217729.0;  // 2^27 + 1
  const double c = kCorte * a;
  const double h = c - (c - a);
  return {h, a - h};
}

// a * b = p.h + p.l exactly (Dekker), with a already split as ap.
inline Dd produto(Dd ap, double a, double b) {
  const double p = a * b;
  const Dd bp = parte(b);
  return {p, ((ap.h * bp.h - p) + ap.h * bp.l + ap.l * bp.h) + ap.l * bp.l};
}

// The constants: kLog2e (log2(e) to 64 bits, L64 = kLog2e * 2^-63), the
// coefficients kC1..kC7 of 2^x - 1 and kTabela, 2^(k/256) for |k| <= 128.
#include "numerics/exponencial_tabela.inc"

// ---- Step 1: t = y * log2(e) ----------------------------------------------

// t = y * L64, the exact 117-bit product rounded once to double.
// Called with |y| >= 2^-57, so y is normal and |t| >= 2^-57; the caller has
// handled the other y.  Returns false (after raising
// overflow) when t is beyond the double range; *t then holds the infinity.
bool produto_log2e(double y, double* t) {
  const u64 b = std::bit_cast<u64>(y);
  const u64 my = (b & kFracao) | (u64{1} << 52);   // y = my * 2^(ey)
  const int ey = static_cast<int>((b & kCampoExp) >> 52) - 1075;
  const u128 p = static_cast<u128>(my) * kLog2e;   // in [2^115, 2^117)
  // Shift the leading bit to position 127 and work on the two halves:
  // the 53 bits kept are the top of `alto`, the 11 below them and all of
  // `baixo` decide the rounding.
  const int topo = static_cast<int>(p >> 116);     // leading bit at 115 + topo
  const u128 pn = p << (12 - topo);
  const u64 alto = static_cast<u64>(pn >> 64), baixo = static_cast<u64>(pn);
  int ex = 115 + topo + ey - 63;                   // |y * L64| in [2^ex, 2^(ex+1))
  u64 q = alto >> 11;
  const u64 resto = alto & 0x7ff;                  // half: 0x400 with baixo = 0
  q += (resto > 0x400) | ((resto == 0x400) & ((baixo != 0) | (q & 1)));  // ties to even
  ex += static_cast<int>(q >> 53);                 // carried into a new binade: q = 2^53
  q >>= (q >> 53);
  const u64 sinal = b & kSinal;
  if (ex > 1023) {
    fp::levanta_estouro();
    *t = std::bit_cast<double>(sinal | kCampoExp);
    return false;
  }
  // ex >= -57 here (the caller's bound), far inside the normal range.
  *t = std::bit_cast<double>(sinal | (static_cast<u64>(ex + 1023) << 52) | (q & kFracao));
  return true;
}

// ---- Step 3: 2^f, |f| <= 1/2, correctly rounded ----------------------------

constexpr Dd kC1Partes = parte(kC1.h);

// Bounds on |hi + lo - 2^f| of the two evaluations (derivations below), with
// a margin of 4 times or more.
constexpr double kErroRapido = 0x1p-68;
constexpr double kErroPreciso = 0x1p-80;

std::uint64_t contagem_precisa = 0;
std::uint64_t contagem_ultimo_recurso = 0;

// The rounding test.  s.h is the double nearest s.h + s.l (|s.l| is at most
// half a spacing of s.h), s.h in [1/2, 2), and the value sought lies within
// `erro` of s.h + s.l.  If that whole interval lies strictly between the two
// midpoints around s.h, s.h is the value correctly rounded.  The spacing of
// the doubles is 2^-52 on [1, 2) and 2^-53 on [1/2, 1), so the midpoint under
// 1 is only 2^-54 away.  (s.l +- erro are rounded at 2^-107, far inside the
// margins.)
inline bool decidido(Dd s, double erro) {
  const double meio_acima = s.h >= 1.0 ? 0x1p-53 : 0x1p-54;
  const double meio_abaixo = s.h > 1.0 ? 0x1p-53 : 0x1p-54;
  return (s.l + erro < meio_acima) & (s.l - erro > -meio_abaixo);
}

// Argument reduction shared by both evaluations: k = f * 256 rounded to an
// integer, r = f - k/256 (exact: r is a multiple of the spacing of f, and
// |r| <= 2^-9 <= |f| when k != 0), so that 2^f = 2^(k/256) * 2^r with
// 2^(k/256) from the table.  For |f| >= 2^-56, r = 0 or 2^-108 <= |r| <= 2^-9,
// so no product below underflows.
inline const Dd& reduz(double f, double* r) {
  // Adding 1.5 * 2^52 rounds f * 256 to an integer (nearest, ties to even),
  // which then sits in the low bits of the sum.
  const double soma = f * 256.0 + 0x1.8p52;
  const auto k = static_cast<std::int64_t>(std::bit_cast<u64>(soma) - std::bit_cast<u64>(0x1.8p52));
  *r = f - (soma - 0x1.8p52) * 0x1p-8;
  return kTabela[k + 128];
}

// First, fast evaluation: 2^f = T + T*p with p = 2^r - 1 = a + b,
//   a = c1.h * r exactly (Dekker),
//   b = c1.l * r + r^2 * (c2 + c3 r + ... + c6 r^4) in double (|b| < 2^-20).
// T * a is formed exactly, T * b in double.  Error, absolute:
//   b: c2 as a double (2^-56.5), two roundings of the sums near c2 (2^-56
//     each), times r^2 <= 2^-18: 2^-72.8; r^2 and the product by it rounded:
//     2^-73 and 2^-74; the terms from r^7 on, left out: 2^-79; sum 2^-71.3;
//   a.l + b rounded: 2^-74; times T <= 1.42: 2^-70.6;
//   T * (a.l + b) rounded, and two sums of that size: 3 * 2^-73;
//   the rest (T to 106 bits, T.l * p) below 2^-100;
// in all |hi + lo - 2^f| < 2^-70.0 (2^-70.7 observed).  About one argument
// in 20000 is left undecided.
inline bool exp2_rapido(double r, const Dd& t, double* resultado) {
  const Dd rp = parte(r);
  const double ah = kC1.h * r;
  const double al = ((kC1Partes.h * rp.h - ah) + kC1Partes.h * rp.l + kC1Partes.l * rp.h) +
                    kC1Partes.l * rp.l;
  const double r2 = r * r;
  const double b = r2 * ((kC2.h + r * kC3) + r2 * ((kC4 + r * kC5) + r2 * kC6)) + kC1.l * r;
  const double sb = al + b;

  const Dd m = produto(parte(t.h), t.h, ah);
  const Dd h = soma_rapida(t.h, m.h);
  const double pequeno = (m.l + t.l) + t.l * (ah + sb);
  const Dd s = soma_rapida(h.h, h.l + (t.h * sb + pequeno));
  *resultado = s.h;
  return decidido(s, kErroRapido);
}

// Second, precise evaluation, for what the first leaves undecided:
//   p = 2^r - 1 = r*(c1 + r*(c2 + r*q)), q = c3 + r*(c4 + ... + r*c7):
//   q and r*q in double, the rest in double-double.  Error of p, absolute:
//     terms from r^8 on, left out:       <= 2^-91.4
//     q (c3 rounded 2^-58.1, its sums 3 * 2^-58 at most): 2^-56.4,
//       times r^3:                       <= 2^-83.4
//     r*q rounded (|r*q| < 2^-13.1):     2^-67, times r^2:  <= 2^-85
//     double-double steps, c1 and c2 to 106 bits:           <= 2^-105
//   so |p - (2^r - 1)| <= 2^-82.8.  Then 2^f = T + T*p in double-double; T is
//   within 2^-107 of 2^(k/256), the products and sums add below 2^-104: in all
//   |hi + lo - 2^f| <= 1.42 * 2^-82.8 + 2^-103 < 2^-82.2 (2^-82.6 observed).
//   About one argument in 10^8 is left undecided.
bool exp2_preciso(double r, const Dd& t, Dd* resultado) {
  const Dd rp = parte(r);
  const double r2 = r * r;
  const double q = (kC3 + r * kC4) + r2 * ((kC5 + r * kC6) + r2 * kC7);
  const double u = r * q;
  Dd s2 = soma_rapida(kC2.h, u);
  s2.l = s2.l + kC2.l;
  Dd v = produto(rp, r, s2.h);
  v.l = v.l + r * s2.l;
  Dd s1 = soma_rapida(kC1.h, v.h);
  s1.l = (s1.l + v.l) + kC1.l;
  Dd p = produto(rp, r, s1.h);
  p.l = p.l + r * s1.l;

  Dd m = produto(parte(t.h), t.h, p.h);
  m.l = m.l + (t.h * p.l + t.l * p.h);
  Dd s = soma_rapida(t.h, m.h);
  s.l = s.l + (m.l + t.l);
  s = soma_rapida(s.h, s.l);
  *resultado = s;
  return decidido(s, kErroPreciso);
}

// The last resort (exp2_exato.hpp), for s that the precise evaluation left
// undecided: s.h + s.l lies within 2^-82 of 2^f, and the one midpoint that
// can lie between them is the one nearest s, above s.h when s.l >= 0, below
// otherwise (the midpoints around s.h are at least 2^-54 away from it, and
// 2^-53 apart).
// With m = M * 2^-54 (s.h * 2^54 is an integer below 2^55, converted
// exactly), the result is the double on the side of m where 2^f lies.
double ultimo_recurso(double f, Dd s) {
  const u64 h = static_cast<u64>(s.h * 0x1p54);
  const bool meio_acima = s.l >= 0.0;
  // Half the spacing above s.h: 2^-53 from 1 on, 2^-54 below 1; below s.h:
  // 2^-53 above 1, 2^-54 from 1 down.
  const u64 M = meio_acima ? h + (s.h >= 1.0 ? 2 : 1) : h - (s.h > 1.0 ? 2 : 1);
  const bool acima = exp2_acima_do_meio(f, M);
  u64 b = std::bit_cast<u64>(s.h);  // positive: the neighbours are b +- 1
  if (meio_acima && acima) ++b;
  if (!meio_acima && !acima) --b;
  return std::bit_cast<double>(b);
}

// 2^f correctly rounded, for |f| <= 1/2: the fast evaluation, then the
// precise one, then the last resort (2^f is never a midpoint between doubles:
// it is irrational for f not an integer, so the last resort always decides).
//   |f| < 2^-56: 2^f - 1 < 0.7 * 2^-56 is below half the spacing above 1
//   (2^-53), and 1 - 2^f below half the spacing under it (2^-54): 1.
inline double exp2_fracao(double f) {
  if (std::fabs(f) < 0x1p-56) return 1.0;
  double r, res;
  const Dd& t = reduz(f, &r);
  if (exp2_rapido(r, t, &res)) [[likely]]
    return res;
  ++contagem_precisa;
  Dd s;
  if (exp2_preciso(r, t, &s)) return s.h;
  ++contagem_ultimo_recurso;
  return ultimo_recurso(f, s);
}

}  // namespace

namespace detail {

double exp2_pelo_ultimo_recurso(double f) {
  if (std::fabs(f) < 0x1p-56) return 1.0;
  double r;
  const Dd& t = reduz(f, &r);
  Dd s;
  (void)exp2_preciso(r, t, &s);
  return ultimo_recurso(f, s);
}

std::uint64_t avaliacoes_precisas() { return contagem_precisa; }
std::uint64_t usos_do_ultimo_recurso() { return contagem_ultimo_recurso; }

}  // namespace detail

// exp_programa(y), in three steps:
//   1. t = y * L64 rounded once to double (produto_log2e).  |y| < 2^-57
//      gives |t| < 2^-56, hence the result 1 (see exp2_fracao) whatever t
//      is exactly; a t beyond the double range raises overflow.
//   2. n = t rounded to the nearest integer, ties to even, by adding and
//      removing 1.5 * 2^52 (valid for |t| < 2^51; larger |t| were sent to
//      overflow or zero before); f = t - n is exact since |f| <= 1/2 and f is
//      a multiple of the spacing of t.
//   3. 2^f correctly rounded (exp2_fracao), in [2^-1/2, 2^1/2]; times 2^n
//      by exponent arithmetic only, then checked against the unstored range.
Estendido exp_programa(double y) {
  if (std::isnan(y)) return {y, 0};
  if (std::isinf(y)) return y > 0 ? Estendido{y, 0} : Estendido{0.0, 0};
  if (std::fabs(y) < 0x1p-57) return {1.0, 0};

  double t;
  if (!produto_log2e(y, &t)) return t > 0 ? Estendido{t, 0} : Estendido{0.0, 0};
  // Beyond 2^20 the result is far outside the unstored range either way.
  if (t > 0x1p20) return Estendido::estouro(1.0);
  if (t < -0x1p20) return {0.0, 0};

  const double nd = (t + 0x1.8p52) - 0x1.8p52;
  const double f = t - nd;
  const auto n = static_cast<std::int32_t>(nd);

  return Estendido::escalado(exp2_fracao(f), n);
}

}  // namespace vs
