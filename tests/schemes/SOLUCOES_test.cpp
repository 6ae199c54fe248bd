// The solutions without reports (SOLUCOES.hpp): the mean temperatures by
// the trapezoidal rule, exactly, and their floating-point check.
#include "schemes/SOLUCOES.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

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

}  // namespace
}  // namespace vs
