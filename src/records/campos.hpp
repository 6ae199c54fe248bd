// Field renderers: the I, A and E fields of formatted records.
//
// Each appends exactly w characters (none when w <= 0) to out, a
// std::string or a BufferDeBytes.  They never fail.
//
// campo_I: the decimal digits, "-" before them if negative, right-justified;
//   w asterisks when the text is longer than w.
//   campo_I(25, 6) -> "    25"   (-25, 6) -> "   -25"   (1234567, 6) -> "******"
// campo_A: the first w characters of a text of n >= w characters, or w - n
//   blanks and the whole text.
//   ("abc", 5) -> "  abc"   ("abcdef", 3) -> "abc"
// campo_E, scale factor 1: sign, one digit, the point, d digits and the
//   exponent.  The exact value is rounded half up to 17 significant digits
//   (decimal17.hpp), trailing zeros dropped, and that string is rounded once
//   more at min(d + 1, 16) digits by its next digit only.  Exponents outside
//   -99..99 lose the letter E.  Zero and -0 print without sign; non-finite
//   values print as "1#INF", "1#QNAN", "1#SNAN" or "1#IND" filled with '.'.
//   campo_E(0.05, 10, 2)   -> "  5.00E-02"
//   campo_E(2.675, 10, 2)  -> "  2.67E+00"   (stored 2.67499999...)
//   campo_E(1e100, 10, 2)  -> "  1.00+100"
//   campo_E(0.1, 30, 19)   -> "     1.0000000000000000000E-01"
//   campo_E(-1.0, 8, 2)    -> "********"
//   campo_E(inf, 10, 2)    -> "1#INF....."
// campos::campo_E, any scale factor k (what the program's own lists never
//   use): k <= 0 gives "0.", -k zeros and d + k significant digits; k >= 2
//   gives k digits before the point and d - k + 1 after it; in both cases
//   the exponent is lowered by k so the value is unchanged.  A k outside
//   -d < k < d + 2, or an exponent of more than three digits, gives w
//   asterisks.  The digits follow the same two roundings as with k = 1.
//   (0.05, 10, 2, k = 0) -> "  0.50E-01"   (0.05, 10, 2, k = 2) -> "  50.0E-03"
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "records/buffer.hpp"
#include "records/decimal17.hpp"

