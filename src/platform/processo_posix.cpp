// The platform layer on POSIX systems: the process.  Where the running
// program is (so that it finds its helpers and the installed examples), the
// names of files as the system takes them, and the commands it runs:
// /bin/sh -c, the program waiting with Ctrl-C and Ctrl-\ ignored, the
// command's PATH ending with the helpers' folder.
//
// Beyond POSIX it needs only the running program's own path, which each
// system gives its own way (Linux /proc/self/exe, macOS
// _NSGetExecutablePath, FreeBSD, DragonFly and NetBSD sysctl); elsewhere the
// helpers must be on PATH and hints name no example.
#include "platform/platform.hpp"
#include "platform/comum_posix.hpp"
#include "platform/comum.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#elif defined(__FreeBSD__) || defined(__DragonFly__) || defined(__NetBSD__)
#include <sys/sysctl.h>
#endif

extern char** environ;

namespace vs::plataforma {
namespace {

// The running program's file, as each system tells it; empty when it does
// not (OpenBSD keeps no such record).
std::filesystem::path caminho_do_programa() {
#if defined(__linux__)
  std::error_code ec;
  std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : programa;
#elif defined(__APPLE__)
  std::uint32_t n = 0;
  ::_NSGetExecutablePath(nullptr, &n);  // n: the size it needs
  std::string s(n, '\0');
  if (::_NSGetExecutablePath(s.data(), &n) != 0) return {};
  s.resize(std::strlen(s.c_str()));
  return s;
#elif defined(__FreeBSD__) || defined(__DragonFly__) || defined(__NetBSD__)
#if defined(__NetBSD__)
  const int mib[] = {CTL_KERN, KERN_PROC_ARGS, -1, KERN_PROC_PATHNAME};
#else
  const int mib[] = {CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1};
#endif
  std::size_t n = 0;
  if (::sysctl(mib, 4, nullptr, &n, nullptr, 0) != 0 || n == 0) return {};
  std::string s(n, '\0');
  if (::sysctl(mib, 4, s.data(), &n, nullptr, 0) != 0) return {};
  s.resize(std::strlen(s.c_str()));
  return s;
#else
  return {};
#endif
}

// The folder of the running program, links resolved; empty when the system
// does not tell.
std::filesystem::path pasta_do_programa() {
  std::error_code ec;
  const std::filesystem::path programa = caminho_do_programa();
  if (programa.empty()) return {};
  // macOS gives the path the program was started by, links and all.
  const std::filesystem::path real = std::filesystem::weakly_canonical(programa, ec);
  return (ec ? programa : real).parent_path();
}

// The folder of the helpers that came with the program (notepad, wgnuplot):
// VS_AJUDANTES_RELATIVO from the folder of the running program, which is
// the same in an install (bin/ and libexec/veltrasond/) and in the build
// tree that mirrors it.  Empty when the program cannot tell where it is,
// the folder is missing, or its name holds a colon, which PATH cannot
// carry.
std::string pasta_dos_ajudantes() {
  namespace fs = std::filesystem;
  const fs::path programa = pasta_do_programa();
  if (programa.empty()) return {};
  const fs::path pasta = (programa / VS_AJUDANTES_RELATIVO).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(pasta, ec)) return {};
  std::string s = pasta.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  if (s.find(':') != std::string::npos) return {};
  return s;
}

// The user's PATH (unset: the system's default) with the helpers' folder
// after it, so that a notepad or wgnuplot of the user's own comes first.
std::string path_dos_comandos() {
  std::string path;
  if (const char* p = std::getenv("PATH")) {
    path = p;
  } else {
    const std::size_t n = ::confstr(_CS_PATH, nullptr, 0);
    if (n > 0) {
      path.resize(n);
      ::confstr(_CS_PATH, path.data(), n);
      path.resize(n - 1);
    } else {
      path = "/usr/bin:/bin";
    }
  }
  const std::string ajudantes = pasta_dos_ajudantes();
  if (ajudantes.empty()) return path;
  return path + ":" + ajudantes;
}

// The attributes of a command's start: the signals set back to their
// defaults in it.
class AtributosDoComando {
 public:
  AtributosDoComando() {
    ::posix_spawnattr_init(&a_);
    sigemptyset(&padrao_);
  }
  ~AtributosDoComando() { ::posix_spawnattr_destroy(&a_); }
  AtributosDoComando(const AtributosDoComando&) = delete;
  AtributosDoComando& operator=(const AtributosDoComando&) = delete;
  void padrao_no_comando(int sinal) {
    sigaddset(&padrao_, sinal);
    ::posix_spawnattr_setsigdefault(&a_, &padrao_);
    ::posix_spawnattr_setflags(&a_, POSIX_SPAWN_SETSIGDEF);
  }
  const posix_spawnattr_t* get() const { return &a_; }

