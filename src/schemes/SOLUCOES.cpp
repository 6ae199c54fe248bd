#include "schemes/SOLUCOES.hpp"

#include <cmath>
#include <string>

#include "schemes/COEF.hpp"
#include "program/DADOS.hpp"
#include "schemes/SOLVERS.hpp"
#include "program/dicas.hpp"
#include "numerics/exponencial.hpp"
#include "base/erro.hpp"
#include "fp/excecoes.hpp"

namespace vs {
namespace {

Estado& e = estado;

// The iteration state is the run's: variacao carries over from one
// iterative scheme to the next.
Iteracao it;

struct Descricao {
  const char* nome;
  void (*coef)();
  Vetor Estado::*T;
};
constexpr Descricao kDescricoes[kEsquemas] = {
    {"UDS", coef_uds, &Estado::T_uds},       {"CDS", coef_cds, &Estado::T_cds},
    {"Exato", coef_exato, &Estado::T_exato}, {"Alfa", coef_alfa, &Estado::T_alfa},
    {"TVD", coef_tvd, &Estado::T_tvd},       {"ADS", coef_ads, &Estado::T_ads},
    {"Quick", coef_quick, &Estado::T_quick},
};

const Descricao& descricao(Esquema s) { return kDescricoes[static_cast<int>(s)]; }

// Solves the system the scheme's coefficient routine leaves in a and b into
// its T, and ends the run on a floating-point fault of either step.
void resolve(Esquema s) {
  const Descricao& d = descricao(s);
  fp::limpa_excecoes();
  d.coef();
  fp::verifica_excecoes(std::string("in the coefficients of the ") + d.nome + " scheme");
  tdma(e.N, e.a, e.b, e.*d.T);
  try {
    fp::verifica_excecoes(std::string("in the solver during the ") + d.nome +
                                     " scheme");
  } catch (ErroExecucao& err) {
    err.dica(dicas::pivo_nulo(d.nome, e.Pe_malha));
    throw;
  }
}

// Successive substitution of one non-linear scheme, watching T(N) only.
void itera(Esquema s) {
  Vetor& T = e.*descricao(s).T;
  for (e.i = 1; e.i <= e.N; ++e.i) T(e.i) = e.x(e.i);
  it.TN_anterior = 1.0;
  it.iteracao = 1;
  if (e.itmax <= 0) return;
  for (std::int64_t feitas = 1;; ++feitas) {
    resolve(s);
    it.variacao = std::fabs(T(e.N) - it.TN_anterior);
    if (!(it.variacao > e.tol)) return;
    it.TN_anterior = T(e.N);
    it.iteracao = it.iteracao + 1;
    if (feitas == e.itmax) return;
  }
}

}  // namespace

const char* nome_do_esquema(Esquema s) { return descricao(s).nome; }
bool iterativo(Esquema s) { return s == Esquema::tvd || s == Esquema::ads || s == Esquema::quick; }
Vetor& solucao(Esquema s) { return e.*descricao(s).T; }

void centros() {
  const double h = 0.5 * e.dx;
  for (e.i = 1; e.i <= e.N; ++e.i) e.x(e.i) = static_cast<double>(e.i - 1) * e.dx + h;
}

void centros_e_solucao_analitica() {
  fp::limpa_excecoes();
  centros();
  const double D = (exp_programa(e.Pe) - Estendido::de(1.0)).armazena();
  try {
    fp::verifica_excecoes("while computing the analytic solution: exp(Pe) - 1 from " +
                                     origem_dos_dados());
  } catch (ErroExecucao& err) {
    err.dica(dicas::Pe_acima_do_limite());
    throw;
  }
  const Estendido um = Estendido::de(1.0);
  for (e.i = 1; e.i <= e.N; ++e.i)
    e.T_analitico(e.i) = ((exp_programa(e.x(e.i) * e.Pe) - um) / Estendido::de(D)).armazena();
  fp::verifica_excecoes(
      "while computing the cell centres and the analytic solution from " + origem_dos_dados());
}

const Iteracao& resolve_esquema(Esquema s) {
  if (iterativo(s)) {
    itera(s);
  } else {
    resolve(s);
  }
  return it;
}

void resolve_esquemas(const AposEsquema& apos) {
  for (Esquema s : kTodosEsquemas) apos(s, resolve_esquema(s));
}

Medias temperaturas_medias() {
  const std::int32_t N = e.N;
  const Vetor& x = e.x;
  Medias m;

  fp::limpa_excecoes();
  // The analytic mean with the exponential unstored.
  const Estendido E = exp_programa(e.Pe);
  const Estendido Pe = Estendido::de(e.Pe);
  const Estendido um = Estendido::de(1.0);
  m.analitica = (((E - Pe) - um) / ((E - um) * Pe)).armazena();

  const double w = 1.0 - x(N);
  for (Esquema s : kTodosEsquemas) {
    const Vetor& S = solucao(s);
    double soma = ((1.0 + S(N)) * w) * 0.5;
    soma = soma + (x(1) * S(1)) * 0.5;
    for (e.i = 2; e.i <= N; ++e.i) {
      const std::int32_t i = e.i;
      soma = soma + ((S(i) + S(i - 1)) * (x(i) - x(i - 1))) * 0.5;
    }
    m.numericas[static_cast<int>(s)] = soma;
  }
  fp::verifica_excecoes("while computing the mean temperatures");
  return m;
}

}  // namespace vs
