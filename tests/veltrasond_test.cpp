// Whole runs of the program on small hand-made folders: the run sequence,
// its stamps and titles, and what the schemes report at the edges of their
// controls.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "registros.hpp"

namespace fs = std::filesystem;
using vs_teste::Execucao;
using vs_teste::le_arquivo;
using vs_teste::registros;

namespace {

const fs::path kCasos = VS_CASES_DIR;

// An input file of seven records.
std::string entrada(const std::string& caso, const std::string& N, const std::string& Pe,
                    const std::string& itmax = "100", const std::string& tol = "1.0d-10",
                    const std::string& titulo = "'Caso de teste'") {
  return caso + "\r\n" + N + "\r\n" + Pe + "\r\n0.25\r\n" + itmax + "\r\n" + tol + "\r\n" +
         titulo + "\r\n";
}

// Prepares a folder with the reference plot script and the given input.
struct Pasta {
  Execucao ex;
  explicit Pasta(const std::string& ent) {
    vs_teste::escreve_arquivo(ex.pasta() / "veltrasond.ent", ent);
    vs_teste::escreve_arquivo(ex.pasta() / "T.gnu",
                              le_arquivo(kCasos / "900-exemplo" / "before" / "T.gnu"));
  }
  vs_teste::Resultado roda(const std::string& agora = "2003-08-08 09:05:03",
                           std::vector<std::string> args = {}) {
    return ex.executa(agora, args);
  }
  std::string arquivo(const std::string& nome) { return le_arquivo(ex.pasta() / nome); }
};

TEST(Execucao, DateAndTimeStampsAreNotZeroPadded) {
  struct Caso {
    const char* agora;
    const char* registro;
  } casos[] = {
      {"2003-08-08 09:05:03", "     Dia = (8/8/2003)       Hora = 9:5:3   "},
      {"2003-12-18 14:35:27", "     Dia = (18/12/2003)     Hora = 14:35:27"},
      {"2003-12-18 14:35:07", "     Dia = (18/12/2003)     Hora = 14:35:7 "},
  };
  for (const auto& c : casos) {
    Pasta p(entrada("r", "3", "1.0"));
    ASSERT_EQ(p.roda(c.agora).status, 0);
    const auto r = registros(p.arquivo("r"));
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], c.registro);
  }
}

TEST(Execucao, PlotTitleLine) {
  // Record 13 of T.gnu is always 73 characters: the 62 of the plot title.
  auto linha = [](const std::string& s) { return s + std::string(73 - s.size(), ' '); };
  const std::string cinquenta(50, 'z');
  struct Caso {
    std::string titulo;
    std::string linha;
  } casos[] = {
      {"'Teste'", linha("set title 'Teste (18/12/2003)'")},
      // 50 characters, a blank and the first 11 of the date stamp.
      {cinquenta, "set title '" + cinquenta + " (18/12/2003"},
      {"' '", linha("set title ' (18/12/2003)'")},
      // An apostrophe is doubled: the quoted title can't be closed early.
      {"\"Caso'; system 'touch X'; #\"",
       linha("set title 'Caso''; system ''touch X''; # (18/12/2003)'")},
  };
  for (const auto& c : casos) {
    Pasta p(entrada("r", "3", "1.0", "100", "1.0d-10", c.titulo));
    ASSERT_EQ(p.roda("2003-12-18 14:35:27").status, 0);
    const auto gnu = registros(p.arquivo("T.gnu"));
    ASSERT_EQ(gnu.size(), 14u);
    EXPECT_EQ(gnu[12], c.linha);
    EXPECT_EQ(gnu[13], "replot");
  }
}

TEST(Execucao, IterationControlAtItsEdges) {
  struct Caso {
    const char* itmax;
    const char* tol;
    const char* contagem;  // the I6 field of each report
    const char* variacao;  // the E10.2 field of the TVD report
  } casos[] = {
      {"0", "1e-10", "     1", "  0.00E+00"},   // no iteration at all
      {"-5", "1e-10", "     1", "  0.00E+00"},
      {"3", "-1.0", "     4", nullptr},          // never met: itmax + 1
      {"1", "10.0", "     1", nullptr},          // met at once, measured against 1.0
  };
  for (const auto& c : casos) {
    Pasta p(entrada("r", "10", "5.0", c.itmax, c.tol));
    ASSERT_EQ(p.roda().status, 0);
    const auto r = registros(p.arquivo("r"));
    int relatorios = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
      if (r[k].rfind("     N\xFAmero de itera", 0) != 0) continue;
      ++relatorios;
      EXPECT_EQ(r[k].substr(r[k].size() - 6), c.contagem) << r[k];
      if (c.variacao && relatorios == 1) {
        EXPECT_EQ(r[k + 1].substr(r[k + 1].size() - 10), c.variacao);
      }
    }
    EXPECT_EQ(relatorios, 3);
  }
}

