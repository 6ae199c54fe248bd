// The size of a solution's error against the analytic one at the cell
// centres, in the three norms the studies report.
#pragma once

#include <array>
#include <cstdint>

#include "schemes/VARIA.hpp"

namespace vs::estudos {

// The three norms of the error e(i) = |T(i) - T_analitico(i)| over the N
// cell centres: L-inf = max e(i); L1 = (sum e(i)) / N; L2 = sqrt((sum
// e(i)^2) / N), the sums in increasing i.
enum class Norma : int { linf, l1, l2 };
inline constexpr int kNormas = 3;

// The norms of the error of T against t over i = 1..N.  A floating-point
// fault is left in the flags for the caller.
std::array<double, kNormas> normas(std::int32_t N, const Vetor& T, const Vetor& t);

}  // namespace vs::estudos
