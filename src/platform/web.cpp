// The platform layer in WebAssembly: the program runs inside a host, the
// page (in a Web Worker) or node, and everything that is the desktop's on
// the other systems is handed to that host through the few functions of
// web.js: the window title, the command lines, the error report, the clock
// and the program's own folder.  Files are emscripten's file system through
// the POSIX calls (comum_posix.cpp): in the page a folder in memory, under
// node the real one.
//
// Nothing here waits on a user: the module runs on one thread and the page
// answers every command at once.  A blank case name takes its name from the
// argument only.
//
// In the page's module every run has a folder of its own in memory, and the
// files it leaves there are all the page gets back: a results file named
// outside it would be written where nobody reads it and kept in memory until
// the page is closed.  There a case name that leaves the folder or names it
// is refused before anything is written (motivo_para_sair_da_pasta).  The
// program run by node works on the real disk, where the name is a path as it
// is on Linux.
//
// The error report ends the run by throwing FimDaExecucao (web.hpp) after
// the report is handed over, so that the stack unwinds and every object of
// the run is destroyed: the module's entry (web/entrada.cpp) turns it into
// the exit status, and the next run in the same instance starts clean.
#include "platform/platform.hpp"
#include "platform/comum.hpp"
#include "platform/comum_posix.hpp"
#include "platform/web.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

// The host's side (web.js).
extern "C" {
void vs_web_titulo(const char* texto, std::size_t n);
int vs_web_comando(const char* linha, std::size_t n, const char* ajudantes_relativo);
void vs_web_relato(const char* texto, std::size_t n);
void vs_web_agora(std::int32_t* partes);
std::size_t vs_web_pasta_do_programa(char* destino, std::size_t n);
int vs_web_pasta_propria();
}

namespace vs::plataforma {

// ---- What the shared half needs -----------------------------------------

// Never asked: the web build is never interactive.
bool comum::le_linha_do_terminal(std::string& linha) {
  linha.clear();
  return false;
}

void comum::escreve_no_terminal(std::string_view s) {
  posix::escreve_tudo(STDERR_FILENO, s.data(), s.size());
}

std::string posix::nome_no_sistema(const std::string& nome) {
  return posix::latin1_para_utf8(nome);
}

// ---- Command line and terminal ------------------------------------------

bool interativo() { return false; }

// ---- Main window ----------------------------------------------------------

void titulo_janela(std::string_view latin1) { vs_web_titulo(latin1.data(), latin1.size()); }

void relata_erro_e_termina(std::string_view descricao, std::string_view dica,
                           int codigo_de_saida) {
  const std::string relato = comum::relato(descricao, dica);
  vs_web_relato(relato.data(), relato.size());
  throw FimDaExecucao{codigo_de_saida};
}

// ---- Command runner -------------------------------------------------------

// The host answers 0 (not started), 1 (ended) or 2 (ended by Ctrl-C, under
// node).
FimComando executa_comando(std::string_view comando) {
  std::fflush(nullptr);
  const std::string linha = comum::sem_brancos_finais(comando);
  switch (vs_web_comando(linha.data(), linha.size(), VS_AJUDANTES_RELATIVO)) {
    case 0: return FimComando::nao_iniciado;
    case 2: return FimComando::interrompido;
    default: return FimComando::terminou;
  }
}

// ---- Local date and time --------------------------------------------------

std::array<int32_t, 8> data_hora_local() {
  std::array<int32_t, 8> partes{};
  vs_web_agora(partes.data());
  return partes;
}

// ---- Files ----------------------------------------------------------------

std::string motivo_para_sair_da_pasta(std::string_view nome) {
  if (nome == ".") return "the name . is the run's folder itself";
  if (!nome.empty() && nome.front() == '/')
    return "a name that begins with / would be written outside the run's folder";
  for (std::size_t i = 0; i <= nome.size();) {
    const std::size_t fim = std::min(nome.find('/', i), nome.size());
    if (nome.substr(i, fim - i) == "..")
      return "a .. in the name would be written outside the run's folder";
    i = fim + 1;
  }
  return {};
}

std::string motivo_para_recusar_nome(const std::string& nome) {
  return vs_web_pasta_propria() ? motivo_para_sair_da_pasta(nome) : std::string();
}

std::string pasta_do_programa(char* destino, std::size_t n) {
  const std::size_t k = vs_web_pasta_do_programa(destino, n);
  return k > 0 && k < n ? std::string(destino, k) : std::string();
}

std::string pasta_dos_exemplos() {
  char pasta[4096];
  const std::filesystem::path programa = pasta_do_programa(pasta, sizeof pasta);
  return comum::pasta_dos_exemplos(programa.empty() ? programa : programa / VS_EXEMPLOS_RELATIVO);
}

// ---- Memory ---------------------------------------------------------------

// WebAssembly's memory is one linear block: there are no pages to advise
// or to map ahead.
void prefere_paginas_grandes(void*, std::size_t) noexcept {}

void prepara_paginas(void*, std::size_t) noexcept {}

}  // namespace vs::plataforma