TEST(Execucao, WeightsWithoutIterationPrintAsZero) {
  Pasta p(entrada("r", "3", "5.0", "0"));
  ASSERT_EQ(p.roda().status, 0);
  const std::string l = p.arquivo("r");
  EXPECT_NE(l.find("volume  alfa-TVD  alfa-ADS\r\n"
                   "     1  0.00E+00  0.00E+00\r\n"
                   "     2  0.00E+00  0.00E+00\r\n"
                   "     3  0.00E+00  0.00E+00\r\n\r\n"),
            std::string::npos);
}

TEST(Execucao, FilesAreCutWhereTheRunEndsThem) {
  Pasta p(entrada("r", "4", "1.0"));
  // An older, longer listing and T.dat; a T.gnu of twenty lines.
  vs_teste::escreve_arquivo(p.ex.pasta() / "r", std::string(100000, 'x'));
  vs_teste::escreve_arquivo(p.ex.pasta() / "T.dat", std::string(100000, 'y'));
  std::string gnu = p.arquivo("T.gnu");
  for (int k = 0; k < 6; ++k) gnu += "# extra\r\n";
  vs_teste::escreve_arquivo(p.ex.pasta() / "T.gnu", gnu);
  ASSERT_EQ(p.roda().status, 0);
  ASSERT_EQ(p.roda("2004-01-02 03:04:05").status, 0);  // and once more

  EXPECT_EQ(p.arquivo("r").find("xxxx"), std::string::npos);
  const auto dat = registros(p.arquivo("T.dat"));
  ASSERT_EQ(dat.size(), 6u);
  EXPECT_EQ(dat.front(),
            "  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  "
            "0.00E+00");
  EXPECT_EQ(dat.back(),
            "  1.00E+00  1.00E+00  1.00E+00  1.00E+00  1.00E+00  1.00E+00  1.00E+00  1.00E+00  "
            "1.00E+00");
  const auto gnu2 = registros(p.arquivo("T.gnu"));
  ASSERT_EQ(gnu2.size(), 14u);
  EXPECT_EQ(gnu2[12].substr(0, 40), "set title 'Caso de teste (2/1/2004)'    ");
}

TEST(Execucao, EditorGetsTheCaseNameWithoutItsBlanks) {
  struct Caso {
    std::string caso;
    std::vector<std::string> args;
    std::string arquivo;
    std::vector<std::string> editor;
  } casos[] = {
      {"'  meu caso   '", {}, "meu caso", {"notepad", "meu caso"}},
      {"\"it's\"", {}, "it's", {"notepad", "it's"}},
      {"'$(touch X)'", {}, "$(touch X)", {"notepad", "$(touch X)"}},
      {"''", {"dado.txt"}, "dado.txt", {"notepad"}},
  };
  for (const auto& c : casos) {
    Pasta p(entrada(c.caso, "3", "1.0"));
    const auto r = p.roda("2003-08-08 09:05:03", c.args);
    ASSERT_EQ(r.status, 0) << r.stderr_texto;
    EXPECT_TRUE(fs::exists(p.ex.pasta() / c.arquivo)) << c.arquivo;
    EXPECT_FALSE(fs::exists(p.ex.pasta() / "X"));
    ASSERT_EQ(r.comandos.size(), 3u);
    EXPECT_EQ(r.comandos[0], (std::vector<std::string>{"notepad", "veltrasond.ent"}));
    EXPECT_EQ(r.comandos[1], (std::vector<std::string>{"wgnuplot", "T.gnu"}));
    EXPECT_EQ(r.comandos[2], c.editor);
  }
}

TEST(Execucao, HelpAndVersionAloneTouchNothing) {
  struct Caso {
    const char* arg;
    const char* saida_comeca;
  } casos[] = {
      {"--help", "Usage: veltrasond [NAME]\n"},
      {"-h", "Usage: veltrasond [NAME]\n"},
      {"--version", "veltrasond " VS_VERSAO "\n"},
  };
  for (const auto& c : casos) {
    // A blank case name: had the word been taken as a run's argument, the
    // listing would be written under it.
    Pasta p(entrada("''", "3", "1.0"));
    const auto r = p.roda("2003-08-08 09:05:03", {c.arg});
    EXPECT_EQ(r.status, 0) << c.arg;
    EXPECT_EQ(r.stdout_texto.rfind(c.saida_comeca, 0), 0u) << c.arg << ": " << r.stdout_texto;
    EXPECT_EQ(r.stderr_texto, "") << c.arg;
    EXPECT_TRUE(r.comandos.empty()) << c.arg;
    std::vector<std::string> arquivos;
    for (const auto& f : fs::directory_iterator(p.ex.pasta())) arquivos.push_back(f.path().filename());
    std::sort(arquivos.begin(), arquivos.end());
    EXPECT_EQ(arquivos, (std::vector<std::string>{"T.gnu", "veltrasond.ent"})) << c.arg;
    EXPECT_EQ(p.arquivo("T.gnu"), le_arquivo(kCasos / "900-exemplo" / "before" / "T.gnu"));
  }
}

