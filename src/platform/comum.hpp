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

// 'instalados' when it holds the example input and plot script, else the
// source tree's examples/ when it does (a program run where it was built),
// else empty.
std::string pasta_dos_exemplos(const std::filesystem::path& instalados);

// The command text without its trailing blanks.
std::string sem_brancos_finais(std::string_view comando);

// ---- Supplied by each system ------------------------------------------

// The first command-line argument, when one was given.  Throws
// ErroExecucao when the system cannot give it as Latin-1.
bool primeiro_argumento(std::string& nome);

// Writes to the terminal the questions go to (stderr).
void escreve_no_terminal(std::string_view texto);

// One line typed on the terminal, without its line end, as Latin-1; false
// at the end of input.
bool le_linha_do_terminal(std::string& linha);

}  // namespace vs::plataforma::comum
