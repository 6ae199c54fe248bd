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
// The error report ends the run by throwing FimDaExecucao (web.hpp) after
// the report is handed over, so that the stack unwinds and every object of
// the run is destroyed: the module's entry (web/entrada.cpp) turns it into
// the exit status, and the next run in the same instance starts clean.
#include "platform/platform.hpp"
#include "platform/comum.hpp"
#include "platform/comum_posix.hpp"
#include "platform/web.hpp"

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

std::string pasta_dos_exemplos() {
  char pasta[4096];
  const std::size_t n = vs_web_pasta_do_programa(pasta, sizeof pasta);
  const std::filesystem::path programa =
      n > 0 && n <= sizeof pasta ? std::filesystem::path(std::string(pasta, n))
                                 : std::filesystem::path();
  return comum::pasta_dos_exemplos(programa.empty() ? programa : programa / VS_EXEMPLOS_RELATIVO);
}

// ---- Memory ---------------------------------------------------------------

// WebAssembly's memory is one linear block: there are no pages to advise
// or to map ahead.
void prefere_paginas_grandes(void*, std::size_t) noexcept {}

void prepara_paginas(void*, std::size_t) noexcept {}

}  // namespace vs::plataforma
