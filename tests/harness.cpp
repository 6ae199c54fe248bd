#include "harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vs_teste {
namespace {

// A Windows build's program runs under wine (tools/wine-run and the build's
// folder before it), which puts the build's stand-ins first on the Windows
// search path; they log to the file VS_STANDIN_LOG names, a Windows path.
#ifdef VS_WINE_RUN
const std::vector<std::string> kLancador = {VS_WINE_RUN, VS_WINDOWS_BUILD};
#else
const std::vector<std::string> kLancador;
#endif

// The clock stands still at the run's time under wine and node, whose start
// alone may take more than a second on a loaded machine; a program that
// starts at once has it start at that time and run.
#if defined(VS_WINE_RUN) || defined(VS_WEB_BUILD)
constexpr bool kRelogioParado = true;
#else
constexpr bool kRelogioParado = false;
#endif

// The Windows name of a Linux path under wine: drive Z: is the root.
std::string caminho_windows(const fs::path& p) {
  std::string r = "Z:" + p.string();
  std::replace(r.begin(), r.end(), '/', '\\');
  return r;
}

}  // namespace

std::string le_arquivo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void escreve_arquivo(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}


std::string primeira_diferenca(const std::string& obtido, const std::string& esperado) {
  std::istringstream a(obtido), b(esperado);
  std::string la, lb;
  for (int n = 1;; ++n) {
    bool ha = static_cast<bool>(std::getline(a, la));
    bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "sizes " + std::to_string(obtido.size()) + " vs " +
                           std::to_string(esperado.size());
    if (ha != hb || la != lb)
      return "line " + std::to_string(n) + "\n  got:      [" + (ha ? la : "<none>") +
             "]\n  expected: [" + (hb ? lb : "<none>") + "]";
  }
}

std::string nome_de_teste(const std::string& texto) {
  std::string r;
  for (char c : texto) r.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return r;
}

Execucao::Execucao() {
  pasta_ = raiz_.caminho() / "pasta";
  stubs_ = raiz_.caminho() / "stubs";
  log_ = raiz_.caminho() / "comandos.log";
  fs::create_directory(pasta_);
  fs::create_directory(stubs_);
  ::chmod(pasta_.c_str(), 0777);
  // Each command: its words separated by 0x1F, ended by 0x1E.
  const std::string stub =
      "#!/bin/sh\n"
      "{ printf '%s' \"$(basename \"$0\")\"; for a in \"$@\"; do printf '\\037%s' \"$a\"; done; "
      "printf '\\036'; } >> '" + log_.string() + "'\n"
      "exit 0\n";
  for (const char* nome : {"notepad", "wgnuplot"}) {
    escreve_arquivo(stubs_ / nome, stub);
    ::chmod((stubs_ / nome).c_str(), 0755);
  }
  escreve_arquivo(log_, "");
  ::chmod(log_.c_str(), 0666);
}

void Execucao::substitui_stub(const std::string& nome, const std::string& script) const {
  escreve_arquivo(stubs_ / nome, script);
  ::chmod((stubs_ / nome).c_str(), 0755);
}

void Execucao::copia_pasta(const fs::path& origem) {
  for (const auto& f : fs::directory_iterator(origem)) {
    if (!f.is_regular_file()) continue;
    const fs::path destino = pasta_ / f.path().filename();
    escreve_arquivo(destino, le_arquivo(f.path()));
    ::chmod(destino.c_str(), 0666);
  }
}

