// The extra schemes a study may add to the program's seven: two more of the
// family whose neighbour coefficients are D A(|P|) + max(+-F, 0) (hybrid
// and power law, beside UDS and Exato), and the TVD scheme with each of the
// classic limiters (limitadores.hpp).  They are solved the way the
// solutions solve the seven (SOLUCOES.hpp: the same mesh, the rows streamed
// into the same solver, a fault answered by a solve with the rows stored
// that names its step, the limiters by the same successive substitution
// with itmax and tol), but never by the program itself: its listing, T.dat
// and T.gnu hold the seven alone.
//
// In the program's units (the equation divided through so that the
// convective flux is F = Pe and the diffusive conductance of a whole cell is
// D = 1/dx, its mesh Peclet number P = Pe/N):
//
// The A(|P|) family.  Interior faces a_W = D A(|P|) + max(F, 0),
// a_E = D A(|P|) + max(-F, 0); the boundary faces are half cells, with
// D_b = 2/dx and P_b = P/2 in the same formula, the boundary value times
// their coefficient going to b; a_P is the sum of the neighbour
// coefficients.  The program's UDS (for Pe >= 0) and Exato rows are this
// family with A = 1 and A = P/(e^P - 1).  Solved once.
//
// The limiters.  The face weights w and the rows of the program's TVD
// (COEF.hpp: pesos_por_razao, LinhasPorFace) with the limiter chosen: the
// face between volumes i and i+1 takes T(i) + psi(r)/2 (T(i+1) - T(i)), r
// the ratio of the upwind gradient to the downstream one, from the previous
// iterate; at the boundary volumes the boundary value stands half a cell
// away (the inlet face takes the inlet value, the outlet face T(N) +
// psi(r) (1 - T(N))); a downstream difference of exactly 0 gives r = 0.
// For Pe < 0 the flow runs from x = 1 to x = 0 and upwind is the other
// side: the scheme is solved as its mirror image, the problem with -Pe > 0
// in U(i) = 1 - T(N+1-i) (x -> 1 - x, T -> 1 - T, which carries the
// equation and its boundary values into themselves), iterated from U = x
// and watching U(N), the outlet value, then T(i) = 1 - U(N+1-i).
#pragma once

#include <cstdint>
#include <string>

#include "schemes/SOLUCOES.hpp"
#include "schemes/VARIA.hpp"
#include "schemes/linhas.hpp"

namespace vs {

enum class Extra {
  hibrido, potencia,  // the A(|P|) family
  minmod, vanleer, vanalbada, mc, koren, umist, ospre, smart, superbee, sweby,  // limiters
};

struct EsquemaExtra {
  Extra tipo = Extra::hibrido;
  Real beta = 0.0;   // sweby: its beta
  std::string nome;  // as the studies write it: "hibrido", "sweby:1.5"
};

// The names the studies take for them, as they write them: "hibrido",
// "potencia", "minmod", "vanleer", "vanalbada", "mc", "koren", "umist",
// "ospre", "smart", "superbee" and "sweby" (with its beta, "sweby:B").
const char* nome_do_extra(Extra t);
inline constexpr Extra kExtras[] = {
    Extra::hibrido, Extra::potencia, Extra::minmod, Extra::vanleer, Extra::vanalbada, Extra::mc,
    Extra::koren,   Extra::umist,    Extra::ospre,  Extra::smart,   Extra::superbee,  Extra::sweby};

// The limiters iterate; the A(|P|) schemes are solved once.
bool iterativo(const EsquemaExtra& s);

// The limiter of a limiter scheme at r (limitadores.hpp); 0 for the others.
Real psi(const EsquemaExtra& s, Real r);

// The arrays an extra scheme is solved into, N reals each: T its solution,
// w the face weights and U the mirrored iterate of a limiter.  False when
// the memory cannot be had.
struct VetoresExtra {
  Vetor T, w, U;
  bool aloca(std::int64_t n) { return T.aloca(n) && w.aloca(n) && U.aloca(n); }
};

// Solves s on the state's mesh (deriva_dados and calcula_centros done, N >=
// 3) into v.T, using the state's b (and a, should the rows be stored), 'it'
// as resolve_esquema takes it.  A floating-point fault throws FalhaExtra:
//   "floating-point division by zero in the solver during the vanleer scheme"
void resolve_extra(Estado& e, const EsquemaExtra& s, VetoresExtra& v, Iteracao& it);

// The rows of the A(|P|) scheme (linhas.hpp).
LinhasConstantes linhas_por_A(const Estado& e, Real (*A)(Real));

// The rows s's solution v.T satisfies, written into a and b (N >= 3; after
// resolve_extra with the same v): the A(|P|) scheme's rows, or a limiter's
// rows from the face weights its last iterate was solved with (v.w, from
// the iterate before it), so that every row holds for v.T to round-off.
// For Pe < 0 the mirror image's row of U(i) = 1 - T(N+1-i) is carried back
// to volume N+1-i: a_W and a_E swapped, a_P kept, b = a_P - a_W - a_E - b_U
// (the boundary values of U being 1 - those of T).
void grava_linhas_do_extra(const Estado& e, const EsquemaExtra& s, const VetoresExtra& v,
                           Matriz3& a, Vetor& b);

}  // namespace vs
