// The program's exponential, exp_programa(y):
//   1. t = y * log2(e), the exact product with log2(e) taken to 64
//      significant bits, rounded once to double;
//   2. n = t rounded to the nearest integer, ties to even; f = t - n (exact);
//   3. the result is (2^f correctly rounded to double) * 2^n, exactly.
// The result is unstored (Estendido): it may lie beyond the double range.
//   exp_programa(1.0)    -> 0x1.5bf0a8b145769p+0 * 2^1   (the double nearest e)
//   exp_programa(400.0)  -> 0x1.0e398d7d017bcp+0 * 2^577 (step 1 costs accuracy:
//                           not the double nearest e^400)
//   exp_programa(800.0)  -> 0x1.1d3d7363fefe9p+0 * 2^1154
//   exp_programa(-11400) -> 0
// Flags: a t beyond the double range raises FE_OVERFLOW, so does a result
// beyond the unstored range (|value| >= 2^16384); nothing else but inexact.
// Results below 2^-16445 are zero.  NaN gives NaN, +inf gives +inf, -inf 0.
//
// The 2^f of step 3 comes from a double-double evaluation whose error is
// bounded; when the bound does not decide the rounding (about one argument
// in 20,000), a more precise evaluation; when that one does not either
// (about one in 10^8), the integer computation of exp2_exato.hpp.
#pragma once

#include <cstdint>

#include "numerics/estendido.hpp"

namespace vs {

Estendido exp_programa(double y);

namespace detail {
// 2^f correctly rounded to double for 2^-56 <= |f| <= 1/2, forced through
// the last resort: the precise evaluation picks the midpoint nearest 2^f and
// exp2_acima_do_meio places 2^f against it, whether or not the evaluation
// had decided.  (For |f| < 2^-56 the result is 1, as in exp_programa.)
// Exposed for the tests.
double exp2_pelo_ultimo_recurso(double f);
// How many times so far exp_programa's fast evaluation of 2^f could not
// decide the rounding, so that the precise evaluation ran; and how many of
// those the precise one could not decide either, so that the last resort
// ran.
std::uint64_t avaliacoes_precisas();
std::uint64_t usos_do_ultimo_recurso();
}  // namespace detail

}  // namespace vs
