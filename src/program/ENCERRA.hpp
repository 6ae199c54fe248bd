// The end of a run: every failure becomes the one-line run-time error
// report.
#pragma once

#include <functional>

namespace vs {

// Runs 'corpo' in a process readied for runs (plataforma::prepara_processo:
// a file-size limit reached is a write failure).  ErroExecucao, an allocation failure or any other exception
// (a fault of the program itself, reported as "internal error: ...") ends
// the run with the report and exit code 1.  The body owns the run's state
// and its channels (Canais), so they are gone, every open channel written
// out and closed, before the report is made: nothing written before the
// failure is lost.  Returns 0 when 'corpo' returns.
int executa_com_relatorio(const std::function<void()>& corpo);

}  // namespace vs
