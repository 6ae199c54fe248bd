// The end of a run in the web build.
//
// WebAssembly programs run inside a host that outlives them (the page's
// module runs case after case), so a failed run cannot end the process:
// relata_erro_e_termina hands the report to the host and throws
// FimDaExecucao, which unwinds the run's stack, destroying everything the
// run made, up to the program's entry (web_entrada.cpp), which returns
// 'status' as the exit status.
//
// Also the two rules of the web build's platform unit that its tests read
// on their own: which case names leave a run's folder, and how the
// program's folder is read from the host.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vs::plataforma {

struct FimDaExecucao {
  int status;
};

// Why 'nome' would leave a run's folder or name the folder itself, empty
// when it stays inside:  "../x", "/x", "a/../../y" and "." are refused;
// "sub/res", "./x" and "a..b" stay inside.  The page's module refuses
// these names (motivo_para_recusar_nome); the program under node takes
// them as paths.
std::string motivo_para_sair_da_pasta(std::string_view nome);

// The program's folder as the host gives it, read into the n bytes at
// 'destino': empty when the host has none, or when the path and its
// terminating zero do not fit in n bytes (the host writes only then).
std::string pasta_do_programa(char* destino, std::size_t n);

}  // namespace vs::plataforma
