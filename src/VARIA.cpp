// The shared state's storage, and the program's exponential with its
// unstored values.
//
// Nothing here may raise a floating-point exception that the arithmetic it
// stands for would not raise: the run treats invalid operation, division by
// zero and overflow as faults (underflow and inexact are ignored).  The fast
// paths below raise at most inexact; the one slow path that might raise more
// runs with the environment saved and restored.
//
// The double-double arithmetic relies on every operation being rounded on its
// own: no contraction into fused multiply-adds (the build sets
// -ffp-contract=off) and no reassociation.

#include "VARIA.hpp"

#include <bit>
#include <cfenv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <mpfr.h>

// Double-double arithmetic needs each double operation rounded to double.
static_assert(FLT_EVAL_METHOD == 0, "double operations must be evaluated in double");

namespace vs {

Estado estado;

// ---- Storage --------------------------------------------------------------

bool Vetor::aloca(std::int64_t n) {
  std::free(p_);
  p_ = nullptr;
  if (n <= 0) return true;
  if (static_cast<std::uint64_t>(n) > SIZE_MAX / sizeof(double)) return false;
  // calloc: large blocks come as fresh zero pages, so zeroing costs nothing
  // until the elements are touched.
  p_ = static_cast<double*>(std::calloc(static_cast<std::size_t>(n), sizeof(double)));
  // Large pages for large arrays: a run at millions of volumes would
  // otherwise take one page fault per 4 KiB when it first fills them.
  if (p_ != nullptr) plataforma::prefere_paginas_grandes(p_, static_cast<std::size_t>(n) * sizeof(double));
  return p_ != nullptr;
}

bool Matriz3::aloca(std::int64_t n) {
  n_ = 0;
  if (n <= 0) return p_.aloca(0);
  if (n > INT64_MAX / 3) {
    p_.aloca(0);
    return false;
  }
  if (!p_.aloca(3 * n)) return false;
  n_ = n;
  return true;
}

namespace {

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

constexpr u64 kSinal = 0x8000000000000000ull;
constexpr u64 kCampoExp = 0x7ff0000000000000ull;
constexpr u64 kFracao = 0x000fffffffffffffull;

// Unstored values: |value| < 2^16384, i.e. e <= 16383; below 2^-16445 the
// value is flushed to zero.
constexpr std::int32_t kEMax = 16383;
constexpr std::int32_t kEMin = -16445;

// 2^k as a double, for -1022 <= k <= 1023.
inline double pot2(int k) { return std::bit_cast<double>(static_cast<u64>(k + 1023) << 52); }

inline Estendido estouro(double sinal) {
  std::feraiseexcept(FE_OVERFLOW | FE_INEXACT);
  return {std::copysign(std::numeric_limits<double>::infinity(), sinal), 0};
}

// m * 2^e with 1 <= |m| < 2, checked against the unstored range.
inline Estendido limita(double m, std::int32_t e) {
  if (e > kEMax) return estouro(m);
  if (e < kEMin) return {std::copysign(0.0, m), 0};
  return {m, e};
}

// r * 2^e for a finite, nonzero, normal double r: split r into its
// significand in [1, 2) and its exponent, exactly.
inline Estendido normaliza(double r, std::int32_t e) {
  u64 b = std::bit_cast<u64>(r);
  int ex = static_cast<int>((b & kCampoExp) >> 52) - 1023;
  b = (b & ~kCampoExp) | (u64{1023} << 52);
  return limita(std::bit_cast<double>(b), e + ex);
}

inline bool especial(double m) { return m == 0.0 || !std::isfinite(m); }

}  // namespace

// ---- Unstored values ------------------------------------------------------
//
// Each operation is done as one IEEE double operation on the significands,
// scaled so that neither the operands nor the exact result leave the normal
// double range; rounding commutes with scaling by a power of two as long as
// nothing is subnormal or overflows, so the double result, rescaled, is the
// exact result rounded to 53 bits as if the exponent range were unlimited.
// Zeros, infinities and NaN go through the plain double operation on m,
// which raises exactly the IEEE flags: 0/0 invalid, x/0 division by zero.

Estendido Estendido::de(double v) {
  if (especial(v)) return {v, 0};
  if (std::fabs(v) < 0x1p-1022) return normaliza(v * 0x1p64, -64);  // subnormal: exact
  return normaliza(v, 0);
}

double Estendido::armazena() const {
  if (especial(m)) return m;
  if (e > 1023) {
    std::feraiseexcept(FE_OVERFLOW | FE_INEXACT);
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
  if (!std::isfinite(a.m) || !std::isfinite(b.m)) return {a.m + b.m, 0};
  if (a.m == 0.0) return b.m == 0.0 ? Estendido{a.m + b.m, 0} : b;
  if (b.m == 0.0) return a;
  if (a.e < b.e) std::swap(a, b);
  const std::int32_t d = a.e - b.e;
  if (d > 54) return a;
  const double s = a.m + b.m * pot2(-d);
  if (s == 0.0) return {0.0, 0};
  return normaliza(s, a.e);
}

Estendido operator-(Estendido a, Estendido b) {
  b.m = -b.m;  // exact
  return a + b;
}

// Multiplication: |a.m * b.m| lies in [1, 4): one rounding, always normal.
Estendido operator*(Estendido a, Estendido b) {
  if (especial(a.m) || especial(b.m)) return {a.m * b.m, 0};
  return normaliza(a.m * b.m, a.e + b.e);
}

// Division: |a.m / b.m| lies in (1/2, 2): one rounding, always normal.
Estendido operator/(Estendido a, Estendido b) {
  if (especial(a.m) || especial(b.m)) return {a.m / b.m, 0};
  return normaliza(a.m / b.m, a.e - b.e);
}

// ---- The program's exponential --------------------------------------------

namespace {

// log2(e) rounded to a 64-bit significand, to nearest: L64 = kLog2e * 2^-63.
// log2(e) * 2^63 = 13306513097844322491.7442626246..., so the integer is
// ...491 + 1 = 0xB8AA3B295C17F0BC (L64 = 0x1.71547652b82fe178p+0).  Computed
// as 1/log(2) with 300-bit arithmetic and checked against the series
// log(2) = sum 1/(k 2^k) in 80-digit decimal arithmetic.
constexpr u64 kLog2e = 0xB8AA3B295C17F0BCull;

// Step 1: t = y * L64, the exact 117-bit product rounded once to double.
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
    std::feraiseexcept(FE_OVERFLOW | FE_INEXACT);
    *t = std::bit_cast<double>(sinal | kCampoExp);
    return false;
  }
  // ex >= -57 here (the caller's bound), far inside the normal range.
  *t = std::bit_cast<double>(sinal | (static_cast<u64>(ex + 1023) << 52) | (q & kFracao));
  return true;
}

// ---- 2^f, |f| <= 1/2, correctly rounded ----------------------------------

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

// 2^(k/256) for k = -128..128, as hi + lo (hi = the double nearest, lo the
// double nearest the rest), computed with 300-bit arithmetic.
constexpr Dd kTabela[257] = {
    {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55},  // -128
    {0x1.6b052fa75173ep-1, 0x1.a38f52c9a9d0ep-57},  // -127
    {0x1.6c012750bdabfp-1, -0x1.2895667ff0b0dp-57},  // -126
    {0x1.6cfdcddd47645p-1, 0x1.c7aa9b6f17309p-55},  // -125
    {0x1.6dfb23c651a2fp-1, -0x1.bbe3a683c88abp-58},  // -124
    {0x1.6ef9298593ae5p-1, -0x1.0b9749e1ac8b2p-55},  // -123
    {0x1.6ff7df9519484p-1, -0x1.83c0f25860ef6p-56},  // -122
    {0x1.70f7466f42e87p-1, 0x1.9d644d45aa65fp-59},  // -121
    {0x1.71f75e8ec5f74p-1, -0x1.16e4786887a99p-56},  // -120
    {0x1.72f8286ead08ap-1, -0x1.20aa02cd62c72p-55},  // -119
    {0x1.73f9a48a58174p-1, -0x1.0a8d96c65d53cp-55},  // -118
    {0x1.74fbd35d7cbfdp-1, 0x1.047fd618a6e1cp-55},  // -117
    {0x1.75feb564267c9p-1, -0x1.0245957316dd3p-55},  // -116
    {0x1.77024b1ab6e09p-1, 0x1.b7877169147f8p-55},  // -115
    {0x1.780694fde5d3fp-1, 0x1.866b80a02162dp-55},  // -114
    {0x1.790b938ac1cf6p-1, 0x1.349a862aadd3ep-55},  // -113
    {0x1.7a11473eb0187p-1, -0x1.41577ee04992fp-56},  // -112
    {0x1.7b17b0976cfdbp-1, -0x1.bebb58468dc88p-55},  // -111
    {0x1.7c1ed0130c132p-1, 0x1.f124cd1164dd6p-55},  // -110
    {0x1.7d26a62ff86fp-1, 0x1.1bddbfb72b8b4p-55},  // -109
    {0x1.7e2f336cf4e62p-1, 0x1.05d02ba15797ep-57},  // -108
    {0x1.7f3878491c491p-1, -0x1.07f11cf9311aep-56},  // -107
    {0x1.80427543e1a12p-1, -0x1.27c86626d972bp-55},  // -106
    {0x1.814d2add106d9p-1, 0x1.464370d151d4dp-55},  // -105
    {0x1.82589994cce13p-1, -0x1.d4c1dd41532d8p-55},  // -104
    {0x1.8364c1eb941f7p-1, 0x1.99b9a31df2bd5p-55},  // -103
    {0x1.8471a4623c7adp-1, -0x1.8d684a341cdfbp-56},  // -102
    {0x1.857f4179f5b21p-1, -0x1.ba748f8b216dp-59},  // -101
    {0x1.868d99b4492edp-1, -0x1.fc6f89bd4f6bap-55},  // -100
    {0x1.879cad931a436p-1, 0x1.5d2d7d2db47bdp-56},  // -99
    {0x1.88ac7d98a6699p-1, 0x1.994c2f37cb53ap-55},  // -98
    {0x1.89bd0a478580fp-1, 0x1.d53954475202bp-55},  // -97
    {0x1.8ace5422aa0dbp-1, 0x1.6e9f156864b27p-55},  // -96
    {0x1.8be05bad61778p-1, 0x1.ecb5efc43446ep-55},  // -95
    {0x1.8cf3216b5448cp-1, -0x1.0d55e32e9e3aap-57},  // -94
    {0x1.8e06a5e0866d9p-1, -0x1.7114a6fc9b2e6p-55},  // -93
    {0x1.8f1ae99157736p-1, 0x1.5cc13a2e3976cp-56},  // -92
    {0x1.902fed0282c8ap-1, 0x1.592ca85fe3fd2p-55},  // -91
    {0x1.9145b0b91ffc6p-1, -0x1.dd6792e582524p-55},  // -90
    {0x1.925c353aa2fe2p-1, -0x1.3455fa639db7fp-56},  // -89
    {0x1.93737b0cdc5e5p-1, -0x1.75fc781b57ebcp-58},  // -88
    {0x1.948b82b5f98e5p-1, -0x1.dc3d6797d2d99p-56},  // -87
    {0x1.95a44cbc8520fp-1, -0x1.64b7c96a5f039p-57},  // -86
    {0x1.96bdd9a7670b3p-1, -0x1.ba5967f19c896p-59},  // -85
    {0x1.97d829fde4e5p-1, -0x1.d185b7c1b85d1p-55},  // -84
    {0x1.98f33e47a22a2p-1, 0x1.cabdaa24c78edp-57},  // -83
    {0x1.9a0f170ca07bap-1, -0x1.173bd91cee632p-55},  // -82
    {0x1.9b2bb4d53fe0dp-1, -0x1.dd84e4df6d518p-55},  // -81
    {0x1.9c49182a3f09p-1, 0x1.c7c46b071f2bep-57},  // -80
    {0x1.9d674194bb8d5p-1, -0x1.516bea3dd8233p-55},  // -79
    {0x1.9e86319e32323p-1, 0x1.824ca78e64c6ep-57},  // -78
    {0x1.9fa5e8d07f29ep-1, -0x1.4a9ceaaf1facep-56},  // -77
    {0x1.a0c667b5de565p-1, -0x1.359495d1cd533p-55},  // -76
    {0x1.a1e7aed8eb8bbp-1, 0x1.c6618ee8be70ep-55},  // -75
    {0x1.a309bec4a2d33p-1, 0x1.6305c7ddc36abp-55},  // -74
    {0x1.a42c980460ad8p-1, -0x1.aa780589fb12p-55},  // -73
    {0x1.a5503b23e255dp-1, -0x1.d2f6edb8d41e1p-55},  // -72
    {0x1.a674a8af46052p-1, 0x1.50f5630670366p-58},  // -71
    {0x1.a799e1330b358p-1, 0x1.bcb7ecac563c7p-55},  // -70
    {0x1.a8bfe53c12e59p-1, -0x1.4f867b2ba15a9p-55},  // -69
    {0x1.a9e6b5579fdbfp-1, 0x1.0fac90ef7fd31p-55},  // -68
    {0x1.ab0e521356ebap-1, 0x1.89c31dae94545p-56},  // -67
    {0x1.ac36bbfd3f37ap-1, -0x1.f9234cae76cdp-56},  // -66
    {0x1.ad5ff3a3c2774p-1, 0x1.7ef3bb6b1b8e5p-55},  // -65
    {0x1.ae89f995ad3adp-1, 0x1.7a1cd345dcc81p-55},  // -64
    {0x1.afb4ce622f2ffp-1, -0x1.4b2fc0f315ecdp-55},  // -63
    {0x1.b0e07298db666p-1, -0x1.bdef54c80e425p-55},  // -62
    {0x1.b20ce6c9a8952p-1, 0x1.4dd024a0756ccp-55},  // -61
    {0x1.b33a2b84f15fbp-1, -0x1.2805e3084d708p-58},  // -60
    {0x1.b468415b749b1p-1, -0x1.f763de9df7c9p-57},  // -59
    {0x1.b59728de5593ap-1, -0x1.c71dfbbba6de3p-55},  // -58
    {0x1.b6c6e29f1c52ap-1, 0x1.2a8f352883f6ep-55},  // -57
    {0x1.b7f76f2fb5e47p-1, -0x1.5584f7e54ac3bp-57},  // -56
    {0x1.b928cf22749e4p-1, -0x1.b721654cb65c6p-55},  // -55
    {0x1.ba5b030a1064ap-1, -0x1.efcd30e54292ep-55},  // -54
    {0x1.bb8e0b79a6f1fp-1, -0x1.f52d1c9696205p-61},  // -53
    {0x1.bcc1e904bc1d2p-1, 0x1.23dd07a2d9e84p-56},  // -52
    {0x1.bdf69c3f3a207p-1, -0x1.c262360ea5b52p-61},  // -51
    {0x1.bf2c25bd71e09p-1, -0x1.efdca3f6b9c73p-55},  // -50
    {0x1.c06286141b33dp-1, -0x1.d8a5aa1fbca34p-56},  // -49
    {0x1.c199bdd85529cp-1, 0x1.11065895048ddp-56},  // -48
    {0x1.c2d1cd9fa652cp-1, -0x1.6e51617c8a5d7p-55},  // -47
    {0x1.c40ab5fffd07ap-1, 0x1.b4537e083c60ap-55},  // -46
    {0x1.c544778fafb22p-1, 0x1.12f072493b5afp-55},  // -45
    {0x1.c67f12e57d14bp-1, 0x1.2884dff483cadp-55},  // -44
    {0x1.c7ba88988c933p-1, -0x1.e76bbbe255559p-56},  // -43
    {0x1.c8f6d9406e7b5p-1, 0x1.1acbc48805c44p-57},  // -42
    {0x1.ca3405751c4dbp-1, -0x1.7f2bed10d08f5p-56},  // -41
    {0x1.cb720dcef9069p-1, 0x1.503cbd1e949dbp-57},  // -40
    {0x1.ccb0f2e6d1675p-1, -0x1.d220f86009093p-57},  // -39
    {0x1.cdf0b555dc3fap-1, -0x1.dd83b53829d72p-56},  // -38
    {0x1.cf3155b5bab74p-1, -0x1.a08e9b86dff57p-55},  // -37
    {0x1.d072d4a07897cp-1, -0x1.cbc3743797a9cp-55},  // -36
    {0x1.d1b532b08c968p-1, 0x1.55636219a36eep-55},  // -35
    {0x1.d2f87080d89f2p-1, -0x1.d487b719d8578p-55},  // -34
    {0x1.d43c8eacaa1d6p-1, 0x1.3db53bf5a1614p-55},  // -33
    {0x1.d5818dcfba487p-1, 0x1.2ed02d75b3707p-56},  // -32
    {0x1.d6c76e862e6d3p-1, 0x1.fe87a4a8165ap-59},  // -31
    {0x1.d80e316c98398p-1, -0x1.11ec18beddfe8p-55},  // -30
    {0x1.d955d71ff6075p-1, 0x1.a052dbb9af6bep-55},  // -29
    {0x1.da9e603db3285p-1, 0x1.c2300696db532p-55},  // -28
    {0x1.dbe7cd63a8315p-1, -0x1.b76f1926b8be4p-55},  // -27
    {0x1.dd321f301b46p-1, 0x1.2da5778f018c3p-55},  // -26
    {0x1.de7d5641c0658p-1, -0x1.ca5528e79ba8fp-55},  // -25
    {0x1.dfc97337b9b5fp-1, -0x1.1a5cd4f184b5cp-55},  // -24
    {0x1.e11676b197d17p-1, -0x1.2b529bd5c7f44p-57},  // -23
    {0x1.e264614f5a129p-1, -0x1.7b627817a1496p-55},  // -22
    {0x1.e3b333b16ee12p-1, -0x1.9f4a431fdc68bp-55},  // -21
    {0x1.e502ee78b3ff6p-1, 0x1.39e8980a9cc8fp-56},  // -20
    {0x1.e653924676d76p-1, -0x1.63ff87522b735p-56},  // -19
    {0x1.e7a51fbc74c83p-1, 0x1.2d522ca0c8de2p-55},  // -18
    {0x1.e8f7977cdb74p-1, -0x1.1089480b054b1p-55},  // -17
    {0x1.ea4afa2a490dap-1, -0x1.e9c23179c2893p-55},  // -16
    {0x1.eb9f4867cca6ep-1, 0x1.4832f2293e4f2p-55},  // -15
    {0x1.ecf482d8e67f1p-1, -0x1.c93f3b411ad8cp-55},  // -14
    {0x1.ee4aaa218851p-1, 0x1.1c68da487568dp-55},  // -13
    {0x1.efa1bee615a27p-1, 0x1.dc7f486a4b6bp-55},  // -12
    {0x1.f0f9c1cb6412ap-1, -0x1.3220065181d45p-55},  // -11
    {0x1.f252b376bba97p-1, 0x1.3a1a5bf0d8e43p-55},  // -10
    {0x1.f3ac948dd7274p-1, -0x1.95a5a3ed837dep-57},  // -9
    {0x1.f50765b6e454p-1, 0x1.9d3e12dd8a18bp-55},  // -8
    {0x1.f6632798844f8p-1, 0x1.fa37b3539343ep-55},  // -7
    {0x1.f7bfdad9cbe14p-1, -0x1.dbb12d006350ap-55},  // -6
    {0x1.f91d802243c89p-1, -0x1.12ea8a779f689p-58},  // -5
    {0x1.fa7c1819e90d8p-1, 0x1.74853f3a5931ep-56},  // -4
    {0x1.fbdba3692d514p-1, -0x1.9677315098eb6p-57},  // -3
    {0x1.fd3c22b8f71f1p-1, 0x1.2eb74966579e7p-58},  // -2
    {0x1.fe9d96b2a23d9p-1, 0x1.4a6037442fde3p-57},  // -1
    {0x1p+0, 0x0p+0},  // 0
    {0x1.00b1afa5abcbfp+0, -0x1.4f6b2a7609f71p-55},  // 1
    {0x1.0163da9fb3335p+0, 0x1.b61299ab8cdb7p-54},  // 2
    {0x1.02168143b0281p+0, -0x1.2bf310fc54eb6p-55},  // 3
    {0x1.02c9a3e778061p+0, -0x1.19083535b085dp-56},  // 4
    {0x1.037d42e11bbccp+0, 0x1.56811eeade11ap-57},  // 5
    {0x1.04315e86e7f85p+0, -0x1.0a31c1977c96ep-54},  // 6
    {0x1.04e5f72f654b1p+0, 0x1.4c3793aa0d08dp-55},  // 7
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},  // 8
    {0x1.0650a0e3c1f89p+0, -0x1.5cb7b5799c397p-54},  // 9
    {0x1.0706b29ddf6dep+0, -0x1.c91dfe2b13c27p-55},  // 10
    {0x1.07bd42b72a836p+0, 0x1.32334544587p-55},  // 11
    {0x1.0874518759bc8p+0, 0x1.186be4bb284ffp-57},  // 12
    {0x1.092bdf66607ep+0, -0x1.68063800a3fd1p-54},  // 13
    {0x1.09e3ecac6f383p+0, 0x1.1487818316136p-54},  // 14
    {0x1.0a9c79b1f3919p+0, 0x1.5d16c873d1d38p-55},  // 15
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},  // 16
    {0x1.0c0f145e46c85p+0, 0x1.4f98906d21cefp-54},  // 17
    {0x1.0cc922b7247f7p+0, 0x1.01edc16e24f71p-54},  // 18
    {0x1.0d83b23395decp+0, -0x1.bc14de43f316ap-54},  // 19
    {0x1.0e3ec32d3d1a2p+0, 0x1.03a1727c57b53p-59},  // 20
    {0x1.0efa55fdfa9c5p+0, -0x1.49db9bc54021bp-54},  // 21
    {0x1.0fb66affed31bp+0, -0x1.b9bedc44ebd7bp-57},  // 22
    {0x1.1073028d7233ep+0, 0x1.d46eb1692fdd5p-55},  // 23
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},  // 24
    {0x1.11edbab5e2ab6p+0, -0x1.ca454f703fb72p-54},  // 25
    {0x1.12abdc06c31ccp+0, -0x1.1b514b36ca5c7p-58},  // 26
    {0x1.136a814f204abp+0, -0x1.7108fba48dcfp-57},  // 27
    {0x1.1429aaea92dep+0, -0x1.32fbf9af1369ep-54},  // 28
    {0x1.14e95934f312ep+0, -0x1.b91e839bf44abp-55},  // 29
    {0x1.15a98c8a58e51p+0, 0x1.2406ab9eeab0ap-55},  // 30
    {0x1.166a45471c3c2p+0, 0x1.8f23b82ea1a32p-58},  // 31
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},  // 32
    {0x1.17ed48695bbcp+0, 0x1.09e3fe2ac5a64p-56},  // 33
    {0x1.18af9388c8deap+0, -0x1.11023d1970f6cp-54},  // 34
    {0x1.1972658375d2fp+0, 0x1.4aadd85f17e08p-54},  // 35
    {0x1.1a35beb6fcb75p+0, 0x1.e5b4c7b4968e4p-55},  // 36
    {0x1.1af99f8138a1cp+0, 0x1.7bf85a4b6928p-54},  // 37
    {0x1.1bbe084045cd4p+0, -0x1.95386352ef607p-54},  // 38
    {0x1.1c82f95281c6bp+0, 0x1.009778010f8c9p-54},  // 39
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},  // 40
    {0x1.1e0e75eb44027p+0, -0x1.6fdd8088cb6dep-54},  // 41
    {0x1.1ed5022fcd91dp+0, -0x1.1df98027bb78cp-54},  // 42
    {0x1.1f9c18438ce4dp+0, -0x1.bf524a097af5cp-54},  // 43
    {0x1.2063b88628cd6p+0, 0x1.dc775814a8495p-55},  // 44
    {0x1.212be3578a819p+0, 0x1.3592d2cfcaac9p-54},  // 45
    {0x1.21f49917ddc96p+0, 0x1.2a97e9494a5eep-55},  // 46
    {0x1.22bdda27912d1p+0, 0x1.d34fb5577d69fp-55},  // 47
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},  // 48
    {0x1.2451ffb82140ap+0, 0x1.acfcc911ca996p-55},  // 49
    {0x1.251ce4fb2a63fp+0, 0x1.ac155bef4f4a4p-55},  // 50
    {0x1.25e85711ece75p+0, 0x1.3e1a24ac31b2cp-54},  // 51
    {0x1.26b4565e27cddp+0, 0x1.2bd339940e9d9p-55},  // 52
    {0x1.2780e341ddf29p+0, 0x1.e067c05f9e76cp-54},  // 53
    {0x1.284dfe1f56381p+0, -0x1.a4c3a8c3f0d7ep-54},  // 54
    {0x1.291ba7591bb7p+0, -0x1.2cc7228401cbdp-55},  // 55
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},  // 56
    {0x1.2ab8a66d10f13p+0, -0x1.95743191690a7p-54},  // 57
    {0x1.2b87fd0dad99p+0, -0x1.10adcd6381aa4p-59},  // 58
    {0x1.2c57e39771b2fp+0, -0x1.50145a6eb5124p-54},  // 59
    {0x1.2d285a6e4030bp+0, 0x1.0024754db41d5p-54},  // 60
    {0x1.2df961f641589p+0, 0x1.d16cffbbce198p-54},  // 61
    {0x1.2ecafa93e2f56p+0, 0x1.1ca0f45d52383p-56},  // 62
    {0x1.2f9d24abd886bp+0, -0x1.53c55532bda93p-57},  // 63
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},  // 64
    {0x1.31432edeeb2fdp+0, 0x1.959a3f3f3fcd1p-55},  // 65
    {0x1.32170fc4cd831p+0, 0x1.a9ce78e18047cp-55},  // 66
    {0x1.32eb83ba8ea32p+0, -0x1.c45e83cb4f318p-54},  // 67
    {0x1.33c08b26416ffp+0, 0x1.32721843659a6p-54},  // 68
    {0x1.3496266e3fa2dp+0, -0x1.35a75930881a4p-55},  // 69
    {0x1.356c55f929ff1p+0, -0x1.b5cee5c4e4628p-55},  // 70
    {0x1.36431a2de883bp+0, -0x1.c3144a06cb85ep-55},  // 71
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},  // 72
    {0x1.37f26231e754ap+0, -0x1.9f5ca9eceb23cp-54},  // 73
    {0x1.38cae6d05d866p+0, -0x1.e958d3c9904bdp-54},  // 74
    {0x1.39a401b7140efp+0, -0x1.9a9a5fc8e2934p-54},  // 75
    {0x1.3a7db34e59ff7p+0, -0x1.5e436d661f5e3p-56},  // 76
    {0x1.3b57fbfec6cf4p+0, 0x1.54c66e26fff18p-54},  // 77
    {0x1.3c32dc313a8e5p+0, -0x1.efff8375d29c3p-54},  // 78
    {0x1.3d0e544ede173p+0, 0x1.fe8d08c284c71p-56},  // 79
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},  // 80
    {0x1.3ec70df1c5175p+0, -0x1.af6637b8c9bcap-55},  // 81
    {0x1.3fa4504ac801cp+0, -0x1.7d023f956f9f3p-54},  // 82
    {0x1.40822c367a024p+0, 0x1.bddf8b6f4d048p-55},  // 83
    {0x1.4160a21f72e2ap+0, -0x1.ef3691c309278p-58},  // 84
    {0x1.423fb2709468ap+0, -0x1.8462dc0b314ddp-54},  // 85
    {0x1.431f5d950a897p+0, -0x1.1c7dde35f7999p-55},  // 86
    {0x1.43ffa3f84b9d4p+0, 0x1.880be9704c003p-55},  // 87
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80dp-59},  // 88
    {0x1.45c2042a7d232p+0, -0x1.8641982fb1f8ep-57},  // 89
    {0x1.46a41ed1d0057p+0, 0x1.c944bd1648a76p-54},  // 90
    {0x1.4786d668b3237p+0, -0x1.c20f0ed445733p-54},  // 91
    {0x1.486a2b5c13cdp+0, 0x1.3c1a3b69062fp-56},  // 92
    {0x1.494e1e192aed2p+0, -0x1.3b2895e499eap-55},  // 93
    {0x1.4a32af0d7d3dep+0, 0x1.9cb62f3d1be56p-54},  // 94
    {0x1.4b17dea6db7d7p+0, -0x1.125b87f2897fp-55},  // 95
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},  // 96
    {0x1.4ce41b817c114p+0, 0x1.05e29690abd5dp-54},  // 97
    {0x1.4dcb299fddd0dp+0, 0x1.8ecdbbc6a7833p-54},  // 98
    {0x1.4eb2d81d8abffp+0, -0x1.5257d2e5d7a52p-54},  // 99
    {0x1.4f9b2769d2ca7p+0, -0x1.4b309d25957e3p-54},  // 100
    {0x1.508417f4531eep+0, 0x1.a249b49b7465fp-56},  // 101
    {0x1.516daa2cf6642p+0, -0x1.f768569bd93efp-55},  // 102
    {0x1.5257de83f4eefp+0, -0x1.c998d43efef71p-56},  // 103
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},  // 104
    {0x1.542e2f4f6ad27p+0, 0x1.7926d192d5f7ep-55},  // 105
    {0x1.551a4ca5d920fp+0, -0x1.d689cefede59bp-55},  // 106
    {0x1.56070dde910d2p+0, -0x1.0fb6e168eebfp-54},  // 107
    {0x1.56f4736b527dap+0, 0x1.9bb2c011d93adp-54},  // 108
    {0x1.57e27dbe2c4cfp+0, -0x1.0b98c8a57b9c4p-54},  // 109
    {0x1.58d12d497c7fdp+0, 0x1.295e15b9a1de8p-55},  // 110
    {0x1.59c0827ff07ccp+0, -0x1.7e2cee467e60fp-54},  // 111
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},  // 112
    {0x1.5ba11fba87a03p+0, -0x1.b77a14c233e1ap-54},  // 113
    {0x1.5c9268a5946b7p+0, 0x1.c4b1b816986a2p-60},  // 114
    {0x1.5d84590998b93p+0, -0x1.cd6a7a8b45643p-54},  // 115
    {0x1.5e76f15ad2148p+0, 0x1.ba6f93080e65ep-54},  // 116
    {0x1.5f6a320dceb71p+0, -0x1.9eadde3cdcf92p-55},  // 117
    {0x1.605e1b976dc09p+0, -0x1.3e2429b56de47p-54},  // 118
    {0x1.6152ae6cdf6f4p+0, 0x1.e4b3e4ab84c27p-54},  // 119
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},  // 120
    {0x1.633dd1d1929fdp+0, 0x1.84710beb964e5p-54},  // 121
    {0x1.6434634ccc32p+0, -0x1.c483c759d8933p-55},  // 122
    {0x1.652b9febc8fb7p+0, -0x1.ae3d5c9a73e09p-54},  // 123
    {0x1.6623882552225p+0, -0x1.bb60987591c34p-54},  // 124
    {0x1.671c1c70833f6p+0, -0x1.e8732586c6134p-55},  // 125
    {0x1.68155d44ca973p+0, 0x1.038ae44f73e65p-57},  // 126
    {0x1.690f4b19e9538p+0, 0x1.804bd9aeb445dp-55},  // 127
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},  // 128
};

