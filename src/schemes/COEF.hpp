// The coefficient routines: each fills every row of the state's arrays a
// and b with the discrete equations of one scheme,
//   a(i,2)*T(i) = a(i,1)*T(i-1) + a(i,3)*T(i+1) + b(i),   i = 1..N,
// the boundary values T = 0 at x = 0 and T = 1 at x = 1 built into the first
// and last rows.  Row 1 is written first, then the interior rows (N >= 3),
// then row N, so with N = 1 the last row's values stand in row 1.  Every
// expression is evaluated as bracketed, left to right, each operation
// rounded on its own; each row's formula is in linhas.hpp, whose rows the
// solutions also hand straight to the solver.  In every scheme but Quick an
// interior row's a(i,2) is computed as a(i,1) + a(i,3), so the two sides
// are equal exactly; Quick's a(i,2) is K2 + Pe, equal to a(i,1) + a(i,3) =
// (K1 + Pe) + K1 only before rounding (the two differ in the last bit for
// some N and Pe).  Nothing is checked: zero or negative coefficients go to
// the solver as they are.  Each routine reads N, Pe, dx and its scheme's
// data from the state and writes the arrays a and b it is given (TVD and
// ADS also their face weights): the state's own a and b, or a2 and b2 on a
// helper thread; the forms without them write the state's a and b, which
// must be allocated (aloca_coeficientes).
#pragma once

#include <cstdint>

#include "schemes/VARIA.hpp"

namespace vs {

// Linear schemes: upwind, central, exact and the alfa blend of the two.
// coef_alfa with alfa = 0.5 gives the coef_uds rows bit for bit, with
// alfa = 0 the coef_cds rows.  Precondition N >= 1.
void coef_uds(Estado& e, Matriz3& a, Vetor& b);
inline void coef_uds(Estado& e) { coef_uds(e, e.a, e.b); }
void coef_cds(Estado& e, Matriz3& a, Vetor& b);
inline void coef_cds(Estado& e) { coef_cds(e, e.a, e.b); }
void coef_exato(Estado& e, Matriz3& a, Vetor& b);
inline void coef_exato(Estado& e) { coef_exato(e, e.a, e.b); }
void coef_alfa(Estado& e, Matriz3& a, Vetor& b);
inline void coef_alfa(Estado& e) { coef_alfa(e, e.a, e.b); }

// The face weights of a TVD scheme from its iterate T into w, for
// LinhasPorFace: for every volume i the ratio r of the upwind to the
// downstream gradient, the boundary values 0 and 1 standing half a cell
// from the end centres,
//   r(1) = (T(1) / (T(2) - T(1))) * 2
//   r(i) = (T(i) - T(i-1)) / (T(i+1) - T(i)),   i = 2 .. N-1
//   r(N) = ((T(N) - T(N-1)) / (1 - T(N))) * 0.5
// or 0 where the downstream difference is exactly 0 (the tests of equality
// are the only guard of the divisions), then w(i) = peso(r(i)), peso the
// limiter's weight (1 - psi(r)) * 0.5.  Precondition N >= 2.
template <class Peso>
void pesos_por_razao(std::int32_t N, const Vetor& T, Vetor& w, Peso peso) {
  w(1) = peso((T(1) == T(2)) ? Real(0.0) : (T(1) / (T(2) - T(1))) * 2.0);
  for (std::int32_t i = 2; i <= N - 1; ++i) {
    w(i) = peso((T(i + 1) == T(i)) ? Real(0.0) : (T(i) - T(i - 1)) / (T(i + 1) - T(i)));
  }
  w(N) = peso((T(N) == 1.0) ? Real(0.0) : ((T(N) - T(N - 1)) / (1.0 - T(N))) * 0.5);
}

// TVD: the face weights alfa_tvd from T_tvd with the Superbee limiter
// (pesos_tvd: pesos_por_razao, psi in [0, 2], alfa in [-0.5, 0.5]), then the
// weighted-face rows (LinhasPorFace).  Precondition N >= 2.
void pesos_tvd(Estado& e);
void coef_tvd(Estado& e, Matriz3& a, Vetor& b);
inline void coef_tvd(Estado& e) { coef_tvd(e, e.a, e.b); }

// ADS: for every face the median of an upwind, a central and a downstream
// candidate from T_ads, the weight alfa_ads that reproduces it, clipped to
// [-0.5, 0.5] (pesos_ads), then the same weighted-face rows as coef_tvd.
// Precondition N >= 3.
void pesos_ads(Estado& e);
void coef_ads(Estado& e, Matriz3& a, Vetor& b);
inline void coef_ads(Estado& e) { coef_ads(e, e.a, e.b); }

// Quick as a deferred correction: upwind rows, the quadratic correction from
// T_quick in b, parabolic diffusive fluxes at both boundaries.
// Precondition N >= 3.
void coef_quick(Estado& e, Matriz3& a, Vetor& b);
inline void coef_quick(Estado& e) { coef_quick(e, e.a, e.b); }

}  // namespace vs
