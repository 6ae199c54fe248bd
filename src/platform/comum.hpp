// What the implementations of the platform unit share.
//
// Used only inside src/platform: the system-independent half of the
// interface lives in comum.cpp, and each system's file supplies the few
// primitives below that it builds on.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vs::plataforma::comum {

// The error report: "run-time error: " + descricao and, when 'dica' is not
// empty, "hint: " + dica, each line ended by "\n", every byte outside
// printable ASCII written as \xNN (the texts may carry bytes of the input).
std::string relato(std::string_view descricao, std::string_view dica);

// 'instalados' when it holds the example input and plot script; else, for a
// program run where it was built, the folder that the file "fonte" in
// 'instalados' names (the source tree's examples/) when that holds them;
// else empty.
std::string pasta_dos_exemplos(const std::filesystem::path& instalados);

// The command text without its trailing blanks.
std::string sem_brancos_finais(std::string_view comando);

// ---- Supplied by each system ------------------------------------------

// The first command-line argument, when one was given, as the program's
// Latin-1 text.  POSIX: its bytes as they came, whatever the locale (in a
// UTF-8 locale an accented letter comes as two bytes, each taken as one
// Latin-1 character).  Windows: the UTF-16 argument narrowed unit by unit; throws
// ErroExecucao when a character lies outside Latin-1.
bool primeiro_argumento(std::string& nome);

// Writes to the terminal the questions go to (stderr).
void escreve_no_terminal(std::string_view texto);

// One line typed on the terminal, without its line end (LF or CR LF), as
// the program's Latin-1 text; false at the end of input.  POSIX: the bytes
// as typed, unconverted, as for primeiro_argumento.  Windows: the console's
// UTF-16 narrowed; a character outside Latin-1 throws ErroExecucao.
bool le_linha_do_terminal(std::string& linha);

}  // namespace vs::plataforma::comum