namespace vs {

void campo_I(std::string& out, std::int32_t v, int w);
void campo_A(std::string& out, const char* t, std::size_t n, int w);
void campo_E(std::string& out, double v, int w, int d);

// The renderers themselves, for any output; the edit-descriptor lists call
// them straight for the channels' buffers.
namespace campos {

using decimal::u64;

// Step 2 of an E field: D17 rounded to its first p digits (1 <= p <= 16) by
// digit p + 1 alone: adding 5 there carries into digit p exactly when that
// digit is 5 or more, whatever follows it.  A carry out of all p digits
// gives 10^(p-1) with X + 1.
inline u64 arredonda_em(u64 D17, int p, int& X) {
  using decimal::kPot10;
  u64 r;
  switch (p) {  // constant divisors for the program's own fields
    case 3:
      r = (D17 + 5 * kPot10[13]) / kPot10[14];
      break;
    case 16:
      r = (D17 + 5) / 10;
      break;
    default:
      r = (D17 + 5 * kPot10[16 - p]) / kPot10[17 - p];
      break;
  }
  if (r == kPot10[p]) {
    r = kPot10[p - 1];
    ++X;
  }
  return r;
}

// The p decimal digits of r < 10^p (leading zeros included) into D[0..p).
inline void escreve_digitos(char* D, u64 r, int p) {
  static constexpr char pares[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  int i = p;
  while (i >= 2) {
    const u64 d = r % 100;
    r /= 100;
    i -= 2;
    D[i] = pares[2 * d];
    D[i + 1] = pares[2 * d + 1];
  }
  if (i == 1) D[0] = static_cast<char>('0' + r);
}

// The four characters of an exponent e, -999 <= e <= 999: "E", sign and
// two digits within -99..99, else sign and three digits.
//   -2 -> "E-02"   100 -> "+100"   -120 -> "-120"
inline constexpr auto kExpoentes = [] {
  std::array<char, 4 * 1999> t{};
  for (int e = -999; e <= 999; ++e) {
    char* c = t.data() + 4 * (e + 999);
    int m = e < 0 ? -e : e;
    if (m <= 99) {
      c[0] = 'E';
      c[1] = e < 0 ? '-' : '+';
    } else {
      c[0] = e < 0 ? '-' : '+';
      c[1] = static_cast<char>('0' + m / 100);
      m %= 100;
    }
    c[2] = static_cast<char>('0' + m / 10);
    c[3] = static_cast<char>('0' + m % 10);
  }
  return t;
}();
inline void escreve_expoente(char* q, int e) { std::memcpy(q, kExpoentes.data() + 4 * (e + 999), 4); }

// "d.dd" for 0 <= r <= 999 (r = 100 x d1 + 10 x d2 + d3): E10.2 is most of
// what a large run writes.
inline constexpr auto kTresDigitos = [] {
  std::array<char, 4 * 1000> t{};
  for (int r = 0; r < 1000; ++r) {
    char* c = t.data() + 4 * r;
    c[0] = static_cast<char>('0' + r / 100);
    c[1] = '.';
    c[2] = static_cast<char>('0' + r / 10 % 10);
    c[3] = static_cast<char>('0' + r % 10);
  }
  return t;
}();

template <class Saida>
void asteriscos(Saida& out, int w) {
  out.append(static_cast<std::size_t>(w), '*');
}

inline bool finito(u64 bits) { return ((bits >> 52) & 0x7FF) != 0x7FF; }

// A non-finite value: its code text, then '.' up to w.
template <class Saida>
void nao_finito(Saida& out, u64 bits, int w) {
  const u64 fracao = bits & ((u64{1} << 52) - 1);
  const u64 quieto = u64{1} << 51;
  const char* codigo;
  if (fracao == 0) {
    codigo = "1#INF";
  } else if ((fracao & quieto) == 0) {
    codigo = "1#SNAN";
  } else if ((bits >> 63) != 0 && fracao == quieto) {
    codigo = "1#IND";
  } else {
    codigo = "1#QNAN";
  }
  const int n = static_cast<int>(std::strlen(codigo));
  if (n > w) return asteriscos(out, w);
  out.append(codigo, static_cast<std::size_t>(n));
  out.append(static_cast<std::size_t>(w - n), '.');
}

// ---- The fields of the program's own lists ----------------------------------
//
// Ew.d with scale factor 1, finite, d <= 15 and d + 7 <= w <= 32: the text
// (at most d + 7 characters) always fits, and is laid out right-justified
// over 32 blanks written at once, straight into a BufferDeBytes.  The steps
// are those of campo_E_geral below.
constexpr int kLarguraCurta = 32;

inline bool E1_curto(int w, int d) { return d >= 0 && d <= 15 && w >= d + 7 && w <= kLarguraCurta; }
// Whether an E field with scale factor k takes the short way.
inline bool E_rapido(int k, int w, int d, u64 bits) { return k == 1 && E1_curto(w, d) && finito(bits); }

// The powers of ten 10^-kPotMax .. 10^kPotMax as doubles, each the double
// nearest the true power (potencias_duplas.inc, written by
// tools/gera_potencias_duplas.cpp).
constexpr int kPotMax = 291;
extern const std::array<double, 2 * kPotMax + 1> kPotenciasDuplas;

// Steps 1 and 2 at three digits (every Ew.2) in double arithmetic, for a
// finite a with 2^-950 <= a < 2^951: r and the exponent as decimal_17 and
// then arredonda_em(D17, 3, X) give them, or false when this way cannot
// settle them.
//   With k = floor(log10(a)), z = a x 10^(2-k) lies in [100, 1000), and the
//   two roundings fold into one: r = floor(z + 1/2 + 5 x 10^-15), which is
//   n + [f >= 1/2 - 5 x 10^-15] for n = floor(z) and f its fraction (r =
//   1000 is 100 with k + 1).
//   k is kb = floor((e + 1) log10(2)) for a in [2^e, 2^(e+1)), or kb - 1:
//   z is a x 10^(2-kb) unless that is below 100, then a x 10^(3-kb).
//   Computed, z is the product of a and a rounded power, rounded: off by
//   less than 3 x 2^-53 times z, so by 4 x 10^-13 at most.  Where f is
//   more than 10^-12 away from 1/2, the true f is on the same side of
//   1/2 - 5 x 10^-15 as the computed one is of 1/2; a true z just above a
//   whole number m that comes out just below it gives n = m - 1 with f
//   near 1, so n + 1 = m as it should.  An f within 10^-12 of 1/2, or an
//   r outside 100..1000, is left open.
[[gnu::always_inline]] inline bool tres_digitos_rapido(double a, u64& r, int& expoente) {
  const u64 bits = std::bit_cast<u64>(a);
  const int e = static_cast<int>(bits >> 52) - 1023;
  if (e < -950 || e > 950) [[unlikely]]
    return false;
  const int kb = decimal::piso_log10_pot2(e + 1);
  const double* pot = kPotenciasDuplas.data() + kPotMax;
  // The decade is chosen without a branch: which way it goes is as good
  // as random from one value to the next.
  const int baixa = a * pot[2 - kb] < 100.0 ? 1 : 0;
  const double z = a * pot[2 - kb + baixa];
  // z rounded to the nearest whole number by adding 2^52, which leaves it in
  // t's last bits: the same r as n + [f > 1/2] with n = floor(z) and f its
  // fraction, wherever f is not within 10^-12 of 1/2.
  constexpr double kDoisA52 = 0x1p52;
  const double t = z + kDoisA52;
  const double rn = t - kDoisA52;  // exact
  const double f = z - rn;         // exact, within [-1/2, 1/2]
  if (0.5 - std::abs(f) <= 1e-12 || rn < 100.0 || rn > 1000.0) [[unlikely]]
    return false;
  r = std::bit_cast<u64>(t) & ((u64{1} << 52) - 1);
  expoente = kb - baixa;
  if (r == 1000) {
    r = 100;
    ++expoente;
  }
  return true;
}

// Steps 1 and 2 of a short field: the p digits shown as an integer r and
// the exponent (zero: r = 0, exponent 0).  Three digits take the way of
// tres_digitos_rapido when it settles them.
[[gnu::always_inline]] inline u64 digitos_curtos(u64 bits, int p, int& expoente) {
  expoente = 0;
  if ((bits << 1) == 0) return 0;
  const double a = std::bit_cast<double>(bits & ~(u64{1} << 63));
  u64 r;
  if (p == 3 && tres_digitos_rapido(a, r, expoente)) return r;
  u64 D17;
  int X;
  decimal::decimal_17(a, D17, X);
  r = arredonda_em(D17, p, X);
  expoente = X - 1;
  return r;
}

inline bool negativo_nao_zero(u64 bits) { return (bits >> 63) != 0 && (bits << 1) != 0; }

// A short E field of any d at base: kLarguraCurta bytes written, blanks and
// the text (sign, the first digit, the point, d digits, the exponent) ending
// at base + w; the field is the first w of them.
[[gnu::always_inline]] inline void desenha_E1_curto(char* base, u64 bits, int w, int d) {
  static constexpr char kBrancos[kLarguraCurta + 1] = "                                ";
  std::memcpy(base, kBrancos, kLarguraCurta);
  char* const fim = base + w;
  int expoente;
  if (d == 2) {  // E10.2 and every Ew.2: "d.dd" from a table
    const u64 r = digitos_curtos(bits, 3, expoente);
    std::memcpy(fim - 8, kTresDigitos.data() + 4 * r, 4);
  } else {
    const u64 r = digitos_curtos(bits, d + 1, expoente);
    char D[16];
    escreve_digitos(D, r, d + 1);
    char* t = fim - 4 - d - 2;
    t[0] = D[0];
    t[1] = '.';
    std::memcpy(t + 2, D + 1, static_cast<std::size_t>(d));
  }
  escreve_expoente(fim - 4, expoente);
  if (negativo_nao_zero(bits)) fim[-4 - d - 3] = '-';
}

template <class Saida>
[[gnu::always_inline]] inline void campo_E1_curto(Saida& out, u64 bits, int w, int d) {
  if constexpr (std::is_same_v<Saida, BufferDeBytes>) {
    desenha_E1_curto(out.espaco(kLarguraCurta), bits, w, d);
    out.avanca(static_cast<std::size_t>(w));
  } else {
    char pilha[kLarguraCurta];
    desenha_E1_curto(pilha, bits, w, d);
    out.append(pilha, static_cast<std::size_t>(w));
  }
}

// ---- Any E field --------------------------------------------------------------
//
// Ew.d with scale factor k:
//   1. Decimal form: D17 and X of decimal_17 (zero: D17 = 0, X = 0, no
//      sign).
//   2. s significant digits are shown: d + 1 for k > 0, d + k for k <= 0.
//      D17 is rounded once more at p = min(s, 16) by its next digit only:
//      the double rounding is what the listings show (0.7805771010558173
//      prints 7.805771010558174E-01 in E26.15 although its exact value
//      rounds to ...173 at 16 digits).
//   3. The digits shown are the p digits of that rounding followed by
//      s - p zeros, so at most 16 are nonzero.
//   4. Exponent X - k (0 for zero), as escreve_expoente; more than three
//      digits: asterisks.
//   5. The text is right-justified in w columns, asterisks if longer.
// The text is laid out in a buffer on the stack when it is short, else in
// place at the end of out.
template <class Saida>
void campo_E_geral(Saida& out, double v, int w, int d, int k) {
  if (w <= 0) return;
  const u64 bits = std::bit_cast<u64>(v);
  if (!finito(bits)) return nao_finito(out, bits, w);

  int s;
  if (k <= 0) {
    if (k <= -d) return asteriscos(out, w);
    s = d + k;
  } else {
    if (d < 0 || k >= d + 2) return asteriscos(out, w);
    s = d + 1;
  }
  const int p = std::min(s, 16);

  bool negativo = false;
  char D[16];
  int expoente = 0;
  if ((bits << 1) == 0) {
    std::memset(D, '0', static_cast<std::size_t>(p));
  } else {
    negativo = (bits >> 63) != 0;
    u64 D17;
    int X;
    decimal::decimal_17(std::bit_cast<double>(bits & ~(u64{1} << 63)), D17, X);
    escreve_digitos(D, arredonda_em(D17, p, X), p);
    expoente = X - k;
  }
  if (expoente > 999 || expoente < -999) return asteriscos(out, w);

  // sign, "0." and -k zeros or one "." among the digits, s digits, exponent
  const long texto = (negativo ? 1 : 0) + (k <= 0 ? 2 - k : 1) + static_cast<long>(s) + 4;
  if (texto > w) return asteriscos(out, w);

  char pilha[64];
  char* q;
  const std::size_t base = out.size();
  const bool curto = texto <= static_cast<long>(sizeof pilha);
  if (curto) {
    q = pilha;
  } else {
    out.append(static_cast<std::size_t>(w - texto), ' ');
    out.append(static_cast<std::size_t>(texto), '0');
    q = out.data() + base + (w - texto);
  }
  char* const inicio = q;
  if (negativo) *q++ = '-';
  auto digitos = [&](int de, int ate) {  // digits [de, ate) of D, zeros past p
    const int m = std::min(ate, p) - de;
    if (m > 0) std::memcpy(q, D + de, static_cast<std::size_t>(m));
    if (ate - de > std::max(m, 0))
      std::memset(q + std::max(m, 0), '0', static_cast<std::size_t>(ate - de - std::max(m, 0)));
    q += ate - de;
  };
  if (k <= 0) {
    *q++ = '0';
    *q++ = '.';
    std::memset(q, '0', static_cast<std::size_t>(-k));
    q += -k;
    digitos(0, s);
  } else {
    digitos(0, k);
    *q++ = '.';
    digitos(k, s);
  }
  escreve_expoente(q, expoente);
  if (curto) {
    out.append(static_cast<std::size_t>(w - texto), ' ');
    out.append(inicio, static_cast<std::size_t>(texto));
  }
}

// Any E field: the short way when it can, else the general one.
template <class Saida>
[[gnu::always_inline]] inline void campo_E(Saida& out, double v, int w, int d, int k) {
  const u64 bits = std::bit_cast<u64>(v);
  if (E_rapido(k, w, d, bits)) [[likely]] {
    campo_E1_curto(out, bits, w, d);
  } else {
    campo_E_geral(out, v, w, d, k);
  }
}

// ---- I and A ------------------------------------------------------------------

// An I field of at most kCampoICurto columns at base: kCampoICurto bytes
// written, blanks, then the digits and sign backwards from base + w (or
// asterisks); the field is the first w of them.  Every copy has a fixed
// length: a copy of a varying one is a library call, and the face-weight
// table has a million I6 fields.
constexpr int kCampoICurto = 16;

inline void desenha_I_curto(char* base, std::int32_t v, int w) {
  static constexpr char kBrancos[kCampoICurto + 1] = "                ";
  std::uint32_t m = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  int n = v < 0 ? 2 : 1;  // digits and sign
  for (std::uint32_t k = m; k >= 10; k /= 10) ++n;
  if (n > w) {
    std::memset(base, '*', kCampoICurto);
    return;
  }
  std::memcpy(base, kBrancos, kCampoICurto);
  char* p = base + w;
  do {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  if (v < 0) *--p = '-';
}

template <class Saida>
void campo_I(Saida& out, std::int32_t v, int w) {
  if (w <= 0) return;
  if constexpr (std::is_same_v<Saida, BufferDeBytes>) {
    if (w <= kCampoICurto) {
      desenha_I_curto(out.espaco(kCampoICurto), v, w);
      out.avanca(static_cast<std::size_t>(w));
      return;
    }
  }
  char buf[12];
  char* fim = buf + sizeof buf;
  char* p = fim;
  std::uint32_t m = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  do {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  if (v < 0) *--p = '-';
  const int n = static_cast<int>(fim - p);
  if (n > w) return asteriscos(out, w);
  out.append(static_cast<std::size_t>(w - n), ' ');
  out.append(p, static_cast<std::size_t>(n));
}

template <class Saida>
void campo_A(Saida& out, const char* t, std::size_t n, int w) {
  if (w <= 0) return;
  const std::size_t largura = static_cast<std::size_t>(w);
  if (n >= largura) {
    out.append(t, largura);
  } else {
    out.append(largura - n, ' ');
    if (n > 0) out.append(t, n);
  }
}

}  // namespace campos
}  // namespace vs
