// The conversions of conversao.hpp.
#include "records/conversao.hpp"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace vs {

Conversao inteiro_de(std::string_view s, std::int32_t& v) {
  std::size_t i = 0;
  bool negativo = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
  unsigned base = 10;
  std::size_t inicio = i;
  std::size_t h = s.find('#', i);
  if (h != std::string_view::npos) {
    if (h == i) {
      base = 16;
    } else {
      unsigned b = 0;
      for (std::size_t j = i; j < h; ++j) {
        if (s[j] < '0' || s[j] > '9') return Conversao::sintaxe;
        b = std::min(b * 10 + unsigned(s[j] - '0'), 1000u);  // saturates
      }
      if (b < 2 || b > 36) return Conversao::sintaxe;
      base = b;
    }
    inicio = h + 1;
  }
  if (inicio == s.size()) return Conversao::sintaxe;
  // m saturates just above 2^31: m <= 2^31 before a step, so m * 36 + 35
  // stays far below 2^64.
  constexpr std::uint64_t limite = 2147483648ull;
  std::uint64_t m = 0;
  for (std::size_t j = inicio; j < s.size(); ++j) {
    unsigned char c = static_cast<unsigned char>(s[j]);
    unsigned d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
    else return Conversao::sintaxe;
    if (d >= base) return Conversao::sintaxe;
    if (m <= limite) m = m * base + d;
  }
  if (m > (negativo ? limite : limite - 1)) return Conversao::faixa;
  v = negativo ? static_cast<std::int32_t>(-static_cast<std::int64_t>(m))
               : static_cast<std::int32_t>(m);
  return Conversao::ok;
}

// real_de, in three steps:
// 1. Check the syntax, keeping at most 24 significant digits and the
//    power of ten that goes with them: a kept digit after the point and a
//    leading zero after the point lower it by one, a dropped digit before
//    the point raises it by one.
// 2. Add the exponent, saturated at +-10^9 while its digits are read (no
//    number of digits can overflow it, and beyond that range the result is
//    decided anyway).
// 3. No nonzero digit: a zero with the sign.  Otherwise the leading digit's
//    power X decides the clear cases (X > 308 overflows, X < -324 is below
//    half the smallest subnormal); the rest is converted exactly from the
//    canonical text "digits e power" by std::from_chars.
Conversao real_de(std::string_view s, double& v) {
  std::size_t i = 0, n = s.size();
  bool negativo = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';

  // Step 1.
  char sig[24];
  int nsig = 0;
  std::int64_t escala = 0;
  bool ponto = false, algum_digito = false, nao_zero = false;
  for (; i < n; ++i) {
    char c = s[i];
    if (c == '.') {
      if (ponto) return Conversao::sintaxe;
      ponto = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    algum_digito = true;
    if (!nao_zero && c == '0') {
      if (ponto) --escala;
      continue;
    }
    nao_zero = true;
    if (nsig < 24) {
      sig[nsig++] = c;
      if (ponto) --escala;
    } else if (!ponto) {
      ++escala;
    }
  }
  if (!algum_digito) return Conversao::sintaxe;

  // Step 2.
  std::int64_t expoente = 0;
  if (i < n) {
    char c = s[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
      if (i < n && (s[i] == '+' || s[i] == '-')) c = s[i++];
    } else if (c == '+' || c == '-') {
      ++i;
    } else {
      return Conversao::sintaxe;
    }
    bool exp_negativo = c == '-';
    if (i == n) return Conversao::sintaxe;
    for (; i < n; ++i) {
      if (s[i] < '0' || s[i] > '9') return Conversao::sintaxe;
      expoente = std::min<std::int64_t>(expoente * 10 + (s[i] - '0'), 1000000000);
    }
    if (exp_negativo) expoente = -expoente;
  }

  // Step 3.
  if (!nao_zero) {
    v = negativo ? -0.0 : 0.0;
    return Conversao::ok;
  }
  std::int64_t potencia = escala + expoente;
  std::int64_t x = potencia + nsig - 1;
  if (x > 308) return Conversao::excede;
  if (x < -324) return Conversao::pequeno;
  char canonico[48];
  std::memcpy(canonico, sig, nsig);
  char* fim = canonico + nsig;
  *fim++ = 'e';
  fim = std::to_chars(fim, canonico + sizeof canonico, potencia).ptr;
  double d = 0.0;
  // The conversion raises no flag the run watches and never traps.
  std::fenv_t ambiente;
  std::feholdexcept(&ambiente);
  auto r = std::from_chars(canonico, fim, d);
  std::fesetenv(&ambiente);
  if (r.ec == std::errc::result_out_of_range)
    return x >= 0 ? Conversao::excede : Conversao::pequeno;
  if (r.ec != std::errc() || r.ptr != fim) return Conversao::sintaxe;  // cannot happen
  if (d == 0.0) return Conversao::pequeno;
  if (std::isinf(d)) return Conversao::excede;
  v = negativo ? -d : d;
  return Conversao::ok;
}

}  // namespace vs
