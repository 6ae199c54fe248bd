// The coefficient routines (COEF.hpp): the linear schemes' rows and the face
// weights of TVD and ADS computed here, every row stored through linhas.hpp.
#include "schemes/COEF.hpp"

#include <algorithm>

#include "schemes/VARIA.hpp"
#include "schemes/limitadores.hpp"
#include "schemes/linhas.hpp"

namespace vs {
namespace {

// The middle one of three values.
Real mediana(Real A, Real B, Real C) {
  // Takes the largest of the three pairwise minimums, which is the median: for (1, 3, 2) the
  // minimums are 1, 1 and 2, giving 2.
  return std::max(std::max(std::min(A, B), std::min(A, C)), std::min(B, C));
}

// Clipping of a computed ADS weight, the lower bound first.
Real limita(Real alfa) { return std::min(Real(0.5), std::max(Real(-0.5), alfa)); }

// An interior row whose central coefficient is the sum of the other two.
Linha linha_somada(Real oeste, Real leste) { return {oeste, oeste + leste, leste, 0.0}; }

}  // namespace

// Each row is {west, centre, east, source}. K3 = K1 + K2 is the neighbour's 1/dx plus the 2/dx
// across the half cell to the boundary, and the last row's source K2 carries the outlet value 1.
LinhasConstantes linhas_uds(const Estado& e) {
  const Real Pe = e.Pe;
  const Real K1 = 1.0 / e.dx;
  const Real K2 = 2.0 / e.dx;
  const Real K3 = 3.0 / e.dx;
  LinhasConstantes l{};
  l.um = {0.0, K3 + Pe, K1, 0.0};
  // With N = 2 there are no interior rows, and meio stays zero from the value initialisation of l.
  if (e.N >= 3) l.meio = linha_somada(Pe + K1, K1);
  l.fim = {Pe + K1, K3 + Pe, 0.0, K2};
  return l;
}

LinhasConstantes linhas_cds(const Estado& e) {
  const Real Pe = e.Pe;
  const Real K1 = 1.0 / e.dx;
  const Real K2 = 2.0 / e.dx;
  const Real K3 = 3.0 / e.dx;
  const Real H = Pe * 0.5;
  LinhasConstantes l{};
  // H = Pe/2 splits the advection between both neighbours, so K1 - H turns negative once Pe >
  // 2/dx: dx = 0.1 and Pe = 25 give -2.5.
  l.um = {0.0, K3 + H, K1 - H, 0.0};
  if (e.N >= 3) l.meio = linha_somada(K1 + H, K1 - H);
  l.fim = {K1 + H, Pe * (-0.5) + K3, 0.0, K2 - Pe};
  return l;
}

LinhasConstantes linhas_exato(const Estado& e) {
  const Real Pe = e.Pe;
  const Real dx = e.dx;
  const Real G = e.coef_dif_exato / dx;
  // With coef_adv_exato = 0.5, M = 0 and U = Pe give the upwind split; with 0, M = U = Pe/2 give
  // the central one.
  const Real M = (0.5 - e.coef_adv_exato) * Pe;
  const Real U = (e.coef_adv_exato + 0.5) * Pe;
  LinhasConstantes l{};
  l.um = {0.0, ((e.coef_dif_exato_0 * 2.0 + e.coef_dif_exato) / dx) + U, G - M, 0.0};
  if (e.N >= 3) l.meio = linha_somada(U + G, G - M);
  l.fim = {U + G, ((e.coef_dif_exato_1 * 2.0 + e.coef_dif_exato) / dx) - M, 0.0,
           ((e.coef_dif_exato_1 / dx) * 2.0) - Pe};
  return l;
}

LinhasConstantes linhas_alfa(const Estado& e) {
  const Real Pe = e.Pe;
  const Real alfa = e.alfa;
  const Real K1 = 1.0 / e.dx;
  const Real K2 = 2.0 / e.dx;
  const Real K3 = 3.0 / e.dx;
  const Real HM = 0.5 - alfa;
  const Real U = (alfa + 0.5) * Pe;
  LinhasConstantes l{};
  l.um = {0.0, K3 + U, K1 - (HM * Pe), 0.0};
  if (e.N >= 3) l.meio = linha_somada(U + K1, K1 - (HM * Pe));
  l.fim = {U + K1, ((alfa * 2.0 - HM) * Pe) + K3, 0.0, ((alfa * 2.0 - 1.0) * Pe) + K2};
  return l;
}

// Each wrapper builds its scheme's constant rows, and grava_linhas writes them into rows 1..N of a
// and b.
void coef_uds(Estado& e, Matriz3& a, Vetor& b) { grava_linhas(e.N, linhas_uds(e), a, b); }
void coef_cds(Estado& e, Matriz3& a, Vetor& b) { grava_linhas(e.N, linhas_cds(e), a, b); }
void coef_exato(Estado& e, Matriz3& a, Vetor& b) { grava_linhas(e.N, linhas_exato(e), a, b); }
void coef_alfa(Estado& e, Matriz3& a, Vetor& b) { grava_linhas(e.N, linhas_alfa(e), a, b); }

void pesos_tvd(Estado& e) {
  // psi(0) = 0 gives weight 0.5 (upwind), psi(1) = 1 gives 0 (central), and psi = 2 gives -0.5.
  pesos_por_razao(e.N, e.T_tvd, e.alfa_tvd, [](Real r) { return (1.0 - superbee(r)) * 0.5; });
}

void coef_tvd(Estado& e, Matriz3& a, Vetor& b) {
  // The weights come first because LinhasPorFace reads alfa_tvd when it builds each face.
  pesos_tvd(e);
  grava_linhas(e.N, LinhasPorFace(e, e.alfa_tvd), a, b);
}

void pesos_ads(Estado& e) {
  const std::int32_t N = e.N;
  const Vetor& T = e.T_ads;
  Vetor& alfa = e.alfa_ads;

  // 1. Face between volumes 1 and 2; the upwind candidate extrapolates from
  //    the inlet value 0 through T(1).
  if (T(1) == T(2)) {
    // Equal neighbours would make the weight's denominator zero, so the upwind weight 0.5 is taken
    // instead.
    alfa(1) = 0.5;
  } else {
    const Real Tf_montante = T(1) * 2.0;
    const Real Tf_central = (T(1) + T(2)) * 0.5;
    const Real Tf_jusante = (T(3) - T(2)) * (-0.5) + T(2);
    const Real Tf_mediana = mediana(Tf_montante, Tf_central, Tf_jusante);
    // Solves Tf = (T1 + T2)/2 + alfa(T1 - T2) for alfa. With T = 0.2, 0.4, 0.5 the candidates are
    // 0.4, 0.3 and 0.35, and the median 0.35 gives alfa = -0.25.
    alfa(1) = limita((((Tf_mediana * 2.0 - T(2)) - T(1)) / (T(1) - T(2))) * 0.5);
  }

  // 2. Inner faces; the last one extrapolates downstream from the outlet
  //    value 1.
  for (std::int32_t i = 2; i <= N - 1; ++i) {
    if (T(i + 1) == T(i)) {
      alfa(i) = 0.5;
      continue;
    }
    const Real Tf_montante = (T(i) - T(i - 1)) * 0.5 + T(i);
    const Real Tf_central = (T(i + 1) + T(i)) * 0.5;
    const Real Tf_jusante =
        (i <= N - 2) ? (T(i + 2) - T(i + 1)) * (-0.5) + T(i + 1) : T(N) * 2.0 - 1.0;
    const Real Tf_mediana = mediana(Tf_montante, Tf_central, Tf_jusante);
    alfa(i) = limita((((Tf_mediana * 2.0 - T(i + 1)) - T(i)) / (T(i) - T(i + 1))) * 0.5);
  }

  // 3. Outlet face.
  if (T(N) == 1.0) {
    alfa(N) = 0.5;
  } else {
    const Real Tf_montante = (T(N) - T(N - 1)) * 0.5 + T(N);
    const Real Tf_central = T(N);
    const Real Tf_jusante = 1.0;
    const Real Tf_mediana = mediana(Tf_montante, Tf_central, Tf_jusante);
    // A median of T(N) gives alfa = 0.5, and a median of 1 gives 0.
    alfa(N) = limita(((Tf_mediana - 1.0) / (T(N) - 1.0)) * 0.5);
  }
}

void coef_ads(Estado& e, Matriz3& a, Vetor& b) {
  pesos_ads(e);
  // Same order as coef_tvd: the weights from T_ads are computed before the rows that read them.
  grava_linhas(e.N, LinhasPorFace(e, e.alfa_ads), a, b);
}

void coef_quick(Estado& e, Matriz3& a, Vetor& b) {
  // Unlike TVD and ADS, no weight pass comes first; LinhasQuick reads T_quick directly.
  grava_linhas(e.N, LinhasQuick(e, e.T_quick), a, b);
}

}  // namespace vs
