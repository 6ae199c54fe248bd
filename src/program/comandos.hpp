// The run's commands: the editor and the plotter, run through the command
// interpreter with every file the run has written complete on disk.
#pragma once

#include <string_view>

#include "records/canal.hpp"

namespace vs {

// Writes out every open channel of the run, then runs 'comando' and waits for it
// (plataforma::executa_comando): the editor and the plotter read the files
// as the run has written them so far, and a run stopped while they run
// leaves those files complete.  A channel that cannot be written out throws
// its write error.  A command that ended by the user's Ctrl-C ends the run:
// throws ErroInterrupcao "running <comando>: interrupted by Ctrl-C", so the
// run ends with exit code 130.  Whether the command could be started is not
// looked at: a missing editor or plotter leaves the run to go on.
void roda_comando(Canais& canais, std::string_view comando);

}  // namespace vs
