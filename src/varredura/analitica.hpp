// The analytic solution T(x) = (e^(Pe x) - 1) / (e^Pe - 1) in a form that
// cannot overflow, for the sweep's errors at any Pe.
//
// The program's own form overflows once e^Pe - 1 passes the double range
// (Pe above about 709.78), where a run of the program stops.  For Pe > 0 the
// sweep divides numerator and denominator by e^Pe:
//   T(x) = (e^(Pe (x - 1)) - e^(-Pe)) / (1 - e^(-Pe)),
// whose exponentials are at most 1.  For Pe < 0 the program's form is the
// one that cannot overflow (e^Pe < 1) and is kept.  Both are evaluated with
// the program's exponential, held unstored until the quotient is stored:
//   (Pe (x - 1)) and (x Pe) rounded once each, then the exponentials, the
//   difference, the quotient, each rounded to 53 bits.
// Against the program's form, where both exist, it differs by rounding
// alone: that of the exponentials' arguments, up to about |Pe| 2^-52, and
// for small |Pe| that of the exponentials magnified by the cancellation in
// their differences, up to about 2^-52 / |Pe|.
#pragma once

namespace vs::varredura {

// T(x) for the Peclet number Pe.  Pe = 0 or so small that 1 - e^(-Pe)
// rounds to 0 raises FE_DIVBYZERO or FE_INVALID for the caller to see;
// nothing else but inexact (and underflow, for values below the normal
// range).
//   solucao_analitica(0.975, 2000.0) -> 1.9287498479638325e-22 (e^-50 by the
//   program's exponential; e^-2000 is below any double)
double solucao_analitica(double x, double Pe);

}  // namespace vs::varredura
