// The Pe sweep's units: its options and list of Pe, the analytic solution
// that cannot overflow, the overshoot and sign changes, the solve of one Pe
// against the program's own sequence, and what the default sweep shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/erro.hpp"
#include "iguais_bit_a_bit.hpp"
#include "program/DADOS.hpp"
#include "schemes/SOLUCOES.hpp"
#include "varredura/analitica.hpp"
#include "varredura/faixa.hpp"
#include "varredura/metricas.hpp"
#include "varredura/resolve.hpp"

namespace vs::varredura {
namespace {

using vs_teste::iguais;

// The state the tests work on.
Estado e;

Opcoes opcoes(std::vector<const char*> args) {
  args.insert(args.begin(), "veltrasond-varredura");
  return le_opcoes(static_cast<int>(args.size()), args.data());
}

std::vector<double> lista(std::vector<const char*> args, std::int32_t N) {
  return lista_de_Pe(opcoes(std::move(args)), N);
}

TEST(Faixa, FormsOfTheCommandLine) {
  using V = std::vector<double>;
  // The default: 31 values of Pe/N from 0.1 to 100, a tenth of a decade
  // apart, the ends exact.
  const V d = lista({}, 20);
  ASSERT_EQ(d.size(), 31u);
  EXPECT_EQ(d.front(), 0.1 * 20);
  EXPECT_EQ(d.back(), 100.0 * 20);
  for (std::size_t k = 0; k < d.size(); ++k)
    EXPECT_NEAR(d[k] / 20, std::pow(10.0, static_cast<double>(k) / 10 - 1), 4e-15 * d[k]) << k;
  // Pe/N = 0.5 * 16^(k/4): doubling, to the rounding of the logarithms.
  const V f = lista({"--faixa=0.5,8,5", "--negativo"}, 10);
  const V esperado = {5, 10, 20, 40, 80, -5, -10, -20, -40, -80};
  ASSERT_EQ(f.size(), esperado.size());
  for (std::size_t k = 0; k < f.size(); ++k) EXPECT_NEAR(f[k], esperado[k], 1e-14 * 80) << k;
  EXPECT_EQ(lista({"--faixa", "1,4"}, 3).size(), 31u);
  // A list given: Pe >= 0 by increasing Pe, then Pe < 0 by increasing |Pe|.
  EXPECT_EQ(lista({"--pe", "-50,5,1e3,-30,+20"}, 10), (V{5, 20, 1000, -30, -50}));
  EXPECT_EQ(opcoes({"--help"}).informativa, Opcoes::Informativa::uso);
  EXPECT_EQ(opcoes({"-h"}).informativa, Opcoes::Informativa::uso);
  EXPECT_EQ(opcoes({"--version"}).informativa, Opcoes::Informativa::versao);
  // The schemes: the seven by default, else those given in their order.
  auto nomes = [](const Opcoes& o) {
    std::string r;
    for (const auto& s : o.esquemas) r += s.nome + ";";
    return r;
  };
  EXPECT_EQ(nomes(opcoes({})), "UDS;CDS;Exato;Alfa;TVD;ADS;Quick;");
  const Opcoes o = opcoes({"--esquemas=vanleer,Quick,sweby:1.5,hibrido,sweby:1", "--pe", "5"});
  EXPECT_EQ(nomes(o), "vanleer;Quick;sweby:1.5;hibrido;sweby:1;");
  EXPECT_EQ(o.esquemas[2].extra.beta, 1.5);
  EXPECT_EQ(o.esquemas[1].proprio, Esquema::quick);
}

TEST(Faixa, WrongOptionsAreUsageErrors) {
  const std::vector<std::pair<std::vector<const char*>, const char*>> casos = {
      {{"--x"}, "unknown option --x"},
      {{"--faixa"}, "--faixa needs a value"},
      {{"--negativo=1"}, "--negativo takes no value"},
      {{"--faixa", "0.1"}, "--faixa 0.1: give MIN,MAX or MIN,MAX,K"},
      {{"--faixa", "0.1,1,2,3"}, "--faixa 0.1,1,2,3: give MIN,MAX or MIN,MAX,K"},
      {{"--faixa", "a,5.1"}, "--faixa a,5.1: MIN and MAX must be numbers"},
      {{"--faixa", "0.1,inf"}, "--faixa 0.1,inf: MIN and MAX must be numbers"},
      {{"--faixa", "0.1,10,2.5"}, "--faixa 0.1,10,2.5: K must be a whole number"},
      {{"--faixa", "0.1,10,"}, "--faixa 0.1,10,: ends with a comma"},
      {{"--pe", "5,,10"}, "--pe 5,,10: \"\" is not a number"},
      {{"--pe", "5,1e999"}, "--pe 5,1e999: \"1e999\" is not a number"},
      {{"--pe", "nan"}, "--pe nan: \"nan\" is not a number"},
      {{"--pe", "5", "--negativo"}, "--pe gives the Peclet numbers: not with --faixa or --negativo"},
      {{"--faixa", "1,2", "--pe", "5"}, "--pe gives the Peclet numbers: not with --faixa or --negativo"},
      {{"--negativo", "--negativo"}, "--negativo given twice"},
      {{"--help", "--negativo"}, "unknown option --help"},
      {{"--esquemas", "UDS,upwind"}, "--esquemas UDS,upwind: unknown scheme \"upwind\""},
      {{"--esquemas", "uds"}, "--esquemas uds: unknown scheme \"uds\""},
      {{"--esquemas", "sweby"}, "--esquemas sweby: unknown scheme \"sweby\""},
      {{"--esquemas", "sweby:2.5"}, "--esquemas sweby:2.5: sweby:B needs a number B from 1 to 2"},
      {{"--esquemas", "sweby:0.99"}, "--esquemas sweby:0.99: sweby:B needs a number B from 1 to 2"},
      {{"--esquemas", "sweby:x"}, "--esquemas sweby:x: sweby:B needs a number B from 1 to 2"},
      {{"--esquemas", "TVD,hibrido,TVD"}, "--esquemas TVD,hibrido,TVD: TVD given twice"},
      {{"--esquemas", "sweby:1.5,sweby:1.50"}, "--esquemas sweby:1.5,sweby:1.50: sweby:1.50 given twice"},
      {{"--esquemas", ""}, "--esquemas : no scheme given"},
      {{"--esquemas", "UDS,"}, "--esquemas UDS,: ends with a comma"},
      {{"--esquemas", "UDS", "--esquemas", "CDS"}, "--esquemas given twice"},
  };
  for (const auto& [args, motivo] : casos) {
    try {
      opcoes(args);
      ADD_FAILURE() << motivo << ": accepted";
    } catch (const ErroUso& err) {
      EXPECT_EQ(err.motivo, motivo);
    }
  }
}

TEST(Faixa, ListsNoSweepCouldTakeAreRefusedBeforeAnySolve) {
  struct Caso {
    std::vector<const char*> args;
    std::int32_t N;
    const char* relato;
  } casos[] = {
      {{"--faixa", "1,0.5"}, 20, "Pe list: the range of Pe/N needs 0 < MIN < MAX: 1 to 0.5"},
      {{"--faixa", "-1,5"}, 20, "Pe list: the range of Pe/N needs 0 < MIN < MAX: -1 to 5"},
      {{"--faixa", "2,2"}, 20, "Pe list: the range of Pe/N needs 0 < MIN < MAX: 2 to 2"},
      {{"--faixa", "1,2,1"}, 20, "Pe list: 1 value: a range needs 2 to 10000"},
      {{"--faixa", "1,2,10001"}, 20, "Pe list: 10001 values: a range needs 2 to 10000"},
      {{"--pe", ""}, 20, "Pe list: no Pe given"},
      {{"--faixa", "1,1e307"}, 20, "Pe list: Pe/N = 1e+307 on the mesh of N = 20 gives Pe beyond the largest double"},
  };
  for (const auto& c : casos) {
    try {
      lista(c.args, c.N);
      ADD_FAILURE() << c.relato << ": accepted";
    } catch (const ErroExecucao& err) {
      EXPECT_EQ(std::string(err.what()), c.relato);
    }
  }
}

// The form that cannot overflow is the program's analytic solution to
// rounding wherever the program's exists.  The two forms round differently:
// the exponentials' arguments (x Pe against (x - 1) Pe, then y log2(e) in
// the exponential) move T by up to about |Pe| 2^-52, and for small |Pe| the
// differences of nearly equal exponentials magnify the exponentials'
// rounding by 1/|Pe|: the bound is (|Pe| + 4 + 4/|Pe|) 2^-52.
TEST(Analitica, IsTheProgramsAnalyticSolutionToRounding) {
  struct Caso {
    std::int32_t N;
    double Pe;
  } casos[] = {{10, 1e-3}, {20, 1.0}, {20, 5.0}, {7, 37.5}, {40, 200.0}, {1000, 709.0},
               {33, 709.78}, {16, -37.5}, {20, -800.0}, {50, -1e4}};
  for (const auto& c : casos) {
    e.N = c.N;
    e.Pe = c.Pe;
    deriva_dados(e);
    aloca_vetores(e);
    calcula_centros_e_solucao_analitica(e);
    const double limite = (std::fabs(c.Pe) + 4.0 + 4.0 / std::fabs(c.Pe)) * 0x1p-52;
    double maior = 0.0;
    for (std::int32_t i = 1; i <= c.N; ++i)
      maior = std::max(maior, std::fabs(solucao_analitica(e.x(i), c.Pe) - e.T_analitico(i)));
    EXPECT_LE(maior, limite) << "N = " << c.N << ", Pe = " << c.Pe;
  }
}

TEST(Analitica, HasNoOverflowBeyondTheProgramsLimit) {
  // The program's run stops here: exp(Pe) - 1 overflows.
  e.N = 20;
  e.Pe = 2000.0;
  deriva_dados(e);
  aloca_vetores(e);
  EXPECT_THROW(calcula_centros_e_solucao_analitica(e), ErroExecucao);
  // T(x) = e^(Pe (x - 1)) to the rounding of the exponential's argument,
  // e^-Pe being below any double.
  for (double x : {0.025, 0.5, 0.975, 1.0}) {
    const double t = std::exp(2000.0 * (x - 1.0));
    EXPECT_NEAR(solucao_analitica(x, 2000.0), t, 2000.0 * (1.0 - x) * 0x1p-51 * t + 1e-300) << x;
  }
  EXPECT_EQ(solucao_analitica(1.0, 1e6), 1.0);
  EXPECT_EQ(solucao_analitica(0.0, 1e6), 0.0);
}

TEST(Metricas, OvershootAndSignChanges) {
  struct Caso {
    std::vector<double> T;
    double sobressalto;
    int mudancas;
  } casos[] = {
      {{0.1, 0.5, 0.9}, 0.0, 0},
      {{0.0, 0.0, 1.0}, 0.0, 0},                    // flat steps are no change
      {{0.5, 0.2, 0.9}, 0.0, 2},                    // up, down, up, up
      {{0.25, -0.25, 0.9}, 0.25, 2},                // the boundary T(0) = 0 counts
      {{0.1, 0.5, 1.25}, 0.25, 1},                  // and so does T(N+1) = 1
      {{0.1, 0.1 + 1e-13, 0.1, 0.9}, 0.0, 0},       // steps of rounding are not wiggles
      {{0.1, 0.1 + 2e-12, 0.1, 0.9}, 0.0, 2},       // steps above 1e-12 are
      {{1.5, -0.5, 1.5, -0.5}, 0.5, 4},             // N = 4: at most N changes
      {{-1e-24, 1e-20, 0.5}, 1e-24, 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(sobressalto(c.T), c.sobressalto) << c.T[0] << " " << c.T[1];
    EXPECT_EQ(mudancas_de_sinal(c.T), c.mudancas) << c.T[0] << " " << c.T[1];
  }
}

// Every array a run's solutions come from, bit for bit.
std::vector<std::vector<double>> solucoes() { return vs_teste::arrays_do_estado(e, true); }

void caso(std::int32_t N, double alfa, std::int32_t itmax, double tol) {
  e.N = N;
  e.alfa = alfa;
  e.itmax = itmax;
  e.tol = tol;
}

TEST(Resolve, SolutionsAreTheProgramsBitForBit) {
  struct Caso {
    std::int32_t N;
    double Pe, alfa;
    std::int32_t itmax;
    double tol;
  } casos[] = {
      {20, 50.0, 0.5, 1000, 1e-12},   // |Pe/N| = 2.5: CDS and Quick oscillate
      {33, 709.0, 0.25, 100, 1e-10},  // steep, by the program's limit
      {16, -37.5, 0.1, 7, 1e-14},     // Pe < 0; TVD, ADS and Quick stop at itmax
  };
  for (const auto& c : casos) {
    // The program's sequence at this Pe, after a sweep at another.
    caso(c.N, c.alfa, c.itmax, c.tol);
    resolve_Pe(e, 3.0 * c.Pe);
    e.Pe = c.Pe;
    deriva_dados(e);
    aloca_vetores(e);
    calcula_centros_e_solucao_analitica(e);
    resolve_esquemas(e, [](Esquema, const Iteracao&) {});
    const auto programa = solucoes();

    const Ponto p = resolve_Pe(e, c.Pe);
    EXPECT_TRUE(iguais(solucoes(), programa)) << "N = " << c.N << ", Pe = " << c.Pe;
    EXPECT_EQ(p.Pe_malha, e.Pe_malha);
    EXPECT_TRUE(p.falha.empty());
  }
}

// A list of schemes: each solved in its place, the seven as the default
// list solves them, bit for bit, whatever comes before them; an extra
// scheme solved as resolve_extra solves it alone.
TEST(Resolve, ListaDeEsquemasNaSuaOrdem) {
  caso(16, 0.25, 1000, 1e-12);
  for (const double Pe : {37.5, -37.5}) {
    const Ponto sete = resolve_Pe(e, Pe);
    const auto lista = le_opcoes(4, std::vector<const char*>{"x", "--esquemas",
                                                             "vanleer,Quick,potencia,UDS,TVD", "--negativo"}
                                        .data())
                           .esquemas;
    const Ponto p = resolve_Pe(e, Pe, lista);
    ASSERT_EQ(p.esquemas.size(), 5u);
    EXPECT_EQ(p.esquemas[0].nome, "vanleer");
    EXPECT_EQ(p.esquemas[2].nome, "potencia");
    for (Esquema s : {Esquema::quick, Esquema::uds, Esquema::tvd}) {
      EXPECT_EQ(p[s].linf, sete[s].linf) << nome_do_esquema(s);
      EXPECT_EQ(p[s].iteracao, sete[s].iteracao) << nome_do_esquema(s);
      EXPECT_EQ(p[s].resolvido, sete[s].resolvido) << nome_do_esquema(s);
    }
    EXPECT_TRUE(p.esquemas[0].resolvido && p.esquemas[0].iterativo && p.esquemas[0].convergiu);
    EXPECT_TRUE(p.esquemas[2].resolvido && !p.esquemas[2].iterativo);
    // Bounded and monotone at |Pe/N| = 2.3, where UDS's own rows for Pe < 0 are not.
    EXPECT_EQ(p.esquemas[0].mudancas, 0);
    EXPECT_EQ(p.esquemas[2].mudancas, 0);
    EXPECT_EQ(p.esquemas[0].sobressalto, 0.0);
  }
}

// Pe/N = -3 on ten volumes: UDS and TVD meet a zero pivot, as a run of the
// program does; the others are still solved.
TEST(Resolve, AFaultIsTheSchemesResultAndTheOthersAreSolved) {
  caso(10, 0.25, 4, 1e-12);
  const Ponto p = resolve_Pe(e, -30.0);
  EXPECT_TRUE(p.falha.empty());
  for (Esquema s : kTodosEsquemas) {
    const bool falha = s == Esquema::uds || s == Esquema::tvd;
    EXPECT_EQ(p[s].resolvido, !falha) << nome_do_esquema(s);
    if (falha) {
      EXPECT_EQ(p[s].falha, std::string("floating-point invalid operation in the solver during the ") +
                                nome_do_esquema(s) + " scheme");
    }
  }
  EXPECT_EQ(p[Esquema::cds].mudancas, 10);
  // A fault before any scheme (Pe = 0: the derivations' 0/0) leaves none solved.
  const Ponto zero = resolve_Pe(e, 0.0);
  EXPECT_EQ(zero.falha.rfind("floating-point invalid operation while deriving", 0), 0u) << zero.falha;
  for (Esquema s : kTodosEsquemas) EXPECT_FALSE(zero[s].resolvido);
}

// What a student should see on N = 20, alfa = 0.5, itmax = 1000, tol =
// 1e-12 over the default range (values as computed, the tolerances stated
// beside them).
TEST(Resolve, DefaultSweepShowsWhereEachSchemeBreaksDown) {
  caso(20, 0.5, 1000, 1e-12);
  std::vector<Ponto> pontos;
  for (const double Pe : lista({}, 20)) pontos.push_back(resolve_Pe(e, Pe));
  ASSERT_EQ(pontos.size(), 31u);
  auto em = [&](double Pe_malha) -> const Ponto& {
    for (const Ponto& p : pontos)
      if (std::fabs(p.Pe_malha / Pe_malha - 1.0) < 1e-3) return p;
    throw std::logic_error("no such Pe/N");
  };
  for (const Ponto& p : pontos) {
    ASSERT_TRUE(p.falha.empty()) << p.Pe;
    for (Esquema s : kTodosEsquemas) ASSERT_TRUE(p[s].resolvido) << p.Pe << " " << nome_do_esquema(s);
    // ADS and Quick meet tol everywhere; TVD's iteration stops at itmax
    // from |Pe/N| = 1.995 on.
    EXPECT_TRUE(p[Esquema::ads].convergiu && p[Esquema::quick].convergiu) << p.Pe;
    EXPECT_EQ(p[Esquema::tvd].convergiu, p.Pe_malha < 1.9) << p.Pe;
    // Bounded and monotone throughout, as the analytic solution.
    for (Esquema s : {Esquema::uds, Esquema::exato, Esquema::alfa, Esquema::ads})
      EXPECT_EQ(p[s].mudancas, 0) << p.Pe << " " << nome_do_esquema(s);
    EXPECT_LT(p[Esquema::exato].linf, 1e-14) << p.Pe;  // rounding
    EXPECT_LT(p[Esquema::exato].sobressalto, 1e-15) << p.Pe;
    // CDS monotone up to |Pe/N| = 2, oscillating beyond.
    if (p.Pe_malha < 2.0) {
      EXPECT_EQ(p[Esquema::cds].mudancas, 0) << p.Pe;
    }
    if (p.Pe_malha > 2.0) {
      EXPECT_GE(p[Esquema::cds].mudancas, 13) << p.Pe;
    }
    // Quick: no wiggle above 1e-12 up to 1.26.
    if (p.Pe_malha < 1.3) {
      EXPECT_EQ(p[Esquema::quick].mudancas, 0) << p.Pe;
    }
  }
  EXPECT_EQ(em(1.995).Pe_malha, pontos[13].Pe_malha);
  EXPECT_EQ(em(1.995)[Esquema::cds].sobressalto, 0.0);
  EXPECT_EQ(em(2.512)[Esquema::cds].mudancas, 13);
  EXPECT_NEAR(em(2.512)[Esquema::cds].sobressalto, 0.256, 0.001);
  EXPECT_EQ(em(3.162)[Esquema::cds].mudancas, 19);
  EXPECT_EQ(em(3.981)[Esquema::cds].mudancas, 20);
  EXPECT_EQ(em(100.0)[Esquema::cds].mudancas, 20);
  EXPECT_NEAR(em(3.162)[Esquema::quick].sobressalto, 0.164, 0.001);
  EXPECT_NEAR(em(3.981)[Esquema::quick].sobressalto, 0.432, 0.001);
  // Quick's wiggles of about 1e-11 from 1.585 on.
  for (double r : {1.585, 1.995, 2.512}) {
    EXPECT_GT(em(r)[Esquema::quick].mudancas, 0) << r;
    EXPECT_LT(em(r)[Esquema::quick].sobressalto, 1e-10) << r;
  }
  EXPECT_GT(em(1.995)[Esquema::quick].sobressalto, 1e-12);
}

}  // namespace
}  // namespace vs::varredura
