#include <gtest/gtest.h>

#include <cfenv>
#include <vector>

#include "schemes/SOLVERS.hpp"

namespace vs {
namespace {

struct Sistema {
  Matriz3 a;
  Vetor b, T;
  std::vector<std::vector<double>> linhas;
  explicit Sistema(const std::vector<std::vector<double>>& l) : linhas(l) {
    const auto n = static_cast<std::int64_t>(linhas.size());
    a.aloca(n);
    b.aloca(n);
    T.aloca(n);
    for (std::int64_t i = 1; i <= n; ++i)
      for (int j = 1; j <= 3; ++j) a(i, j) = linhas[i - 1][j - 1];
  }
  // Solves with b set from the rows (the solver consumes it).
  void resolve() {
    for (std::size_t i = 0; i < linhas.size(); ++i) b.dados()[i] = linhas[i][3];
    tdma(static_cast<std::int32_t>(a.linhas()), a, b, T);
  }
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

// a is left as it was and b holds P, each P(i) = a(i,3) / D with D from
// P(i-1): a solver that wrote P over the wrong element, or over a, shows it.
TEST(Tdma, LeavesAUnchangedHoldsPInBAndIgnoresTheCornerCoefficients) {
  const std::vector<std::vector<double>> linhas = {
      {0, 30.5, 10, 0}, {20.5, 30.5, 10, 0}, {20.5, 30.5, 10, 0}, {20.5, 30.5, 0, 20}};
  Sistema s(linhas);
  s.resolve();
  std::vector<double> antes(s.T.dados(), s.T.dados() + 4);

  double P = 0.0;
  for (std::int64_t i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(s.a(i, j), linhas[i - 1][j - 1]);
    P = linhas[i - 1][2] / (linhas[i - 1][1] - (i == 1 ? 0.0 : linhas[i - 1][0] * P));
    EXPECT_EQ(s.b(i), P) << i;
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

}  // namespace
}  // namespace vs
