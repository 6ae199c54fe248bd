// The informative options of the command line, one writer for both
// programs (veltrasond and veltrasond-convergencia).
//
// "--help" (or "-h") and "--version", given as the only argument, print the
// usage or "<program> <version>" on stdout and end the run with exit code
// 0, before anything is read, written or run.  Any other command line,
// these words among others included, is left to the program: for
// veltrasond a run whose first argument names a blank case's listing, for
// the study its options.
#pragma once

#include <string_view>

namespace vs {

// veltrasond's usage, ending in a line feed.
std::string_view uso_do_programa();

// True when the command line asked for the usage or the version, which is
// then printed (escreve_uso_ou_versao).
bool trata_opcao_informativa(int argc, const char* const* argv, std::string_view programa,
                             std::string_view uso);

// Prints 'uso', or with 'versao' "'programa' <version>", on stdout.  Throws
// ErroExecucao ("writing to standard output: ...") when stdout cannot take
// it.
void escreve_uso_ou_versao(bool versao, std::string_view programa, std::string_view uso);

}  // namespace vs
