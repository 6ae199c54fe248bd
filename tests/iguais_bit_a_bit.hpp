// Arrays of reals compared bit for bit: the studies' solves must give the
// program's own numbers exactly, so equal values are not enough (-0.0 and
// 0.0, or two NaNs, must match in their bits too).
#pragma once

#include <cstring>
#include <vector>

namespace vs_teste {

inline bool iguais(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].size() != b[k].size() ||
        std::memcmp(a[k].data(), b[k].data(), a[k].size() * sizeof(double)) != 0)
      return false;
  return true;
}

}  // namespace vs_teste
