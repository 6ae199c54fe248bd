// The end of a run: every failure becomes the one-line run-time error
// report, after the open channels have written out what they hold.
#pragma once

namespace vs {

// Runs 'corpo'.  ErroExecucao, an allocation failure or any other exception
// (a fault of the program itself, reported as "internal error: ...") flushes
// every open channel, so that nothing written before the failure is lost,
// and ends the run with the report and exit code 1 (130 for ErroInterrupcao,
// the user's Ctrl-C).  Returns 0 when 'corpo' returns.
int executa_com_relatorio(void (*corpo)());

}  // namespace vs