TEST(Execucao, OtherArgumentsAreRuns) {
  // Only the exact words, alone, are options: anything else names the
  // listing of a blank case name, or is ignored beside a case name.
  struct Caso {
    std::string caso;
    std::vector<std::string> args;
    std::string listagem;
  } casos[] = {
      {"''", {"--helpx"}, "--helpx"},
      {"''", {"--Version"}, "--Version"},
      {"''", {"--help", "x"}, "--help"},
      {"r1", {"--version", "x"}, "r1"},
  };
  for (const auto& c : casos) {
    Pasta p(entrada(c.caso, "3", "1.0"));
    const auto r = p.roda("2003-08-08 09:05:03", c.args);
    ASSERT_EQ(r.status, 0) << r.stderr_texto;
    EXPECT_EQ(r.stdout_texto, "");
    EXPECT_TRUE(fs::exists(p.ex.pasta() / c.listagem)) << c.listagem;
    EXPECT_EQ(r.comandos.size(), 3u) << c.listagem;
  }
}

// Every file a run creates has the mode 0666 less the umask, as any other
// program's files, so that a course's shared folder can read them: the
// listing and T.dat, and T.gnu when the folder has none (that run stops at
// the empty script it made).  Under several umasks, so that no fixed mode
// passes.
TEST(Execucao, CreatedFilesTakeTheUmask) {
  struct Caso {
    mode_t umask;
    bool com_gnu;
    std::set<std::string> criados;
  } casos[] = {
      {022, true, {"T.dat", "r"}},
      {077, true, {"T.dat", "r"}},
      {002, true, {"T.dat", "r"}},
      {022, false, {"T.dat", "T.gnu", "r"}},
      {007, false, {"T.dat", "T.gnu", "r"}},
  };
  auto octal = [](unsigned m) {
    std::ostringstream s;
    s << '0' << std::oct << m;
    return s.str();
  };
  for (const auto& c : casos) {
    Pasta p(entrada("r", "3", "1.0"));
    if (!c.com_gnu) fs::remove(p.ex.pasta() / "T.gnu");
    const auto antes = vs_teste::arquivos(p.ex.pasta());
    const mode_t anterior = ::umask(c.umask);
    const auto r = p.roda();
    ::umask(anterior);
    EXPECT_EQ(r.status, c.com_gnu ? 0 : 1) << r.stderr_texto;
    std::set<std::string> criados;
    for (const auto& nome : vs_teste::arquivos(p.ex.pasta())) {
      if (antes.count(nome)) continue;
      criados.insert(nome);
      struct stat st {};
      ASSERT_EQ(::stat((p.ex.pasta() / nome).c_str(), &st), 0) << nome;
      EXPECT_EQ(octal(st.st_mode & 07777), octal(0666 & ~c.umask))
          << nome << ", umask " << octal(c.umask);
    }
    EXPECT_EQ(criados, c.criados) << "umask " << octal(c.umask);
  }
}

TEST(Execucao, HelpThatCannotBeWrittenIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Execucao ex;
  const fs::path err = ex.pasta().parent_path() / "err.txt";
  const std::string cmd = "'" VS_BINARY "' --help >/dev/full 2>'" + err.string() + "'";
  const int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 1);
  EXPECT_EQ(le_arquivo(err).rfind("run-time error: writing to standard output: ", 0), 0u)
      << le_arquivo(err);
}

}  // namespace

