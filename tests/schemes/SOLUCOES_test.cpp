// The solutions without reports (SOLUCOES.hpp): the mean temperatures by
// the trapezoidal rule, exactly, and their floating-point check.
#include "schemes/SOLUCOES.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "program/DADOS.hpp"
#include "base/erro.hpp"
#include "schemes/VARIA.hpp"

namespace vs {
namespace {

// N = 4, Pe = 1: cell centres 0.125, 0.375, 0.625, 0.875; every solution
// array filled with v, then solution s's volumes i and i + 1 given a and b.
void prepara(Estado& e, double v, Esquema s = Esquema::uds, std::int32_t i = 1, double a = 0.0,
             double b = 0.0) {
  e.N = 4;
  e.Pe = 1.0;
  deriva_dados(e);
  aloca_vetores(e);
  calcula_centros_e_solucao_analitica(e);
  for (Esquema t : kTodosEsquemas)
    for (std::int32_t k = 1; k <= e.N; ++k) solucao(e, t)(k) = v;
  solucao(e, s)(i) = a;
  solucao(e, s)(i + 1) = b;
}

// Zero everywhere leaves the last piece alone, (1 + 0) x (1 - 0.875) / 2;
// one everywhere gives the whole square.
TEST(TemperaturasMedias, TrapeziosExatos) {
  Estado e;
  prepara(e, 0.0);
  for (double m : calcula_temperaturas_medias(e).numericas) EXPECT_EQ(m, 0.0625);
  prepara(e, 0.0, Esquema::quick, 2, 1.0, 1.0);  // (0.25 x 1 + 0.25 x 2 + 0.25 x 1) / 2 more
  EXPECT_EQ(calcula_temperaturas_medias(e).numericas[6], 0.0625 + 0.5);
}

// A fault in any piece of any mean ends the run with the report.
TEST(TemperaturasMedias, FalhaDePontoFlutuante) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    Esquema s;
    double a, b;
    const char* relato;
  } casos[] = {
      {Esquema::uds, 1.7e308, 1.7e308, "floating-point overflow while computing the mean temperatures"},
      {Esquema::quick, inf, -inf, "floating-point invalid operation while computing the mean temperatures"},
  };
  for (const auto& c : casos) {
    Estado e;
    prepara(e, 0.5, c.s, 2, c.a, c.b);
    try {
      calcula_temperaturas_medias(e);
      ADD_FAILURE() << c.relato << ": no report";
    } catch (const ErroExecucao& err) {
      EXPECT_EQ(std::string(err.what()), c.relato);
    }
  }
}

// calcula_solucoes on one thread and on two (Alfa, ADS and Quick beside the
// rest, with the second b) against the plain sequence of
// calcula_centros_e_solucao_analitica and resolve_esquemas: the same calls
// of 'apos' in the same order with the same iteration states, the same
// solutions bit for bit, and the same first fault.  itmax = 0 leaves the
// last variation to what the schemes carry; Pe = -30 on 10 volumes faults
// in UDS, the first scheme, while the helper's schemes run; alfa = 1e308
// overflows in Alfa's coefficients, the helper's first scheme, after the
// reports of the three before it.
TEST(CalculaSolucoes, DuasThreadsComoASequencia) {
  struct Caso {
    std::int32_t N;
    double Pe, alfa;
    std::int32_t itmax;
    double tol;
  } casos[] = {{50, 5.0, 0.25, 1000, 1e-12}, {40, 12.0, 0.1, 0, 1e-12}, {30, 2.0, 0.5, 2, 0.0},
               {10, -30.0, 0.25, 1000, 1e-12}, {6, 10.0, 1e308, 100, 1e-10},
               {4000, 50.0, 0.25, 1000, 1e-12}};
  struct Feito {
    std::string relato;  // the calls of 'apos', then the fault
    std::vector<double> T;
  };
  auto roda = [](const Caso& c, int threads) {
    Estado e;
    e.N = c.N;
    e.Pe = c.Pe;
    e.alfa = c.alfa;
    e.itmax = c.itmax;
    e.tol = c.tol;
    deriva_dados(e);
    aloca_vetores(e, threads == 2 ? 2 : 1);
    Feito f;
    auto apos = [&](Esquema s, const Iteracao& it) {
      f.relato += std::string(nome_do_esquema(s)) + " " + std::to_string(it.iteracao) + " " +
                  std::to_string(it.variacao) + "; ";
    };
    try {
      if (threads == 0) {
        calcula_centros_e_solucao_analitica(e);
        resolve_esquemas(e, apos);
      } else {
        calcula_solucoes(e, threads, apos);
      }
    } catch (const ErroExecucao& err) {
      f.relato += err.what();
      return f;
    }
    f.T.assign(e.T_analitico.dados(), e.T_analitico.dados() + e.N);
    for (Esquema s : kTodosEsquemas) f.T.insert(f.T.end(), solucao(e, s).dados(), solucao(e, s).dados() + e.N);
    return f;
  };
  for (const auto& c : casos) {
    const Feito ref = roda(c, 0);
    if (c.Pe < 0) {
      EXPECT_NE(ref.relato.find("during the UDS scheme"), std::string::npos) << ref.relato;
    }
    if (c.alfa > 1.0) {
      EXPECT_NE(ref.relato.find("Exato 0 0.000000; floating-point overflow in the coefficients of "
                                "the Alfa scheme"),
                std::string::npos)
          << ref.relato;
    }
    for (int threads : {1, 2}) {
      const Feito f = roda(c, threads);
      EXPECT_EQ(f.relato, ref.relato) << c.N << " " << c.Pe << " threads " << threads;
      EXPECT_TRUE(f.T == ref.T) << c.N << " " << c.Pe << " threads " << threads;
    }
  }
}

}  // namespace
}  // namespace vs
