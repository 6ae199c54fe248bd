// Whole runs of the grid-convergence study, as a user starts it: its files,
// its refusals and the reports it shares with the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "estudos_teste.hpp"
#include "harness.hpp"

namespace fs = std::filesystem;
using vs_teste::Execucao;
using vs_teste::le_arquivo;

namespace {

const fs::path kPequeno = VS_ESTUDO_CASOS "/pequeno";

std::string entrada(const std::string& N, const std::string& Pe, const std::string& itmax = "100") {
  return "caso\r\n" + N + "\r\n" + Pe + "\r\n0.25\r\n" + itmax + "\r\n1.0d-10\r\n'Estudo'\r\n";
}

using vs_teste::arquivos;

// The study in a scratch folder with this input.
struct Estudo : vs_teste::Estudo {
  explicit Estudo(const std::string& ent) : vs_teste::Estudo(VS_ESTUDO, ent) {}
};

TEST(Estudo, SmallCaseWritesItsThreeFilesAndRunsThePlotter) {
  Estudo e(le_arquivo(kPequeno / "veltrasond.ent"));
  const auto r = e.roda();
  // The tables and the plotted values byte for byte; nothing but its own
  // files; the input only read; no editor step.
  vs_teste::confere_caso_pequeno(e, r, kPequeno, "convergencia");

  // The plot script's title: the run title and the date.
  EXPECT_NE(le_arquivo(e.ex.pasta() / "convergencia.gnu").find("set title 'Caso pequeno (12/12/2026)'\r\n"),
            std::string::npos);
}

// The schemes of --esquemas in the order given, through the tables, the
// .dat and the plot.  An unknown name is a usage error that names it.
TEST(Estudo, EsquemasEscolhidosNaOrdemDada) {
  Estudo e(le_arquivo(kPequeno / "veltrasond.ent"));
  const auto r = e.roda({"--malhas", "3", "--esquemas", "sweby:1.25,Quick"});
  ASSERT_EQ(r.status, 0) << r.stderr_texto;
  const std::string txt = le_arquivo(e.ex.pasta() / "convergencia.txt");
  // The first column 12 wide: the longest name and the mark.
  EXPECT_NE(txt.find("\r\nesquema           L-inf         L1         L2    erro Tm"), std::string::npos) << txt;
  EXPECT_NE(txt.find("\r\nsweby:1.25*    1.57E-02"), std::string::npos) << txt;
  EXPECT_NE(txt.find("\r\nsweby:1.25     1.92E-03"), std::string::npos) << txt;
  EXPECT_LT(txt.find("\r\nsweby:1.25"), txt.find("\r\nQuick       "));
  EXPECT_EQ(txt.find("\r\nExato"), std::string::npos);
  const std::string dat = le_arquivo(e.ex.pasta() / "convergencia.dat");
  EXPECT_EQ(dat.rfind("#          N   L-inf do erro: sweby:1.25, Quick\r\n", 0), 0u) << dat;
  EXPECT_EQ(dat.find("\r\n", 48) - dat.find("\r\n") - 2, 12 + 2 * 24u) << dat;
  const std::string gnu = le_arquivo(e.ex.pasta() / "convergencia.gnu");
  EXPECT_NE(gnu.find("# (convergencia.dat: N na coluna 1, sweby:1.25 e Quick nas colunas 2 a 3)\r\n"),
            std::string::npos) << gnu;
  EXPECT_NE(gnu.find("'convergencia.dat' using 1:3 title 'Quick' with linespoints pt 2, \\\r\n"),
            std::string::npos);

  Estudo errado(le_arquivo(kPequeno / "veltrasond.ent"));
  const auto u = errado.roda({"--esquemas", "CDS,central"});
  EXPECT_EQ(u.status, 2);
  EXPECT_EQ(u.stderr_texto.rfind("veltrasond-convergencia: --esquemas CDS,central: unknown scheme "
                                 "\"central\"\nusage: ", 0), 0u) << u.stderr_texto;
  EXPECT_EQ(arquivos(errado.ex.pasta()), (std::set<std::string>{"veltrasond.ent"}));
}

// The reader's refusals are the program's, word for word.
TEST(Estudo, ReaderErrorsAreThoseOfARun) {
  const std::vector<std::string> entradas = {
      entrada("10.0", "5"), entrada("2", "5"), entrada("10", "abc"), "caso\r\n10\r\n",
      entrada("10", "0"),  // Pe = 0: the derivations' 0/0
  };
  for (const auto& ent : entradas) {
    Estudo e(ent);
    const auto r = e.roda();
    Execucao programa;
    vs_teste::escreve_arquivo(programa.pasta() / "veltrasond.ent", ent);
    const auto rp = programa.executa("2026-12-12 21:05:03", {});
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(rp.status, 1);
    // The same report and hint; a fault of the derivations names the mesh.
    std::string r_sem_malha = r.stderr_texto;
    if (const auto k = r_sem_malha.find(", on the mesh of N = 10"); k != std::string::npos)
      r_sem_malha.erase(k, std::string_view(", on the mesh of N = 10").size());
    EXPECT_EQ(r_sem_malha, rp.stderr_texto) << ent;
  }
}

TEST(Estudo, RefusalsBeforeAnySolveWriteNothing) {
  struct Caso {
    std::vector<std::string> args;
    int status;
    const char* relato;
    bool sem_entrada = false;
  } casos[] = {
      {{"--x"}, 2, "veltrasond-convergencia: unknown option --x\nusage: "},
      {{"--malhas", "dois"}, 2, "veltrasond-convergencia: --malhas dois: not a whole number\nusage: "},
      {{"--n", "40,20"}, 1, "run-time error: mesh list: N = 20 after N = 40: the meshes must increase\n"},
      {{"--n", "2,20"}, 1, "run-time error: mesh list: N = 2 is below 3"},
      {{"--malhas", "0"}, 1, "run-time error: mesh list: --malhas 0 gives no mesh\n"},
      {{"--n", "10,2147483647"}, 1, "run-time error: mesh list: N = 2147483647 is beyond the largest"},
      {{}, 1, "run-time error: opening veltrasond.ent: no such file", true},
  };
  for (const auto& c : casos) {
    Estudo e(entrada("10", "5"));
    if (c.sem_entrada) fs::remove(e.ex.pasta() / "veltrasond.ent");
    const auto antes = arquivos(e.ex.pasta());
    const auto r = e.roda(c.args);
    EXPECT_EQ(r.status, c.status) << c.relato;
    EXPECT_EQ(r.stderr_texto.rfind(c.relato, 0), 0u) << r.stderr_texto;
    EXPECT_EQ(arquivos(e.ex.pasta()), antes) << c.relato;
    EXPECT_TRUE(r.comandos.empty()) << c.relato;
  }
}

TEST(Estudo, FinestMeshThatCannotBeAllocatedIsRefusedBeforeAnySolve) {
  if (vs_teste::kAsan) GTEST_SKIP() << "the address-space bound does not hold under AddressSanitizer";
  Estudo e(entrada("10", "5"));
  // The web build's memory ends at 4 GB of its own; node reserves address
  // space beyond any bound that would hold a native run.
  const std::vector<std::string> limite = vs_teste::kWeb ? std::vector<std::string>{}
      : std::vector<std::string>{"prlimit", "--as=1073741824"};
  const auto r = e.roda({"--n", "10,1000000000"}, limite);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.stderr_texto,
            "run-time error: mesh list: allocating the arrays for the finest mesh, N = 1000000000: "
            "not enough memory\n");
  EXPECT_EQ(arquivos(e.ex.pasta()), std::set<std::string>{"veltrasond.ent"});
}

