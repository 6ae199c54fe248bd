// What the tests of the exponential and the unstored values compare with:
// MPFR, as an independent reference, and the texts their messages show.
#pragma once

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "numerics/estendido.hpp"

namespace vs_teste {

inline std::string hex(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%a", v);
  return b;
}

// "m * 2^e" with m in hex, or the double's own text for zero, inf and NaN.
inline std::string texto(vs::Estendido v) {
  if (v.m == 0.0 || !std::isfinite(v.m)) return hex(v.m);
  return hex(v.m) + " * 2^" + std::to_string(v.e);
}

// The same value, sign of zero and exponent; any NaN equals any NaN.
inline bool iguais(vs::Estendido a, vs::Estendido b) {
  if (std::isnan(a.m) || std::isnan(b.m)) return std::isnan(a.m) && std::isnan(b.m);
  return a.m == b.m && std::signbit(a.m) == std::signbit(b.m) && a.e == b.e;
}

// An unstored value from an MPFR number of 53 bits (exponent unlimited),
// with the unstored range applied: 2^16384 and above overflow, below
// 2^-16445 flushes to zero.
inline vs::Estendido de_mpfr(const mpfr_t v) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (mpfr_nan_p(v)) return {std::numeric_limits<double>::quiet_NaN(), 0};
  if (mpfr_inf_p(v)) return {mpfr_sgn(v) > 0 ? kInf : -kInf, 0};
  if (mpfr_zero_p(v)) return {mpfr_signbit(v) ? -0.0 : 0.0, 0};
  long ex;
  const double d = mpfr_get_d_2exp(&ex, v, MPFR_RNDN);  // exact: 53 bits, in [1/2, 1)
  const long e = ex - 1;
  if (e > 16383) return {d > 0 ? kInf : -kInf, 0};
  if (e < -16445) return {d > 0 ? 0.0 : -0.0, 0};
  return {d * 2.0, static_cast<std::int32_t>(e)};
}

inline void para_mpfr(mpfr_t r, vs::Estendido v) {
  mpfr_set_d(r, v.m, MPFR_RNDN);
  mpfr_mul_2si(r, r, v.e, MPFR_RNDN);
}

// 2^f correctly rounded to double, by MPFR.
inline double exp2_mpfr(double f) {
  mpfr_t x;
  mpfr_init2(x, 53);
  mpfr_set_d(x, f, MPFR_RNDN);  // exact
  mpfr_exp2(x, x, MPFR_RNDN);
  const double r = mpfr_get_d(x, MPFR_RNDN);  // exact: 53 bits
  mpfr_clear(x);
  return r;
}

// The program's exponential done independently with MPFR:
//   log2(e) from 300 bits rounded to 64; t = y * that, rounded once to 53
//   bits; n = t to the nearest integer, ties to even; 2^(t - n) correctly
//   rounded to 53 bits; times 2^n, then the unstored range.
// For y whose t stays inside the double range.
class ExpReferencia {
 public:
  ExpReferencia() {
    mpfr_t l300;
    mpfr_init2(l300, 300);
    mpfr_init2(l64_, 64);
    mpfr_inits2(53, y_, t_, n_, f_, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_log2(l300, MPFR_RNDN);
    mpfr_ui_div(l300, 1, l300, MPFR_RNDN);
    mpfr_set(l64_, l300, MPFR_RNDN);
    mpfr_clear(l300);
  }
  ~ExpReferencia() { mpfr_clears(l64_, y_, t_, n_, f_, static_cast<mpfr_ptr>(nullptr)); }
  ExpReferencia(const ExpReferencia&) = delete;
  ExpReferencia& operator=(const ExpReferencia&) = delete;

  // Steps 1 and 2: f = t - n.
  double fracao(double y) {
    mpfr_set_d(y_, y, MPFR_RNDN);
    mpfr_mul(t_, y_, l64_, MPFR_RNDN);
    mpfr_rint(n_, t_, MPFR_RNDN);     // ties to even
    mpfr_sub(f_, t_, n_, MPFR_RNDN);  // exact
    return mpfr_get_d(f_, MPFR_RNDN);
  }

  vs::Estendido exp(double y) {
    fracao(y);
    mpfr_exp2(f_, f_, MPFR_RNDN);
    mpfr_mul_2si(f_, f_, mpfr_get_si(n_, MPFR_RNDN), MPFR_RNDN);  // exact
    return de_mpfr(f_);
  }

 private:
  mpfr_t l64_, y_, t_, n_, f_;
};

// The arguments of tests/exp_dificeis.txt, which reach the exponential's
// last resort: one "%a" per line, '#' lines are comments (the file's header
// names the search that found them).
inline std::vector<double> exp_dificeis() {
  std::ifstream in(VS_EXP_DIFICEIS);
  std::vector<double> ys;
  for (std::string linha; std::getline(in, linha);)
    if (!linha.empty() && linha[0] != '#') ys.push_back(std::strtod(linha.c_str(), nullptr));
  return ys;
}

}  // namespace vs_teste
