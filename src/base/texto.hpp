// Texts of fixed length, as the shared state holds them (the case name, the
// title, the date and time stamps, the plot title).
//
// A Texto<L> is L characters.  Never assigned it holds L zero bytes; a
// shorter text assigned to it is padded with blanks on the right, a longer
// one is cut:
//   Texto<6> t;  t = "abc"       ->  "abc   "
//   Texto<2> t;  t = "2003"      ->  "20"
//   Texto<4> t;  (never assigned) -> "\0\0\0\0"
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace vs {

template <std::size_t L>
struct Texto {
  char c[L] = {};

  Texto& operator=(std::string_view s) {
    std::size_t n = s.size() < L ? s.size() : L;
    std::memcpy(c, s.data(), n);
    std::memset(c + n, ' ', L - n);
    return *this;
  }
  std::string_view vista() const { return {c, L}; }
  // The text up to its last non-blank character:  "ab c  " -> "ab c".
  std::string_view ate_ultimo_nao_branco() const {
    std::size_t n = L;
    while (n > 0 && c[n - 1] == ' ') --n;
    return {c, n};
  }
};

}  // namespace vs
