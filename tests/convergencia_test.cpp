// The grid-convergence study's units: its options and mesh list, the
// observed order, and its solves against the files of the built program.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/erro.hpp"
#include "convergencia/estudo.hpp"
#include "convergencia/malhas.hpp"
#include "convergencia/saidas.hpp"
#if !defined(__EMSCRIPTEN__)
#include "harness.hpp"
#endif
#include "iguais_bit_a_bit.hpp"
#include "program/DADOS.hpp"
#include "program/RESULT.hpp"
#include "program/listas.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "schemes/SOLUCOES.hpp"
#include "arquivo_em_memoria.hpp"

namespace vs::convergencia {
namespace {

using vs_teste::iguais;

Opcoes opcoes(std::vector<const char*> args) {
  args.insert(args.begin(), "veltrasond-convergencia");
  return le_opcoes(static_cast<int>(args.size()), args.data());
}

std::vector<std::int32_t> malhas(std::vector<const char*> args, std::int32_t N) {
  return lista_de_malhas(opcoes(std::move(args)), N);
}

TEST(Malhas, FormsOfTheCommandLine) {
  using V = std::vector<std::int32_t>;
  EXPECT_EQ(malhas({}, 20), (V{20, 40, 80, 160, 320, 640}));
  EXPECT_EQ(malhas({"--malhas", "3"}, 10), (V{10, 20, 40}));
  EXPECT_EQ(malhas({"--malhas=1"}, 7), (V{7}));
  EXPECT_EQ(malhas({"--n", "5,8,1000"}, 20), (V{5, 8, 1000}));
  EXPECT_EQ(malhas({"--n=3"}, 20), (V{3}));
  EXPECT_EQ(malhas({"--esquemas", "minmod,UDS", "--n", "5,8"}, 20), (V{5, 8}));
  EXPECT_EQ(opcoes({"--malhas", "2", "--esquemas=minmod,UDS"}).esquemas.size(), 2u);
  EXPECT_EQ(malhas({"--n", "2147483646"}, 20), (V{2147483646}));
  EXPECT_EQ(opcoes({"--help"}).informativa, Opcoes::Informativa::uso);
  EXPECT_EQ(opcoes({"-h"}).informativa, Opcoes::Informativa::uso);
  EXPECT_EQ(opcoes({"--version"}).informativa, Opcoes::Informativa::versao);
  EXPECT_EQ(opcoes({}).informativa, Opcoes::Informativa::nenhuma);
  // The largest doubling that stays within the 32-bit loop index.
  EXPECT_EQ(malhas({"--malhas", "2"}, 1073741823), (V{1073741823, 2147483646}));
}

TEST(Malhas, WrongOptionsAreUsageErrors) {
  const std::vector<std::vector<const char*>> casos = {
      {"--x"}, {"-n", "5"}, {"20"}, {"--malhas"}, {"--n"}, {"--malhas", "três"},
      {"--malhas", "2.5"}, {"--n", "10,,20"}, {"--n", "10,20,"}, {"--n", "1e3"},
      {"--esquemas", "Upwind"}, {"--esquemas", "UDS", "--esquemas", "UDS"},
      {"--malhas", "3", "--n", "5,10"}, {"--malhas", "3", "--malhas", "4"},
      {"--help", "--n", "5"}, {"--n", "5", "--version"}, {"-h", "-h"},
  };
  for (const auto& c : casos) {
    std::string texto;
    for (const char* a : c) texto += std::string(a) + " ";
    EXPECT_THROW(opcoes(c), ErroUso) << texto;
  }
}

TEST(Malhas, ListsNoRunCouldTakeAreRefusedBeforeAnySolve) {
  struct Caso {
    std::vector<const char*> args;
    std::int32_t N;
    const char* relato;
  } casos[] = {
      {{"--malhas", "0"}, 20, "mesh list: --malhas 0 gives no mesh"},
      {{"--malhas", "-4"}, 20, "mesh list: --malhas -4 gives no mesh"},
      {{"--n", ""}, 20, "mesh list: no mesh given"},
      {{"--n", "20,20"}, 20, "mesh list: N = 20 after N = 20: the meshes must increase"},
      {{"--n", "40,20"}, 20, "mesh list: N = 20 after N = 40: the meshes must increase"},
      {{"--n", "2,20"}, 20, "mesh list: N = 2 is below 3"},
      {{"--n", "10,-5"}, 20, "mesh list: N = -5 is below 3"},
      {{"--n", "10,2147483647"}, 20, "mesh list: N = 2147483647 is beyond the largest"},
      {{"--n", "10,99999999999999999999"}, 20, "mesh list: N = beyond 2^63 is beyond"},
      {{}, 100000000, "mesh list: N = 3200000000 is beyond the largest"},
      {{"--malhas", "1000000000000"}, 3, "mesh list: N = 3221225472 is beyond the largest"},
  };
  for (const auto& c : casos) {
    try {
      malhas(c.args, c.N);
      ADD_FAILURE() << c.relato << ": accepted";
    } catch (const ErroExecucao& err) {
      EXPECT_EQ(std::string(err.what()).rfind(c.relato, 0), 0u) << err.what();
    }
  }
}

// A mesh whose errors in every norm are 'erro' for the given scheme and
// 'piso' for Exato.
Malha malha(std::int32_t N, Esquema s, double erro, double piso, bool convergiu = true) {
  Malha m;
  m.N = N;
  for (auto& r : m.esquema) r.norma = {piso, piso, piso};
  m.esquema[static_cast<int>(s)].norma = {erro, erro, erro};
  m.esquema[static_cast<int>(s)].convergiu = convergiu;
  return m;
}

TEST(OrdemObservada, NumberOnlyWhereTheErrorsMeasureTheScheme) {
  struct Caso {
    const char* quem;
    double ec, pc, ef, pf;
    bool conv_c, conv_f;
    std::optional<double> esperado;
  } casos[] = {
      {"halved error, doubled mesh", 1e-2, 1e-16, 5e-3, 1e-16, true, true, 1.0},
      {"quartered error", 1e-2, 1e-16, 2.5e-3, 1e-16, true, true, 2.0},
      {"fine error at ten times its floor", 1e-2, 1e-16, 1e-15, 1e-16, true, true, std::nullopt},
      {"fine error just above ten times its floor", 1e-2, 1e-16, 1.01e-15, 1e-16, true, true,
       (std::log(1e-2) - std::log(1.01e-15)) / std::log(2.0)},
      {"coarse error within its floor", 1e-14, 2e-15, 1e-15, 1e-17, true, true, std::nullopt},
      {"error that grows", 1e-3, 1e-16, 2e-3, 1e-16, true, true, std::nullopt},
      {"error that stays", 1e-3, 1e-16, 1e-3, 1e-16, true, true, std::nullopt},
      {"zero error and zero floor", 1e-3, 0.0, 0.0, 0.0, true, true, std::nullopt},
      {"coarse mesh not converged", 1e-2, 1e-16, 5e-3, 1e-16, false, true, std::nullopt},
      {"fine mesh not converged", 1e-2, 1e-16, 5e-3, 1e-16, true, false, std::nullopt},
  };
  for (const auto& c : casos) {
    const Malha g = malha(10, Esquema::ads, c.ec, c.pc, c.conv_c);
    const Malha f = malha(20, Esquema::ads, c.ef, c.pf, c.conv_f);
    for (Norma n : {Norma::linf, Norma::l1, Norma::l2}) {
      const auto o = ordem_observada(g, f, Esquema::ads, n);
      ASSERT_EQ(o.has_value(), c.esperado.has_value()) << c.quem;
      if (o) {
        EXPECT_NEAR(*o, *c.esperado, 1e-12) << c.quem;
      }
    }
    // The Exato scheme is its own floor: never an order.
    EXPECT_FALSE(ordem_observada(g, f, Esquema::exato, Norma::linf)) << c.quem;
  }
  // Mesh ratios other than 2.
  EXPECT_NEAR(*ordem_observada(malha(10, Esquema::uds, 1e-2, 0, true),
                               malha(30, Esquema::uds, 1e-2 / 9, 0, true), Esquema::uds,
                               Norma::l2),
              2.0, 1e-12);
}

TEST(OrdemObservada, TextOfTheOrder) {
  EXPECT_EQ(texto_da_ordem(1.0049, 11), "       1.00");
  EXPECT_EQ(texto_da_ordem(1.995, 11), "       2.00");  // stored 1.99500000000000010...
  EXPECT_EQ(texto_da_ordem(std::nullopt, 11), "         --");
  EXPECT_EQ(texto_da_ordem(123456.0, 6), "******");
  EXPECT_EQ(texto_da_ordem(12345.0, 8), "12345.00");
}

// An input file of seven records.
std::string entrada(std::int32_t N, const char* Pe, const char* alfa, const char* itmax,
                    const char* tol) {
  return "teste\r\n" + std::to_string(N) + "\r\n" + Pe + "\r\n" + alfa + "\r\n" + itmax +
         "\r\n" + tol + "\r\n'Teste'\r\n";
}

// The state after reading an input file, as the study starts.
void le(Estado& e, std::string conteudo) {
  auto canal = canal_em_memoria("veltrasond.ent", &conteudo);
  le_valores(*canal, e);
  canal->fecha();
}

#if !defined(__EMSCRIPTEN__)
// The web build's tests run no program: the identity below is checked on
// Linux, and the web build's study against the same files under node.

// Records written with one of the program's lists.
std::string registros(std::string_view lista, std::initializer_list<Valor> valores) {
  std::string r;
  Formato(lista).escreve(std::span<const Valor>(valores.begin(), valores.size()), r);
  return r;
}

// What the program's T.dat holds for the solutions in e: the boundary
// record of zeros, a record per volume, the boundary record of ones.
std::string T_dat(const Estado& e) {
  std::string r = registros(listas::kLinhaSolucao, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  for (std::int32_t i = 1; i <= e.N; ++i)
    r += registros(listas::kLinhaSolucao, {e.x(i), e.T_analitico(i), e.T_uds(i), e.T_cds(i),
                                            e.T_exato(i), e.T_alfa(i), e.T_tvd(i), e.T_ads(i),
                                            e.T_quick(i)});
  return r + registros(listas::kLinhaSolucao, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
}

// The sections of the program's listing that follow from the solutions in
// e and the iterations of m, each as the program writes it: the three
// convergence reports, the face weights and the mean temperatures (16
// significant digits of every mean).
std::vector<std::string> secoes_da_listagem(const Estado& e, const Malha& m) {
  std::vector<std::string> r;
  auto relato = [&](std::string_view lista, Esquema s) {
    r.push_back(registros(lista, {contagem_para_campo_I(m[s].iteracao), m[s].variacao}));
  };
  relato(listas::kIteracoesTVD, Esquema::tvd);
  relato(listas::kIteracoesADS, Esquema::ads);
  relato(listas::kIteracoesQuick, Esquema::quick);
  std::string pesos = registros(listas::kCabecalhoAlfa, {});
  for (std::int32_t i = 1; i <= e.N; ++i)
    pesos += registros(listas::kLinhaAlfa, {i, e.alfa_tvd(i), e.alfa_ads(i)});
  r.push_back(pesos);
  std::string medias;
  auto listagem = canal_em_memoria("listagem", &medias);
  escreve_temperaturas_medias(e, *listagem);
  listagem->fecha();
  r.push_back(medias);
  return r;
}

// The study solves as the program does: on every mesh its solutions, face
// weights, iterations and means are those of a run of the built program
// with that N, in the program's own files.
TEST(Identidade, StudySolutionsAreThoseOfTheProgramsFiles) {
  struct Caso {
    std::int32_t N;
    const char *Pe, *alfa, *itmax, *tol;
  } casos[] = {
      {20, "5", "0.25", "1000", "1.0d-12"},
      {16, "-37.5", "0.1", "7", "1.0d-14"},  // steep, and TVD/ADS/Quick stop at itmax
  };
  for (const auto& c : casos) {
    Estado e;
    le(e, entrada(c.N, c.Pe, c.alfa, c.itmax, c.tol));
    for (std::int32_t N : {c.N, 2 * c.N}) {
      SCOPED_TRACE("N = " + std::to_string(N) + ", Pe = " + c.Pe);
      vs_teste::Execucao programa;
      vs_teste::escreve_arquivo(programa.pasta() / "veltrasond.ent",
                                entrada(N, c.Pe, c.alfa, c.itmax, c.tol));
      vs_teste::escreve_arquivo(programa.pasta() / "T.gnu", std::string(12, '\n'));
      const auto r = programa.executa("2026-12-12 21:05:03", {});
      ASSERT_EQ(r.status, 0) << r.stderr_texto;

      const Malha m = estuda_malha(e, N);
      EXPECT_TRUE(T_dat(e) == vs_teste::le_arquivo(programa.pasta() / "T.dat"));
      const std::string listagem = vs_teste::le_arquivo(programa.pasta() / "teste");
      for (const std::string& secao : secoes_da_listagem(e, m))
        EXPECT_NE(listagem.find(secao), std::string::npos) << secao;
    }
  }
}

#endif  // !defined(__EMSCRIPTEN__)

// Every array a mesh's errors and means come from, bit for bit.
std::vector<std::vector<double>> solucoes(const Estado& e) { return vs_teste::arrays_do_estado(e); }

// A solve leaves nothing that a later solve sees: the same mesh solved in a
// fresh state, after other meshes, and after a failed solve in the same
// state gives the same numbers bit for bit.
TEST(Estudo, EachSolveStartsFromItsData) {
  const std::string dados = entrada(24, "12.5", "0.3", "50", "1.0d-9");
  Estado novo;
  le(novo, dados);
  estuda_malha(novo, 24);
  const auto esperado = solucoes(novo);

  Estado e;
  le(e, dados);
  estuda_malha(e, 96);
  e.Pe = -30.0;
  EXPECT_THROW(estuda_malha(e, 10), ErroExecucao);  // a zero pivot in UDS
  e.Pe = 12.5;
  estuda_malha(e, 24);
  EXPECT_TRUE(iguais(solucoes(e), esperado));
}

// The smooth case of the order tests: Pe = 5, every iteration converging.
void caso_suave(Estado& e) {
  e.Pe = 5.0;
  e.alfa = 0.25;
  e.itmax = 1000;
  e.tol = 1e-12;
}

TEST(Estudo, SmoothCaseShowsTheOrderOfEachScheme) {
  Estado e;
  caso_suave(e);
  std::vector<Malha> m;
  for (std::int32_t N = 20; N <= 640; N *= 2) m.push_back(estuda_malha(e, N));
  const Malha &g = m[m.size() - 2], &f = m.back();
  auto ordem = [&](Esquema s) { return ordem_observada(g, f, s, Norma::linf); };
  ASSERT_TRUE(ordem(Esquema::uds));
  EXPECT_NEAR(*ordem(Esquema::uds), 1.0, 0.1);
  ASSERT_TRUE(ordem(Esquema::cds));
  EXPECT_NEAR(*ordem(Esquema::cds), 2.0, 0.1);
  EXPECT_FALSE(ordem(Esquema::exato));  // rounding level
  EXPECT_LT(f[Esquema::exato].norma[0], 1e-13);
  // The others, as computed: Alfa blends in upwind and is of order 1;
  // TVD, ADS and Quick converge here and are of order 2.
  for (Esquema s : {Esquema::alfa, Esquema::tvd, Esquema::ads, Esquema::quick}) {
    ASSERT_TRUE(f[s].convergiu) << nome_do_esquema(s);
    ASSERT_TRUE(ordem(s)) << nome_do_esquema(s);
  }
  EXPECT_NEAR(*ordem(Esquema::alfa), 1.0, 0.1);
  for (Esquema s : {Esquema::tvd, Esquema::ads, Esquema::quick})
    EXPECT_NEAR(*ordem(s), 2.0, 0.1) << nome_do_esquema(s);
}

// A list of schemes: the seven in it as the default list gives them, bit
// for bit, the extras in their places, the orders of every one, and Exato
// solved for the floor when the list leaves it out.
TEST(Estudo, ListaDeEsquemas) {
  Estado e;
  caso_suave(e);
  const auto lista =
      le_opcoes(3, std::vector<const char*>{"x", "--esquemas", "hibrido,CDS,koren,TVD"}.data()).esquemas;
  const Malha g7 = estuda_malha(e, 40), f7 = estuda_malha(e, 80);
  const Malha g = estuda_malha(e, 40, lista), f = estuda_malha(e, 80, lista);
  ASSERT_EQ(f.esquema.size(), 4u);
  EXPECT_EQ(f.esquema[0].nome, "hibrido");
  EXPECT_EQ(f.esquema[2].nome, "koren");
  for (Esquema s : {Esquema::cds, Esquema::tvd}) {
    EXPECT_EQ(f[s].norma, f7[s].norma) << nome_do_esquema(s);
    EXPECT_EQ(f[s].media, f7[s].media) << nome_do_esquema(s);
    EXPECT_EQ(f[s].iteracao, f7[s].iteracao) << nome_do_esquema(s);
  }
  EXPECT_EQ(f[Esquema::exato].norma, f7[Esquema::exato].norma);  // the floor, not listed
  EXPECT_NEAR(*ordem_observada(g, f, std::size_t{0}, Norma::linf), 2.0, 0.1);  // central below |P| = 2
  EXPECT_NEAR(*ordem_observada(g, f, std::size_t{2}, Norma::linf), 2.0, 0.15);
  EXPECT_TRUE(f.esquema[2].iterativo && f.esquema[2].convergiu);
  EXPECT_GT(f.esquema[0].media, 0.0);
  EXPECT_LT(f.esquema[0].media, f7[Esquema::uds].media);
}

TEST(Estudo, FaultNamesTheMeshAndTheScheme) {
  // Pe = -30 on ten volumes gives a zero pivot, as in a run.
  Estado e;
  e.Pe = -30.0;
  e.alfa = 0.25;
  e.itmax = 100;
  e.tol = 1e-10;
  try {
    estuda_malha(e, 10);
    ADD_FAILURE() << "no fault";
  } catch (const ErroExecucao& err) {
    EXPECT_STREQ(err.what(),
                 "floating-point invalid operation in the solver during the UDS scheme, on the "
                 "mesh of N = 10");
    EXPECT_EQ(err.dica(),
              "the mesh Peclet number Pe/N = -3 is too large for the UDS scheme on this mesh: use "
              "a larger N");
  }
}

}  // namespace
}  // namespace vs::convergencia
