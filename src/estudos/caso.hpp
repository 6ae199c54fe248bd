// What a study does in the case's folder besides writing its own files: it
// reads veltrasond.ent with the program's reader, refuses to write through a
// name that is one of the program's own files, and runs the plotter on its
// script.
#pragma once

#include <initializer_list>

#include "records/canal.hpp"
#include "schemes/VARIA.hpp"

namespace vs::estudos {

// Reads the seven values of veltrasond.ent in the current folder into e, as
// a run of the program reads them (le_valores: its reports and hints), with
// no editor step, on the run's channel 7.  A missing file is refused, never
// created, and a name that cannot be looked up is a file that cannot be
// opened:
//   "opening veltrasond.ent: no such file in the current folder (the study
//    reads the program's input and never creates it)"
//   "opening veltrasond.ent: Permission denied"
void le_caso(Estado& e, Canais& canais);

// Refuses (ErroExecucao), before anything is written, a file of the study
// that is on disk the same file as one of the program's own files
// (veltrasond.ent, T.dat, T.gnu, T.png):
//   "opening convergencia.gnu: it is the same file as T.gnu, one of the
//    program's own files"
void confere_arquivos(std::initializer_list<const char*> meus);

// The plotter step: "wgnuplot SCRIPT", as the program runs its commands
// (roda_comando: every file written out first; a Ctrl-C ends the study).
void desenha(Canais& canais, const char* script);

}  // namespace vs::estudos
