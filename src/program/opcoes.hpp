// The informative options of the command line.
//
// "--help" (or "-h") and "--version", given as the only argument, print the
// usage or the version on stdout and end the run with exit code 0, before
// anything is read, written or run.  Any other command line, these words
// among others included, is a run: its first argument is the name for a
// blank case name.
#pragma once

namespace vs {

// True when the command line asked for the usage or the version, which is
// then printed.  Throws ErroExecucao when stdout cannot take it.
bool trata_opcao_informativa(int argc, char** argv);

}  // namespace vs