// At a terminal: the window title first, then, for a case name that holds
// no name and no name on the command line, the file name asked on the
// terminal.  Each row: what is typed, what the terminal shows, how the run
// ends and the listing it leaves.
TEST(Terminal, TituloEPerguntaDoNomeDoArquivo) {
  const std::string titulo =
      "\033]0;VELTRASOND (Advec\xC3\xA7\xC3\xA3o-Difus\xC3\xA3o Unidimensional Permanente)\007";
  const std::string nome = "Open: Select File for Unit 10\nFile name: ";
  const std::string termina = "A File Must be Selected\nTerminate Program? [Y/n] ";
  const std::string nenhum = "run-time error: opening channel 10: no file was selected\n";
  struct Caso {
    const char* linha;
    std::string teclado;
    std::string terminal;
    int status;
    const char* listagem;  // nullptr: none
  } casos[] = {
      {"a name", "saida\n", titulo + nome, 0, "saida"},
      {"empty, then Yes", "\ny\n", titulo + nome + termina + nenhum, 1, nullptr},
      {"empty, then an empty answer (Yes)", "\n\n", titulo + nome + termina + nenhum, 1, nullptr},
      {"empty, then No and a name", "\nn\nr2\n", titulo + nome + termina + nome, 0, "r2"},
      {"end of input", "\x04\x04", titulo + nome + termina + nenhum, 1, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linha);
    Pasta p(entrada("' '", "3", "1.0"));
    p.ex.usa_terminal(c.teclado);
    const auto r = p.roda();
    EXPECT_EQ(r.stderr_texto, c.terminal);
    EXPECT_EQ(r.status, c.status);
    std::vector<std::string> arquivos;
    for (const auto& f : fs::directory_iterator(p.ex.pasta())) arquivos.push_back(f.path().filename());
    std::sort(arquivos.begin(), arquivos.end());
    std::vector<std::string> esperados = {"T.gnu", "veltrasond.ent"};
    if (c.listagem) {
      esperados = {"T.dat", "T.gnu", c.listagem, "veltrasond.ent"};
      std::sort(esperados.begin(), esperados.end());
      EXPECT_EQ(registros(p.arquivo(c.listagem))[1], "     Dia = (8/8/2003)       Hora = 9:5:3   ");
      // The editor is run without a name: the case name holds none.
      EXPECT_EQ(r.comandos.back(), std::vector<std::string>{"notepad"});
    }
    EXPECT_EQ(arquivos, esperados);
  }
}

namespace {

// The listing, T.dat and T.gnu of a run of N = 10^5 (25 blocks of rows in
// each table) with VELTRASOND_THREADS set, and under taskset on one
// processor where taskset is at hand; and the most threads the run had
// alive at once, its own included (VS_THREADS_VIVAS, the library that
// counts them; 0 when a sanitizer's runtime kept it from counting).
struct Arquivos {
  std::string listagem, dat, gnu;
  bool operator==(const Arquivos&) const = default;
};

Arquivos roda_com_threads(const std::string& threads, bool um_processador, int& mais_threads) {
  Pasta p(entrada("grande", "100000", "50.0", "1000", "1.0d-12"));
  std::vector<std::string> prefixo;
  if (um_processador) prefixo = {"taskset", "-c", "0"};
  const fs::path contagem = p.ex.pasta().parent_path() / "threads_vivas.txt";
  const auto r = p.ex.executa("2003-08-08 09:05:03", {}, prefixo,
                              {"VELTRASOND_THREADS=" + threads, "LD_PRELOAD=" VS_THREADS_VIVAS,
                               "VS_THREADS_VIVAS=" + contagem.string()});
  EXPECT_EQ(r.status, 0) << r.stderr_texto;
  mais_threads = fs::exists(contagem) ? std::stoi(le_arquivo(contagem)) : threads == "1" ? 1 : 0;
  return {p.arquivo("grande"), p.arquivo("T.dat"), p.arquivo("T.gnu")};
}

}  // namespace

// The files are the same on any number of threads, and a run never has
// more threads alive at once than VELTRASOND_THREADS asks for.
TEST(Execucao, LargeCaseFilesAreTheSameOnAnyNumberOfThreads) {
  int mais = 0;
  const Arquivos um = roda_com_threads("1", false, mais);
  ASSERT_GT(um.dat.size(), 9'000'000u);
  EXPECT_EQ(mais, 1);
  const bool ha_taskset = std::system("taskset -c 0 true >/dev/null 2>&1") == 0;
  for (const char* threads : {"2", "3", "8"}) {
    for (bool um_processador : {false, true}) {
      if (um_processador && !ha_taskset) continue;
      const Arquivos outro = roda_com_threads(threads, um_processador, mais);
      EXPECT_TRUE(outro.listagem == um.listagem) << threads << " threads, one processor: " << um_processador;
      EXPECT_TRUE(outro.dat == um.dat) << threads << " threads, one processor: " << um_processador;
      EXPECT_TRUE(outro.gnu == um.gnu) << threads << " threads, one processor: " << um_processador;
      if (mais == 0 && vs_teste::kSanitizado) continue;  // not counted
      // ThreadSanitizer's runtime starts a thread of its own beside the
      // program's first.
      const int do_programa = mais - (vs_teste::kTsan ? 1 : 0);
      EXPECT_GE(do_programa, 2) << threads << " threads, one processor: " << um_processador;
      EXPECT_LE(do_programa, std::stoi(threads)) << threads << " threads, one processor: " << um_processador;
    }
  }
}