TEST(Estudo, FaultOnALaterMeshKeepsTheEarlierOnes) {
  // Pe = -30: three volumes solve, ten give a zero pivot.
  Estudo e(entrada("10", "-30"));
  const auto r = e.roda({"--n", "3,10"});
  EXPECT_EQ(r.status, 1);
  // The report names the scheme and the mesh; the program's hint follows.
  EXPECT_EQ(r.stderr_texto.rfind(
                "run-time error: floating-point invalid operation in the solver during the UDS "
                "scheme, on the mesh of N = 10\nhint: ",
                0),
            0u)
      << r.stderr_texto;
  const std::string txt = le_arquivo(e.ex.pasta() / "convergencia.txt");
  EXPECT_NE(txt.find("     MALHA N =          3"), std::string::npos);
  EXPECT_NE(txt.find("\r\nQuick   "), std::string::npos);  // the last row of its table
  EXPECT_EQ(txt.find("MALHA N =         10"), std::string::npos);
  EXPECT_NE(le_arquivo(e.ex.pasta() / "convergencia.dat").find("\r\n           3 "), std::string::npos);
  EXPECT_TRUE(r.comandos.empty());
}

TEST(Estudo, NeverWritesThroughANameThatIsTheProgramsOwnFile) {
  for (const char* proprio : {"veltrasond.ent", "T.gnu"}) {
    Estudo e(entrada("10", "5"));
    vs_teste::escreve_arquivo(e.ex.pasta() / "T.gnu", "plot x\r\n");
    fs::create_symlink(proprio, e.ex.pasta() / "convergencia.gnu");
    const std::string antes = le_arquivo(e.ex.pasta() / proprio);
    const auto r = e.roda({"--malhas", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.stderr_texto, std::string("run-time error: opening convergencia.gnu: it is the same file as ") +
                                  proprio + ", one of the program's own files\n");
    EXPECT_EQ(le_arquivo(e.ex.pasta() / proprio), antes);
    EXPECT_FALSE(fs::exists(e.ex.pasta() / "convergencia.txt"));
  }
}

}  // namespace