Resultado Execucao::executa(const std::string& agora, const std::vector<std::string>& args,
                            const std::vector<std::string>& prefixo,
                            const std::vector<std::string>& ambiente) const {
  std::vector<std::string> palavras = prefixo;
  // Linux: the clock starts at 'agora' and runs.  Under wine and node it
  // stands still at 'agora' (only the wall clock: waits run on the real
  // monotonic clock).
  palavras.insert(palavras.end(), {"faketime", "-f", (kRelogioParado ? "" : "@") + agora});
  palavras.insert(palavras.end(), kLancador.begin(), kLancador.end());
  palavras.push_back(programa_.string());
  palavras.insert(palavras.end(), args.begin(), args.end());

  const fs::path& primeiro = primeiro_no_path_.empty() ? stubs_ : primeiro_no_path_;
  std::vector<std::string> env = {"PATH=" + primeiro.string() + ":/usr/local/bin:/usr/bin:/bin",
                                  "TZ=UTC", "LC_ALL=C"};
  // The sanitizers' settings, and the run's number of threads (the
  // reference cases run again with VELTRASOND_THREADS=8 set for the tests).
  for (const char* nome : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS", "HOME",
                           "VELTRASOND_THREADS"})
    if (const char* v = std::getenv(nome)) env.push_back(std::string(nome) + "=" + v);
  if (!kLancador.empty()) env.push_back("VS_STANDIN_LOG=" + caminho_windows(log_));
  if (kRelogioParado) env.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
  // An entry of 'ambiente' replaces an inherited one of the same name.
  for (const std::string& a : ambiente) {
    const std::string nome = a.substr(0, a.find('=') + 1);
    std::erase_if(env, [&](const std::string& v) { return v.rfind(nome, 0) == 0; });
    env.push_back(a);
  }
  // AddressSanitizer's allocator reads the monotonic clock when it first
  // carves a size class; under faketime that call loads libfaketime's
  // symbols, whose failed lookup allocates again under the allocator's own
  // lock and hangs the run for good.  Not timing the release of memory to
  // the system keeps the clock out of the allocator.
  if (kAsan) {
    auto v = std::find_if(env.begin(), env.end(),
                          [](const std::string& e) { return e.rfind("ASAN_OPTIONS=", 0) == 0; });
    if (v == env.end()) v = env.insert(env.end(), "ASAN_OPTIONS=");
    if (v->back() != '=') *v += ':';
    *v += "allocator_release_to_os_interval_ms=-1";
  }

  const fs::path err = raiz_.caminho() / "stderr.txt";
  const fs::path saida = raiz_.caminho() / "stdout.txt";
  // The terminal: its settings are made before the program starts, so that
  // nothing typed is ever echoed.
  int mestre = -1, escravo = -1;
  if (terminal_) {
    mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (mestre < 0 || ::grantpt(mestre) != 0 || ::unlockpt(mestre) != 0)
      throw std::runtime_error("posix_openpt");
    escravo = ::open(::ptsname(mestre), O_RDWR | O_NOCTTY);
    if (escravo < 0) throw std::runtime_error("opening the terminal");
    termios t{};
    ::tcgetattr(escravo, &t);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(escravo, TCSANOW, &t);
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(pasta_.c_str()) != 0) ::_exit(126);
    if (terminal_) {
      ::close(mestre);
      ::setsid();
      ::dup2(escravo, 0);
      ::dup2(escravo, 2);
    } else {
      int in = ::open("/dev/null", O_RDONLY);
      int er = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      ::dup2(in, 0);
      ::dup2(er, 2);
    }
    int out = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(out, 1);
    std::vector<char*> argv, envp;
    for (auto& p : palavras) argv.push_back(const_cast<char*>(p.c_str()));
    argv.push_back(nullptr);
    for (auto& p : env) envp.push_back(const_cast<char*>(p.c_str()));
    envp.push_back(nullptr);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  std::string terminal;
  if (terminal_) {
    ::close(escravo);
    for (std::size_t feito = 0; feito < teclado_.size();) {
      const ssize_t k = ::write(mestre, teclado_.data() + feito, teclado_.size() - feito);
      if (k <= 0) break;
      feito += static_cast<std::size_t>(k);
    }
    // Everything the terminal receives, until the last process holding it
    // has ended (the master then reads an error).  A program still waiting
    // for input after a minute waits for what was never typed: it is ended.
    for (int espera = 0;;) {
      pollfd p{mestre, POLLIN, 0};
      if (::poll(&p, 1, 1000) == 0) {
        if (++espera == 60) ::kill(pid, SIGKILL);
        continue;
      }
      char b[4096];
      const ssize_t k = ::read(mestre, b, sizeof b);
      if (k <= 0) break;
      terminal.append(b, static_cast<std::size_t>(k));
    }
    ::close(mestre);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Resultado r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.stdout_texto = le_arquivo(saida);
  r.stderr_texto = terminal_ ? terminal : le_arquivo(err);
  const std::string log = le_arquivo(log_);
  std::size_t i = 0;
  while (i < log.size()) {
    std::size_t fim = log.find('\x1e', i);
    if (fim == std::string::npos) fim = log.size();
    std::vector<std::string> w;
    std::size_t j = i;
    for (;;) {
      std::size_t s = log.find('\x1f', j);
      if (s == std::string::npos || s > fim) s = fim;
      w.push_back(log.substr(j, s - j));
      if (s == fim) break;
      j = s + 1;
    }
    r.comandos.push_back(w);
    i = fim + 1;
  }
  return r;
}

std::set<std::string> arquivos(const fs::path& d) {
  std::set<std::string> r;
  for (const auto& f : fs::directory_iterator(d)) r.insert(f.path().filename());
  return r;
}

Estudo::Estudo(const fs::path& programa, const std::string& entrada) {
  ex.usa_programa(programa);
  escreve_arquivo(ex.pasta() / "veltrasond.ent", entrada);
}

}  // namespace vs_teste
