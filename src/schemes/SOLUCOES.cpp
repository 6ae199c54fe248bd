// The solutions without reports (SOLUCOES.hpp).
//
// How one scheme is solved (resolve_com):
//   1. Its rows streamed into the solver (tdma_por_linhas): computed inside
//      the forward sweep and never stored, the fastest way.  The same
//      operations on the same numbers as storing the rows and solving, so
//      the same values and the same faults, but the coefficients' faults
//      and the solver's are raised together.
//   2. Only when step 1 raised a floating-point fault: the scheme solved
//      again from its start with its rows stored (the coefficient routine
//      fills a and b, its faults are looked at, then the solver's).  It
//      comes to the same fault at the same iteration, and names its step in
//      the FalhaNumerica it throws.
// N = 1 goes straight to step 2: its one row is the last row written over
// the first, which only the stored rows do.
// An iterative scheme (TVD, ADS, Quick) runs its successive substitution
// in either step, from the cell centres; step 2 starts from the iteration
// state the scheme was given.  A scheme beyond the seven (a Resolucao: the
// studies' extra schemes) goes the same two steps with its own rows, its
// faults thrown as FalhaExtra.
//
// calcula_solucoes splits the seven between this thread and a helper
// (kAoLado), each scheme's outcome kept as a Resultado and reported in the
// schemes' order.
#include "schemes/SOLUCOES.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <new>
#include <span>
#include <string>

#include "fp/excecoes.hpp"
#include "numerics/exponencial.hpp"
#include "schemes/COEF.hpp"
#include "schemes/SOLVERS.hpp"
#include "schemes/linhas.hpp"

