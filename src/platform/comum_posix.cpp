// What the Linux and the web builds of the platform unit share
// (comum_posix.hpp): the process's file-size signal, the command-line
// argument, the write loop, files.
#include "platform/comum_posix.hpp"
#include "platform/comum.hpp"
#include "platform/platform.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace vs::plataforma {

namespace {

std::string g_argumento;  // the first command-line argument, if any
bool g_tem_argumento = false;
bool g_preparado = false, g_sigxfsz_ignorado = false;

}  // namespace

// The web build shares this: there no file-size limit ever sends the
// signal, and ignoring it changes nothing.
void prepara_processo() {
  if (g_preparado) return;  // the disposition found then is the one inherited
  g_preparado = true;
  struct sigaction ignora {}, antes {};
  ignora.sa_handler = SIG_IGN;
  sigemptyset(&ignora.sa_mask);
  if (::sigaction(SIGXFSZ, &ignora, &antes) == 0) g_sigxfsz_ignorado = antes.sa_handler == SIG_IGN;
}

bool posix::sigxfsz_ignorado_ao_iniciar() { return g_sigxfsz_ignorado; }

void guarda_argumentos(int argc, char** argv) {
  g_tem_argumento = argc > 1;
  g_argumento = g_tem_argumento ? argv[1] : "";
}

bool comum::primeiro_argumento(std::string& nome) {
  nome = g_argumento;
  return g_tem_argumento;
}

// Writes all bytes to a descriptor, retrying short writes.
bool posix::escreve_tudo(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t k = ::write(fd, p, n);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

std::string posix::latin1_para_utf8(std::string_view s) {
  std::string r;
  r.reserve(s.size() * 2);
  for (unsigned char c : s) {
    if (c < 0x80) {
      r.push_back(static_cast<char>(c));
    } else {
      r.push_back(static_cast<char>(0xC0 | (c >> 6)));
      r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return r;
}

namespace {

std::string erro_sistema(const char* operacao, const std::string& nome, int err) {
  return std::string(operacao) + " " + nome + ": " + std::strerror(err);
}

class ArquivoDisco final : public Arquivo {
 public:
  // erro_escrita: why the file could only be opened for reading (0: it
  // was opened for writing too).  Every write then fails with that reason
  // before touching the file.
  ArquivoDisco(int fd, std::string nome, int erro_escrita)
      : fd_(fd), nome_(std::move(nome)), erro_escrita_(erro_escrita) {}
  ~ArquivoDisco() override {
    if (fd_ >= 0) ::close(fd_);
  }
  std::size_t le(char* destino, std::size_t n) override {
    for (;;) {
      ssize_t k = ::read(fd_, destino, n);
      if (k >= 0) return static_cast<std::size_t>(k);
      if (errno != EINTR) throw ErroExecucao(erro_sistema("reading", nome_, errno));
    }
  }
  void escreve(const char* origem, std::size_t n) override {
    if (erro_escrita_ != 0) throw ErroExecucao(erro_sistema("writing", nome_, erro_escrita_));
    if (!posix::escreve_tudo(fd_, origem, n)) throw ErroExecucao(erro_sistema("writing", nome_, errno));
  }
  void corta_em(std::uint64_t pos) override {
    if (erro_escrita_ != 0) throw ErroExecucao(erro_sistema("writing", nome_, erro_escrita_));
    struct stat st {};
    // Only a regular file can be cut; a device or a pipe is written as it is.
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) > pos) {
      if (::ftruncate(fd_, static_cast<off_t>(pos)) != 0)
        throw ErroExecucao(erro_sistema("writing", nome_, errno));
    }
    if (::lseek(fd_, static_cast<off_t>(pos), SEEK_SET) < 0 && errno != ESPIPE)
      throw ErroExecucao(erro_sistema("writing", nome_, errno));
  }
  void fecha() override {
    int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
      throw ErroExecucao(erro_sistema("closing", nome_, errno));
  }
  const std::string& nome() const override { return nome_; }

 private:
  int fd_;
  std::string nome_;
  int erro_escrita_;
};

}  // namespace

// The POSIX quoting, for the Linux build's /bin/sh and the web build's host
// (under node /bin/sh too; the page shows the line the desktop would run).
std::string cita_para_shell(std::string_view nome) {
  bool simples = !nome.empty();
  for (unsigned char c : nome) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-' || c == '/';
    if (!ok) simples = false;
  }
  if (simples) return std::string(nome);
  std::string r = "'";
  for (char c : nome) {
    if (c == '\'')
      r += "'\\''";
    else
      r.push_back(c);
  }
  r += "'";
  return r;
}

// ---- Files ----------------------------------------------------------------

std::unique_ptr<Arquivo> abre_arquivo(const std::string& nome) {
  // O_NONBLOCK: opening a named pipe must not wait for a writer; it is
  // refused below, and the flag is cleared for everything else.
  int fd;
  int erro_escrita = 0;
  do {
    fd = ::open(posix::nome_no_sistema(nome).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    erro_escrita = errno;
    // A file we may only read is still read; its first write will fail.
    do {
      fd = ::open(posix::nome_no_sistema(nome).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) errno = erro_escrita;
  }
  if (fd < 0) throw ErroExecucao(erro_sistema("opening", nome, errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    throw ErroExecucao(erro_sistema("opening", nome, err));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw ErroExecucao(erro_sistema("opening", nome, EISDIR));
  }
  // A named pipe or a socket would wait for ever for bytes that the run
  // itself would have to write.
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    ::close(fd);
    throw ErroExecucao("opening " + nome + ": it is a named pipe or a socket, not a file");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int err = errno;
    ::close(fd);
    throw ErroExecucao(erro_sistema("opening", nome, err));
  }
  return std::make_unique<ArquivoDisco>(fd, nome, erro_escrita);
}

bool mesmo_arquivo(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(posix::nome_no_sistema(a).c_str(), &sa) != 0 ||
      ::stat(posix::nome_no_sistema(b).c_str(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string_view arquivo_proprio(const std::string& nome) {
  std::string_view s = nome;
  while (s.size() > 2 && s.substr(0, 2) == "./") {
    s.remove_prefix(2);
    while (!s.empty() && s.front() == '/') s.remove_prefix(1);
  }
  for (const std::string_view proprio : arquivos_do_programa())
    if (s == proprio || mesmo_arquivo(nome, std::string(proprio))) return proprio;
  return {};
}

#ifndef __EMSCRIPTEN__
// The web build has its own (web.cpp): its runs' folders are in memory.
std::string motivo_para_recusar_nome(const std::string&) { return {}; }
#endif

const std::vector<std::string_view>& arquivos_do_programa() {
  static const std::vector<std::string_view> nomes = {"veltrasond.ent", "T.dat", "T.gnu", "T.png"};
  return nomes;
}

}  // namespace vs::plataforma
