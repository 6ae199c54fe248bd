// The field renderers of campos.hpp on a std::string.
#include "records/campos.hpp"

#include <array>
#include <cmath>

namespace vs {

// 10^q from its 128-bit form P x 2^b: the top 64 bits rounded to a double,
// then scaled (exact: every power here is a normal double).  Built before
// main, from the 128-bit table's own first-use construction.
const std::array<double, 2 * campos::kPotMax + 1> campos::kPotenciasDuplas = [] {
  std::array<double, 2 * campos::kPotMax + 1> r{};
  for (int q = -campos::kPotMax; q <= campos::kPotMax; ++q) {
    const decimal::Pot10& p = decimal::pot10(q);
    r[static_cast<std::size_t>(q + campos::kPotMax)] = std::ldexp(static_cast<double>(p.alto), p.b + 64);
  }
  return r;
}();

void campo_I(std::string& out, std::int32_t v, int w) { campos::campo_I(out, v, w); }
void campo_A(std::string& out, const char* t, std::size_t n, int w) { campos::campo_A(out, t, n, w); }
void campo_E(std::string& out, double v, int w, int d) { campos::campo_E(out, v, w, d, 1); }

}  // namespace vs
