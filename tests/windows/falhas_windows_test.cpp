// Whole runs of the Windows program under wine in folders in a bad state or
// with names Windows treats in its own way: the decisions about names (w1:
// what cmd.exe would act on is quoted or refused, w2: devices and hidden
// streams refused, w3: the program's own files compared without letter
// case) and the faults that apply on Windows.  Every run ends with the
// results written, or with the one-line report and exit code 1 and nothing
// lost; no name or title starts a command of its own through wine's
// cmd.exe (a canary folder must not appear).
//
// Each row prepares a folder (a good input whose case name is given, the
// example plot script, an older T.dat and an older listing "r") and says
// how the run must end and which files must be as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "harness.hpp"

extern char** environ;

namespace fs = std::filesystem;
using vs_teste::escreve_arquivo;
using vs_teste::Execucao;
using vs_teste::le_arquivo;

namespace {

const fs::path kExemplos = VS_EXAMPLES_DIR;

// An input file whose case record is 'caso' (as written in the file) and
// whose title record is 'titulo'.
std::string entrada(const std::string& caso, const std::string& titulo = "'Caso de teste'") {
  return caso + "\r\n10\r\n1.0\r\n0.25\r\n100\r\n1.0d-10\r\n" + titulo + "\r\n";
}

struct Linha {
  const char* nome;
  std::string entrada;
  std::function<void(const fs::path&)> prepara;  // after the base folder
  int status;
  std::string relato;                  // stderr's first line without "run-time error: "
  std::vector<std::string> intactos;   // byte for byte as before the run
  std::vector<std::string> editor;     // the last command's words (empty: not checked)
  std::vector<std::string> criados = {};  // files a failed run may create (empty)
};

const std::vector<std::string> kTodos = {"veltrasond.ent", "T.gnu", "T.dat", "r"};

// A refused name: the run ends before the results file is opened.
Linha recusa(const char* nome, const std::string& caso, const std::string& relato) {
  return {nome, entrada(caso), {}, 1, relato, kTodos, {"notepad", "veltrasond.ent"}};
}

// A name cmd.exe would act on if it were not quoted: the run succeeds, the
// editor gets the name as one word, and no canary appears.
Linha canario(const char* nome, const std::string& caso, const std::string& palavra) {
  return {nome, entrada(caso), {}, 0, "", {"veltrasond.ent"}, {"notepad", palavra}};
}

std::vector<Linha> tabela() {
  const std::string dispositivo = ": the listing would go to it and be lost";
  const std::string cmd = ", which the command interpreter expands even in quotes";
  return {
      // ---- w1: names no quoting makes safe for cmd.exe ---------------------
      recusa("case name with percent signs", "'x%PATH%'",
             "opening the results file x%PATH%: the name holds %" + cmd),
      recusa("case name with an exclamation mark", "'x!y!'",
             "opening the results file x!y!: the name holds !" + cmd),
      recusa("case name with a double quote", "'x\"&mkdir canary&\"'",
             "opening the results file x\"&mkdir canary&\": the name holds a double quote, which "
             "would end the quoted name"),
      recusa("case name with a control character", "'x\x01y'",
             "opening the results file x\\x01y: the name holds a control character"),
      // ---- Characters Windows does not allow in names ----------------------
      recusa("case name with a less-than sign", "'a<b'",
             "opening the results file a<b: Windows does not allow < in file names"),
      recusa("case name with a greater-than sign", "'a>canary'",
             "opening the results file a>canary: Windows does not allow > in file names"),
      recusa("case name with a bar", "'a|mkdir canary'",
             "opening the results file a|mkdir canary: Windows does not allow | in file names"),
      recusa("case name with a question mark", "'a?'",
             "opening the results file a?: Windows does not allow ? in file names"),
      recusa("case name with an asterisk", "'*.ent'",
             "opening the results file *.ent: Windows does not allow * in file names"),
      // ---- w2: devices and alternate data streams ---------------------------
      recusa("case name CON", "con", "opening the results file con: CON is a device on Windows" +
                                         dispositivo),
      recusa("case name nul.txt in a folder", "'sub\\nul.txt'",
             "opening the results file sub\\nul.txt: NUL is a device on Windows" + dispositivo),
      recusa("case name COM superscript three", "'Com\xB3.lis'",
             "opening the results file Com\\xB3.lis: COM\\xB3 is a device on Windows" +
                 dispositivo),
      recusa("case name with a stream", "'T.dat:fluxo'",
             "opening the results file T.dat:fluxo: a colon in a file name would write a hidden "
             "stream of another file"),
      // ---- w3: the program's own files, as Windows compares names ------------
      recusa("case name t.GNU", "t.GNU",
             "opening the results file t.GNU: the case name names T.gnu, one of the program's own "
             "files"),
      recusa("case name .\\T.DAT.", "'.\\T.DAT.'",
             "opening the results file .\\T.DAT.: the case name names T.dat, one of the program's "
             "own files"),
      recusa("case name VELTRASOND.ENT", "VELTRASOND.ENT",
             "opening the results file VELTRASOND.ENT: the case name names veltrasond.ent, one of "
             "the program's own files"),
      // ---- w1: names cmd.exe takes literally inside double quotes ------------
      canario("case name with ampersands", "'x&mkdir canary&'", "x&mkdir canary&"),
      canario("case name with a caret", "'x^&mkdir canary'", "x^&mkdir canary"),
      canario("case name with parentheses", "'x)&mkdir canary&('", "x)&mkdir canary&("),
      canario("case name with blanks and &&", "'a b && mkdir canary'", "a b && mkdir canary"),
      {"title with & and a quote", entrada("r", "'x\" & mkdir canary & '' &'"), {}, 0, "",
       {"veltrasond.ent"}, {"notepad", "r"}},
      // ---- Faults ----------------------------------------------------------------
      {"a folder named like the case", entrada("r"),
       [](const fs::path& d) {
         fs::remove(d / "r");
         fs::create_directory(d / "r");
       },
       1, "opening r: Is a directory", {"veltrasond.ent", "T.gnu", "T.dat"}, {}},
      {"T.gnu missing", entrada("r"), [](const fs::path& d) { fs::remove(d / "T.gnu"); }, 1,
       "reading the first 12 lines of the plot script: T.gnu, record 1: end of file",
       {"veltrasond.ent"}, {}, {"T.gnu"}},
      {"the listing held by another program", entrada("r"), {}, 1,
       "writing r: the file is in use by another program", kTodos, {}},
      // Empty, so that nothing but the first write can fail.
      {"the listing read-only", entrada("r"),
       [](const fs::path& d) {
         escreve_arquivo(d / "r", "");
         fs::permissions(d / "r", fs::perms(0444));
       },
       1, "writing r: Permission denied", kTodos, {}},
  };
}

void PrintTo(const Linha& l, std::ostream* os) { *os << l.nome; }

// Starts the holder stand-in on 'arquivo' in folder 'd' and waits until it
// holds it; returns its process (0 when it could not be started).
pid_t segura(const fs::path& d, const std::string& arquivo) {
  std::vector<std::string> palavras = {VS_WINE_RUN, VS_WINDOWS_BUILD,
                                       std::string(VS_WINDOWS_BUILD) + "/stand-ins/holder.exe",
                                       arquivo};
  std::vector<char*> argv;
  for (auto& p : palavras) argv.push_back(p.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addchdir_np(&acoes, d.c_str());
  pid_t pid = 0;
  const int erro = ::posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  if (erro != 0) return 0;
  for (int k = 0; k < 3000 && !fs::exists(d / (arquivo + ".held")); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return pid;
}

class Falha : public ::testing::TestWithParam<Linha> {};

TEST_P(Falha, EndsCleanlyAndKeepsTheFiles) {
  const Linha& l = GetParam();
  Execucao ex;
  const fs::path d = ex.pasta();
  escreve_arquivo(d / "veltrasond.ent", l.entrada);
  escreve_arquivo(d / "T.gnu", le_arquivo(kExemplos / "T.gnu"));
  escreve_arquivo(d / "T.dat", "an older T.dat\r\n");
  escreve_arquivo(d / "r", "an older listing\r\n");
  fs::create_directory(d / "sub");
  if (l.prepara) l.prepara(d);

  // Wine keeps a read-only file's mode as the Linux permissions, which root
  // passes by.
  if (std::string(l.nome) == "the listing read-only" && ::geteuid() == 0)
    GTEST_SKIP() << "running as root, and wine lets root write a read-only file: run "
                    "tools/test-windows as another user to check this row";
  pid_t segurador = 0;
  if (std::string(l.nome) == "the listing held by another program") {
    segurador = segura(d, "r");
    ASSERT_NE(segurador, 0);
    ASSERT_TRUE(fs::exists(d / "r.held")) << "the holder did not start";
  }
  std::map<std::string, std::string> antes;
  for (const auto& f : l.intactos) antes[f] = le_arquivo(d / f);
  std::vector<std::string> presentes = l.criados;
  for (const auto& f : fs::directory_iterator(d)) presentes.push_back(f.path().filename());

  const auto r = ex.executa("2003-08-08 09:05:03", {}, {"timeout", "-s", "KILL", "120"});
  if (segurador != 0) {
    fs::remove(d / "r.held");
    int st = 0;
    ::waitpid(segurador, &st, 0);
  }

  EXPECT_EQ(r.status, l.status) << "stderr: " << r.stderr_texto;
  if (l.relato.empty()) {
    EXPECT_EQ(r.stderr_texto, "");
  } else {
    // The report's line, and at most a hint after it.
    const std::size_t fim = r.stderr_texto.find('\n');
    EXPECT_EQ(r.stderr_texto.substr(0, fim), "run-time error: " + l.relato);
    const std::string resto = fim == std::string::npos ? "" : r.stderr_texto.substr(fim + 1);
    EXPECT_TRUE(resto.empty() || (resto.rfind("hint: ", 0) == 0 &&
                                  resto.find('\n') == resto.size() - 1))
        << r.stderr_texto;
  }
  for (const auto& [f, bytes] : antes) {
    ASSERT_TRUE(fs::is_regular_file(d / f)) << f;
    EXPECT_TRUE(le_arquivo(d / f) == bytes) << f << " changed";
  }
  if (l.status != 0) {
    // Nothing was created: no listing under any form of the name.
    for (const auto& f : fs::directory_iterator(d)) {
      const std::string nome = f.path().filename();
      EXPECT_NE(std::find(presentes.begin(), presentes.end(), nome), presentes.end())
          << nome << " was created";
    }
    EXPECT_TRUE(fs::is_empty(d / "sub"));
  }
  EXPECT_FALSE(fs::exists(d / "canary")) << "a name started a command of its own";
  EXPECT_FALSE(fs::exists(d / "sub" / "canary"));
  if (!l.editor.empty()) {
    ASSERT_FALSE(r.comandos.empty());
    EXPECT_EQ(r.comandos.back(), l.editor);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, Falha, ::testing::ValuesIn(tabela()),
                         [](const auto& info) { return vs_teste::nome_de_teste(info.param.nome); });

}  // namespace
