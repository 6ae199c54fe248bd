// The platform layer on POSIX systems: the terminal, which is the window.
// Whether a person is there to be asked, the window's title, the questions
// for a blank file name (their lines read and written here, asked by
// comum.cpp) and the error report that ends a failed run, all on stdin and
// stderr.
#include "platform/platform.hpp"
#include "platform/comum_posix.hpp"
#include "platform/comum.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace vs::plataforma {
namespace {

void escreve_stderr(std::string_view s) { posix::escreve_tudo(STDERR_FILENO, s.data(), s.size()); }

}  // namespace

// One line from stdin without its line end; false at the end of input.
bool comum::le_linha_do_terminal(std::string& linha) {
  linha.clear();
  for (;;) {
    char c;
    ssize_t k = ::read(STDIN_FILENO, &c, 1);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return !linha.empty();
    if (c == '\n') break;
    linha.push_back(c);
  }
  if (!linha.empty() && linha.back() == '\r') linha.pop_back();
  return true;
}

void comum::escreve_no_terminal(std::string_view s) { escreve_stderr(s); }

bool interativo() { return ::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO); }

void titulo_janela(std::string_view latin1) {
  if (!::isatty(STDERR_FILENO)) return;
  std::string s = "\033]0;" + posix::latin1_para_utf8(latin1) + "\007";
  escreve_stderr(s);
}

// A terminal stays open after the program ends, so the end-of-program
// question is never asked here: the report and the exit code are the whole
// end of a failed run.
void relata_erro_e_termina(std::string_view descricao, std::string_view dica,
                           int codigo_de_saida) {
  escreve_stderr(comum::relato(descricao, dica));
  std::_Exit(codigo_de_saida);
}

}  // namespace vs::plataforma
