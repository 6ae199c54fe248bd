#include <gtest/gtest.h>

#include <cfenv>
#include <vector>

#include "schemes/SOLVERS.hpp"

namespace vs {
namespace {

struct Sistema {
  Matriz3 a;
  Vetor b, T;
  explicit Sistema(const std::vector<std::vector<double>>& linhas) {
    const auto n = static_cast<std::int64_t>(linhas.size());
    a.aloca(n);
    b.aloca(n);
    T.aloca(n);
    for (std::int64_t i = 1; i <= n; ++i) {
      for (int j = 1; j <= 3; ++j) a(i, j) = linhas[i - 1][j - 1];
      b(i) = linhas[i - 1][3];
    }
  }
  // Solves with its own work storage, or with the one given.
  void resolve() { resolve(trabalho); }
  void resolve(Reserva& r) { tdma(static_cast<std::int32_t>(a.linhas()), a, b, T, r); }
  Reserva trabalho;
};

TEST(Tdma, TwoVolumesTakeWestAndEastWithAPlusSign) {
  Sistema s({{0, 3, 1, 0}, {1, 3, 0, 2}});
  s.resolve();
  EXPECT_EQ(s.T(1), 0.25);
  EXPECT_EQ(s.T(2), 0.75);
}

TEST(Tdma, OneVolumeIsTheQuotientOfSourceAndDiagonal) {
  Sistema s({{7, 4, 9, 3}});
  s.resolve();
  EXPECT_EQ(s.T(1), 0.75);
}

TEST(Tdma, LeavesTheSystemUnchangedAndIgnoresTheCornerCoefficients) {
  const std::vector<std::vector<double>> linhas = {
      {0, 30.5, 10, 0}, {20.5, 30.5, 10, 0}, {20.5, 30.5, 10, 0}, {20.5, 30.5, 0, 20}};
  Sistema s(linhas);
  s.resolve();
  std::vector<double> antes(s.T.dados(), s.T.dados() + 4);

  for (std::int64_t i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(s.a(i, j), linhas[i - 1][j - 1]);
    EXPECT_EQ(s.b(i), linhas[i - 1][3]);
  }
  s.a(1, 1) = 1e300;  // never read
  s.a(4, 3) = -7.0;   // read, but it multiplies nothing
  s.resolve();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.T.dados()[i], antes[i]);
}

TEST(Tdma, ZeroPivotRaisesTheFloatingPointFlags) {
  struct Caso {
    std::vector<std::vector<double>> linhas;
    int flag;
  } casos[] = {
      {{{0, 0, 1, 0}, {1, 3, 0, 2}}, FE_DIVBYZERO},  // a(1,2) = 0
      {{{0, 1, 1, 0}, {1, 1, 0, 2}}, FE_INVALID},    // D = 0 in the last row: P(N) = 0/0
  };
  for (const auto& c : casos) {
    Sistema s(c.linhas);
    std::feclearexcept(FE_ALL_EXCEPT);
    s.resolve();
    EXPECT_TRUE(std::fetestexcept(c.flag));
  }
}

// The work storage a call gives back is kept for the next call: calls of
// different sizes through the same storage, in any order, solve each system
// as a first call would.
TEST(Tdma, CallsOfDifferentSizesDoNotSeeEachOthersWorkArrays) {
  auto sistema = [](int n, double fonte) {
    std::vector<std::vector<double>> linhas(static_cast<std::size_t>(n), {2.0, 5.0, 2.5, fonte});
    linhas.front()[3] = 1.0;
    linhas.back()[3] = 3.0 * fonte;
    return Sistema(linhas);
  };
  Reserva trabalho;
  auto solucao = [&](Sistema& s) {
    s.resolve(trabalho);
    return std::vector<double>(s.T.dados(), s.T.dados() + s.a.linhas());
  };
  Sistema grande = sistema(20000, 1e6);
  const std::vector<double> T_grande = solucao(grande);

  Sistema dois({{0, 3, 1, 0}, {1, 3, 0, 2}});
  dois.resolve(trabalho);
  EXPECT_EQ(dois.T(1), 0.25);
  EXPECT_EQ(dois.T(2), 0.75);

  Sistema medio = sistema(700, -3.0);
  const std::vector<double> T_medio = solucao(medio);
  Sistema maior = sistema(30000, 0.5);
  solucao(maior);
  EXPECT_EQ(solucao(medio), T_medio);
  EXPECT_EQ(solucao(grande), T_grande);
}

}  // namespace
}  // namespace vs
