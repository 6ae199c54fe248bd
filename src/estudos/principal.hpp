// The main routine of a study (veltrasond-convergencia, veltrasond-varredura):
// its command line, then its body with the run-time error report.
#pragma once

#include <functional>
#include <string>

#include "estudos/opcoes.hpp"

namespace vs::estudos {

// Reads the options with le_opcoes, which returns what informative option
// was given (informativa()) and throws ErroUso for a wrong command line:
//   ErroUso     "NAME: <reason>" and the usage on stderr, exit code 2;
//   uso         the usage on stdout, exit code 0;
//   versao      "NAME <version>" on stdout, exit code 0 (stdout that cannot
//               be written: the run-time error report, exit code 1);
//   nenhuma     runs corpo under executa_com_relatorio: exit code 0, or 1
//               after the run-time error report.
// The usage is one line per form, each ending in a line feed.
int principal(const char* nome, const std::string& uso,
              const std::function<Informativa()>& le_opcoes,
              const std::function<void()>& corpo);

}  // namespace vs::estudos
