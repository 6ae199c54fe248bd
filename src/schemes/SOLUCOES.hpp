// The solutions, computed without any report: the cell centres and the
// analytic solution, the seven schemes, and the mean temperatures.  The
// program writes its listing from them; the grid-convergence study runs them
// on every mesh.  Both get the same numbers because both call these routines
// on the shared state (VARIA.hpp) that le_dados, or the study, has set up.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "schemes/VARIA.hpp"

namespace vs {

// The seven schemes, in the order they are solved and tabulated.
enum class Esquema : int { uds, cds, exato, alfa, tvd, ads, quick };
inline constexpr int kEsquemas = 7;
inline constexpr std::array<Esquema, kEsquemas> kTodosEsquemas = {
    Esquema::uds, Esquema::cds, Esquema::exato, Esquema::alfa,
    Esquema::tvd, Esquema::ads, Esquema::quick};

// "UDS", "CDS", "Exato", "Alfa", "TVD", "ADS", "Quick".
const char* nome_do_esquema(Esquema s);
// TVD, ADS and Quick: solved by successive substitution.
bool iterativo(Esquema s);
// The scheme's solution array in the shared state (T_uds ... T_quick).
Vetor& solucao(Esquema s);

// centros_e_solucao_analitica: x(i) = (i-1)*dx + dx/2 and
// T_analitico(i) = (exp(x(i)*Pe) - 1) / (exp(Pe) - 1), the exponentials
// unstored and the denominator stored once.  A floating-point fault (exp(Pe)
// - 1 overflowing when stored) throws ErroExecucao naming the data.
// Precondition N >= 3, as le_dados and the study's mesh list ensure.
void centros_e_solucao_analitica();
// Its first half alone: the cell centres (the Pe sweep takes the analytic
// solution in a form that cannot overflow).
void centros();

// The state of the successive substitution after an iterative scheme:
// iteracao is the iteration that met the test, or itmax + 1; variacao the
// last |T(N) - TN_anterior|, kept across schemes (0 until the first
// iteration of the run).
struct Iteracao {
  double TN_anterior = 0.0;
  double variacao = 0.0;
  std::int64_t iteracao = 0;
  // Whether the variation met tol before itmax iterations (never with
  // itmax <= 0).
  bool convergiu(std::int32_t itmax) const { return iteracao <= itmax; }
};

// resolve_esquemas: UDS, CDS, Exato and Alfa, each solved once; then TVD,
// ADS and Quick by successive substitution from the cell centres.  'apos' is
// called after each scheme with the iteration state (meaningful for the
// iterative ones), so that a report of one scheme is written before the next
// one runs.
//
// Iteration of one non-linear scheme: T = x; TN_anterior = 1.0;
// iteracao = 1; with itmax > 0, repeat { coef; tdma into T;
// variacao = |T(N) - TN_anterior|; stop when variacao <= tol; else
// TN_anterior = T(N), iteracao + 1, stop after itmax iterations }.
//
// A floating-point fault in a coefficient routine or the solver throws
// ErroExecucao naming the scheme:
//   "division by zero in the solver during the UDS scheme"
using AposEsquema = std::function<void(Esquema, const Iteracao&)>;
void resolve_esquemas(const AposEsquema& apos);
// One scheme as resolve_esquemas solves it; the iteration state after it.
// Each scheme reads only x, the data and its own arrays, so it can be solved
// alone, and a fault in one leaves the others to be solved.
const Iteracao& resolve_esquema(Esquema s);

// temperaturas_medias: the analytic mean by its closed formula,
// (E - Pe - 1) / ((E - 1) * Pe) with E = exp(Pe) unstored, and the seven
// numerical means by the trapezoidal rule over (0,0), (x(i),T(i)) and (1,1)
// (the last piece, the first piece, then the inner pieces in increasing
// order).  A floating-point fault throws ErroExecucao.
struct Medias {
  double analitica = 0.0;
  std::array<double, kEsquemas> numericas{};
};
Medias temperaturas_medias();

}  // namespace vs
