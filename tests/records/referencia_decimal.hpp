// The tests' own reference for decimal renderings: the exact decimal
// expansion of a double by big-integer arithmetic (base 10^9), and the two
// roundings of an E field done on the digit string.  Slow and plain, and
// sharing nothing with the program's code.
//   referencia_E(0.7805771010558173, 26, 15) -> "     7.805771010558174E-01"
//   referencia_17(2.675, X)                  -> "26749999999999998", X = 1
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace vs_teste {

// The exact decimal digits of a finite a > 0, with a = 0.digits x 10^X.
inline std::string digitos_exatos(double a, int& X) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(a);
  const int campo = static_cast<int>((b >> 52) & 0x7FF);
  std::uint64_t m = b & ((std::uint64_t{1} << 52) - 1);
  int e;
  if (campo == 0) {
    e = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    e = campo - 1075;
  }
  const std::uint32_t base = 1000000000;
  std::vector<std::uint32_t> n;  // little endian, base 10^9
  while (m) {
    n.push_back(static_cast<std::uint32_t>(m % base));
    m /= base;
  }
  auto multiplica = [&](std::uint32_t f) {
    std::uint64_t vai = 0;
    for (auto& l : n) {
      std::uint64_t t = std::uint64_t{l} * f + vai;
      l = static_cast<std::uint32_t>(t % base);
      vai = t / base;
    }
    while (vai) {
      n.push_back(static_cast<std::uint32_t>(vai % base));
      vai /= base;
    }
  };
  int expoente10 = 0;  // value = n x 10^expoente10
  if (e >= 0) {
    for (; e >= 31; e -= 31) multiplica(std::uint32_t{1} << 31);
    multiplica(std::uint32_t{1} << e);
  } else {
    expoente10 = e;  // m x 2^e = m x 5^-e x 10^e
    int k = -e;
    for (; k >= 13; k -= 13) multiplica(1220703125u);
    std::uint32_t p = 1;
    while (k-- > 0) p *= 5;
    multiplica(p);
  }
  std::string s = std::to_string(n.back());
  for (std::size_t i = n.size() - 1; i-- > 0;) {
    std::string l = std::to_string(n[i]);
    s += std::string(9 - l.size(), '0') + l;
  }
  X = static_cast<int>(s.size()) + expoente10;
  return s;
}

// Rounds s to its first p digits, half up by digit p + 1; X grows on a carry out.
inline void arredonda(std::string& s, std::size_t p, int& X) {
  if (s.size() <= p) return;
  const bool sobe = s[p] >= '5';
  s.resize(p);
  if (!sobe) return;
  std::size_t i = p;
  while (i > 0 && s[i - 1] == '9') s[--i] = '0';
  if (i == 0) {
    s.assign(p, '0');
    s[0] = '1';
    ++X;
  } else {
    ++s[i - 1];
  }
}

inline std::string referencia_E(double v, int w, int d) {
  std::string D = "0";
  int X = 0;
  const bool negativo = v < 0;
  if (v != 0) {
    D = digitos_exatos(negativo ? -v : v, X);
    arredonda(D, 17, X);
    while (D.size() > 1 && D.back() == '0') D.pop_back();
    arredonda(D, std::min(d + 1, 16), X);
  }
  D.resize(static_cast<std::size_t>(d + 1), '0');
  const int x = v == 0 ? 0 : X - 1;
  const int ax = x < 0 ? -x : x;
  std::string t = negativo ? "-" : "";
  t += D.substr(0, 1) + "." + D.substr(1);
  std::string dd = std::to_string(ax);
  if (ax <= 99) {
    t += std::string("E") + (x < 0 ? "-" : "+") + std::string(2 - dd.size(), '0') + dd;
  } else {
    t += (x < 0 ? "-" : "+") + dd;
  }
  if (static_cast<int>(t.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - t.size(), ' ') + t;
}

// The reference's 17 digits, zeros appended where the exact expansion is
// shorter.
inline std::string referencia_17(double a, int& X) {
  std::string D = digitos_exatos(a, X);
  arredonda(D, 17, X);
  D.resize(17, '0');
  return D;
}

}  // namespace vs_teste
