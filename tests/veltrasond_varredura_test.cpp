// Whole runs of the Pe sweep, as a user starts it: its files, its refusals,
// and its solutions against the real program's T.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "estudos_teste.hpp"
#include "harness.hpp"
#include "program/listas.hpp"
#include "records/formato.hpp"
#include "schemes/SOLUCOES.hpp"
#include "varredura/resolve.hpp"

namespace fs = std::filesystem;
using vs_teste::Execucao;
using vs_teste::le_arquivo;

namespace {

const fs::path kPequeno = VS_VARREDURA_CASOS "/pequeno";

std::string entrada(const std::string& N, const std::string& Pe, const std::string& alfa,
                    const std::string& itmax, const std::string& tol) {
  return "caso\r\n" + N + "\r\n" + Pe + "\r\n" + alfa + "\r\n" + itmax + "\r\n" + tol +
         "\r\n'Varredura'\r\n";
}

using vs_teste::arquivos;

// The study in a scratch folder with this input.
struct Varredura : vs_teste::Estudo {
  explicit Varredura(const std::string& ent) : vs_teste::Estudo(VS_VARREDURA, ent) {}
};

// Pe = -30 on ten volumes, in the middle of the sweep, fails in UDS and
// TVD: their rows give the fault, their values in the .dat are missing, and
// the sweep finishes.
TEST(Varredura, SmallCaseWritesItsThreeFilesAndRunsThePlotter) {
  Varredura v(le_arquivo(kPequeno / "veltrasond.ent"));
  const auto r = v.roda({"--pe", "5,-30,20,-50"});
  vs_teste::confere_caso_pequeno(v, r, kPequeno, "varredura");
  const std::string gnu = le_arquivo(v.ex.pasta() / "varredura.gnu");
  EXPECT_NE(gnu.find("set multiplot layout 2,1 title 'Caso pequeno (12/12/2026)'\r\n"), std::string::npos);
  EXPECT_NE(gnu.find("'varredura.dat' index 1 using (abs($2)):9 title 'Quick, Pe < 0'"), std::string::npos);
}

// The schemes of --esquemas in the order given: the table's rows, the .dat's
// three groups of columns and the plot's curves, an extra's name wider
// than the seven's widening the first column.
TEST(Varredura, EsquemasEscolhidosNaOrdemDada) {
  Varredura v(le_arquivo(kPequeno / "veltrasond.ent"));
  const auto r = v.roda({"--pe", "5,-30", "--esquemas", "vanalbada,UDS,potencia"});
  ASSERT_EQ(r.status, 0) << r.stderr_texto;
  const std::string txt = le_arquivo(v.ex.pasta() / "varredura.txt");
  // The first column 11 wide: the longest name and the mark (itmax 4 stops
  // vanalbada before tol).
  const auto a = txt.find("\r\nvanalbada*    1.33E-02"), b = txt.find("\r\nUDS        "),
             c = txt.find("\r\npotencia   ");
  ASSERT_NE(a, std::string::npos) << txt;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(txt.find("\r\nCDS"), std::string::npos);
  EXPECT_NE(txt.find("     potencia = a_E = D max(0, (1 - |P|/10)^5) + max(-F, 0).\r\n"), std::string::npos);
  const std::string dat = le_arquivo(v.ex.pasta() / "varredura.dat");
  EXPECT_EQ(dat.rfind("#                     Pe                    Pe/N   L-inf do erro (3), excesso (3) e "
                      "mudan\xE7" "as de sinal (3) de vanalbada, UDS, potencia\r\n", 0), 0u) << dat;
  // Pe = -30: UDS's zero pivot leaves its three columns missing.
  const auto negativo = dat.find("  -3.000000000000000E+01");
  ASSERT_NE(negativo, std::string::npos);
  const std::string linha = dat.substr(negativo, dat.find("\r\n", negativo) - negativo);
  EXPECT_EQ(linha.size(), 2 * 24 + 6 * 24 + 3 * 6u) << linha;
  EXPECT_EQ(linha.substr(3 * 24, 24), std::string(23, ' ') + "?");
  EXPECT_EQ(linha.substr(6 * 24, 24), std::string(23, ' ') + "?");
  EXPECT_EQ(linha.substr(8 * 24 + 6, 6), "     ?");
  const std::string gnu = le_arquivo(v.ex.pasta() / "varredura.gnu");
  EXPECT_NE(gnu.find("# nas colunas 3 a 5, o excesso nas 6 a 8, as mudan\xE7" "as de sinal nas 9 a 11;"),
            std::string::npos);
  EXPECT_NE(gnu.find("'varredura.dat' index 1 using (abs($2)):8 title 'potencia, Pe < 0' with "
                     "linespoints lc 3 pt 4 dt 2\r\n"),
            std::string::npos) << gnu;
}

TEST(Varredura, RefusalsBeforeAnySolveWriteNothing) {
  struct Caso {
    std::vector<std::string> args;
    int status;
    const char* relato;
    bool sem_entrada = false;
  } casos[] = {
      {{"--x"}, 2, "veltrasond-varredura: unknown option --x\nusage: "},
      {{"--pe", "5", "--negativo"}, 2, "veltrasond-varredura: --pe gives the Peclet numbers"},
      {{"--esquemas", "UDS,upwind"}, 2,
       "veltrasond-varredura: --esquemas UDS,upwind: unknown scheme \"upwind\"\nusage: "},
      {{"--faixa", "1,0.5"}, 1, "run-time error: Pe list: the range of Pe/N needs 0 < MIN < MAX: 1 to 0.5\n"},
      {{}, 1, "run-time error: opening veltrasond.ent: no such file", true},
  };
  for (const auto& c : casos) {
    Varredura v(entrada("10", "5", "0.25", "10", "1e-10"));
    if (c.sem_entrada) fs::remove(v.ex.pasta() / "veltrasond.ent");
    const auto antes = arquivos(v.ex.pasta());
    const auto r = v.roda(c.args);
    EXPECT_EQ(r.status, c.status) << c.relato;
    EXPECT_EQ(r.stderr_texto.rfind(c.relato, 0), 0u) << r.stderr_texto;
    EXPECT_EQ(arquivos(v.ex.pasta()), antes) << c.relato;
    EXPECT_TRUE(r.comandos.empty()) << c.relato;
  }
}

TEST(Varredura, NeverWritesThroughANameThatIsTheProgramsOwnFile) {
  Varredura v(entrada("10", "5", "0.25", "10", "1e-10"));
  vs_teste::escreve_arquivo(v.ex.pasta() / "T.gnu", "plot x\r\n");
  fs::create_symlink("T.gnu", v.ex.pasta() / "varredura.gnu");
  const auto r = v.roda({"--pe", "5"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.stderr_texto, "run-time error: opening varredura.gnu: it is the same file as T.gnu, "
                            "one of the program's own files\n");
  EXPECT_EQ(le_arquivo(v.ex.pasta() / "T.gnu"), "plot x\r\n");
  EXPECT_FALSE(fs::exists(v.ex.pasta() / "varredura.txt"));
}

// T.dat without its second column (the analytic solution, which the sweep
// takes in its own form): x and the seven solutions, as the records read.
std::string sem_a_analitica(const std::string& t_dat) {
  std::string r;
  for (std::size_t i = 0, j; i < t_dat.size(); i = j + 2) {
    j = t_dat.find("\r\n", i);
    if (j == std::string::npos) break;
    const std::string l = t_dat.substr(i, j - i);
    r += l.substr(0, 10) + l.substr(20) + "\r\n";
  }
  return r;
}

// The real program's T.dat at three (N, Pe), and the sweep's solutions at
// the same N and Pe written with the program's record: the same bytes.  (The
// records keep three digits; varredura_test compares the bits in-process.)
TEST(Varredura, SolutionsAreThoseOfTheProgramsTDat) {
  struct Caso {
    std::int32_t N;
    double Pe, alfa;
    std::int32_t itmax;
    double tol;
    const char *Pe_texto, *alfa_texto, *tol_texto;
  } casos[] = {
      {20, 50.0, 0.5, 1000, 1e-12, "50", "0.5", "1.0e-12"},       // |Pe/N| = 2.5: CDS, Quick wiggle
      {33, 709.0, 0.25, 100, 1e-10, "709.0", "0.25", "1.0d-10"},  // steep, by the program's limit
      {16, -37.5, 0.1, 7, 1e-14, "-37.5", "0.1", "1e-14"},        // Pe < 0, stops at itmax
  };
  for (const auto& c : casos) {
    Execucao programa;
    vs_teste::escreve_arquivo(programa.pasta() / "veltrasond.ent",
                              entrada(std::to_string(c.N), c.Pe_texto, c.alfa_texto,
                                      std::to_string(c.itmax), c.tol_texto));
    vs_teste::escreve_arquivo(programa.pasta() / "T.gnu",
                              le_arquivo(fs::path(VS_EXAMPLES_DIR) / "T.gnu"));
    const auto r = programa.executa("2026-12-12 21:05:03", {});
    ASSERT_EQ(r.status, 0) << r.stderr_texto;

    vs::Estado e;
    e.N = c.N;
    e.alfa = c.alfa;
    e.itmax = c.itmax;
    e.tol = c.tol;
    vs::varredura::resolve_Pe(e, c.Pe);
    static const vs::Formato linha(vs::listas::kLinhaSolucao);
    std::string t_dat;
    linha.escreve(std::vector<vs::Valor>(9, 0.0), t_dat);
    for (std::int32_t i = 1; i <= c.N; ++i) {
      std::vector<vs::Valor> v = {e.x(i), 0.0};
      for (vs::Esquema s : {vs::Esquema::uds, vs::Esquema::cds, vs::Esquema::exato, vs::Esquema::alfa,
                            vs::Esquema::tvd, vs::Esquema::ads, vs::Esquema::quick})
        v.push_back(vs::solucao(e, s)(i));
      linha.escreve(v, t_dat);
    }
    linha.escreve(std::vector<vs::Valor>(9, 1.0), t_dat);
    const std::string obtido = sem_a_analitica(t_dat);
    const std::string esperado = sem_a_analitica(le_arquivo(programa.pasta() / "T.dat"));
    EXPECT_TRUE(obtido == esperado) << "N = " << c.N << ", Pe = " << c.Pe << ": "
                                    << vs_teste::primeira_diferenca(obtido, esperado);
  }
}

}  // namespace