 private:
  posix_spawnattr_t a_;
  sigset_t padrao_;
};

// Ignores a signal for as long as it lives, then puts back what was there;
// the command gets the default unless the signal was already ignored.
class IgnoraEnquantoEspera {
 public:
  IgnoraEnquantoEspera(int sinal, AtributosDoComando& comando) : sinal_(sinal) {
    struct sigaction ignora {};
    ignora.sa_handler = SIG_IGN;
    sigemptyset(&ignora.sa_mask);
    ::sigaction(sinal_, &ignora, &antes_);
    if (antes_.sa_handler != SIG_IGN) comando.padrao_no_comando(sinal_);
  }
  ~IgnoraEnquantoEspera() { ::sigaction(sinal_, &antes_, nullptr); }
  IgnoraEnquantoEspera(const IgnoraEnquantoEspera&) = delete;
  IgnoraEnquantoEspera& operator=(const IgnoraEnquantoEspera&) = delete;

 private:
  int sinal_;
  struct sigaction antes_ {};
};

}  // namespace

// The names of files are bytes, passed to the system as they are.
std::string posix::nome_no_sistema(const std::string& nome) { return nome; }

FimComando executa_comando(std::string_view comando) {
  std::string cmd = comum::sem_brancos_finais(comando);
  char sh[] = "/bin/sh", c[] = "-c";
  char* argv[] = {sh, c, cmd.data(), nullptr};
  // The environment as it is, but PATH with the helpers' folder.
  std::string path = "PATH=" + path_dos_comandos();
  std::vector<char*> ambiente;
  for (char** v = environ; v != nullptr && *v != nullptr; ++v)
    if (std::strncmp(*v, "PATH=", 5) != 0) ambiente.push_back(*v);
  ambiente.push_back(path.data());
  ambiente.push_back(nullptr);

  // Nothing the program wrote may wait in a buffer behind the command's
  // output, or be lost when the run ends while it runs.
  std::fflush(nullptr);

  // Ctrl-C and Ctrl-\ at the terminal reach the whole foreground process
  // group: the command decides what they mean, and the program waits for
  // it, as system(3) does.  The command gets the default dispositions back,
  // except where the program was started with a signal ignored (in the
  // background of a shell without job control): that it keeps.
  AtributosDoComando atributos;
  IgnoraEnquantoEspera sigint(SIGINT, atributos), sigquit(SIGQUIT, atributos);
  // The program ignores the file-size signal so that a write beyond the
  // limit fails with a report (prepara_processo); the command gets it as
  // the program got it.
  if (!posix::sigxfsz_ignorado_ao_iniciar()) atributos.padrao_no_comando(SIGXFSZ);
  pid_t pid;
  if (::posix_spawn(&pid, "/bin/sh", nullptr, atributos.get(), argv, ambiente.data()) != 0)
    return FimComando::nao_iniciado;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return FimComando::terminou;
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGINT ? FimComando::interrompido
                                                           : FimComando::terminou;
}

std::string pasta_dos_exemplos() {
  namespace fs = std::filesystem;
  const fs::path programa = pasta_do_programa();
  return comum::pasta_dos_exemplos(
      programa.empty() ? fs::path() : programa / VS_EXEMPLOS_RELATIVO);
}

}  // namespace vs::plataforma
