// Small helpers of the E-field tests.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "records/campos.hpp"

namespace vs_teste {

// The E field of v as campo_E writes it.
inline std::string E(double v, int w, int d) {
  std::string s;
  vs::campo_E(s, v, w, d);
  return s;
}

inline double de_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

}  // namespace vs_teste
