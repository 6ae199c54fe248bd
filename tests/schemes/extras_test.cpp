// The extra schemes (extras.hpp, limitadores.hpp) against references
// written here from each scheme's definition, in long double with a dense
// solve, and against the properties the theory gives them.
#include "schemes/extras.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "program/DADOS.hpp"
#include "schemes/COEF.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/SOLVERS.hpp"
#include "schemes/VARIA.hpp"
#include "schemes/limitadores.hpp"
#include "schemes/linhas.hpp"

namespace vs {
namespace {

using LD = long double;
using Perfil = std::vector<LD>;  // T(1) .. T(N)

// ---- The references.

// A x = r by Gaussian elimination with partial pivoting.
Perfil resolve_denso(std::vector<Perfil> A, Perfil r) {
  const std::size_t n = r.size();
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t p = k;
    for (std::size_t i = k + 1; i < n; ++i)
      if (std::fabs(A[i][k]) > std::fabs(A[p][k])) p = i;
    std::swap(A[k], A[p]);
    std::swap(r[k], r[p]);
    for (std::size_t i = k + 1; i < n; ++i) {
      const LD f = A[i][k] / A[k][k];
      for (std::size_t j = k; j < n; ++j) A[i][j] -= f * A[k][j];
      r[i] -= f * r[k];
    }
  }
  Perfil x(n);
  for (std::size_t k = n; k-- > 0;) {
    LD s = r[k];
    for (std::size_t j = k + 1; j < n; ++j) s -= A[k][j] * x[j];
    x[k] = s / A[k][k];
  }
  return x;
}

// The finite-volume balance of every volume of the mesh of N cells on [0,
// 1], T = 0 at x = 0 and T = 1 at x = 1: the points are the boundary x = 0
// (point 0), the cell centres (i - 1/2)/N (points 1 .. N) and the boundary
// x = 1 (point N + 1); face f = 0 .. N lies at x = f/N, between points f
// and f + 1.  Each face carries Pe times its convected value, given as
// weights on points, less the gradient between its two points.
struct Sistema {
  int N;
  LD Pe;
  std::vector<Perfil> A;
  Perfil r;
  Sistema(int N, LD Pe) : N(N), Pe(Pe), A(N, Perfil(N, 0.0L)), r(N, 0.0L) {}
  LD X(int p) const { return p == 0 ? 0.0L : p == N + 1 ? 1.0L : (p - 0.5L) / N; }
  // Adds s * value(p) to the balance of volume i.
  void soma(int i, int p, LD s) {
    if (p == 0) return;  // T = 0
    if (p == N + 1) {
      r[i - 1] -= s;  // T = 1 moves to the right-hand side
    } else {
      A[i - 1][p - 1] += s;
    }
  }
  // Face f's flux out of volume f, into volume f + 1, with the convected
  // value sum(w * T(p)).
  void face(int f, const std::vector<std::pair<int, LD>>& convectado, LD difusao) {
    for (int lado : {f, f + 1}) {
      if (lado < 1 || lado > N) continue;
      const LD s = lado == f ? 1.0L : -1.0L;  // out of f, into f + 1
      for (const auto& [p, w] : convectado) soma(lado, p, s * Pe * w);
      soma(lado, f + 1, -s * difusao);
      soma(lado, f, s * difusao);
    }
  }
  Perfil resolve() const { return resolve_denso(A, r); }
};

// The A(|P|) scheme from its definition: the flux through face f, from
// point f to point f + 1, is a T(f) - b T(f+1) with a = D A(|P|) + max(Pe,
// 0) and b = D A(|P|) + max(-Pe, 0), D = 1/d and P = Pe d for the distance
// d between the two points (a whole cell, or half of one at a boundary).
Perfil referencia_A(int N, LD Pe, LD (*A)(LD)) {
  Sistema s(N, Pe);
  for (int f = 0; f <= N; ++f) {
    const LD d = s.X(f + 1) - s.X(f);
    const LD D = 1.0L / d, P = std::fabs(Pe * d);
    // As Sistema takes it, Pe times a convected value less D (T(f+1) - T(f)):
    // the value ((a - D) T(f) + (D - b) T(f+1)) / Pe.
    const LD a_oeste = D * A(P) + std::max(Pe, 0.0L), a_leste = D * A(P) + std::max(-Pe, 0.0L);
    s.face(f, {{f, (a_oeste - D) / Pe}, {f + 1, (D - a_leste) / Pe}}, D);
  }
  return s.resolve();
}

LD A_central(LD P) { return 1.0L - P / 2; }
LD A_hibrido_ref(LD P) { return std::max(0.0L, 1.0L - P / 2); }
LD A_potencia_ref(LD P) { return std::pow(std::max(0.0L, 1.0L - P / 10), 5); }
LD A_exato_ref(LD P) { return P == 0 ? 1.0L : P / std::expm1(P); }
LD A_sem_difusao(LD) { return 0.0L; }

// The limiters as published, with psi = 0 for r <= 0.
LD psi_ref(Extra t, LD beta, LD r) {
  if (r <= 0) return 0.0L;
  switch (t) {
    case Extra::minmod: return std::min(r, 1.0L);
    case Extra::superbee: return std::max(std::min(2 * r, 1.0L), std::min(r, 2.0L));
    case Extra::sweby: return std::max(std::min(beta * r, 1.0L), std::min(r, beta));
    case Extra::vanleer: return 2 * r / (1 + r);
    case Extra::vanalbada: return (r * r + r) / (r * r + 1);
    case Extra::mc: return std::min({2 * r, (1 + r) / 2, 2.0L});
    case Extra::koren: return std::min({2 * r, (1 + 2 * r) / 3, 2.0L});
    case Extra::umist: return std::min({2 * r, 0.25L + 0.75L * r, 0.75L + 0.25L * r, 2.0L});
    case Extra::ospre: return 1.5L * (r * r + r) / (r * r + r + 1);
    case Extra::smart: return std::min({2 * r, 0.25L + 0.75L * r, 4.0L});
    default: return 0.0L;
  }
}

// One solve of the TVD scheme from the previous iterate: every face takes
// its upwind point's value plus psi(r) times the step to its downstream
// point, scaled by the face's share of the distance between them (1/2
// between two centres, 1 where the downstream point is the boundary at the
// face); r the ratio of the gradient behind the upwind point to the one
// ahead of it (0 where the step ahead is 0); the inlet face takes the inlet
// value.
Perfil passo_tvd(int N, LD Pe, Extra t, LD beta, const Perfil& T) {
  Sistema s(N, Pe);
  auto V = [&](int p) { return p == 0 ? 0.0L : p == N + 1 ? 1.0L : T[p - 1]; };
  const int sentido = Pe > 0 ? 1 : -1;
  for (int f = 0; f <= N; ++f) {
    const LD D = 1.0L / (s.X(f + 1) - s.X(f));
    const int U = sentido > 0 ? f : f + 1, Dn = sentido > 0 ? f + 1 : f, UU = U - sentido;
    if (U == 0 || U == N + 1) {
      s.face(f, {{U, 1.0L}}, D);
      continue;
    }
    const LD frente = (V(Dn) - V(U)) / (s.X(Dn) - s.X(U));
    const LD atras = (V(U) - V(UU)) / (s.X(U) - s.X(UU));
    const LD r = V(Dn) == V(U) ? 0.0L : atras / frente;
    const LD c = psi_ref(t, beta, r) * (f / LD(N) - s.X(U)) / (s.X(Dn) - s.X(U));
    s.face(f, {{U, 1.0L - c}, {Dn, c}}, D);
  }
  return s.resolve();
}

// The successive substitution from T = x, watching the outlet value (T(N)
// for Pe > 0, 1 - T(1) for Pe < 0) as the program watches T(N).
struct Iterado {
  Perfil T;
  std::int64_t iteracao;
};
Iterado referencia_tvd(int N, LD Pe, Extra t, LD beta, int itmax, LD tol) {
  Perfil T(N);
  for (int i = 1; i <= N; ++i) T[i - 1] = (i - 0.5L) / N;
  auto saida = [&] { return Pe > 0 ? T[N - 1] : 1.0L - T[0]; };
  LD anterior = 1.0L;
  std::int64_t it = 1;
  for (int k = 1; k <= itmax; ++k) {
    T = passo_tvd(N, Pe, t, beta, T);
    const LD v = std::fabs(saida() - anterior);
    if (!(v > tol)) break;
    anterior = saida();
    ++it;
  }
  return {T, it};
}

// ---- The program's solve of an extra scheme.

EsquemaExtra esquema(Extra t, double beta = 0.0) {
  return {t, beta, t == Extra::sweby ? "sweby:" + std::to_string(beta) : nome_do_extra(t)};
}

struct Solucao {
  std::vector<double> T;
  Iteracao it;
};
// The state of a run of the case, derived, its arrays had and its cell
// centres computed: ready for a scheme's solve.
void prepara(Estado& e, std::int32_t N, double Pe, std::int32_t itmax, double tol,
             double alfa = 0.25) {
  e.N = N;
  e.Pe = Pe;
  e.alfa = alfa;
  e.itmax = itmax;
  e.tol = tol;
  deriva_dados(e);
  aloca_vetores(e);
  calcula_centros(e);
}

Solucao resolve(const EsquemaExtra& s, std::int32_t N, double Pe, std::int32_t itmax = 1000,
                double tol = 1e-12, double alfa = 0.25) {
  Estado e;
  prepara(e, N, Pe, itmax, tol, alfa);
  VetoresExtra v;
  EXPECT_TRUE(v.aloca(N));
  Solucao r;
  resolve_extra(e, s, v, r.it);
  r.T.assign(v.T.dados(), v.T.dados() + N);
  return r;
}

LD distancia(const std::vector<double>& a, const Perfil& b) {
  LD d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

struct Malha {
  std::int32_t N;
  double Pe;
};
// |P| = |Pe|/N from 0.25 to 20, both signs.
const Malha kMalhas[] = {{10, 2.5}, {10, -2.5}, {24, 30.0}, {24, -30.0}, {16, 47.0},
                         {16, -47.0}, {12, 60.0}, {40, -100.0}, {8, 160.0}};

TEST(FamiliaA, HibridoEPotenciaComoADefinicao) {
  for (const Malha& m : kMalhas) {
    for (double alfa : {0.0, 0.25}) {  // alfa belongs to the Alfa scheme alone
      const auto h = resolve(esquema(Extra::hibrido), m.N, m.Pe, 1000, 1e-12, alfa);
      const auto p = resolve(esquema(Extra::potencia), m.N, m.Pe, 1000, 1e-12, alfa);
      EXPECT_LT(distancia(h.T, referencia_A(m.N, m.Pe, A_hibrido_ref)), 1e-13) << m.N << " " << m.Pe;
      EXPECT_LT(distancia(p.T, referencia_A(m.N, m.Pe, A_potencia_ref)), 1e-13) << m.N << " " << m.Pe;
    }
  }
}

// The program's Exato and UDS (Pe > 0) rows are the family with A = P/(e^P
// - 1) and A = 1: the reference of the family gives their solutions too,
// which holds the reference's boundary half cells to the program's.
TEST(FamiliaA, AReferenciaDaOsProgramasUDSEExato) {
  for (const Malha& m : kMalhas) {
    Estado e;
    prepara(e, m.N, m.Pe, 10, 1e-12);
    Iteracao it;
    resolve_esquema(e, Esquema::exato, it);
    const std::vector<double> exato(e.T_exato.dados(), e.T_exato.dados() + m.N);
    EXPECT_LT(distancia(exato, referencia_A(m.N, m.Pe, A_exato_ref)), 1e-12) << m.N << " " << m.Pe;
    if (m.Pe > 0) {
      resolve_esquema(e, Esquema::uds, it);
      const std::vector<double> uds(e.T_uds.dados(), e.T_uds.dados() + m.N);
      EXPECT_LT(distancia(uds, referencia_A(m.N, m.Pe, [](LD) { return 1.0L; })), 1e-13) << m.N;
    }
  }
}

// Hybrid is central while the face's |P| < 2 and upwind with no diffusion
// beyond: on |P| < 2 its solution is the central scheme's of the same
// family; at |P| >= 4 (the boundary half cells too past 2) every face
// carries its upwind value alone, so T is the inlet value throughout; in
// between, the interior faces are upwind and the boundary ones central.
TEST(FamiliaA, HibridoCentralAbaixoDe2EUpwindSemDifusaoAlem) {
  for (const Malha& m : {Malha{10, 15.0}, Malha{10, -19.9}, Malha{40, 1.0}}) {
    const auto h = resolve(esquema(Extra::hibrido), m.N, m.Pe);
    EXPECT_LT(distancia(h.T, referencia_A(m.N, m.Pe, A_central)), 1e-13) << m.Pe;
  }
  for (const Malha& m : {Malha{10, 40.0}, Malha{10, -40.0}, Malha{8, 160.0}, Malha{40, -1000.0}}) {
    const auto h = resolve(esquema(Extra::hibrido), m.N, m.Pe);
    for (double t : h.T) EXPECT_EQ(t, m.Pe > 0 ? 0.0 : 1.0) << m.Pe;
    EXPECT_LT(distancia(h.T, referencia_A(m.N, m.Pe, A_sem_difusao)), 1e-15);
  }
  const auto h = resolve(esquema(Extra::hibrido), 10, 30.0);  // |P| = 3
  for (int i = 1; i + 1 < 9; ++i) EXPECT_NEAR(h.T[i], h.T[i - 1], 1e-17) << i;
  EXPECT_GT(h.T[9], h.T[8]);  // the outlet's half cell still diffuses
}

// The power law's A stays within 0.0147 of the exact scheme's for every
// |P| (its largest distance, near |P| = 2.07), and is 0 from |P| = 10 on.
TEST(FamiliaA, PotenciaPertoDoExato) {
  LD maior = 0;
  for (int k = 0; k <= 300000; ++k) {
    const double P = k * 1e-4;
    maior = std::max(maior, std::fabs(A_potencia(P) - A_exato_ref(P)));
    EXPECT_NEAR(A_potencia(P), A_potencia_ref(P), 1e-15) << P;
  }
  EXPECT_LT(maior, 0.0147);
  EXPECT_GT(maior, 0.0146);
  EXPECT_EQ(A_potencia(10.0), 0.0);
  EXPECT_EQ(A_potencia(1e300), 0.0);
}

struct Limitador {
  Extra t;
  double beta;
};
const Limitador kLimitadores[] = {
    {Extra::minmod, 0},   {Extra::vanleer, 0}, {Extra::vanalbada, 0}, {Extra::mc, 0},
    {Extra::koren, 0},    {Extra::umist, 0},   {Extra::ospre, 0},     {Extra::smart, 0},
    {Extra::superbee, 0}, {Extra::sweby, 1.0}, {Extra::sweby, 1.5},   {Extra::sweby, 2.0}};

// Each limiter as published, psi = 0 for r <= 0, psi(1) = 1; every one in
// the TVD region 0 <= psi <= min(2r, 2) but SMART, which leaves it past
// r = 7/3 and reaches 4.
TEST(Limitadores, ComoPublicadosENaRegiaoTVD) {
  std::vector<double> rs = {-1e300, -5.0, -1.0, -0.5, -1e-300, -0.0, 0.0, 1e-300, 1e300};
  for (int k = 0; k <= 4000; ++k) rs.push_back(k * 0.0025);
  for (double r = 10.0; r < 1e7; r *= 1.37) rs.push_back(r);
  for (const Limitador& l : kLimitadores) {
    const EsquemaExtra s = esquema(l.t, l.beta);
    SCOPED_TRACE(s.nome);
    EXPECT_EQ(psi(s, 1.0), 1.0);
    for (double r : rs) {
      const double p = psi(s, r);
      EXPECT_NEAR(p, static_cast<double>(psi_ref(l.t, l.beta, r)), 1e-15) << r;  // a few roundings
      EXPECT_GE(p, 0.0) << r;
      if (r <= 0) {
        EXPECT_EQ(p, 0.0) << r;
      }
      const bool na_regiao = p <= std::min(2.0 * r, 2.0) || r <= 0;
      EXPECT_EQ(na_regiao, l.t != Extra::smart || r <= 7.0 / 3.0) << r;
    }
  }
  EXPECT_EQ(psi(esquema(Extra::smart), 1e6), 4.0);
}

// Sweby's with beta = 1 is minmod and with beta = 2 Superbee, bit for bit,
// in the limiter and in the solutions; Superbee alone is the program's TVD
// for Pe > 0, whose face weights and rows the limiters share.
TEST(Limitadores, SwebyDosExtremosEOTVDDoPrograma) {
  for (double r = -3.0; r < 40.0; r += 0.01) {
    EXPECT_EQ(sweby(r, 1.0), minmod(r)) << r;
    EXPECT_EQ(sweby(r, 2.0), superbee(r)) << r;
  }
  for (const Malha& m : kMalhas) {
    const auto s1 = resolve(esquema(Extra::sweby, 1.0), m.N, m.Pe);
    const auto s2 = resolve(esquema(Extra::sweby, 2.0), m.N, m.Pe);
    EXPECT_EQ(s1.T, resolve(esquema(Extra::minmod), m.N, m.Pe).T) << m.Pe;
    const auto sb = resolve(esquema(Extra::superbee), m.N, m.Pe);
    EXPECT_EQ(s2.T, sb.T) << m.Pe;
    if (m.Pe < 0) continue;
    Estado e;
    prepara(e, m.N, m.Pe, 1000, 1e-12);
    Iteracao it;
    resolve_esquema(e, Esquema::tvd, it);
    EXPECT_EQ(sb.T, std::vector<double>(e.T_tvd.dados(), e.T_tvd.dados() + m.N)) << m.Pe;
    EXPECT_EQ(sb.it.iteracao, it.iteracao);
  }
}

// Every limiter, both signs of Pe, against the reference's successive
// substitution: after one, two and five iterations (tol 0: every
// iteration done unless an iterate repeats the last exactly), and where
// both meet tol, the converged profile and the count.
TEST(Limitadores, IteracoesComoAReferencia) {
  for (const Limitador& l : kLimitadores) {
    const EsquemaExtra s = esquema(l.t, l.beta);
    int convergidos = 0;
    for (const Malha& m : kMalhas) {
      SCOPED_TRACE(s.nome + " N = " + std::to_string(m.N) + " Pe = " + std::to_string(m.Pe));
      for (int itmax : {1, 2, 5}) {
        const auto p = resolve(s, m.N, m.Pe, itmax, 0.0);
        const Iterado r = referencia_tvd(m.N, m.Pe, l.t, l.beta, itmax, 0.0L);
        EXPECT_LT(distancia(p.T, r.T), 1e-12) << itmax;
      }
      const auto p = resolve(s, m.N, m.Pe, 400, 1e-11);
      const Iterado r = referencia_tvd(m.N, m.Pe, l.t, l.beta, 400, 1e-11L);
      if (p.it.convergiu(400) && r.iteracao <= 400) {
        ++convergidos;
        EXPECT_LT(distancia(p.T, r.T), 1e-9);
        EXPECT_NEAR(static_cast<double>(p.it.iteracao), static_cast<double>(r.iteracao), 1.0);
      }
    }
    EXPECT_GE(convergidos, 4) << s.nome;
  }
}

// A converged TVD solution has no new extrema: it rises from 0 to 1 (falls
// from the outlet side for Pe < 0 alike) without leaving [0, 1], at every
// mesh Peclet number, where the central scheme wiggles past |P| = 2.  SMART
// leaves the TVD region and is not held to it.
TEST(Limitadores, SemNovosExtremos) {
  for (const Limitador& l : kLimitadores) {
    if (l.t == Extra::smart) continue;
    const EsquemaExtra s = esquema(l.t, l.beta);
    int convergidos = 0;
    for (const Malha& m : kMalhas) {
      const auto p = resolve(s, m.N, m.Pe, 2000, 1e-13);
      if (!p.it.convergiu(2000)) continue;
      ++convergidos;
      for (std::size_t i = 0; i < p.T.size(); ++i) {
        EXPECT_GE(p.T[i], 0.0) << s.nome << " " << m.Pe << " " << i;
        EXPECT_LE(p.T[i], 1.0) << s.nome << " " << m.Pe << " " << i;
        if (i > 0) {
          EXPECT_GE(p.T[i], p.T[i - 1] - 1e-15) << s.nome << " " << m.Pe << " " << i;
        }
      }
    }
    EXPECT_GE(convergidos, 4) << s.nome;
  }
}

// A fault of an extra scheme's rows is named for the scheme and its step,
// as the seven's are: the streamed solve that raised it is done again with
// the rows stored, which tells the coefficients' fault from the solver's.
TEST(Extras, FalhaNomeiaOEsquemaEOPasso) {
  struct Caso {
    Real central, fonte;
    const char* relato;
    FalhaNumerica::Etapa etapa;
  } casos[] = {
      {0.0, 1.0, "floating-point invalid operation in the solver during the teste scheme",
       FalhaNumerica::Etapa::solver},
      {1.0, 1e308, "floating-point overflow in the coefficients of the teste scheme",
       FalhaNumerica::Etapa::coeficientes},
  };
  for (const Caso& c : casos) {
    Estado e;
    e.N = 5;
    e.Pe = 1.0;
    deriva_dados(e);
    aloca_vetores(e);
    calcula_centros(e);
    Vetor T;
    ASSERT_TRUE(T.aloca(5));
    struct Linhas {
      Real central, fonte;
      Linha primeira() const { return {0.0, central, 0.0, fonte * 10.0}; }
      Linha interior(std::int32_t) const { return primeira(); }
      Linha ultima() const { return primeira(); }
    };
    int transmitidas = 0;
    const Resolucao r{"teste", false, &T,
                      [&](Vetor& b) {
                        ++transmitidas;
                        Linhas l{c.central, c.fonte};
                        tdma_por_linhas(e.N, l, b.dados(), T.dados());
                      },
                      [&](Matriz3& a, Vetor& b) { grava_linhas(e.N, Linhas{c.central, c.fonte}, a, b); }};
    Iteracao it;
    try {
      resolve_resolucao(e, r, it);
      ADD_FAILURE() << c.relato << ": no fault";
    } catch (const FalhaExtra& f) {
      EXPECT_STREQ(f.what(), c.relato);
      EXPECT_EQ(f.etapa, c.etapa);
    }
    EXPECT_EQ(transmitidas, 1);
  }
}

// The rows grava_linhas_do_extra gives hold for the solution they come
// with, to round-off, volume by volume: the A(|P|) family's, a limiter's
// last iteration converged or stopped at itmax, and Pe < 0 carried back
// from the mirror image; the boundary values sit in b, so a_W of volume 1
// and a_E of volume N are 0.
TEST(LinhasDoExtra, ValemParaASolucao) {
  struct Caso {
    Extra t;
    double beta;
    std::int32_t N;
    double Pe;
    std::int32_t itmax;
  };
  const Caso casos[] = {{Extra::hibrido, 0, 10, 30.0, 100},  {Extra::potencia, 0, 16, -47.0, 100},
                        {Extra::vanleer, 0, 24, 30.0, 100},  {Extra::vanleer, 0, 24, -30.0, 100},
                        {Extra::superbee, 0, 10, 20.0, 100}, {Extra::koren, 0, 40, -50.0, 3},
                        {Extra::sweby, 1.5, 11, -7.0, 100}};
  for (const Caso& c : casos) {
    const EsquemaExtra s = esquema(c.t, c.beta);
    SCOPED_TRACE(s.nome + " N " + std::to_string(c.N) + " Pe " + std::to_string(c.Pe));
    Estado e;
    prepara(e, c.N, c.Pe, c.itmax, 1e-12);
    VetoresExtra v;
    ASSERT_TRUE(v.aloca(c.N));
    Iteracao it;
    resolve_extra(e, s, v, it);
    Matriz3 a;
    Vetor b;
    ASSERT_TRUE(aloca_coeficientes(e, a) && b.aloca(c.N));
    grava_linhas_do_extra(e, s, v, a, b);
    EXPECT_EQ(a(1, 1), 0.0);
    EXPECT_EQ(a(c.N, 3), 0.0);
    for (std::int32_t i = 1; i <= c.N; ++i) {
      const double TW = i > 1 ? v.T(i - 1) : 0.0, TE = i < c.N ? v.T(i + 1) : 1.0;
      const double p = a(i, 2) * v.T(i), w = a(i, 1) * TW, l = a(i, 3) * TE;
      const double escala = std::fabs(p) + std::fabs(w) + std::fabs(l) + std::fabs(b(i));
      EXPECT_LE(std::fabs(p - w - l - b(i)), 16 * 2.220446049250313e-16 * escala) << i;
    }
  }
}

}  // namespace
}  // namespace vs
