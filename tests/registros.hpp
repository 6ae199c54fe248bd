// The records of a listing, for tests that look at some of them.
#pragma once

#include <string>
#include <vector>

namespace vs_teste {

// The records of a text, each ended by CR LF, without their ends; a last
// record without CR LF counts too:
//   "\r\na b\r\nc\r\n" -> {"", "a b", "c"}     "a\r\nb" -> {"a", "b"}
inline std::vector<std::string> registros(const std::string& s) {
  std::vector<std::string> r;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t f = s.find("\r\n", i);
    if (f == std::string::npos) f = s.size();
    r.push_back(s.substr(i, f - i));
    i = f + 2;
  }
  return r;
}

}  // namespace vs_teste
