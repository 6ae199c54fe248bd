// What the POSIX implementation and the web implementation of the platform
// unit share: files through POSIX descriptors (on Linux the kernel's, in the
// web build emscripten's file system), the command-line argument kept for a
// blank file name, the quoting of names for the command line and the one
// write loop both use for standard error.
//
// Used only inside src/platform.  comum_posix.cpp also defines, for both,
// prepara_processo, guarda_argumentos, comum::primeiro_argumento,
// cita_para_shell and the
// file half of platform.hpp: abre_arquivo, mesmo_arquivo, arquivo_proprio,
// arquivos_do_programa and, but in the web build, motivo_para_recusar_nome.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vs::plataforma::posix {

// The Latin-1 text in UTF-8:  "sa\xEDda" -> "sa\xC3\xADda".
std::string latin1_para_utf8(std::string_view latin1);

// The name of a file (Latin-1 bytes) as the system's calls take it.  Linux:
// the bytes unchanged.  Web: in UTF-8, since emscripten reads every name
// as UTF-8 into a JavaScript string, which then holds the Latin-1
// characters one for one (web/programa.js has node write them back as the
// same bytes).  Supplied by processo_posix.cpp and web.cpp.
std::string nome_no_sistema(const std::string& nome);

// Whether SIGXFSZ was ignored when the program started, as prepara_processo
// found it before ignoring it (false before that call): the commands the
// program runs keep it ignored only then.
bool sigxfsz_ignorado_ao_iniciar();

// Writes all n bytes to the descriptor, retrying short and interrupted
// writes; false when a write fails.
bool escreve_tudo(int fd, const char* p, std::size_t n);

}  // namespace vs::plataforma::posix
