// The floating-point watch (excecoes.hpp): real operations between
// limpa_excecoes and verifica_excecoes -> the exact report, or none; and
// ha_excecoes sees exactly the faults that are reported.
#include "fp/excecoes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/erro.hpp"
#include "fp/real.hpp"

namespace vs {
namespace {

// Through volatile, so that the compiler computes nothing at build time;
// the operations on fp::Real, the watched code's reals (plain doubles
// natively; in the web build, which has no flags, they record the faults).
volatile double g_zero = 0.0, g_um = 1.0, g_grande = 1e308, g_minimo = 1e-300;
volatile double g_resultado;
using fp::Real;

struct Caso {
  const char* nome;
  std::function<void()> passo;
  const char* relato;  // nullptr: no report
};

TEST(Excecoes, ReportsTheFirstFaultOfTheStepOnly) {
  const Caso casos[] = {
      {"nothing", [] { g_resultado = Real(g_um) + g_um; }, nullptr},
      {"inexact", [] { g_resultado = Real(g_um) / 3.0; }, nullptr},
      {"underflow", [] { g_resultado = Real(g_minimo) * g_minimo; }, nullptr},
      {"invalid", [] { g_resultado = Real(g_zero) / g_zero; },
       "floating-point invalid operation in the solver"},
      {"division by zero", [] { g_resultado = Real(g_um) / g_zero; },
       "floating-point division by zero in the solver"},
      {"overflow", [] { g_resultado = Real(g_grande) * 10.0; }, "floating-point overflow in the solver"},
      // Several at once: invalid before division by zero before overflow.
      {"overflow, then division by zero",
       [] {
         g_resultado = Real(g_grande) * 10.0;
         g_resultado = Real(g_um) / g_zero;
       },
       "floating-point division by zero in the solver"},
      {"overflow, then invalid",
       [] {
         g_resultado = Real(g_grande) * 10.0;
         g_resultado = Real(g_resultado) - g_resultado;
       },
       "floating-point invalid operation in the solver"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fault before the step is not the step's.
    g_resultado = Real(g_zero) / g_zero;
    fp::limpa_excecoes();
    c.passo();
    // Seen, and not forgotten by looking.
    EXPECT_EQ(fp::ha_excecoes(), c.relato != nullptr);
    EXPECT_EQ(fp::ha_excecoes(), c.relato != nullptr);
    if (c.relato == nullptr) {
      EXPECT_NO_THROW(fp::verifica_excecoes("in the solver"));
      continue;
    }
    try {
      fp::verifica_excecoes("in the solver");
      ADD_FAILURE() << "no report";
    } catch (const ErroExecucao& e) {
      EXPECT_STREQ(e.what(), c.relato);
    }
    // Reported once: the next check of the same step finds nothing.
    EXPECT_FALSE(fp::ha_excecoes());
    EXPECT_NO_THROW(fp::verifica_excecoes("in the solver"));
  }
}

}  // namespace
}  // namespace vs
