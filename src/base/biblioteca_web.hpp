// What the web build's standard library lacks, supplied: included before
// every source of the web build (cmake/web.cmake) and nowhere else.
//
// Debian's emscripten comes with libc++ 13, which has neither std::bit_cast
// nor the floating-point std::to_chars and std::from_chars.  Each is defined
// here only when the library does not declare it, on what emscripten's C
// library (musl) does exactly:
//   - bit_cast: the compiler's __builtin_bit_cast;
//   - to_chars(first, last, v, chars_format::scientific, p): snprintf with
//     "%.*e", which musl renders from the exact binary value at any
//     precision, rounding to nearest, ties to even, like to_chars:
//       (1.0/3, 24) -> "3.333333333333333148296163e-01"
//   - to_chars(first, last, v): the shortest text that reads back as v,
//     the nearest such digits to v, fixed notation unless scientific is
//     shorter (a tie goes to fixed), as to_chars has it:
//       0.1 -> "0.1",  -3 -> "-3",  1e22 -> "1e+22",  123456.0 -> "123456"
//   - from_chars(first, last, v) for decimal text (fixed or scientific,
//     no hex, no inf or nan): strtod, which musl rounds correctly; a
//     result that overflows or rounds to zero from nonzero digits is
//     result_out_of_range with v unchanged, as to_chars' own.
// tests/base/biblioteca_web_test.cpp holds them to tables of exact strings.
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

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {

namespace biblioteca_web {

// Copies the n characters of s to [first, last) when they fit.
inline to_chars_result copia(char* first, char* last, const char* s, size_t n) {
  if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
  memcpy(first, s, n);
  return {first + n, errc{}};
}

}  // namespace biblioteca_web

inline to_chars_result to_chars(char* first, char* last, double v, chars_format formato,
                                int precisao) {
  if (formato != chars_format::scientific || precisao < 0 || precisao > 1100)
    return {last, errc::invalid_argument};
  char buf[1130];
  const int n = snprintf(buf, sizeof buf, "%.*e", precisao, v);
  return biblioteca_web::copia(first, last, buf, static_cast<size_t>(n));
}

inline to_chars_result to_chars(char* first, char* last, double v) {
  char buf[48];
  if (v == 0.0 || !isfinite(v)) {
    const int n = snprintf(buf, sizeof buf, "%g", v);
    return biblioteca_web::copia(first, last, buf, static_cast<size_t>(n));
  }
  // The fewest significant digits that read back as v, correctly rounded.
  char cientifico[40];
  int digitos = 1;
  for (; digitos < 17; ++digitos) {
    snprintf(cientifico, sizeof cientifico, "%.*e", digitos - 1, v);
    if (strtod(cientifico, nullptr) == v) break;
  }
  snprintf(cientifico, sizeof cientifico, "%.*e", digitos - 1, v);
  // cientifico: [-]d[.ddd]e±XX; its digits and decimal exponent.
  const char* p = cientifico;
  const bool negativo = *p == '-';
  if (negativo) ++p;
  char d[20];
  int nd = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') d[nd++] = *p;
  const int expoente = atoi(p + 1);
  // The same digits in fixed notation.
  char fixo[400];
  int nf = 0;
  if (negativo) fixo[nf++] = '-';
  if (expoente < 0) {
    fixo[nf++] = '0';
    fixo[nf++] = '.';
    for (int k = -1; k > expoente; --k) fixo[nf++] = '0';
    for (int k = 0; k < nd; ++k) fixo[nf++] = d[k];
  } else {
    for (int k = 0; k < nd || k <= expoente; ++k) {
      if (k == expoente + 1) fixo[nf++] = '.';
      fixo[nf++] = k < nd ? d[k] : '0';
    }
  }
  const size_t nc = strlen(cientifico);
  if (static_cast<size_t>(nf) <= nc) return biblioteca_web::copia(first, last, fixo, nf);
  return biblioteca_web::copia(first, last, cientifico, nc);
}

inline from_chars_result from_chars(const char* first, const char* last, double& v,
                                    chars_format = chars_format::general) {
  char buf[1100];
  const size_t n = static_cast<size_t>(last - first);
  if (n >= sizeof buf) return {first, errc::invalid_argument};
  memcpy(buf, first, n);
  buf[n] = '\0';
  // Only the decimal forms: digits, a point, an exponent, a leading minus.
  const char* q = buf + (buf[0] == '-');
  if (!(*q >= '0' && *q <= '9') && !(*q == '.' && q[1] >= '0' && q[1] <= '9'))
    return {first, errc::invalid_argument};
  char* fim = nullptr;
  const int errno_antes = errno;
  const double r = strtod(buf, &fim);
  errno = errno_antes;
  const char* ptr = first + (fim - buf);
  bool nao_zero = false;
  for (const char* s = buf; s < fim && *s != 'e' && *s != 'E'; ++s)
    if (*s >= '1' && *s <= '9') nao_zero = true;
  if (isinf(r) || (r == 0.0 && nao_zero)) return {ptr, errc::result_out_of_range};
  v = r;
  return {ptr, errc{}};
}

}  // namespace std
#endif
#endif
