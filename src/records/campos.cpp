// The field renderers of campos.hpp on a std::string.
#include "records/campos.hpp"

#include <array>
#include <iterator>

namespace vs {

namespace {
// 10^q for q = -kPotMax .. kPotMax, each the double nearest it.
constexpr double kGeradas[] = {
#include "records/potencias_duplas.inc"
};
static_assert(std::size(kGeradas) == 2 * campos::kPotMax + 1,
              "potencias_duplas.inc was written for another kPotMax: run its generator again");
}  // namespace

constinit const std::array<double, 2 * campos::kPotMax + 1> campos::kPotenciasDuplas =
    std::to_array(kGeradas);

void campo_I(std::string& out, std::int32_t v, int w) { campos::campo_I(out, v, w); }
void campo_A(std::string& out, const char* t, std::size_t n, int w) { campos::campo_A(out, t, n, w); }
void campo_E(std::string& out, double v, int w, int d) { campos::campo_E(out, v, w, d, 1); }

}  // namespace vs
