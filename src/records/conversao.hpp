// Conversions of the text of one free-form value to an integer or a real.
//
// Neither allocates nor throws; each returns what the text is, and sets v
// only for ok.  The reader (leitura.hpp) turns the other results into its
// error reports.
#pragma once

#include <cstdint>
#include <string_view>

namespace vs {

enum class Conversao {
  ok,
  sintaxe,  // not a number of the kind asked for
  faixa,    // an integer beyond -2147483648..2147483647
  excede,   // a real beyond the largest double
  pequeno,  // a nonzero real that rounds to zero
};

// Integer syntax: [sign] digits, or [sign] [base] # digits with base 2..36
// (no base: 16) and digits 0-9, a-z, A-Z below the base.  The signed value
// must fit in 32 bits.
//   "42" -> 42   "-16#1F" -> -31   "#ff" -> 255   "36#2n" -> 95
//   "10.0", "1e3", "16#G", "1#0", "#", "+" -> sintaxe
//   "2147483648", "-16#80000001" -> faixa    "-2147483648" -> ok
Conversao inteiro_de(std::string_view s, std::int32_t& v);

// Real syntax: [sign] mantissa [exponent], the mantissa digits with at most
// one point and at least one digit, the exponent E, e, D or d with an
// optional sign and digits, or a sign directly followed by digits.
// Significant digits count from the first nonzero one; after the 24th they
// are dropped (not rounded), then the value is rounded once to the nearest
// double, ties to even.
//   "1.0-6" -> 1e-6   ".5" -> 0.5   "5." -> 5   "-0" -> -0.0
//   "4.9406564584124654e-324" -> the smallest subnormal
//   "1.000000000000000111022309" -> 1.0 (25th digit dropped; rounding it
//      first would give the next double up)
//   "." "+" "1e" "1e5.0" "1+" -> sintaxe
//   "1e309" -> excede    "1e-400", "2.4703282292062327e-324" -> pequeno
//   "0e-99999999999999999999" -> 0
Conversao real_de(std::string_view s, double& v);

}  // namespace vs
