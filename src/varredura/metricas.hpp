// Whether a solution is bounded and monotone as the analytic one is.
//
// The analytic solution rises monotonically from T(0) = 0 to T(1) = 1 for
// any Pe.  A scheme's solution T(1) .. T(N) at the cell centres may leave
// [0, 1] (an overshoot) or wiggle (steps of alternating sign).
#pragma once

#include <span>

namespace vs::varredura {

// How far T leaves [0, 1]: max(0, max T - 1, -min T).
//   {0.1, 0.5, 1.26} -> 0.26;  {-0.02, 0.5, 0.9} -> 0.02;  {0.1, 0.9} -> 0
double sobressalto(std::span<const double> T);

// Steps smaller than this are rounding, not wiggles (TVD's steps of 1e-24
// where T is near 0, say).
inline constexpr double kMenorPasso = 1e-12;

// The number of sign changes of the steps T(i+1) - T(i) over the sequence
// 0, T(1), ..., T(N), 1 (the boundary values included), counting only steps
// of magnitude above kMenorPasso; 0 for a monotone solution, at most N.
//   {0.1, 0.5, 0.9} -> 0;  {0.5, 0.2, 0.9} -> 2;  {0.1, 0.1 + 1e-13, 0.1, 0.9} -> 0
int mudancas_de_sinal(std::span<const double> T);

}  // namespace vs::varredura
