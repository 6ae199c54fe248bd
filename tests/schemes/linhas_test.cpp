// A scheme's rows streamed into the solver against the same rows stored and
// solved: the solution, P and the floating-point flags raised, bit for bit.
// Quick's rows keep the previous iterate's values that the sweep overwrites
// behind them; a row that read T(i-1) or T(i-2) back from the array would
// read the new iterate and differ here.
#include "schemes/linhas.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "program/DADOS.hpp"
#include "schemes/COEF.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/SOLVERS.hpp"

namespace vs {
namespace {

std::vector<double> copia(const Vetor& v, std::int32_t N) { return {v.dados(), v.dados() + N}; }

void poe(Vetor& v, const std::vector<double>& valores) {
  std::memcpy(v.dados(), valores.data(), valores.size() * sizeof(double));
}

bool iguais(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The same rows stored by the coefficient routine, then solved.
void guarda_e_resolve(Estado& e, Esquema s) {
  void (*const coef[])(Estado&, Matriz3&, Vetor&) = {coef_uds, coef_cds, coef_exato, coef_alfa,
                                                      coef_tvd, coef_ads, coef_quick};
  coef[static_cast<int>(s)](e, e.a, e.b);
  tdma(e.N, e.a, e.b, solucao(e, s));
}

struct Resultado {
  std::vector<double> T, P;
  int flags;
};

// From the previous iterate T0 (the iterative schemes read it; the others
// ignore it).
Resultado resolve(Estado& e, Esquema s, const std::vector<double>& T0, bool transmitidas) {
  poe(solucao(e, s), T0);
  std::feclearexcept(FE_ALL_EXCEPT);
  if (transmitidas) {
    resolve_transmitido(e, s, e.b);
  } else {
    guarda_e_resolve(e, s);
  }
  const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  std::feclearexcept(FE_ALL_EXCEPT);
  return {copia(solucao(e, s), e.N), copia(e.b, e.N), flags};
}

TEST(Linhas, StreamedRowsSolveAsTheStoredOnesBitForBit) {
  struct Caso {
    std::int32_t N;
    double Pe, alfa;
  } casos[] = {
      {3, 1.5, 0.25},      // the fewest rows every scheme takes
      {4, -40.0, 0.0},     // Pe/N = -10: UDS meets a zero pivot, CDS and TVD oscillate
      {9, 300.0, 0.5},
      {1001, 7.25, -0.3},
      {6, 10.0, 1e308},    // Alfa's coefficients overflow
      {5, -1.246e308, 0.25},
  };
  for (const Caso& c : casos) {
    Estado e;
    e.N = c.N;
    e.Pe = c.Pe;
    e.alfa = c.alfa;
    deriva_dados(e);
    aloca_vetores(e);
    ASSERT_TRUE(aloca_coeficientes(e));
    calcula_centros_e_solucao_analitica(e);
    // A previous iterate with flat stretches, steps and wiggles, so that
    // every branch of the weights is taken.
    std::vector<double> T0(static_cast<std::size_t>(c.N));
    for (std::int32_t i = 1; i <= c.N; ++i)
      T0[static_cast<std::size_t>(i - 1)] =
          i % 5 == 0 ? T0[static_cast<std::size_t>(i - 2)] : e.x(i) + 0.03 * std::sin(3.0 * i);
    for (Esquema s : kTodosEsquemas) {
      const Resultado guardadas = resolve(e, s, T0, false);
      const Resultado transmitidas = resolve(e, s, T0, true);
      const std::string onde = std::string(nome_do_esquema(s)) + " N=" + std::to_string(c.N) +
                               " Pe=" + std::to_string(c.Pe);
      EXPECT_TRUE(iguais(transmitidas.T, guardadas.T)) << onde;
      EXPECT_TRUE(iguais(transmitidas.P, guardadas.P)) << onde;
      EXPECT_EQ(transmitidas.flags, guardadas.flags) << onde;
    }
  }
}

}  // namespace
}  // namespace vs