namespace vs {
namespace {

// A scheme's rows streamed into the solver (tdma_por_linhas): the face
// weights first for TVD and ADS, then each row computed as the forward
// sweep comes to it, P into the given b.
template <LinhasConstantes (*linhas)(const Estado&), Vetor Estado::*T>
void direto_linear(Estado& e, Vetor& b) {
  LinhasConstantes l = linhas(e);
  tdma_por_linhas(e.N, l, b.dados(), (e.*T).dados());
}
void direto_tvd(Estado& e, Vetor& b) {
  pesos_tvd(e);
  LinhasPorFace l(e, e.alfa_tvd);
  tdma_por_linhas(e.N, l, b.dados(), e.T_tvd.dados());
}
void direto_ads(Estado& e, Vetor& b) {
  pesos_ads(e);
  LinhasPorFace l(e, e.alfa_ads);
  tdma_por_linhas(e.N, l, b.dados(), e.T_ads.dados());
}
void direto_quick(Estado& e, Vetor& b) {
  LinhasQuick l(e, e.T_quick);  // it keeps the previous iterate's values the sweep overwrites
  tdma_por_linhas(e.N, l, b.dados(), e.T_quick.dados());
}

struct Descricao {
  const char* nome;
  void (*coef)(Estado&, Matriz3&, Vetor&);  // the rows stored in a and b
  void (*direto)(Estado&, Vetor&);          // the rows streamed into the solver
  Vetor Estado::*T;
};
constexpr Descricao kDescricoes[kEsquemas] = {
    {"UDS", coef_uds, direto_linear<linhas_uds, &Estado::T_uds>, &Estado::T_uds},
    {"CDS", coef_cds, direto_linear<linhas_cds, &Estado::T_cds>, &Estado::T_cds},
    {"Exato", coef_exato, direto_linear<linhas_exato, &Estado::T_exato>, &Estado::T_exato},
    {"Alfa", coef_alfa, direto_linear<linhas_alfa, &Estado::T_alfa>, &Estado::T_alfa},
    {"TVD", coef_tvd, direto_tvd, &Estado::T_tvd},
    {"ADS", coef_ads, direto_ads, &Estado::T_ads},
    {"Quick", coef_quick, direto_quick, &Estado::T_quick},
};

const Descricao& descricao(Esquema s) { return kDescricoes[static_cast<int>(s)]; }

// Throws FalhaNumerica for the step when a floating-point fault was raised
// since the flags were last cleared.
void verifica(std::string_view onde, FalhaNumerica::Etapa etapa, Esquema s = Esquema::uds) {
  try {
    fp::verifica_excecoes(onde);
  } catch (const ErroExecucao& err) {
    throw FalhaNumerica(err, etapa, s);
  }
}

// How a scheme's rows reach the solver (steps 1 and 2 at the top).
enum class Linhas { transmitidas, guardadas };

// What the steps below need of a scheme: its name, whether it iterates, the
// array it solves into, its rows streamed (direto) or stored (coef), and
// the check of a step of its stored rows (verifica: a fault throws
// FalhaNumerica or FalhaExtra).  Proprio is one of the seven, Outro a
// Resolucao (SOLUCOES.hpp).
struct Proprio {
  const Descricao& d;
  Esquema s;
  const char* nome() const { return d.nome; }
  bool itera() const { return iterativo(s); }
  Vetor& T(Estado& e) const { return e.*d.T; }
  void direto(Estado& e, Vetor& b) const { d.direto(e, b); }
  void coef(Estado& e, Matriz3& a, Vetor& b) const { d.coef(e, a, b); }
  void verifica(const std::string& onde, FalhaNumerica::Etapa etapa) const {
    vs::verifica(onde, etapa, s);
  }
};
struct Outro {
  const Resolucao& r;
  std::string_view nome() const { return r.nome; }
  bool itera() const { return r.iterativo; }
  Vetor& T(Estado&) const { return *r.T; }
  void direto(Estado&, Vetor& b) const { r.direto(b); }
  void coef(Estado&, Matriz3& a, Vetor& b) const { r.coef(a, b); }
  void verifica(const std::string& onde, FalhaNumerica::Etapa etapa) const {
    try {
      fp::verifica_excecoes(onde);
    } catch (const ErroExecucao& err) {
      throw FalhaExtra(err, etapa);
    }
  }
};

// One solve of the system of the scheme's rows into its T, b taking P.
// Streamed: false when a floating-point fault was raised.  Stored: a fault
// of either step throws the scheme's fault naming it; true otherwise.
template <class S>
bool resolve(Estado& e, const S& s, Matriz3& a, Vetor& b, Linhas modo) {
  fp::limpa_excecoes();
  if (modo == Linhas::transmitidas) {
    s.direto(e, b);
    return !fp::ha_excecoes();
  }
  if (!aloca_coeficientes(e, a)) throw std::bad_alloc();
  s.coef(e, a, b);
  s.verifica("in the coefficients of the " + std::string(s.nome()) + " scheme",
             FalhaNumerica::Etapa::coeficientes);
  tdma(e.N, a, b, s.T(e));
  s.verifica("in the solver during the " + std::string(s.nome()) + " scheme",
             FalhaNumerica::Etapa::solver);
  return true;
}

// Successive substitution of one non-linear scheme, watching T(N) only;
// false as soon as a solve returns false.
template <class S>
bool itera(Estado& e, const S& s, Iteracao& it, Matriz3& a, Vetor& b, Linhas modo) {
  Vetor& T = s.T(e);
  for (std::int32_t i = 1; i <= e.N; ++i) T(i) = e.x(i);
  it.TN_anterior = 1.0;
  it.iteracao = 1;
  if (e.itmax <= 0) return true;
  for (std::int64_t feitas = 1;; ++feitas) {
    if (!resolve(e, s, a, b, modo)) return false;
    it.variacao = fp::abs(T(e.N) - it.TN_anterior);
    if (!(it.variacao > e.tol)) return true;
    it.TN_anterior = T(e.N);
    it.iteracao = it.iteracao + 1;
    if (feitas == e.itmax) return true;
  }
}

// The scheme solved once, or iterated, with its rows as 'modo' says; false
// when a streamed solve raised a fault.
template <class S>
bool resolve_ou_itera(Estado& e, const S& s, Iteracao& it, Matriz3& a, Vetor& b, Linhas modo) {
  return s.itera() ? itera(e, s, it, a, b, modo) : resolve(e, s, a, b, modo);
}

// Steps 1 and 2 of the top of the file.
template <class S>
void resolve_com(Estado& e, const S& s, Iteracao& it, Matriz3& a, Vetor& b) {
  const Iteracao antes = it;
  if (e.N >= 2 && resolve_ou_itera(e, s, it, a, b, Linhas::transmitidas)) return;
  it = antes;
  resolve_ou_itera(e, s, it, a, b, Linhas::guardadas);
}
void resolve_com(Estado& e, Esquema s, Iteracao& it, Matriz3& a, Vetor& b) {
  resolve_com(e, Proprio{descricao(s), s}, it, a, b);
}

// The analytic solution at the cell centres, x filled: the denominator
// stored once, the exponentials unstored.
void calcula_solucao_analitica(Estado& e) {
  const std::int32_t N = e.N;
  fp::limpa_excecoes();
  const Real D = (exp_programa(e.Pe) - Estendido::de(1.0)).armazena();
  verifica("while computing the analytic solution: exp(Pe) - 1", FalhaNumerica::Etapa::exp_Pe);
  const Estendido um = Estendido::de(1.0);
  for (std::int32_t i = 1; i <= N; ++i)
    e.T_analitico(i) = ((exp_programa(e.x(i) * e.Pe) - um) / Estendido::de(D)).armazena();
  verifica("while computing the cell centres and the analytic solution",
           FalhaNumerica::Etapa::solucao_analitica);
}

// What one scheme gave: its iteration state, or its fault.
struct Resultado {
  Iteracao it;
  std::exception_ptr falha;
};
using Resultados = std::array<Resultado, kEsquemas>;

// Scheme s from Iteracao{} into its result, with the coefficient arrays
// given; false after a fault, which the result keeps.
bool resolve_em(Estado& e, Esquema s, Matriz3& a, Vetor& b, Resultados& r) {
  Resultado& x = r[static_cast<std::size_t>(s)];
  try {
    resolve_com(e, s, x.it, a, b);
    return true;
  } catch (...) {
    x.falha = std::current_exception();
    return false;
  }
}

// Alfa, ADS and Quick, solved on the helper thread when there is one: they
// take about as long as the analytic solution and the other four schemes
// together (ADS and Quick iterate, and the analytic solution's exponentials
// cost as much as four solves).
constexpr Esquema kAoLado[] = {Esquema::alfa, Esquema::ads, Esquema::quick};
constexpr Esquema kAqui[] = {Esquema::uds, Esquema::cds, Esquema::exato, Esquema::tvd};
bool ao_lado(Esquema s) { return std::find(std::begin(kAoLado), std::end(kAoLado), s) != std::end(kAoLado); }

// The trapezoidal rule over (0,0), (x(i),T(i)) and (1,1) for K solutions
// at once (the last piece, the first piece, then the inner pieces in
// increasing order), in one pass over the volumes, each sum added to in the
// order of its volumes: K independent chains of additions instead of K
// passes each bound by its own chain, every sum the same whatever K.
template <std::size_t K>
std::array<Real, K> trapezios(const Estado& e, const std::array<const Real*, K>& S) {
  const std::int32_t N = e.N;
  const Centros& x = e.x;
  const Real w = 1.0 - x(N);
  std::array<Real, K> soma;
  for (std::size_t k = 0; k < K; ++k) {
    soma[k] = ((1.0 + S[k][N - 1]) * w) * 0.5;
    soma[k] = soma[k] + (x(1) * S[k][0]) * 0.5;
  }
  Real x_ant = x(1);
  for (std::int64_t j = 1; j < N; ++j) {
    const Real x_j = x(j + 1);
    const Real largura = x_j - x_ant;
    x_ant = x_j;
    for (std::size_t k = 0; k < K; ++k)
      soma[k] = soma[k] + ((S[k][j] + S[k][j - 1]) * largura) * 0.5;
  }
  return soma;
}

}  // namespace

const char* nome_do_esquema(Esquema s) { return descricao(s).nome; }
bool iterativo(Esquema s) { return s == Esquema::tvd || s == Esquema::ads || s == Esquema::quick; }
Vetor& solucao(Estado& e, Esquema s) { return e.*descricao(s).T; }
const Vetor& solucao(const Estado& e, Esquema s) { return e.*descricao(s).T; }

void calcula_centros(Estado& e) { e.x.malha(e.dx); }

void calcula_centros_e_solucao_analitica(Estado& e) {
  calcula_centros(e);
  calcula_solucao_analitica(e);
}

void calcula_solucoes(Estado& e, int threads, const AposEsquema& apos) {
  calcula_centros(e);
  Resultados r;
  std::array<Aviso, kEsquemas> pronto;  // a helper's scheme solved, or not to be
  // Declared after r and pronto: a fault thrown from here on joins the
  // helper before they go.
  TarefaParalela tarefa;
  const bool com_ajudante =
      threads > 1 && e.N > 0 && e.b2.dados() != nullptr && tarefa.inicia([&] {
        bool falhou = false;
        for (Esquema s : kAoLado) {
          if (!falhou) falhou = !resolve_em(e, s, e.a2, e.b2, r);
          pronto[static_cast<std::size_t>(s)].avisa();
        }
      });
  calcula_solucao_analitica(e);
  // A fault here stops this thread's schemes; the loop below throws it when
  // it comes to that scheme, before any report of the schemes after it.
  for (Esquema s : kAqui)
    if (!resolve_em(e, s, e.a, e.b, r)) break;
  for (Esquema s : kTodosEsquemas) {
    const std::size_t k = static_cast<std::size_t>(s);
    if (ao_lado(s)) {
      if (com_ajudante) {
        pronto[k].espera();
      } else {
        resolve_em(e, s, e.a, e.b, r);
      }
    }
    if (r[k].falha) std::rethrow_exception(r[k].falha);
    apos(s, r[k].it);
  }
}

void resolve_esquemas(Estado& e, const AposEsquema& apos) {
  // The iteration state of this solve: variacao carries over from one
  // iterative scheme to the next.
  Iteracao it;
  for (Esquema s : kTodosEsquemas) {
    resolve_esquema(e, s, it);
    apos(s, it);
  }
}

void resolve_esquema(Estado& e, Esquema s, Iteracao& it) { resolve_com(e, s, it, e.a, e.b); }

void resolve_resolucao(Estado& e, const Resolucao& r, Iteracao& it) {
  resolve_com(e, Outro{r}, it, e.a, e.b);
}

void resolve_transmitido(Estado& e, Esquema s, Vetor& b) { descricao(s).direto(e, b); }

Medias calcula_temperaturas_medias(const Estado& e) {
  Medias m;
  fp::limpa_excecoes();
  // The analytic mean with the exponential unstored.
  const Estendido E = exp_programa(e.Pe);
  const Estendido Pe = Estendido::de(e.Pe);
  const Estendido um = Estendido::de(1.0);
  m.analitica = (((E - Pe) - um) / ((E - um) * Pe)).armazena();

  std::array<const Real*, kEsquemas> S;
  for (std::size_t k = 0; k < kEsquemas; ++k) S[k] = solucao(e, kTodosEsquemas[k]).dados();
  const std::array<Real, kEsquemas> soma = trapezios(e, S);
  for (std::size_t k = 0; k < kEsquemas; ++k)
    m.numericas[static_cast<std::size_t>(kTodosEsquemas[k])] = soma[k];
  fp::verifica_excecoes("while computing the mean temperatures");
  return m;
}

Real media_numerica(const Estado& e, const Vetor& T) {
  fp::limpa_excecoes();
  const Real m = trapezios<1>(e, {T.dados()})[0];
  fp::verifica_excecoes("while computing the mean temperatures");
  return m;
}

}  // namespace vs
