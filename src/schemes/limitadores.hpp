// The small functions the schemes are made of: the flux limiters psi(r) of
// the TVD schemes, and the functions A(|P|) of the schemes whose neighbour
// coefficients are a_W = D A(|P|) + max(F, 0) and a_E = D A(|P|) + max(-F, 0).
//
// A limiter takes r, the ratio of the upwind gradient to the downstream one
// at a face, and gives psi, the share of the downstream difference added to
// the upwind value (psi = 0 upwind, psi = 1 central).  Every one here is 0
// for r <= 0 (at a local extremum the face takes the upwind value), also
// where the published formula would give another value there (van Albada's
// and OSPRE's rational forms are negative for -1 < r < 0).  All give
// psi(1) = 1.  All but SMART stay in the region 0 <= psi <= min(2r, 2) that
// makes the scheme TVD; SMART leaves it for r > 7/3 (it reaches 4).
//   minmod(0.5) = 0.5;  superbee(0.5) = 1;  vanleer(3) = 1.5;  sweby(0.5, 1.5) = 0.75
//
// The rational limiters are evaluated in 1/r for r > 1, so that no ratio,
// however large, overflows in r * r.
#pragma once

#include <algorithm>

#include "fp/real.hpp"

namespace vs {

using fp::Real;

// Sweby's family: psi = max(0, min(beta r, 1), min(r, beta)), 1 <= beta <= 2;
// minmod is beta = 1 and Superbee beta = 2, bit for bit (beta r is r when
// beta = 1, and the outer max then takes the first of two equal values).
inline Real sweby(Real r, Real beta) {
  return std::max(std::max(Real(0.0), std::min(Real(1.0), beta * r)), std::min(beta, r));
}
inline Real minmod(Real r) { return std::max(Real(0.0), std::min(Real(1.0), r)); }
inline Real superbee(Real r) {
  return std::max(std::max(Real(0.0), std::min(Real(1.0), 2.0 * r)), std::min(Real(2.0), r));
}
// van Leer: (r + |r|) / (1 + |r|).
inline Real vanleer(Real r) { return r > 0.0 ? (r * 2.0) / (1.0 + r) : Real(0.0); }
// van Albada: (r^2 + r) / (r^2 + 1).
inline Real vanalbada(Real r) {
  if (!(r > 0.0)) return 0.0;
  if (r <= 1.0) return (r * r + r) / (r * r + 1.0);
  const Real s = 1.0 / r;
  return (1.0 + s) / (s * s + 1.0);
}
// Monotonized central: max(0, min(2r, (1 + r)/2, 2)).
inline Real mc(Real r) {
  return std::max(Real(0.0), std::min(std::min(r * 2.0, (1.0 + r) * 0.5), Real(2.0)));
}
// Koren: max(0, min(2r, (1 + 2r)/3, 2)).
inline Real koren(Real r) {
  return std::max(Real(0.0), std::min(std::min(r * 2.0, (r * 2.0 + 1.0) / 3.0), Real(2.0)));
}
// UMIST: max(0, min(2r, 1/4 + 3r/4, 3/4 + r/4, 2)).
inline Real umist(Real r) {
  return std::max(Real(0.0), std::min(std::min(std::min(r * 2.0, r * 0.75 + 0.25), r * 0.25 + 0.75),
                                       Real(2.0)));
}
// OSPRE: 1.5 (r^2 + r) / (r^2 + r + 1).
inline Real ospre(Real r) {
  if (!(r > 0.0)) return 0.0;
  if (r <= 1.0) return ((r * r + r) * 1.5) / ((r * r + r) + 1.0);
  const Real s = 1.0 / r;
  return ((1.0 + s) * 1.5) / ((1.0 + s) + s * s);
}
// SMART: max(0, min(2r, 1/4 + 3r/4, 4)).
inline Real smart(Real r) {
  return std::max(Real(0.0), std::min(std::min(r * 2.0, r * 0.75 + 0.25), Real(4.0)));
}

// The functions A(|P|) of the mesh Peclet number's magnitude P >= 0:
//   upwind 1;  central 1 - P/2;  exact P / (e^P - 1);
//   hybrid max(0, 1 - P/2): central while P < 2, beyond it upwind with no
//   diffusion;  power law max(0, (1 - P/10)^5), within 0.0147 of the exact
//   one for every P.
inline Real A_hibrido(Real P) { return std::max(Real(0.0), 1.0 - P * 0.5); }
inline Real A_potencia(Real P) {
  const Real t = std::max(Real(0.0), 1.0 - P * 0.1);
  return ((t * t) * (t * t)) * t;
}

}  // namespace vs
