#include <gtest/gtest.h>

#include <cmath>
#include <random>

// The coefficient routines (COEF.hpp): the relations between the schemes'
// rows, the rows of the small meshes, and what the rows solve to.
#include "schemes/COEF.hpp"

#include "program/DADOS.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/SOLVERS.hpp"
#include "schemes/VARIA.hpp"

namespace vs {
namespace {

// The state the tests work on, set up afresh by prepara.
Estado e;

// Sets up the state for N volumes and Pe as a run does: the derived data,
// the arrays (reallocated), the cell centres.
void prepara(std::int32_t N, double Pe, double alfa = 0.25) {
  e.N = N;
  e.Pe = Pe;
  e.alfa = alfa;
  deriva_dados(e);
  ASSERT_NO_THROW(aloca_vetores(e));
  ASSERT_TRUE(aloca_coeficientes(e));
  calcula_centros_e_solucao_analitica(e);
}

struct Linhas {
  std::vector<double> v;
  bool operator==(const Linhas&) const = default;
};
Linhas linhas() {
  Linhas r;
  for (std::int32_t i = 1; i <= e.N; ++i) {
    for (int j = 1; j <= 3; ++j) r.v.push_back(e.a(i, j));
    r.v.push_back(e.b(i));
  }
  return r;
}

TEST(CoefAlfa, HalfIsUpwindAndZeroIsCentralBitForBit) {
  for (double Pe : {1.0, -2.5, 37.0, 1e-7, -3e4}) {
    for (std::int32_t N : {1, 2, 3, 10}) {
      prepara(N, Pe, 0.5);
      coef_uds(e);
      const Linhas uds = linhas();
      coef_alfa(e);
      EXPECT_EQ(linhas(), uds) << "Pe " << Pe << " N " << N;

      e.alfa = 0.0;
      coef_cds(e);
      const Linhas cds = linhas();
      coef_alfa(e);
      EXPECT_EQ(linhas(), cds) << "Pe " << Pe << " N " << N;
    }
  }
}

TEST(Coef, InteriorCentralIsTheSumOfItsNeighboursExceptInQuick) {
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  prepara(12, 23.0, 0.1);
  for (std::int32_t i = 1; i <= e.N; ++i) e.T_tvd(i) = e.T_ads(i) = e.T_quick(i) = u(g);
  using Coef = void (*)(Estado&);
  for (Coef coef : {Coef{coef_uds}, Coef{coef_cds}, Coef{coef_exato}, Coef{coef_alfa}, Coef{coef_tvd},
                    Coef{coef_ads}}) {
    coef(e);
    for (std::int32_t i = 2; i <= e.N - 1; ++i) EXPECT_EQ(e.a(i, 2), e.a(i, 1) + e.a(i, 3));
    EXPECT_EQ(e.a(1, 1), 0.0);
    EXPECT_EQ(e.a(e.N, 3), 0.0);
  }
}

// Quick's interior central coefficient is K2 + Pe, not the rounded sum of
// its neighbours: the two differ in the last bit for some meshes.
TEST(CoefQuick, InteriorCentralIsTwoOverDxPlusPe) {
  int diferentes = 0;
  for (std::int32_t N : {3, 10, 37, 1000}) {
    for (double Pe : {1.0, -7.1, 123.456, 1e-3}) {  // 1e-3: (K1 + Pe) + K1 rounds apart
      prepara(N, Pe);
      coef_quick(e);
      const double K1 = 1.0 / e.dx, K2 = 2.0 / e.dx;
      for (std::int32_t i = 3; i <= N - 1; ++i) {
        EXPECT_EQ(e.a(i, 2), K2 + Pe) << N << " " << Pe << " " << i;
        EXPECT_EQ(e.a(i, 1), K1 + Pe);
        EXPECT_EQ(e.a(i, 3), K1);
        if (e.a(i, 2) != e.a(i, 1) + e.a(i, 3)) ++diferentes;
      }
      EXPECT_EQ(e.a(1, 1), 0.0);
      EXPECT_EQ(e.a(N, 3), 0.0);
    }
  }
  EXPECT_GT(diferentes, 0) << "no mesh shows Quick's central coefficient apart from the sum";
}

TEST(Coef, OneVolumeTakesTheLastRow) {
  prepara(1, 4.0);
  coef_uds(e);
  // K2 / (K3 + Pe) with dx = 1
  EXPECT_EQ(e.a(1, 1), 4.0 + 1.0);
  EXPECT_EQ(e.a(1, 3), 0.0);
  tdma(1, e.a, e.b, e.T_uds);
  EXPECT_EQ(e.T_uds(1), 2.0 / (3.0 + 4.0));
}

TEST(CoefExato, AgreesWithTheAnalyticSolution) {
  prepara(10, 1.0);
  coef_exato(e);
  tdma(e.N, e.a, e.b, e.T_exato);
  for (std::int32_t i = 1; i <= e.N; ++i) {
    const double x = e.x(i);
    EXPECT_NEAR(e.T_exato(i), std::expm1(x) / std::expm1(1.0), 1e-15) << i;
  }
  prepara(8, -20.0);
  coef_exato(e);
  tdma(e.N, e.a, e.b, e.T_exato);
  for (std::int32_t i = 1; i <= e.N; ++i)
    EXPECT_NEAR(e.T_exato(i), std::expm1(-20.0 * e.x(i)) / std::expm1(-20.0), 1e-14) << i;
}

TEST(CoefCds, MeshPecletTwoGivesZeroEverywhere) {
  prepara(5, 10.0);
  coef_cds(e);
  EXPECT_EQ(e.a(1, 3), 0.0);
  tdma(e.N, e.a, e.b, e.T_cds);
  for (std::int32_t i = 1; i <= e.N; ++i) EXPECT_EQ(e.T_cds(i), 0.0);
}

TEST(CoefTvdAds, LinearProfileGivesCentralWeights) {
  for (std::int32_t N : {3, 10, 1000}) {
    prepara(N, 50.0);
    for (std::int32_t i = 1; i <= N; ++i) e.T_tvd(i) = e.T_ads(i) = e.x(i);
    coef_tvd(e);
    coef_ads(e);
    for (std::int32_t i = 1; i <= N; ++i) {
      EXPECT_NEAR(e.alfa_tvd(i), 0.0, 1e-9) << i;
      EXPECT_NEAR(e.alfa_ads(i), 0.0, 1e-9) << i;
    }
  }
}

TEST(CoefTvd, LimiterPieces) {
  // Previous iterates chosen for the ratio of volume 2: (T2 - T1)/(T3 - T2).
  struct Caso {
    double T1, T2, T3;
    double alfa;
  } casos[] = {
      {0.2, 0.2, 0.2, 0.5},    // flat: r = 0, upwind
      {0.3, 0.2, 0.4, 0.5},    // extremum: r < 0, upwind
      {0.1, 0.2, 0.6, 0.25},   // r = 0.25: psi = 0.5
      {0.1, 0.2, 0.4, 0.0},    // r = 0.5: central
      {0.1, 0.3, 0.5, 0.0},    // r = 1: central
      {0.1, 0.4, 0.6, -0.25},  // r = 1.5
      {0.1, 0.5, 0.6, -0.5},   // r = 4: downwind
  };
  for (const auto& c : casos) {
    prepara(4, 3.0);
    e.T_tvd(1) = c.T1;
    e.T_tvd(2) = c.T2;
    e.T_tvd(3) = c.T3;
    e.T_tvd(4) = 0.9;
    coef_tvd(e);
    EXPECT_NEAR(e.alfa_tvd(2), c.alfa, 1e-15) << c.T1 << " " << c.T2 << " " << c.T3;
  }
}

TEST(CoefAds, FlatFacesAreUpwindAndMediansBeyondTheNeighboursAreClipped) {
  prepara(4, 3.0);
  const double T[] = {0.2, 0.2, 0.9, 1.0};
  for (int i = 0; i < 4; ++i) e.T_ads(i + 1) = T[i];
  coef_ads(e);
  EXPECT_EQ(e.alfa_ads(1), 0.5);  // T(1) = T(2)
  EXPECT_EQ(e.alfa_ads(4), 0.5);  // T(N) = 1
  for (std::int32_t i = 1; i <= 4; ++i) {
    EXPECT_GE(e.alfa_ads(i), -0.5);
    EXPECT_LE(e.alfa_ads(i), 0.5);
  }
}

TEST(CoefAds, MedianPiecesAndClipping) {
  // Previous iterates chosen for the face between volumes 2 and 3, whose
  // candidates are T2 + (T2 - T1)/2, (T2 + T3)/2 and T3 - (T4 - T3)/2: the
  // weight is 0.5 - r/2 when the first is the median, r = (T2 - T1)/(T3 - T2),
  // and -0.5 + s/2 when the last is, s = (T4 - T3)/(T3 - T2); every value
  // here is exact in binary.
  struct Caso {
    double T1, T2, T3, T4;
    double alfa;
  } casos[] = {
      {0.0, 0.25, 0.5, 0.75, 0.0},         // linear: the central value, central
      {0.125, 0.25, 0.5, 1.0, 0.25},       // upstream median, r = 0.5
      {0.5, 0.25, 0.5, 1.5, 0.5},          // upstream median, r = -1: 1 clipped
      {-0.25, 0.25, 0.5, 0.5625, -0.375},  // downstream median, s = 0.25
      {-0.25, 0.25, 0.5, 0.5, -0.5},       // downstream median, s = 0: downwind
      {-0.75, 0.25, 0.5, 0.25, -0.5},      // downstream median, s = -1: -1 clipped
      {-0.5, 0.25, 0.5, 0.0, -0.5},        // upstream median, r = 3: -1 clipped
  };
  for (const auto& c : casos) {
    prepara(4, 3.0);
    e.T_ads(1) = c.T1;
    e.T_ads(2) = c.T2;
    e.T_ads(3) = c.T3;
    e.T_ads(4) = c.T4;
    coef_ads(e);
    EXPECT_EQ(e.alfa_ads(2), c.alfa) << c.T1 << " " << c.T2 << " " << c.T3 << " " << c.T4;
  }
}

TEST(CoefQuick, ZeroPecletIsPureDiffusionAndConvergesAtOnce) {
  prepara(6, 1.0);
  e.Pe = 0.0;  // the routine alone; a whole run stops earlier on Pe = 0
  for (std::int32_t i = 1; i <= e.N; ++i) e.T_quick(i) = e.x(i);
  coef_quick(e);
  for (std::int32_t i = 1; i < e.N; ++i) EXPECT_EQ(e.b(i), 0.0);
  EXPECT_EQ(e.b(e.N), 8.0 / (3.0 * e.dx));
  tdma(e.N, e.a, e.b, e.T_quick);
  std::vector<double> primeira(e.T_quick.dados(), e.T_quick.dados() + e.N);
  coef_quick(e);
  tdma(e.N, e.a, e.b, e.T_quick);
  for (std::int32_t i = 1; i <= e.N; ++i) EXPECT_EQ(e.T_quick(i), primeira[i - 1]);
}

}  // namespace
}  // namespace vs
