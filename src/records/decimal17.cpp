// The exact way to the 17 significant digits of decimal17.hpp, and the
// test hooks of both ways.
#include "records/decimal17.hpp"

#include <charconv>
#include <cstring>
#include <string>

namespace vs {
namespace decimal {

// The exact expansion can run to 767 significant digits; its 18th digit is
// found from the correctly rounded 25-digit form instead:
//   1. to_chars with precision 24 gives 25 significant digits, rounded once
//      from the exact value.
//   2. That rounding moves the 18th digit only through a carry out of
//      digits 19..25.  A carry that stops there turns a 4 into a 5 only as
//      "50000000" in digits 18..25 (any other digit keeps its up or down);
//      a carry that runs on into digit 17 leaves "00000000" and digits
//      1..17 already rounded up, which is what the exact 18th digit (a 9)
//      asks for.  So unless digits 18..25 read "50000000", digits 1..18
//      decide as the exact ones do.
//   3. For "50000000" the exact expansion (to_chars with precision 800 is
//      exact for every double) gives the 18th digit.
//   4. Round up when the 18th digit is 5 or more, carrying; seventeen nines
//      become 10^16 and X grows by one.
[[gnu::noinline]] void decimal_17_exato(double a, u64& D17, int& X) {
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 24);
  // buf: d.ddddddddddddddddddddddde±xx[x]
  u64 D = static_cast<u64>(buf[0] - '0');
  for (int i = 2; i < 18; ++i) D = D * 10 + static_cast<u64>(buf[i] - '0');
  char decide = buf[18];  // the 18th significant digit
  int e = 0;
  for (const char* p = buf + 28; p < r.ptr; ++p) e = e * 10 + (*p - '0');
  if (buf[27] == '-') e = -e;
  if (decide == '5' && std::memcmp(buf + 19, "0000000", 7) == 0) {
    char exato[832];
    std::to_chars(exato, exato + sizeof exato, a, std::chars_format::scientific, 800);
    decide = exato[18];
  }
  X = e + 1;
  if (decide >= '5') ++D;
  if (D == kPot10[17]) {
    D = kPot10[16];
    ++X;
  }
  D17 = D;
}

}  // namespace decimal

std::string detail::digitos_17(double a, int& X, bool* rapido) {
  decimal::u64 D17;
  const bool r = decimal::decimal_17_rapido(a, D17, X);
  if (!r) decimal::decimal_17_exato(a, D17, X);
  if (rapido) *rapido = r;
  return std::to_string(D17);
}

std::string detail::digitos_17_exatos(double a, int& X) {
  decimal::u64 D17;
  decimal::decimal_17_exato(a, D17, X);
  return std::to_string(D17);
}

}  // namespace vs
