// The rows of a scheme's last solve (linhas_finais.hpp).
//
// A linear scheme is solved once with its rows stored, the same numbers as
// the run's streamed solve (linhas.hpp).
// An iterative scheme's rows are built from the iterate before its last:
// the scheme is solved once as the run solves it, which gives the count k of
// solves, then again with itmax = k - 1, which stops with the iterate the
// k-th solve started from (the same operations on the same numbers, so the
// same iterate), and the k-th solve is done here with its rows stored: the
// coefficient routine into a and b, b copied out before tdma takes it for P.
#include "schemes/linhas_finais.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "fp/excecoes.hpp"
#include "schemes/COEF.hpp"
#include "schemes/SOLVERS.hpp"

namespace vs {
namespace {

void coef(Esquema s, Estado& e, Matriz3& a, Vetor& b) {
  switch (s) {
    case Esquema::uds: return coef_uds(e, a, b);
    case Esquema::cds: return coef_cds(e, a, b);
    case Esquema::exato: return coef_exato(e, a, b);
    case Esquema::alfa: return coef_alfa(e, a, b);
    case Esquema::tvd: return coef_tvd(e, a, b);
    case Esquema::ads: return coef_ads(e, a, b);
    case Esquema::quick: return coef_quick(e, a, b);
  }
}

// The k-th solve with its rows kept in a and b; P goes to the state's b.
void ultima_solucao(Estado& e, Esquema s, Matriz3& a, Vetor& b) {
  const char* nome = nome_do_esquema(s);
  fp::limpa_excecoes();
  coef(s, e, a, b);
  try {
    fp::verifica_excecoes(std::string("in the coefficients of the ") + nome + " scheme");
  } catch (const ErroExecucao& err) {
    throw FalhaNumerica(err, FalhaNumerica::Etapa::coeficientes, s);
  }
  std::copy(b.dados(), b.dados() + e.N, e.b.dados());
  tdma(e.N, a, e.b, solucao(e, s));
  try {
    fp::verifica_excecoes(std::string("in the solver during the ") + nome + " scheme");
  } catch (const ErroExecucao& err) {
    throw FalhaNumerica(err, FalhaNumerica::Etapa::solver, s);
  }
}

}  // namespace

Solucoes linhas_finais(Estado& e, Esquema s, Matriz3& a, Vetor& b,
                       const std::function<void(const Estado&)>& antes) {
  Solucoes r;
  if (!iterativo(s)) {
    r.solucoes = 1;
    ultima_solucao(e, s, a, b);
    return r;
  }
  resolve_esquema(e, s, r.it);
  r.solucoes = e.itmax <= 0 ? 0 : std::min<std::int64_t>(r.it.iteracao, e.itmax);
  if (r.solucoes == 0) {
    if (antes) antes(e);
    coef(s, e, a, b);  // from the cell centres, which stay T
    return r;
  }
  const std::int32_t itmax = e.itmax;
  Iteracao previa;
  e.itmax = static_cast<std::int32_t>(r.solucoes - 1);
  try {
    resolve_esquema(e, s, previa);
  } catch (...) {
    e.itmax = itmax;
    throw;
  }
  e.itmax = itmax;
  if (antes) antes(e);
  ultima_solucao(e, s, a, b);
  return r;
}

}  // namespace vs
