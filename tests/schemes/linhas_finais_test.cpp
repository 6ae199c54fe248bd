// The rows of a scheme's last solve (linhas_finais.hpp): every row holds for
// the scheme's T to round-off, and T is bit for bit the run's.
#include "schemes/linhas_finais.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "program/DADOS.hpp"
#include "schemes/VARIA.hpp"

namespace vs {
namespace {

struct Caso {
  double Pe;
  std::int32_t N, itmax;
  double tol;
};

void prepara(Estado& e, const Caso& c) {
  e.N = c.N;
  e.Pe = c.Pe;
  e.alfa = 0.1;
  e.itmax = c.itmax;
  e.tol = c.tol;
  deriva_dados(e);
  aloca_vetores(e);
  calcula_centros(e);
}

// The largest residual of the rows for T, each over the sum of its terms'
// magnitudes, in units of the double's epsilon.
double residuo(std::int32_t N, const Matriz3& a, const Vetor& b, const Vetor& T) {
  double pior = 0.0;
  for (std::int32_t i = 1; i <= N; ++i) {
    const double w = i > 1 ? double(a(i, 1)) * double(T(i - 1)) : 0.0;
    const double p = double(a(i, 2)) * double(T(i));
    const double l = i < N ? double(a(i, 3)) * double(T(i + 1)) : 0.0;
    const double r = std::fabs(p - w - l - double(b(i)));
    const double escala = std::fabs(p) + std::fabs(w) + std::fabs(l) + std::fabs(double(b(i)));
    pior = std::max(pior, r / escala / std::numeric_limits<double>::epsilon());
  }
  return pior;
}

// Converged and not (itmax reached, a loose tol that stops an iterate well
// before the rows of the final T would hold), CDS past its bound, Pe < 0.
TEST(LinhasFinais, CadaLinhaValeParaOTDaExecucao) {
  const Caso casos[] = {
      {1.0, 3, 100, 1e-12}, {10.0, 10, 100, 1e-10}, {50.0, 10, 200, 1e-9},
      {50.0, 40, 3, 1e-12}, {20.0, 7, 100, 1e-2},   {-5.0, 12, 100, 1e-10},
  };
  for (const Caso& c : casos) {
    for (Esquema s : kTodosEsquemas) {
      const std::string onde = std::string(nome_do_esquema(s)) + " Pe " + std::to_string(c.Pe) +
                               " N " + std::to_string(c.N) + " itmax " + std::to_string(c.itmax);
      Estado run;
      prepara(run, c);
      Iteracao it;
      resolve_esquema(run, s, it);

      Estado e;
      prepara(e, c);
      Matriz3 a;
      Vetor b;
      ASSERT_TRUE(aloca_coeficientes(e, a) && b.aloca(c.N));
      const Solucoes r = linhas_finais(e, s, a, b);
      EXPECT_EQ(r.it.iteracao, iterativo(s) ? it.iteracao : 0) << onde;
      EXPECT_EQ(r.solucoes, iterativo(s) ? std::min<std::int64_t>(it.iteracao, c.itmax) : 1) << onde;
      for (std::int32_t i = 1; i <= c.N; ++i)
        ASSERT_EQ(double(solucao(e, s)(i)), double(solucao(run, s)(i))) << onde << " i " << i;
      EXPECT_LE(residuo(c.N, a, b, solucao(e, s)), 16.0) << onde;
      EXPECT_EQ(e.itmax, c.itmax) << onde;
    }
  }
}

// With itmax <= 0 nothing is solved: T stays the cell centres.
TEST(LinhasFinais, SemIteracoes) {
  Estado e;
  prepara(e, {10.0, 5, 0, 1e-6});
  Matriz3 a;
  Vetor b;
  ASSERT_TRUE(aloca_coeficientes(e, a) && b.aloca(5));
  EXPECT_EQ(linhas_finais(e, Esquema::quick, a, b).solucoes, 0);
  for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(double(e.T_quick(i)), double(e.x(i)));
}

}  // namespace
}  // namespace vs
