#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "schemes/COEF.hpp"
#include "program/DADOS.hpp"
#include "schemes/SOLVERS.hpp"
#include "schemes/VARIA.hpp"

namespace vs {
namespace {

Estado& e = estado;

// Sets up the shared state for N volumes and Pe (arrays reallocated).
void prepara(std::int32_t N, double Pe, double alfa = 0.25) {
  e.N = N;
  e.Pe = Pe;
  e.alfa = alfa;
  deriva_dados();
  ASSERT_NO_THROW(aloca_vetores());
  const double h = 0.5 * e.dx;
  for (std::int32_t i = 1; i <= N; ++i) e.x(i) = static_cast<double>(i - 1) * e.dx + h;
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
      coef_uds();
      const Linhas uds = linhas();
      coef_alfa();
      EXPECT_EQ(linhas(), uds) << "Pe " << Pe << " N " << N;

      e.alfa = 0.0;
      coef_cds();
      const Linhas cds = linhas();
      coef_alfa();
      EXPECT_EQ(linhas(), cds) << "Pe " << Pe << " N " << N;
    }
  }
}

TEST(Coef, InteriorCentralIsTheSumOfItsNeighboursInEveryScheme) {
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  prepara(12, 23.0, 0.1);
  for (std::int32_t i = 1; i <= e.N; ++i) e.T_tvd(i) = e.T_ads(i) = e.T_quick(i) = u(g);
  for (auto coef : {coef_uds, coef_cds, coef_exato, coef_alfa, coef_tvd, coef_ads, coef_quick}) {
    coef();
    for (std::int32_t i = 2; i <= e.N - 1; ++i) {
      if (coef == coef_quick) continue;  // Quick's central coefficient is K2 + Pe
      EXPECT_EQ(e.a(i, 2), e.a(i, 1) + e.a(i, 3));
    }
    EXPECT_EQ(e.a(1, 1), 0.0);
    EXPECT_EQ(e.a(e.N, 3), 0.0);
  }
}

TEST(Coef, OneVolumeTakesTheLastRow) {
  prepara(1, 4.0);
  coef_uds();
  // K2 / (K3 + Pe) with dx = 1
  EXPECT_EQ(e.a(1, 1), 4.0 + 1.0);
  EXPECT_EQ(e.a(1, 3), 0.0);
  tdma(1, e.a, e.b, e.T_uds);
  EXPECT_EQ(e.T_uds(1), 2.0 / (3.0 + 4.0));
}

TEST(CoefExato, AgreesWithTheAnalyticSolution) {
  prepara(10, 1.0);
  coef_exato();
  tdma(e.N, e.a, e.b, e.T_exato);
  for (std::int32_t i = 1; i <= e.N; ++i) {
    const double x = e.x(i);
    EXPECT_NEAR(e.T_exato(i), std::expm1(x) / std::expm1(1.0), 1e-15) << i;
  }
  prepara(8, -20.0);
  coef_exato();
  tdma(e.N, e.a, e.b, e.T_exato);
  for (std::int32_t i = 1; i <= e.N; ++i)
    EXPECT_NEAR(e.T_exato(i), std::expm1(-20.0 * e.x(i)) / std::expm1(-20.0), 1e-14) << i;
}

TEST(CoefCds, MeshPecletTwoGivesZeroEverywhere) {
  prepara(5, 10.0);
  coef_cds();
  EXPECT_EQ(e.a(1, 3), 0.0);
  tdma(e.N, e.a, e.b, e.T_cds);
  for (std::int32_t i = 1; i <= e.N; ++i) EXPECT_EQ(e.T_cds(i), 0.0);
}

TEST(CoefTvdAds, LinearProfileGivesCentralWeights) {
  for (std::int32_t N : {3, 10, 1000}) {
    prepara(N, 50.0);
    for (std::int32_t i = 1; i <= N; ++i) e.T_tvd(i) = e.T_ads(i) = e.x(i);
    coef_tvd();
    coef_ads();
    for (std::int32_t i = 1; i <= N; ++i) {
      EXPECT_NEAR(e.r_tvd(i), 1.0, 1e-9) << i;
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
    coef_tvd();
    EXPECT_NEAR(e.alfa_tvd(2), c.alfa, 1e-15) << c.T1 << " " << c.T2 << " " << c.T3;
  }
}

TEST(CoefAds, FlatFacesAreUpwindAndMediansBeyondTheNeighboursAreClipped) {
  prepara(4, 3.0);
  const double T[] = {0.2, 0.2, 0.9, 1.0};
  for (int i = 0; i < 4; ++i) e.T_ads(i + 1) = T[i];
  coef_ads();
  EXPECT_EQ(e.alfa_ads(1), 0.5);  // T(1) = T(2)
  EXPECT_EQ(e.alfa_ads(4), 0.5);  // T(N) = 1
  for (std::int32_t i = 1; i <= 4; ++i) {
    EXPECT_GE(e.alfa_ads(i), -0.5);
    EXPECT_LE(e.alfa_ads(i), 0.5);
  }
}

TEST(CoefQuick, ZeroPecletIsPureDiffusionAndConvergesAtOnce) {
  prepara(6, 1.0);
  e.Pe = 0.0;  // the routine alone; a whole run stops earlier on Pe = 0
  for (std::int32_t i = 1; i <= e.N; ++i) e.T_quick(i) = e.x(i);
  coef_quick();
  for (std::int32_t i = 1; i < e.N; ++i) EXPECT_EQ(e.b(i), 0.0);
  EXPECT_EQ(e.b(e.N), 8.0 / (3.0 * e.dx));
  tdma(e.N, e.a, e.b, e.T_quick);
  std::vector<double> primeira(e.T_quick.dados(), e.T_quick.dados() + e.N);
  coef_quick();
  tdma(e.N, e.a, e.b, e.T_quick);
  for (std::int32_t i = 1; i <= e.N; ++i) EXPECT_EQ(e.T_quick(i), primeira[i - 1]);
}

}  // namespace
}  // namespace vs
