#include "schemes/COEF.hpp"

#include <algorithm>

#include "schemes/VARIA.hpp"

namespace vs {
namespace {

// The rows of a scheme whose face between volumes i and i+1 takes
// (0.5 + w(i))*T(i) + (0.5 - w(i))*T(i+1) and whose outlet face takes
// 2*w(N)*T(N) + (1 - 2*w(N))*1, with the weights w of the previous iterate
// (TVD and ADS).  With every weight equal these are the coef_alfa rows.
void monta_pesos_por_face(const Estado& e, const Vetor& w, Matriz3& a, Vetor& b) {
  const std::int32_t N = e.N;
  const Real Pe = e.Pe;
  const Real K1 = 1.0 / e.dx;
  const Real K3 = 3.0 / e.dx;

  a(1, 1) = 0.0;
  a(1, 2) = (w(1) + 0.5) * Pe + K3;
  a(1, 3) = K1 - (0.5 - w(1)) * Pe;
  b(1) = 0.0;
  for (std::int32_t i = 2; i <= N - 1; ++i) {
    a(i, 1) = (w(i - 1) + 0.5) * Pe + K1;
    a(i, 3) = K1 - (0.5 - w(i)) * Pe;
    a(i, 2) = a(i, 3) + a(i, 1);
    b(i) = 0.0;
  }
  a(N, 1) = (w(N - 1) + 0.5) * Pe + K1;
  a(N, 2) = (2.0 * w(N) - (0.5 - w(N - 1))) * Pe + K3;
  a(N, 3) = 0.0;
  b(N) = (2.0 * w(N) - 1.0) * Pe + 2.0 / e.dx;
}

// The middle one of three values.
Real mediana(Real A, Real B, Real C) {
  return std::max(std::max(std::min(A, B), std::min(A, C)), std::min(B, C));
}

// Clipping of a computed ADS weight, the lower bound first.
Real limita(Real alfa) { return std::min(Real(0.5), std::max(Real(-0.5), alfa)); }

}  // namespace

void coef_uds(Estado& e, Matriz3& a, Vetor& b) {
  const std::int32_t N = e.N;
  const Real Pe = e.Pe;
  const Real K1 = 1.0 / e.dx;
  const Real K2 = 2.0 / e.dx;
  const Real K3 = 3.0 / e.dx;

  a(1, 1) = 0.0;
  a(1, 2) = K3 + Pe;
  a(1, 3) = K1;
  b(1) = 0.0;
  for (std::int32_t i = 2; i <= N - 1; ++i) {
    a(i, 1) = Pe + K1;
    a(i, 3) = K1;
    a(i, 2) = a(i, 1) + a(i, 3);
    b(i) = 0.0;
  }
  a(N, 1) = Pe + K1;
  a(N, 2) = K3 + Pe;
  a(N, 3) = 0.0;
  b(N) = K2;
}

void coef_cds(Estado& e, Matriz3& a, Vetor& b) {
  const std::int32_t N = e.N;
  const Real Pe = e.Pe;
  const Real K1 = 1.0 / e.dx;
  const Real K2 = 2.0 / e.dx;
  const Real K3 = 3.0 / e.dx;
  const Real H = Pe * 0.5;

  a(1, 1) = 0.0;
  a(1, 2) = K3 + H;
  a(1, 3) = K1 - H;
  b(1) = 0.0;
  for (std::int32_t i = 2; i <= N - 1; ++i) {
    a(i, 1) = K1 + H;
    a(i, 3) = K1 - H;
    a(i, 2) = a(i, 1) + a(i, 3);
    b(i) = 0.0;
  }
  a(N, 1) = K1 + H;
  a(N, 2) = Pe * (-0.5) + K3;
  a(N, 3) = 0.0;
  b(N) = K2 - Pe;
}

void coef_exato(Estado& e, Matriz3& a, Vetor& b) {
  const std::int32_t N = e.N;
  const Real Pe = e.Pe;
  const Real dx = e.dx;
  const Real G = e.coef_dif_exato / dx;
  const Real M = (0.5 - e.coef_adv_exato) * Pe;
  const Real U = (e.coef_adv_exato + 0.5) * Pe;

  a(1, 1) = 0.0;
  a(1, 2) = ((e.coef_dif_exato_0 * 2.0 + e.coef_dif_exato) / dx) + U;
  a(1, 3) = G - M;
  b(1) = 0.0;
  for (std::int32_t i = 2; i <= N - 1; ++i) {
    a(i, 1) = U + G;
    a(i, 3) = G - M;
    a(i, 2) = a(i, 1) + a(i, 3);
    b(i) = 0.0;
  }
  a(N, 1) = U + G;
  a(N, 2) = ((e.coef_dif_exato_1 * 2.0 + e.coef_dif_exato) / dx) - M;
  a(N, 3) = 0.0;
  b(N) = ((e.coef_dif_exato_1 / dx) * 2.0) - Pe;
}

void coef_alfa(Estado& e, Matriz3& a, Vetor& b) {
  const std::int32_t N = e.N;
  const Real Pe = e.Pe;
  const Real alfa = e.alfa;
  const Real K1 = 1.0 / e.dx;
  const Real K2 = 2.0 / e.dx;
  const Real K3 = 3.0 / e.dx;
  const Real HM = 0.5 - alfa;
  const Real U = (alfa + 0.5) * Pe;

  a(1, 1) = 0.0;
  a(1, 2) = K3 + U;
  a(1, 3) = K1 - (HM * Pe);
  b(1) = 0.0;
  for (std::int32_t i = 2; i <= N - 1; ++i) {
    a(i, 1) = U + K1;
    a(i, 3) = K1 - (HM * Pe);
    a(i, 2) = a(i, 1) + a(i, 3);
    b(i) = 0.0;
  }
  a(N, 1) = U + K1;
  a(N, 2) = ((alfa * 2.0 - HM) * Pe) + K3;
  a(N, 3) = 0.0;
  b(N) = ((alfa * 2.0 - 1.0) * Pe) + K2;
}

void coef_tvd(Estado& e, Matriz3& a, Vetor& b) {
  const std::int32_t N = e.N;
  const Vetor& T = e.T_tvd;
  Vetor& alfa = e.alfa_tvd;

  // Superbee limiter and face weight: psi in [0, 2], alfa in [-0.5, 0.5].
  auto peso = [](Real r) {
    const Real psi = std::max(std::max(Real(0.0), std::min(Real(1.0), 2.0 * r)), std::min(Real(2.0), r));
    return (1.0 - psi) * 0.5;
  };

  // 1. and 2. The ratio r of the upwind to the downstream gradient of every
  //    volume, then its weight; the boundary values 0 and 1 lie half a cell
  //    from the end centres.  The equality tests are the only guard of the
  //    divisions.
  alfa(1) = peso((T(1) == T(2)) ? Real(0.0) : (T(1) / (T(2) - T(1))) * 2.0);
  for (std::int32_t i = 2; i <= N - 1; ++i) {
    alfa(i) = peso((T(i + 1) == T(i)) ? Real(0.0) : (T(i) - T(i - 1)) / (T(i + 1) - T(i)));
  }
  alfa(N) = peso((T(N) == 1.0) ? Real(0.0) : ((T(N) - T(N - 1)) / (1.0 - T(N))) * 0.5);

  // 3. The rows.
  monta_pesos_por_face(e, alfa, a, b);
}

void coef_ads(Estado& e, Matriz3& a, Vetor& b) {
  const std::int32_t N = e.N;
  const Vetor& T = e.T_ads;
  Vetor& alfa = e.alfa_ads;

  // 1. Face between volumes 1 and 2; the upwind candidate extrapolates from
  //    the inlet value 0 through T(1).
  if (T(1) == T(2)) {
    alfa(1) = 0.5;
  } else {
    const Real Tf_montante = T(1) * 2.0;
    const Real Tf_central = (T(1) + T(2)) * 0.5;
    const Real Tf_jusante = (T(3) - T(2)) * (-0.5) + T(2);
    const Real Tf_mediana = mediana(Tf_montante, Tf_central, Tf_jusante);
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
    alfa(N) = limita(((Tf_mediana - 1.0) / (T(N) - 1.0)) * 0.5);
  }

  // 4. The rows.
  monta_pesos_por_face(e, alfa, a, b);
}

void coef_quick(Estado& e, Matriz3& a, Vetor& b) {
  const std::int32_t N = e.N;
  const Real Pe = e.Pe;
  const Real dx = e.dx;
  const Real K1 = 1.0 / dx;
  const Real K2 = 2.0 / dx;
  const Real K4 = 4.0 / dx;
  const Real tres_dx = 3.0 * dx;
  const Real K43 = 4.0 / tres_dx;
  const Real K83 = 8.0 / tres_dx;
  const Vetor& T = e.T_quick;

  a(1, 1) = 0.0;
  a(1, 2) = K4 + Pe;
  a(1, 3) = K43;
  b(1) = ((T(1) - T(2) * 3.0) * Pe) * 0.125;

  a(2, 1) = K1 + Pe;
  a(2, 2) = K2 + Pe;
  a(2, 3) = K1;
  b(2) = ((T(3) * (-3.0) + T(2) * 5.0) * Pe) * 0.125;

  for (std::int32_t i = 3; i <= N - 1; ++i) {
    a(i, 1) = K1 + Pe;
    a(i, 2) = K2 + Pe;
    a(i, 3) = K1;
    b(i) = ((((T(i + 1) * (-3.0)) - T(i - 1)) + T(i) * 5.0) - T(i - 2)) * Pe * 0.125;
  }

  a(N, 1) = Pe + K43;
  a(N, 2) = K4;
  a(N, 3) = 0.0;
  b(N) = ((((T(N - 1) * (-2.0)) - T(N - 2)) + T(N) * 3.0) * 0.125 - 1.0) * Pe + K83;
}

}  // namespace vs
