// Whole runs in folders in a bad state or with hostile input: every run must
// end cleanly -- the results written, or the run-time error report and exit
// code 1 -- within a time limit, without running a command the input holds
// and without changing a file beyond what the run is meant to write.
//
// Each row prepares a folder from a base (a good input file, the example
// plot script, an older T.dat and an older listing "r"), then says what the
// run must end with and which files must afterwards be byte for byte as
// they were, which must not exist and which must exist empty.
#include <gtest/gtest.h>
#include <spawn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "harness.hpp"

extern char** environ;

namespace fs = std::filesystem;
using vs_teste::escreve_arquivo;
using vs_teste::Execucao;
using vs_teste::kAsan;
using vs_teste::kWeb;
using vs_teste::le_arquivo;

namespace {

const fs::path kExemplos = VS_EXAMPLES_DIR;

// Where the program finds the example files: installed beside it, else the
// source tree's examples/.
std::string exemplo(const std::string& arquivo) {
  const fs::path instalados =
      (fs::path(VS_BINARY).parent_path().parent_path() / "share/veltrasond/examples")
          .lexically_normal();
  const fs::path pasta =
      fs::is_regular_file(instalados / arquivo) ? instalados : kExemplos.lexically_normal();
  return (pasta / arquivo).string();
}

const std::string kDicaEntrada =
    "veltrasond.ent must hold the seven values, one per record: caso, N, Pe, alfa, itmax, tol, "
    "titulo; copy the example " + exemplo("veltrasond.ent") + " into this folder";
const std::string kDicaScript = "T.gnu must begin with the twelve lines of the plot script; "
                                "copy the example " + exemplo("T.gnu") + " into this folder";
const std::string kDicaPeZero =
    "Pe must not be 0, nor so small that exp(Pe/N) - 1 rounds to 0: pure diffusion is the limit "
    "Pe -> 0, so use a small Pe such as 1e-3";
const std::string kDicaPeLimite =
    "exp(Pe) - 1 must fit in a double, and so must Pe * log2(e), from which exp(Pe) is "
    "computed: Pe can be at most about 709.78 and at least about -1.246e308";
const std::string kOrdem =
    "; each value has its own record, in the order caso, N, Pe, alfa, itmax, tol, titulo";

// An input file of seven records.
std::string entrada(const std::string& caso, const std::string& N = "10",
                    const std::string& Pe = "1.0") {
  return caso + "\r\n" + N + "\r\n" + Pe + "\r\n0.25\r\n100\r\n1.0d-10\r\n'Caso de teste'\r\n";
}

// The first n lines of a text.
std::string linhas(const std::string& s, int n) {
  std::size_t fim = 0;
  for (int k = 0; k < n; ++k) fim = s.find('\n', fim) + 1;
  return s.substr(0, fim);
}

// Runs a command directly (no shell); true when it exits 0.
bool roda(std::vector<std::string> palavras) {
  std::vector<char*> argv;
  for (auto& p : palavras) argv.push_back(p.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::vector<std::string> kSemPrivilegios = {"setpriv", "--reuid=65534", "--regid=65534",
                                                  "--clear-groups"};

// How a row whose files must be unwritable or unreadable runs: as is when
// the tests are not root (file modes apply), as user 65534 when they are
// root.  That user may not reach the program where it was built (a clone
// in a private folder), so it then runs a copy in a folder of its own; if
// even that fails the row is skipped.  Empty 'motivo' means it can run.
struct Privilegios {
  std::vector<std::string> prefixo;
  fs::path programa = VS_BINARY;
  std::unique_ptr<vs_teste::PastaTemporaria> copia;  // the folder of the copy, removed at exit
  std::string motivo;
};

bool pode_executar(const fs::path& programa) {
  std::vector<std::string> teste = kSemPrivilegios;
  teste.insert(teste.end(), {"test", "-x", programa.string()});
  return roda(teste);
}

const Privilegios& sem_privilegios() {
  static const Privilegios p = [] {
    Privilegios r;
    if (::geteuid() != 0) return r;
    if (!pode_executar(r.programa)) {
      r.copia = std::make_unique<vs_teste::PastaTemporaria>("vs-programa-");
      r.programa = r.copia->caminho() / "veltrasond";
      std::error_code ec;
      fs::copy_file(VS_BINARY, r.programa, ec);
      fs::permissions(r.programa, fs::perms(0755), ec);
      // The web build's program is a launcher and the node program beside
      // it.
      if (fs::exists(std::string(VS_BINARY) + ".js"))
        fs::copy_file(std::string(VS_BINARY) + ".js", r.copia->caminho() / "veltrasond.js", ec);
      if (!pode_executar(r.programa)) {
        r.motivo = "running as root, and user 65534 can run neither " + std::string(VS_BINARY) +
                   " nor a copy of it through setpriv: file modes cannot be tested";
        return r;
      }
    }
    r.prefixo = kSemPrivilegios;
    return r;
  }();
  return p;
}

// pouca_memoria: with the address space bounded to 1 GB (the web build:
// WebAssembly's 4 GB); pouca_memoria_1gb: the same, for a size that only the
// 1 GB bound refuses.
enum class Como { normal, sem_privilegios, pouca_memoria, pouca_memoria_1gb };

struct Linha {
  const char* nome;
  std::function<void(const fs::path&)> prepara;
  Como como;
  int status;
  std::vector<std::string> relato;     // fragments of stderr (none: stderr empty)
  std::vector<std::string> intactos;   // byte for byte as before the run
  std::vector<std::string> ausentes;   // must not exist afterwards
  std::vector<std::string> vazios;     // must exist, empty
  std::vector<std::string> editor = {};  // the last command's words, when given
  // The report's second line, after "hint: ".  With one, relato is the
  // report's first line whole and stderr must be exactly these two lines.
  std::string dica = {};
};

void escreve(const fs::path& p, const std::string& bytes, fs::perms modo = fs::perms(0666)) {
  escreve_arquivo(p, bytes);
  fs::permissions(p, modo);
}

// The base folder: a good input (case name "r"), the example plot script,
// an older T.dat and an older listing, all writable by anyone.
void prepara_base(const fs::path& d, const std::string& ent) {
  escreve(d / "veltrasond.ent", ent);
  escreve(d / "T.gnu", le_arquivo(kExemplos / "T.gnu"));
  escreve(d / "T.dat", "an older T.dat\r\n");
  escreve(d / "r", "an older listing\r\n");
}

// A row preparation: the base with this input, then 'depois'.
std::function<void(const fs::path&)> com(std::string ent,
                                          std::function<void(const fs::path&)> depois = {}) {
  return [ent, depois](const fs::path& d) {
    prepara_base(d, ent);
    if (depois) depois(d);
  };
}

void modo(const fs::path& p, unsigned m) { fs::permissions(p, fs::perms(m)); }

// A file's bytes even when a row made it unreadable (its mode is restored).
std::string le_sempre(const fs::path& p) {
  const fs::perms antes = fs::status(p).permissions();
  fs::permissions(p, fs::perms::owner_read, fs::perm_options::add);
  std::string bytes = le_arquivo(p);
  fs::permissions(p, antes);
  return bytes;
}

std::string garbage() {
  std::string s;
  for (int k = 0; k < 4; ++k)
    for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
  return s;
}

const std::string kDezMega(10 * 1024 * 1024, 'x');

const std::vector<std::string> kTodos = {"veltrasond.ent", "T.gnu", "T.dat", "r"};
const std::vector<std::string> kEntradas = {"veltrasond.ent", "T.gnu", "T.dat"};

std::vector<Linha> tabela() {
  const std::string ent = entrada("r");
  auto sem = [](std::vector<std::string> v, const std::string& tira) {
    std::erase(v, tira);
    return v;
  };
  return {
      // ---- Files the run cannot write or read ------------------------------
      {"results file read-only", com(ent, [](auto d) { modo(d / "r", 0444); }),
       Como::sem_privilegios, 1, {"run-time error: writing r: Permission denied"}, kTodos, {}, {}},
      // Empty, so that nothing but the first write can fail: the run must
      // stop there, before T.dat and T.gnu are rewritten.
      {"results file read-only and empty",
       com(ent, [](auto d) { escreve(d / "r", "", fs::perms(0444)); }), Como::sem_privilegios, 1,
       {"run-time error: writing r: Permission denied"}, kTodos, {}, {}},
      {"T.dat read-only", com(ent, [](auto d) { modo(d / "T.dat", 0444); }),
       Como::sem_privilegios, 1, {"run-time error: writing T.dat: Permission denied"},
       kEntradas, {}, {}},
      {"T.gnu read-only", com(ent, [](auto d) { modo(d / "T.gnu", 0444); }),
       Como::sem_privilegios, 1, {"run-time error: writing T.gnu: Permission denied"},
       {"veltrasond.ent", "T.gnu"}, {}, {}},
      {"T.gnu unreadable", com(ent, [](auto d) { modo(d / "T.gnu", 0); }),
       Como::sem_privilegios, 1, {"run-time error: opening T.gnu: Permission denied"},
       {"veltrasond.ent", "T.gnu"}, {}, {}},
      {"veltrasond.ent unreadable", com(ent, [](auto d) { modo(d / "veltrasond.ent", 0); }),
       Como::sem_privilegios, 1, {"run-time error: opening veltrasond.ent: Permission denied"},
       kTodos, {}, {}},
      {"veltrasond.ent read-only", com(ent, [](auto d) { modo(d / "veltrasond.ent", 0444); }),
       Como::sem_privilegios, 0, {}, {"veltrasond.ent"}, {}, {}},
      {"folder read-only, no listing yet",
       com(ent, [](auto d) {
         fs::remove(d / "r");
         modo(d, 0555);
       }),
       Como::sem_privilegios, 1, {"run-time error: opening r: Permission denied"}, kEntradas,
       {"r"}, {}},

      // ---- The plot script -----------------------------------------------------
      {"T.gnu missing", com(ent, [](auto d) { fs::remove(d / "T.gnu"); }), Como::normal, 1,
       {"run-time error: reading the first 12 lines of the plot script: T.gnu, record 1: end of "
        "file"},
       {"veltrasond.ent"}, {}, {"T.gnu"}, {}, kDicaScript},
      {"T.gnu of eleven lines",
       com(ent, [](auto d) { escreve(d / "T.gnu", linhas(le_arquivo(kExemplos / "T.gnu"), 11)); }),
       Como::normal, 1,
       {"run-time error: reading the first 12 lines of the plot script: T.gnu, record 12: end of "
        "file"},
       {"veltrasond.ent", "T.gnu"}, {}, {}, {}, kDicaScript},
      {"T.gnu a folder",
       com(ent, [](auto d) {
         fs::remove(d / "T.gnu");
         fs::create_directory(d / "T.gnu");
       }),
       Como::normal, 1, {"run-time error: opening T.gnu: Is a directory"}, {"veltrasond.ent"}, {},
       {}},
      {"T.dat a folder",
       com(ent, [](auto d) {
         fs::remove(d / "T.dat");
         fs::create_directory(d / "T.dat");
       }),
       Como::normal, 1, {"run-time error: opening T.dat: Is a directory"},
       {"veltrasond.ent", "T.gnu"}, {}, {}},

      // ---- The input file --------------------------------------------------------
      {"veltrasond.ent missing", com(ent, [](auto d) { fs::remove(d / "veltrasond.ent"); }),
       Como::normal, 1, {"run-time error: reading caso: veltrasond.ent, record 1: end of file"},
       {"T.gnu", "T.dat", "r"}, {}, {"veltrasond.ent"}, {}, kDicaEntrada},
      {"veltrasond.ent empty", com(""), Como::normal, 1,
       {"run-time error: reading caso: veltrasond.ent, record 1: end of file"}, kTodos, {}, {},
       {}, kDicaEntrada},
      {"veltrasond.ent with six values", com(linhas(ent, 6)), Como::normal, 1,
       {"run-time error: reading titulo: veltrasond.ent, record 7: end of file"}, kTodos, {}, {},
       {},
       "values read so far: caso = \"r\" (record 1), N = 10 (record 2), Pe = 1 (record 3), alfa "
       "= 0.25 (record 4), itmax = 100 (record 5), tol = 1e-10 (record 6)" + kOrdem},
      // The case name left out: every value moves up one record.
      {"veltrasond.ent without the case name", com(linhas(ent, 7).substr(3)), Como::normal, 1,
       {"run-time error: reading N: veltrasond.ent, record 2: \"1.0\" is not an integer"}, kTodos,
       {}, {}, {}, "values read so far: caso = \"10\" (record 1)" + kOrdem},
      // Record 1 is bytes 0 to 9 (a tab ends the value), record 2 starts
      // with bytes 11 and 12, and the carriage return after them ends it.
      {"veltrasond.ent of binary garbage", com(garbage()), Como::normal, 1,
       {"run-time error: reading N: veltrasond.ent, record 2: \"\\x0B\\x0C\" is not an integer"},
       kTodos, {}, {}, {},
       "values read so far: caso = \"\\x00\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\" (record 1)" +
           kOrdem},
      {"veltrasond.ent with one 10 MB record", com(kDezMega + "\r\n" + linhas(ent, 7).substr(3)),
       Como::normal, 1,
       {"run-time error: reading caso: veltrasond.ent, record 1: \"xxxxxxxxxx",
        "...\" is longer than 520 characters"},
       kTodos, {}, {}},
      {"a quoted case name of 10 MB", com("'" + kDezMega + "'" + linhas(ent, 7).substr(1)),
       Como::normal, 0, {}, {"veltrasond.ent"}, {}, {}},

      // ---- Case names that name the program's own files ------------------------
      {"case name veltrasond.ent", com(entrada("veltrasond.ent")), Como::normal, 1,
       {"run-time error: opening the results file veltrasond.ent: the case name names "
        "veltrasond.ent, one of the program's own files"},
       kTodos, {}, {}},
      {"case name T.dat", com(entrada("T.dat")), Como::normal, 1,
       {"opening the results file T.dat: the case name names T.dat"}, kTodos, {}, {}},
      {"case name T.gnu", com(entrada("T.gnu")), Como::normal, 1,
       {"opening the results file T.gnu: the case name names T.gnu"}, kTodos, {}, {}},
      // The plotter stand-in would draw its picture over the open listing.
      {"case name T.png", com(entrada("T.png")), Como::normal, 1,
       {"run-time error: opening the results file T.png: the case name names T.png, one of the "
        "program's own files"},
       kTodos, {"T.png"}, {}},
      {"case name ./T.dat", com(entrada("'./T.dat'")), Como::normal, 1,
       {"opening the results file ./T.dat: the case name names T.dat"}, kTodos, {}, {}},
      {"case name .//./T.gnu", com(entrada("'.//./T.gnu'")), Como::normal, 1,
       {"opening the results file .//./T.gnu: the case name names T.gnu"}, kTodos, {}, {}},
      {"case name ../pasta/T.dat", com(entrada("'../pasta/T.dat'")), Como::normal, 1,
       {"opening the results file ../pasta/T.dat: the case name names T.dat"}, kTodos, {}, {}},
      {"listing a link to T.gnu",
       com(ent, [](auto d) {
         fs::remove(d / "r");
         fs::create_symlink("T.gnu", d / "r");
       }),
       Como::normal, 1, {"opening the results file r: the case name names T.gnu"}, kEntradas, {},
       {}},
      {"a folder named like the case",
       com(ent, [](auto d) {
         fs::remove(d / "r");
         fs::create_directory(d / "r");
       }),
       Como::normal, 1, {"run-time error: opening r: Is a directory"}, kEntradas, {}, {}},
      {"listing on a full disk", com(entrada("'/dev/full'")), Como::normal, 1,
       {"run-time error: writing /dev/full: No space left on device"}, {"veltrasond.ent", "r"},
       {}, {}},

      // ---- Case names a command interpreter would act on -----------------------
      {"case name with semicolon", com(entrada("'x;touch canary'")), Como::normal, 0, {},
       {"veltrasond.ent"}, {"canary"}, {}, {"notepad", "x;touch canary"}},
      {"case name with command substitution", com(entrada("'$(touch canary)'")), Como::normal, 0, {},
       {"veltrasond.ent"}, {"canary"}, {}, {"notepad", "$(touch canary)"}},
      {"case name with backquotes", com(entrada("'`touch canary`'")), Como::normal, 0, {},
       {"veltrasond.ent"}, {"canary"}, {}, {"notepad", "`touch canary`"}},
      {"case name with a pipe", com(entrada("'x|touch canary'")), Como::normal, 0, {},
       {"veltrasond.ent"}, {"canary"}, {}, {"notepad", "x|touch canary"}},
      {"case name with ampersands", com(entrada("'x&touch canary&'")), Como::normal, 0, {},
       {"veltrasond.ent"}, {"canary"}, {}, {"notepad", "x&touch canary&"}},
      {"case name with single quotes", com(entrada("\"x';touch canary;'\"")), Como::normal, 0,
       {}, {"veltrasond.ent"}, {"canary"}, {}, {"notepad", "x';touch canary;'"}},
      {"case name with double quotes", com(entrada("'x\";touch canary;\"'")), Como::normal, 0,
       {}, {"veltrasond.ent"}, {"canary"}, {}, {"notepad", "x\";touch canary;\""}},

      // ---- Sizes whose arrays cannot be had -------------------------------------
      // The largest N: the 32-bit loop index could never pass it.
      {"N = 2147483647", com(entrada("r", "2147483647")), Como::pouca_memoria, 1,
       {"run-time error: reading N: veltrasond.ent, record 2: N = 2147483647 is beyond the "
        "largest number of control volumes, 2147483646"},
       kTodos, {}, {}},
      {"N = 2147483646", com(entrada("r", "2147483646")), Como::pouca_memoria, 1,
       {"run-time error: allocating the arrays for N = 2147483646 control volumes: not enough "
        "memory"},
       kTodos, {}, {}},
      {"N = 1000000000", com(entrada("r", "1000000000")), Como::pouca_memoria, 1,
       {"run-time error: allocating the arrays for N = 1000000000 control volumes"}, kTodos, {},
       {}},
      // The first three arrays fit, the fourth (three columns) does not.
      {"N = 30000000", com(entrada("r", "30000000")), Como::pouca_memoria_1gb, 1,
       {"run-time error: allocating the arrays for N = 30000000 control volumes"}, kTodos, {},
       {}},

      // ---- Peclet numbers at the edges of the arithmetic -------------------------
      {"Pe = 0", com(entrada("r", "10", "0")), Como::normal, 1,
       {"run-time error: floating-point invalid operation while deriving the mesh data and the "
        "exact-scheme coefficients from veltrasond.ent: N = 10, Pe = 0"},
       kTodos, {}, {}, {}, kDicaPeZero},
      {"Pe = 1e-17", com(entrada("r", "10", "1e-17")), Como::normal, 1,
       {"run-time error: floating-point invalid operation while deriving the mesh data and the "
        "exact-scheme coefficients from veltrasond.ent: N = 10, Pe = 1e-17"},
       kTodos, {}, {}, {}, kDicaPeZero},
      {"Pe = 1e-320", com(entrada("r", "10", "1e-320")), Como::normal, 1,
       {"run-time error: floating-point invalid operation while deriving the mesh data and the "
        "exact-scheme coefficients from veltrasond.ent: N = 10, Pe = 1e-320"},
       kTodos, {}, {}, {}, kDicaPeZero},
      // A decimal comma ends the value: Pe reads as 0 (or -0) and the rest
      // of the record is a comment.
      {"Pe with a decimal comma", com(entrada("r", "10", "0,5    Peclet")), Como::normal, 1,
       {"run-time error: floating-point invalid operation while deriving the mesh data and the "
        "exact-scheme coefficients from veltrasond.ent: N = 10, Pe = 0"},
       kTodos, {}, {}, {}, "Pe in veltrasond.ent, record 3: write 0.5, not 0,5: a comma ends the value"},
      // The value is 0.0: putting a point for the comma would make 0.0.5,
      // which is no number, so the hint proposes none.
      {"Pe with a decimal comma after a decimal point", com(entrada("r", "10", "0.0,5")),
       Como::normal, 1,
       {"run-time error: floating-point invalid operation while deriving the mesh data and the "
        "exact-scheme coefficients from veltrasond.ent: N = 10, Pe = 0"},
       kTodos, {}, {}, {},
       "Pe in veltrasond.ent, record 3: a comma ends the value, so 0.0,5 is read as 0.0: write "
       "the number with a decimal point and no comma"},
      // A comma in the comment is no part of the value.
      {"Pe = 0 with a decimal comma in its comment",
       com(entrada("r", "10", "0  Peclet (era 1,5 no caso antigo)")), Como::normal, 1,
       {"run-time error: floating-point invalid operation while deriving the mesh data and the "
        "exact-scheme coefficients from veltrasond.ent: N = 10, Pe = 0"},
       kTodos, {}, {}, {}, kDicaPeZero},
      {"negative Pe with a decimal comma and an exponent",
       com("\r\n" + entrada("r", "10", "-0,25e-1")), Como::normal, 1,
       {"run-time error: floating-point invalid operation while deriving the mesh data and the "
        "exact-scheme coefficients from veltrasond.ent: N = 10, Pe = -0"},
       kTodos, {}, {}, {},
       "Pe in veltrasond.ent, record 4: write -0.25e-1, not -0,25e-1: a comma ends the value"},
      {"Pe = 710", com(entrada("r", "10", "710")), Como::normal, 1,
       {"run-time error: floating-point overflow while computing the analytic solution: exp(Pe) "
        "- 1 from veltrasond.ent: N = 10, Pe = 710"},
       kEntradas, {}, {}, {}, kDicaPeLimite},
      // Below the lower limit, Pe * log2(e) overflows in the exponential;
      // at it, the analytic solution is computed and a scheme fails later.
      {"Pe = -1.3e308", com(entrada("r", "10", "-1.3e308")), Como::normal, 1,
       {"run-time error: floating-point overflow while computing the analytic solution: exp(Pe) "
        "- 1 from veltrasond.ent: N = 10, Pe = -1.3e+308"},
       kEntradas, {}, {}, {}, kDicaPeLimite},
      {"Pe = -1.246e308", com(entrada("r", "10", "-1.246e308")), Como::normal, 1,
       {"run-time error: floating-point invalid operation in the solver during the CDS scheme"},
       kEntradas, {}, {}, {},
       "the mesh Peclet number Pe/N = -1.246e+307 is too large for the CDS scheme on this mesh: "
       "use a larger N"},
      // So large that the derivation itself fails, before the analytic
      // solution.
      {"Pe = 1e6", com(entrada("r", "3", "1e6")), Como::normal, 1,
       {"run-time error: floating-point invalid operation while deriving the mesh data and the "
        "exact-scheme coefficients from veltrasond.ent: N = 3, Pe = 1e+06"},
       kTodos, {}, {}, {}, kDicaPeLimite},
      // UDS meets a zero pivot; the listing keeps what was written before.
      {"zero pivot in the solver", com(entrada("r", "10", "-30")), Como::normal, 1,
       {"run-time error: floating-point invalid operation in the solver during the UDS scheme"},
       kEntradas, {}, {}, {},
       "the mesh Peclet number Pe/N = -3 is too large for the UDS scheme on this mesh: use a "
       "larger N"},
      {"Pe = -1e6", com(entrada("r", "10", "-1e6")), Como::normal, 0, {}, {"veltrasond.ent"}, {},
       {}},
      // A weight so far outside its range that the Alfa scheme's coefficients
      // overflow; the three schemes before it are solved.
      {"alfa = 1e308",
       com("r\r\n3\r\n10\r\n1e308\r\n100\r\n1.0d-10\r\n'Caso de teste'\r\n"), Como::normal, 1,
       {"run-time error: floating-point overflow in the coefficients of the Alfa scheme\n"},
       kEntradas, {}, {}},
      // Only the last row's central coefficient overflows: the solve with
      // the rows streamed raises overflow alone (and comes out all zeros), so
      // it is the overflow that has the scheme solved again with its rows
      // stored, which reports it.
      {"alfa = 7e307",
       com("r\r\n10\r\n1\r\n7e307\r\n100\r\n1.0d-10\r\n'Caso de teste'\r\n"), Como::normal, 1,
       {"run-time error: floating-point overflow in the coefficients of the Alfa scheme\n"},
       kEntradas, {}, {}},

      // ---- Named pipes, which would make a run wait for ever ---------------------
      {"veltrasond.ent a named pipe",
       com(ent, [](auto d) {
         fs::remove(d / "veltrasond.ent");
         ::mkfifo((d / "veltrasond.ent").c_str(), 0666);
       }),
       Como::normal, 1,
       {"run-time error: opening veltrasond.ent: it is a named pipe or a socket, not a file"},
       sem(kTodos, "veltrasond.ent"), {}, {}},
      {"listing a named pipe",
       com(ent, [](auto d) {
         fs::remove(d / "r");
         ::mkfifo((d / "r").c_str(), 0666);
       }),
       Como::normal, 1, {"run-time error: opening r: it is a named pipe or a socket, not a file"},
       kEntradas, {}, {}},
  };
}

void PrintTo(const Linha& l, std::ostream* os) { *os << l.nome; }

class Falha : public ::testing::TestWithParam<Linha> {};

TEST_P(Falha, EndsCleanlyAndKeepsTheFiles) {
  const Linha& l = GetParam();
  Execucao ex;
  const fs::path d = ex.pasta();
  l.prepara(d);

  // Every run is bounded in time: a hang shows as status 137.
  std::vector<std::string> prefixo = {"timeout", "-s", "KILL", "120"};
  std::vector<std::string> ambiente;
  if (l.como == Como::sem_privilegios) {
    const Privilegios& p = sem_privilegios();
    if (!p.motivo.empty()) GTEST_SKIP() << p.motivo;
    prefixo.insert(prefixo.end(), p.prefixo.begin(), p.prefixo.end());
    ex.usa_programa(p.programa);
  } else if (kWeb && l.como == Como::pouca_memoria_1gb) {
    GTEST_SKIP() << "fits in WebAssembly's 4 GB";
  } else if (kWeb && l.como == Como::pouca_memoria) {
    // WebAssembly's 32-bit memory is the bound, 4 GB at most.  (node
    // reserves far more address space than that for it: prlimit would stop
    // node itself.)
  } else if (l.como == Como::pouca_memoria || l.como == Como::pouca_memoria_1gb) {
    // The arrays must fail to be allocated whatever the machine's memory.
    // AddressSanitizer reserves terabytes of address space for itself, so
    // there its own allocation limit stands in for the bound.
    if (kAsan) {
      const char* herdado = std::getenv("ASAN_OPTIONS");
      ambiente.push_back(std::string("ASAN_OPTIONS=") + (herdado ? herdado : "") +
                         ":allocator_may_return_null=1:max_allocation_size_mb=512");
    } else {
      prefixo.insert(prefixo.end(), {"prlimit", "--as=1073741824"});
    }
  }

  std::map<std::string, std::string> antes;
  for (const auto& f : l.intactos) {
    ASSERT_TRUE(fs::is_regular_file(d / f)) << f;
    antes[f] = le_sempre(d / f);
  }

  auto r = ex.executa("2003-08-08 09:05:03", {}, prefixo, ambiente);
  fs::permissions(d, fs::perms(0777));
  if (kAsan) {
    // AddressSanitizer announces each allocation it refuses on stderr.
    std::string limpo, linha;
    std::istringstream in(r.stderr_texto);
    while (std::getline(in, linha))
      if (linha.find("WARNING: AddressSanitizer failed to allocate") == std::string::npos)
        limpo += linha + "\n";
    r.stderr_texto = limpo;
  }

  EXPECT_EQ(r.status, l.status) << "stderr: " << r.stderr_texto;
  if (l.relato.empty()) {
    EXPECT_EQ(r.stderr_texto, "");
  } else if (!l.dica.empty()) {
    ASSERT_EQ(l.relato.size(), 1u);
    EXPECT_EQ(r.stderr_texto, l.relato[0] + "\nhint: " + l.dica + "\n");
  } else {
    // One line: the report.
    EXPECT_EQ(r.stderr_texto.find('\n'), r.stderr_texto.size() - 1) << r.stderr_texto;
    for (const auto& f : l.relato)
      EXPECT_NE(r.stderr_texto.find(f), std::string::npos) << "expected \"" << f << "\" in\n"
                                                           << r.stderr_texto;
  }
  for (const auto& [f, bytes] : antes) {
    ASSERT_TRUE(fs::is_regular_file(d / f)) << f;
    EXPECT_TRUE(le_sempre(d / f) == bytes) << f << " changed";
  }
  for (const auto& f : l.ausentes) EXPECT_FALSE(fs::exists(fs::symlink_status(d / f))) << f;
  for (const auto& f : l.vazios) {
    EXPECT_TRUE(fs::is_regular_file(d / f)) << f;
    EXPECT_EQ(le_arquivo(d / f), "") << f;
  }
  if (!l.editor.empty()) {
    ASSERT_FALSE(r.comandos.empty());
    EXPECT_EQ(r.comandos.back(), l.editor);
  }
}

std::string nome_da_linha(const ::testing::TestParamInfo<Linha>& info) {
  std::string r;
  for (char c : std::string(info.param.nome))
    r.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return r;
}

INSTANTIATE_TEST_SUITE_P(Pasta, Falha, ::testing::ValuesIn(tabela()), nome_da_linha);

// ---- A file-size limit and a full disk ---------------------------------------

// The example at N = 100000 in a folder of its own, its files read back
// after the run.
struct Grande {
  Execucao ex;
  Grande() { prepara_base(ex.pasta(), entrada("r", "100000", "50.0")); }
  std::string arquivo(const std::string& nome) const { return le_arquivo(ex.pasta() / nome); }
};

// The example at N = 100000 run to its end, once for every test.
struct GrandeCompleta : Grande {
  GrandeCompleta() {
    const auto fim = ex.executa("2003-08-08 09:05:03", {}, {"timeout", "-s", "KILL", "120"});
    EXPECT_EQ(fim.status, 0) << fim.stderr_texto;
  }
};
const Grande& grande_completa() {
  static const GrandeCompleta g;
  return g;
}

bool comeca_com(const std::string& s, const std::string& inicio) {
  return s.size() <= inicio.size() && inicio.compare(0, s.size(), s) == 0;
}

// A run that fails partway through writing: each of the listing and T.dat
// holds the start of what the complete run wrote (T.dat the older one when
// the run failed before it), nothing of it lost or written twice, and the
// input files are as they were.
void confere_inicio(const Grande& g, bool dat_aberto) {
  const Grande& completa = grande_completa();
  EXPECT_TRUE(comeca_com(g.arquivo("r"), completa.arquivo("r")))
      << "the listing is not the start of a complete run's: "
      << vs_teste::primeira_diferenca(g.arquivo("r"), completa.arquivo("r"));
  if (dat_aberto) {
    EXPECT_TRUE(comeca_com(g.arquivo("T.dat"), completa.arquivo("T.dat")))
        << "T.dat is not the start of a complete run's: "
        << vs_teste::primeira_diferenca(g.arquivo("T.dat"), completa.arquivo("T.dat"));
  } else {
    EXPECT_EQ(g.arquivo("T.dat"), "an older T.dat\r\n");
  }
  EXPECT_EQ(g.arquivo("veltrasond.ent"), completa.arquivo("veltrasond.ent"));
  EXPECT_TRUE(g.arquivo("T.gnu") == le_arquivo(kExemplos / "T.gnu"));
}

// A file-size limit (ulimit -f, here prlimit) reached in the face-weight
// table and in the solutions table: the write beyond it fails, the run ends
// with the report naming the listing (the larger file, which reaches the
// limit first) and exit code 1, and the listing holds exactly the limit's
// bytes.  The commands the program runs get the limit's signal back at its
// default: the editor, run first, finds it not ignored.
TEST(LimiteDeTamanho, AWriteBeyondItEndsTheRunWithTheReport) {
  if (kWeb) GTEST_SKIP() << "node, not the program, would meet the limit";
  const struct {
    std::size_t limite;
    bool dat_aberto;
  } casos[] = {{2'048'000, false}, {10'000'000, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.limite);
    Grande g;
    g.ex.substitui_stub("notepad", "#!/bin/sh\ngrep '^SigIgn:' /proc/$$/status > ../sinais_do_editor\n");
    const auto r = g.ex.executa("2003-08-08 09:05:03", {},
                                {"timeout", "-s", "KILL", "120", "prlimit",
                                 "--fsize=" + std::to_string(c.limite)});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.stderr_texto, "run-time error: writing r: File too large\n");
    EXPECT_EQ(g.arquivo("r").size(), c.limite);
    confere_inicio(g, c.dat_aberto);
    const std::string sinais = le_arquivo(g.ex.pasta().parent_path() / "sinais_do_editor");
    ASSERT_EQ(sinais.rfind("SigIgn:", 0), 0u) << sinais;
    const unsigned long long ignorados = std::stoull(sinais.substr(7), nullptr, 16);
    EXPECT_EQ(ignorados & (1ull << (SIGXFSZ - 1)), 0u) << "the editor runs with SIGXFSZ ignored";
  }
}

// How this machine lets a test mount a file system of its own: a private
// mount namespace (unshare -m, as root; -rm, in a user namespace of its
// own, otherwise); empty when neither may mount.
std::vector<std::string> montagem_privada() {
  static const std::vector<std::string> como = [] {
    const vs_teste::PastaTemporaria ponto("vs-montagem-");
    for (std::vector<std::string> u : {std::vector<std::string>{"unshare", "-m"},
                                       std::vector<std::string>{"unshare", "-rm"}}) {
      std::vector<std::string> prova = u;
      prova.insert(prova.end(), {"mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs",
                                 ponto.caminho().string()});
      if (roda(prova)) return u;
    }
    return std::vector<std::string>{};
  }();
  return como;
}

// A disk that fills in the face-weight table, and one that fills in the
// solutions table: the run is on a small file system (tmpfs) of its own,
// mounted in a private namespace, from which its files are copied back.
// The report names the file whose write found the disk full, and every
// file holds the start of what a complete run writes.
TEST(DiscoCheio, TheReportNamesTheFileAndNothingWrittenIsLostOrDoubled) {
  if (kWeb) GTEST_SKIP() << "the web build's files are node's";
  const std::vector<std::string> montagem = montagem_privada();
  if (montagem.empty())
    GTEST_SKIP() << "this machine lets the tests mount no tmpfs (unshare -m or -rm, then "
                    "mount): a full disk cannot be tested";
  const struct {
    const char* tamanho;
    bool dat_aberto;
  } casos[] = {{"2m", false}, {"16m", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tamanho);
    Grande g;
    fs::create_directory(g.ex.pasta() / "disco");
    std::vector<std::string> prefixo = {"timeout", "-s", "KILL", "120"};
    prefixo.insert(prefixo.end(), montagem.begin(), montagem.end());
    prefixo.insert(prefixo.end(),
                   {"sh", "-c",
                    "mount -t tmpfs -o size=$0 tmpfs disco && cp -p veltrasond.ent T.gnu T.dat r "
                    "disco/ && cd disco && { \"$@\"; s=$?; cp -p * ..; exit $s; }",
                    c.tamanho});
    const auto r = g.ex.executa("2003-08-08 09:05:03", {}, prefixo);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.stderr_texto == "run-time error: writing r: No space left on device\n" ||
                (c.dat_aberto &&
                 r.stderr_texto == "run-time error: writing T.dat: No space left on device\n"))
        << r.stderr_texto;
    confere_inicio(g, c.dat_aberto);
  }
}

// Ctrl-C at the terminal while the plotter runs: the terminal sends SIGINT
// to the foreground process group, the program and its commands.  The
// program, alone in a process group of its own as under a shell with job
// control (setsid, inside faketime), runs a plotter that sends SIGINT to
// its group.  The run must end there, reported, with exit code 130 and
// every file written so far complete: the listing up to its table, T.dat
// and T.gnu as a run to its end writes them.
TEST(Interrupcao, CtrlCWhileThePlotterRunsEndsTheRunWithTheFilesComplete) {
  if (kWeb) GTEST_SKIP() << "a page has no terminal, and node's host is only the tests' own";
  const std::vector<std::string> limite = {"timeout", "-s", "KILL", "120"};
  Execucao completa, interrompida;
  for (const Execucao* ex : {&completa, &interrompida}) prepara_base(ex->pasta(), entrada("r"));
  const auto fim = completa.executa("2003-08-08 09:05:03", {}, limite);
  ASSERT_EQ(fim.status, 0) << fim.stderr_texto;

  interrompida.substitui_stub("wgnuplot", "#!/bin/sh\nkill -INT 0\nsleep 5\n");
  interrompida.usa_programa("/usr/bin/setsid");
  const auto r = interrompida.executa("2003-08-08 09:05:03", {VS_BINARY}, limite);

  EXPECT_EQ(r.status, 130);
  EXPECT_EQ(r.stderr_texto, "run-time error: running wgnuplot T.gnu: interrupted by Ctrl-C\n");
  const std::string listagem = le_arquivo(completa.pasta() / "r");
  const std::size_t medias = listagem.find("\r\n     Temperatura M\xE9" "dia\r\n");
  ASSERT_NE(medias, std::string::npos);
  EXPECT_TRUE(le_arquivo(interrompida.pasta() / "r") == listagem.substr(0, medias));
  for (const char* f : {"T.dat", "T.gnu"})
    EXPECT_TRUE(le_arquivo(interrompida.pasta() / f) == le_arquivo(completa.pasta() / f)) << f;
  // The editor never got the listing.
  EXPECT_EQ(r.comandos, (std::vector<std::vector<std::string>>{{"notepad", "veltrasond.ent"}}));
}

}  // namespace
