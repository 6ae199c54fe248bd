// What the web build's standard library lacks, supplied: included before
// every source of the web build (cmake/web.cmake).
//
// Debian's emscripten comes with libc++ 13, which has neither std::bit_cast
// nor the floating-point std::to_chars and std::from_chars.  They are
// defined in std here only when the library lacks them, on the functions
// below, which rest on what emscripten's C library (musl) does exactly:
//   - bit_cast: the compiler's __builtin_bit_cast;
//   - cientifico(first, last, v, p), std::to_chars(first, last, v,
//     chars_format::scientific, p): snprintf "%.*e", which musl renders from
//     the exact binary value at any precision, rounding to nearest, ties to
//     even, as to_chars does:
//       (1.0/3, 24) -> "3.333333333333333148296163e-01"
//   - mais_curto(first, last, v), std::to_chars(first, last, v): the
//     fewest significant digits that read back as v (correctly rounded, so
//     the nearest such to v), in fixed notation unless scientific is
//     shorter (a tie goes to fixed), an integer in fixed notation with its
//     exact digits, as to_chars has it:
//       0.1 -> "0.1",  -30 -> "-30",  1e6 -> "1e+06",  0.001 -> "0.001",
//       -12264663683288297472.0 -> "-12264663683288297472"
//   - le_decimal(first, last, v), std::from_chars(first, last, v): decimal
//     text, fixed or scientific (no hex, inf or nan), by strtod, which musl
//     rounds correctly; a value beyond the double range, or one that rounds
//     to zero from nonzero digits, is result_out_of_range with v unchanged.
// tests/base/biblioteca_web_test.cpp holds them to std::to_chars and
// std::from_chars natively and to tables of exact strings in the web build.
#pragma once

#ifdef __cplusplus
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class Para, class De>
  requires(sizeof(Para) == sizeof(De) && is_trivially_copyable_v<Para> &&
           is_trivially_copyable_v<De>)
constexpr Para bit_cast(const De& de) noexcept {
  return __builtin_bit_cast(Para, de);
}
}  // namespace std
#endif

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace vs::biblioteca_web {

// Copies the n characters of s to [first, last) when they fit.
inline std::to_chars_result copia(char* first, char* last, const char* s, std::size_t n) {
  if (static_cast<std::size_t>(last - first) < n) return {last, std::errc::value_too_large};
  std::memcpy(first, s, n);
  return {first + n, std::errc{}};
}

inline std::to_chars_result cientifico(char* first, char* last, double v, int precisao) {
  if (precisao < 0 || precisao > 1100) return {last, std::errc::invalid_argument};
  char buf[1130];
  const int n = std::snprintf(buf, sizeof buf, "%.*e", precisao, v);
  return copia(first, last, buf, static_cast<std::size_t>(n));
}

inline std::to_chars_result mais_curto(char* first, char* last, double v) {
  char buf[48];
  if (v == 0.0 || !std::isfinite(v)) {
    const int n = std::snprintf(buf, sizeof buf, "%g", v);
    return copia(first, last, buf, static_cast<std::size_t>(n));
  }
  // The fewest significant digits that read back as v, correctly rounded:
  // "[-]d[.ddd]e±XX".
  char cientifico[40];
  for (int digitos = 1; digitos <= 17; ++digitos) {
    std::snprintf(cientifico, sizeof cientifico, "%.*e", digitos - 1, v);
    if (std::strtod(cientifico, nullptr) == v) break;
  }
  const char* p = cientifico;
  const bool negativo = *p == '-';
  if (negativo) ++p;
  char d[20];
  int nd = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') d[nd++] = *p;
  const int expoente = std::atoi(p + 1);
  // The same digits in fixed notation.
  char fixo[400];
  int nf = 0;
  if (negativo) fixo[nf++] = '-';
  if (expoente < 0) {
    fixo[nf++] = '0';
    fixo[nf++] = '.';
    for (int k = -1; k > expoente; --k) fixo[nf++] = '0';
    for (int k = 0; k < nd; ++k) fixo[nf++] = d[k];
  } else if (expoente + 1 >= nd) {
    // An integer (below 2^53 the digits read back only as themselves; from
    // there on every double is one): its exact digits, as to_chars writes
    // them, not the shortest ones padded with zeros.
    nf = std::snprintf(fixo, sizeof fixo, "%.0f", v);
  } else {
    for (int k = 0; k < nd; ++k) {
      if (k == expoente + 1) fixo[nf++] = '.';
      fixo[nf++] = d[k];
    }
  }
  const std::size_t nc = std::strlen(cientifico);
  if (static_cast<std::size_t>(nf) <= nc)
    return copia(first, last, fixo, static_cast<std::size_t>(nf));
  return copia(first, last, cientifico, nc);
}

inline std::from_chars_result le_decimal(const char* first, const char* last, double& v) {
  char buf[1100];
  const std::size_t n = static_cast<std::size_t>(last - first);
  if (n >= sizeof buf) return {first, std::errc::invalid_argument};
  std::memcpy(buf, first, n);
  buf[n] = '\0';
  // Only the decimal forms: a leading minus, digits, a point, an exponent.
  const char* q = buf + (buf[0] == '-');
  const auto digito = [](char c) { return c >= '0' && c <= '9'; };
  if (!digito(q[0]) && !(q[0] == '.' && digito(q[1]))) return {first, std::errc::invalid_argument};
  char* fim = nullptr;
  const int errno_antes = errno;
  const double r = std::strtod(buf, &fim);
  errno = errno_antes;
  const char* ptr = first + (fim - buf);
  bool nao_zero = false;
  for (const char* s = buf; s < fim && *s != 'e' && *s != 'E'; ++s)
    if (*s >= '1' && *s <= '9') nao_zero = true;
  if (std::isinf(r) || (r == 0.0 && nao_zero)) return {ptr, std::errc::result_out_of_range};
  v = r;
  return {ptr, std::errc{}};
}

}  // namespace vs::biblioteca_web

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

inline to_chars_result to_chars(char* first, char* last, double v, chars_format formato,
                                int precisao) {
  if (formato != chars_format::scientific) return {last, errc::invalid_argument};
  return vs::biblioteca_web::cientifico(first, last, v, precisao);
}

inline to_chars_result to_chars(char* first, char* last, double v) {
  return vs::biblioteca_web::mais_curto(first, last, v);
}

inline from_chars_result from_chars(const char* first, const char* last, double& v,
                                    chars_format formato = chars_format::general) {
  if (formato != chars_format::general) return {first, errc::invalid_argument};
  return vs::biblioteca_web::le_decimal(first, last, v);
}

}  // namespace std
#endif
#endif