// Coefficients of 2^x - 1 = sum c_j x^j, c_j = log(2)^j / j!; c1 and c2 as
// double-doubles, the rest as the nearest doubles.
constexpr Dd kC1 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr Dd kC2 = {0x1.ebfbdff82c58fp-3, -0x1.5e43a53e44da3p-57};
constexpr double kC3 = 0x1.c6b08d704a0cp-5;
constexpr double kC4 = 0x1.3b2ab6fba4e77p-7;
constexpr double kC5 = 0x1.5d87fe78a6731p-10;
constexpr double kC6 = 0x1.430912f86c787p-13;
constexpr double kC7 = 0x1.ffcbfc588b0c7p-17;
constexpr Dd kC1Partes = parte(kC1.h);

// Bounds on |hi + lo - 2^f| of the two evaluations (derivations below), with
// a margin of 4 times or more.
constexpr double kErroRapido = 0x1p-68;
constexpr double kErroPreciso = 0x1p-80;

std::uint64_t contagem_precisa = 0;
std::uint64_t contagem_exata = 0;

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
bool exp2_preciso(double r, const Dd& t, double* resultado) {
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
  *resultado = s.h;
  return decidido(s, kErroPreciso);
}

// 2^f correctly rounded, for |f| <= 1/2: the fast evaluation, then the
// precise one, then the exact path (2^f is never a midpoint between doubles:
// it is irrational for f not an integer, so the exact path always decides).
//   |f| < 2^-56: 2^f - 1 < 0.7 * 2^-56 is below half the spacing above 1
//   (2^-53), and 1 - 2^f below half the spacing under it (2^-54): 1.
inline double exp2_fracao(double f) {
  if (std::fabs(f) < 0x1p-56) return 1.0;
  double r, res;
  const Dd& t = reduz(f, &r);
  if (exp2_rapido(r, t, &res)) [[likely]]
    return res;
  ++contagem_precisa;
  if (exp2_preciso(r, t, &res)) return res;
  ++contagem_exata;
  return detail::exp2_exato(f);
}

}  // namespace

namespace detail {

double exp2_exato(double f) {
  // MPFR rounds exp2 correctly; it works on integers, but the conversions in
  // and out may touch the floating-point flags, so the environment is held
  // (and any trap disabled) meanwhile and restored as it was.
  std::fenv_t ambiente;
  std::feholdexcept(&ambiente);
  mpfr_t x, y;
  mpfr_init2(x, 53);
  mpfr_init2(y, 53);
  mpfr_set_d(x, f, MPFR_RNDN);  // exact
  mpfr_exp2(y, x, MPFR_RNDN);
  const double r = mpfr_get_d(y, MPFR_RNDN);  // exact: y has 53 bits
  mpfr_clear(x);
  mpfr_clear(y);
  std::fesetenv(&ambiente);
  return r;
}

std::uint64_t exp2_desempates() { return contagem_precisa; }
std::uint64_t exp2_exatos() { return contagem_exata; }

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
  if (t > 0x1p20) return estouro(1.0);
  if (t < -0x1p20) return {0.0, 0};

  const double nd = (t + 0x1.8p52) - 0x1.8p52;
  const double f = t - nd;
  const auto n = static_cast<std::int32_t>(nd);

  return normaliza(exp2_fracao(f), n);
}

}  // namespace vs
