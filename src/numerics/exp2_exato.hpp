// The last resort of the program's exponential: on which side of a rounding
// midpoint 2^f lies, decided with integers only.
//
// The exponential's double-double evaluations leave about one argument in
// 10^8 undecided: 2^f lies within their error bound of a midpoint m between
// two doubles.  This unit settles it by bounding 2^f between integers
// (scaled by 2^p) until m falls outside the bounds, doubling p from 128.
// 2^f is irrational for every f that reaches here (a nonzero f with
// |f| <= 1/2 is not an integer), so it never equals m and the doubling
// ends; a cap of 1,024 bits, far above the worst case of the doubles,
// catches a fault in this reasoning or in the code.
//
// Nothing here uses floating-point arithmetic: the floating-point
// environment and its flags are left as they are.
#pragma once

#include <cstdint>

#include "base/inteiro_grande.hpp"

namespace vs {

// Whether 2^f > m, for m = M * 2^-54 (every midpoint between doubles in
// [1/2, 2) is such a multiple), f a finite double with 0 < |f| <= 1/2.
//   exp2_acima_do_meio(0.5, 0x5a827999fcef32) -> true
//     (M * 2^-54 = 0x1.6a09e667f3bcc8p+0, the midpoint between the doubles
//     on either side of 2^(1/2) = 0x1.6a09e667f3bcc908b2f...p+0)
// *bits, when given, receives the precision p that decided.  Throws
// std::runtime_error (an internal error) when 1,024 bits do not decide, and
// std::logic_error (a programming error) for an f outside 0 < |f| <= 1/2
// (zero, infinity and NaN included).
bool exp2_acima_do_meio(double f, std::uint64_t M, int* bits = nullptr);

namespace detail {
// The bounds at precision p, 1 <= p <= 1,024: baixo <= 2^f * 2^p <= alto,
// for f as above.  alto - baixo is at most 2 for every such f and p (the
// computation carries 64 guard bits).  Exposed for the tests.  Throws
// std::logic_error for an f or a p outside those ranges.
struct LimitesExp2 {
  InteiroGrande baixo, alto;
};
LimitesExp2 exp2_limites(double f, int p);
// exp2_acima_do_meio with the precision doubled from p_inicial up to
// p_maximo (1 <= p_inicial <= p_maximo <= 1,024; else std::logic_error), for
// the tests of the doubling and of the error.
bool exp2_acima_do_meio(double f, std::uint64_t M, int p_inicial, int p_maximo, int* bits);
}  // namespace detail

}  // namespace vs
