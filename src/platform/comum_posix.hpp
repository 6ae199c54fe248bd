// What the POSIX implementation and the web implementation of the platform
// unit share: files through POSIX descriptors (on Linux the kernel's, in the
// web build emscripten's file system), the command-line argument kept for a
// blank file name, the quoting of names for the command line and the one
// write loop both use for standard error.
//
// Used only inside src/platform.  comum_posix.cpp also defines, for both,
// guarda_argumentos, comum::primeiro_argumento, cita_para_shell and the
// file half of platform.hpp: abre_arquivo, mesmo_arquivo, arquivo_proprio,
// arquivos_do_programa and motivo_para_recusar_nome.
#pragma once

#include <cstddef>

namespace vs::plataforma::posix {

// Writes all n bytes to the descriptor, retrying short and interrupted
// writes; false when a write fails.
bool escreve_tudo(int fd, const char* p, std::size_t n);

}  // namespace vs::plataforma::posix
