// The end of a run in the web build.
//
// WebAssembly programs run inside a host that outlives them (the page's
// module runs case after case), so a failed run cannot end the process:
// relata_erro_e_termina hands the report to the host and throws
// FimDaExecucao, which unwinds the run's stack, destroying everything the
// run made, up to the program's entry (web_entrada.cpp), which returns
// 'status' as the exit status.
#pragma once

namespace vs::plataforma {

struct FimDaExecucao {
  int status;
};

}  // namespace vs::plataforma
