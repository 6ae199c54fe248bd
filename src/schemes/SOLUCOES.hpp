// The solutions, computed without any report: the cell centres and the
// analytic solution, the seven schemes, and the mean temperatures.  The
// program writes its listing from them; the grid-convergence study runs them
// on every mesh.  Both get the same numbers because both call these routines
// on an Estado (VARIA.hpp) set up the same way (deriva_dados, aloca_vetores).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "base/erro.hpp"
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
// The scheme's solution array in the state (T_uds ... T_quick).
Vetor& solucao(Estado& e, Esquema s);
const Vetor& solucao(const Estado& e, Esquema s);

// A floating-point fault of the solutions.  what() names the fault and the
// step, e.g.
//   "floating-point overflow while computing the analytic solution: exp(Pe) - 1"
//   "division by zero in the solver during the UDS scheme"
// The caller knows where the data came from and what a student should do
// about the cause: it completes the report (the program's
// relato_de_falha_numerica).
class FalhaNumerica : public ErroExecucao {
 public:
  enum class Etapa {
    exp_Pe,             // exp(Pe) - 1 stored as the analytic solution's denominator
    solucao_analitica,  // the cell centres and the analytic solution
    coeficientes,       // a coefficient routine
    solver,             // tdma
  };
  FalhaNumerica(const ErroExecucao& err, Etapa etapa, Esquema esquema = Esquema::uds)
      : ErroExecucao(err), etapa(etapa), esquema(esquema) {}
  Etapa etapa;
  Esquema esquema;  // coeficientes and solver: the scheme
};

// A floating-point fault of a scheme beyond the seven (resolve_resolucao):
// what() as FalhaNumerica's, e.g.
//   "floating-point division by zero in the solver during the vanleer scheme"
// and the step (coeficientes or solver).
class FalhaExtra : public ErroExecucao {
 public:
  FalhaExtra(const ErroExecucao& err, FalhaNumerica::Etapa etapa) : ErroExecucao(err), etapa(etapa) {}
  FalhaNumerica::Etapa etapa;
};

// calcula_centros_e_solucao_analitica: x(i) = (i-1)*dx + dx/2 and
// T_analitico(i) = (exp(x(i)*Pe) - 1) / (exp(Pe) - 1), the exponentials
// unstored and the denominator stored once.  A floating-point fault (exp(Pe)
// - 1 overflowing when stored) throws FalhaNumerica.  Precondition N >= 1
// and the arrays allocated.
void calcula_centros_e_solucao_analitica(Estado& e);
// Its first half alone: the cell centres, given the mesh's dx (Centros
// computes x(i) when asked for; the Pe sweep takes the analytic solution in
// a form that cannot overflow).
void calcula_centros(Estado& e);

// The state of the successive substitution after an iterative scheme:
// iteracao is the iteration that met the test, or itmax + 1; variacao the
// last |T(N) - TN_anterior|, kept across the schemes of one
// resolve_esquemas (0 until its first iteration).
struct Iteracao {
  Real TN_anterior = 0.0;
  Real variacao = 0.0;
  std::int64_t iteracao = 0;
  // Whether the variation met tol before itmax iterations (never with
  // itmax <= 0).
  bool convergiu(std::int32_t itmax) const { return iteracao <= itmax; }
};

// The count of iterations as an I field takes it: the count, or past the
// 32-bit range (only itmax = 2147483647 can give one) the one value that no
// field narrower than 11 characters holds, so that it prints as asterisks
// like any value too wide for its field.
inline std::int32_t contagem_para_campo_I(std::int64_t iteracao) {
  return iteracao > INT32_MAX ? INT32_MIN : static_cast<std::int32_t>(iteracao);
}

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
// FalhaNumerica naming the scheme:
//   "division by zero in the solver during the UDS scheme"
using AposEsquema = std::function<void(Esquema, const Iteracao&)>;
void resolve_esquemas(Estado& e, const AposEsquema& apos);
// calcula_solucoes: what calcula_centros_e_solucao_analitica and
// resolve_esquemas do, with the same numbers, the same calls of 'apos' in
// the same order and the same first fault (a fault of the analytic solution
// before any call), but on up to two threads: with threads >= 2 and the
// state's second b (b2; aloca_vetores_do_estado with two sets), Alfa, ADS
// and Quick, in that order, are solved on a helper thread with b2 (and a2,
// should their rows be stored) while this thread computes the analytic
// solution and the other four schemes with b (and a).  'apos' is called on
// this thread, for each scheme once it and every scheme before it are
// solved (ADS's while Quick may still be solved), up to the first fault; the helper's state is only read
// once its scheme is done.  Each scheme's iteration state starts from
// Iteracao{}: what resolve_esquemas carries from one scheme to the next is
// only the last variation, which every iterative scheme replaces unless
// itmax <= 0, and then it is 0 for all three.
void calcula_solucoes(Estado& e, int threads, const AposEsquema& apos);

// One scheme as resolve_esquemas solves it, 'it' the iteration state carried
// from the schemes solved before it (Iteracao{} for the first).  Each scheme
// reads only x, the data and its own arrays, so it can be solved alone, and
// a fault in one leaves the others to be solved.
void resolve_esquema(Estado& e, Esquema s, Iteracao& it);

// One solve of scheme s as the schemes are solved when N >= 2, its rows
// streamed into the solver (TVD and ADS: their face weights first), P into
// b, from the scheme's T as it stands; nothing is looked at, the
// floating-point faults are left for the caller.  For holding the streamed
// solve against the stored rows (tests, benchmarks).
void resolve_transmitido(Estado& e, Esquema s, Vetor& b);

// A scheme beyond the seven (the studies' extra schemes), for
// resolve_resolucao: its name in the reports, whether it iterates, the
// array it is solved into (the iterate of an iterative one), and one solve
// with its rows streamed into the solver (P into b) or stored in a and b.
struct Resolucao {
  std::string_view nome;
  bool iterativo = false;
  Vetor* T = nullptr;
  std::function<void(Vetor& b)> direto;
  std::function<void(Matriz3& a, Vetor& b)> coef;
};
// Solves it as resolve_esquema solves one of the seven, with the state's a
// and b: the rows streamed, a fault answered by a solve with them stored
// that names its step; an iterative one by the same successive
// substitution from the cell centres.  A floating-point fault throws
// FalhaExtra.
void resolve_resolucao(Estado& e, const Resolucao& r, Iteracao& it);

// calcula_temperaturas_medias: the analytic mean by its closed formula,
// (E - Pe - 1) / ((E - 1) * Pe) with E = exp(Pe) unstored, and the seven
// numerical means by the trapezoidal rule over (0,0), (x(i),T(i)) and (1,1)
// (the last piece, the first piece, then the inner pieces in increasing
// order).  A floating-point fault throws ErroExecucao.
struct Medias {
  Real analitica = 0.0;
  std::array<Real, kEsquemas> numericas{};
};
Medias calcula_temperaturas_medias(const Estado& e);
// One solution's numerical mean, as calcula_temperaturas_medias computes
// each of the seven (the same operations in the same order).
Real media_numerica(const Estado& e, const Vetor& T);

}  // namespace vs
