// The extra schemes (extras.hpp): each a set of rows handed to the
// solutions' own way of solving a scheme (resolve_resolucao).
#include "schemes/extras.hpp"

#include <algorithm>

#include "schemes/COEF.hpp"
#include "schemes/SOLVERS.hpp"
#include "schemes/limitadores.hpp"

namespace vs {

// Indexes the table by the enumerator's integer value, so the names must stay in the order of
// Extra's values.
const char* nome_do_extra(Extra t) {
  static const char* const nomes[] = {"hibrido", "potencia", "minmod", "vanleer",
                                      "vanalbada", "mc", "koren", "umist",
                                      "ospre", "smart", "superbee", "sweby"};
  return nomes[static_cast<int>(t)];
}

// hibrido and potencia have rows fixed by the data alone, so they are solved once; every other
// type depends on limiter weights taken from the iterate, so it needs successive substitution.
bool iterativo(const EsquemaExtra& s) { return s.tipo != Extra::hibrido && s.tipo != Extra::potencia; }

Real psi(const EsquemaExtra& s, Real r) {
  switch (s.tipo) {
    case Extra::minmod: return minmod(r);
    case Extra::vanleer: return vanleer(r);
    case Extra::vanalbada: return vanalbada(r);
    case Extra::mc: return mc(r);
    case Extra::koren: return koren(r);
    case Extra::umist: return umist(r);
    case Extra::ospre: return ospre(r);
    case Extra::smart: return smart(r);
    case Extra::superbee: return superbee(r);
    case Extra::sweby: return sweby(r, s.beta);
    case Extra::hibrido:
    case Extra::potencia: break;
  }
  // Reached only by hibrido and potencia, which never ask for a limiter.
  return 0.0;
}

// The interior faces get K1*A(|P|) as diffusion, and the half-cell boundary faces get K2*A(|P|/2).
// Each side's coefficient adds the upwind convection max(Pe,0) or max(-Pe,0). At row 1 the
// boundary value 0 leaves only its coefficient in the centre. At row N the boundary value 1 turns
// Eb into the source.
LinhasConstantes linhas_por_A(const Estado& e, Real (*A)(Real)) {
  const Real Pe = e.Pe;
  const Real P = fp::abs(e.Pe_malha);
  const Real K1 = 1.0 / e.dx;
  const Real K2 = 2.0 / e.dx;
  const Real a_na_face = K1 * A(P);           // a whole cell
  const Real a_na_fronteira = K2 * A(P * 0.5);  // a half cell at a boundary
  const Real para_leste = std::max(Pe, Real(0.0));    // max(F, 0)
  const Real para_oeste = std::max(-Pe, Real(0.0));   // max(-F, 0)
  const Real W = a_na_face + para_leste, E = a_na_face + para_oeste;
  const Real Wb = a_na_fronteira + para_leste, Eb = a_na_fronteira + para_oeste;
  LinhasConstantes l{};
  l.um = {0.0, Wb + E, E, 0.0};
  // An interior row exists only when N >= 3.
  if (e.N >= 3) l.meio = {W, W + E, E, 0.0};
  l.fim = {W, W + Eb, 0.0, Eb};
  return l;
}

namespace {

// The A(|P|) of a scheme of that family.
Real (*A_do_extra(const EsquemaExtra& s))(Real) {
  return s.tipo == Extra::hibrido ? A_hibrido : A_potencia;
}

}  // namespace

void resolve_extra(Estado& e, const EsquemaExtra& s, VetoresExtra& v, Iteracao& it) {
  if (!iterativo(s)) {
    Real (*const A)(Real) = A_do_extra(s);
    const Resolucao r{
        s.nome, false, &v.T,
        [&](Vetor& b) {
          LinhasConstantes l = linhas_por_A(e, A);
          tdma_por_linhas(e.N, l, b.dados(), v.T.dados());
        },
        [&](Matriz3& a, Vetor& b) { grava_linhas(e.N, linhas_por_A(e, A), a, b); }};
    resolve_resolucao(e, r, it);
    return;
  }
  // Pe < 0: the mirror image, iterated in U.
  const bool espelho = e.Pe < 0.0;
  Vetor& X = espelho ? v.U : v.T;
  const Real Pe = espelho ? -e.Pe : e.Pe;
  // The weights are recomputed from X as it stands before every solve, so they lag one iteration
  // behind.
  const auto pesos = [&] {
    pesos_por_razao(e.N, X, v.w, [&](Real r) { return (1.0 - psi(s, r)) * 0.5; });
  };
  const Resolucao r{
      s.nome, true, &X,
      [&](Vetor& b) {
        pesos();
        LinhasPorFace l(e, v.w, Pe);
        tdma_por_linhas(e.N, l, b.dados(), X.dados());
      },
      [&](Matriz3& a, Vetor& b) {
        pesos();
        grava_linhas(e.N, LinhasPorFace(e, v.w, Pe), a, b);
      }};
  resolve_resolucao(e, r, it);
  if (espelho)
    for (std::int32_t i = 1; i <= e.N; ++i) v.T(i) = 1.0 - v.U(e.N + 1 - i);
}

void grava_linhas_do_extra(const Estado& e, const EsquemaExtra& s, const VetoresExtra& v,
                           Matriz3& a, Vetor& b) {
  if (!iterativo(s)) {
    grava_linhas(e.N, linhas_por_A(e, A_do_extra(s)), a, b);
    return;
  }
  // A NaN Pe fails the test Pe < 0 and takes this unmirrored path.
  if (!(e.Pe < 0.0)) {
    grava_linhas(e.N, LinhasPorFace(e, v.w, e.Pe), a, b);
    return;
  }
  grava_linhas(e.N, LinhasPorFace(e, v.w, -e.Pe), a, b);
  // row i of U goes to volume N+1-i, each pair exchanged once
  for (std::int32_t i = 1, j = e.N; i <= j; ++i, --j) {
    // Both rows are copied before either is written; when i == j, the middle row is copied twice
    // and rewritten in place.
    const Real u[2][4] = {{a(i, 1), a(i, 2), a(i, 3), b(i)}, {a(j, 1), a(j, 2), a(j, 3), b(j)}};
    const auto poe = [&](std::int32_t k, const Real* l) {
      a(k, 1) = l[2];
      a(k, 2) = l[1];
      a(k, 3) = l[0];
      // Substituting U = 1 - T into c*U = w*U(k-1) + e*U(k+1) + s gives c*T = e*T(west) +
      // w*T(east) + (c - w - e - s).
      b(k) = ((l[1] - l[0]) - l[2]) - l[3];
    };
    poe(j, u[0]);
    poe(i, u[1]);
  }
}

}  // namespace vs
