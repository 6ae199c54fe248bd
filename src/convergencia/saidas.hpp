// The files of the grid-convergence study, in the current folder:
//   convergencia.txt  the tables, Latin-1 with CR LF like the program's
//                     listing; written mesh by mesh, so that a failure keeps
//                     every mesh finished before it;
//   convergencia.dat  N, then the L-inf error of the schemes of the list in
//                     its order (the seven by default), a line per mesh;
//   convergencia.gnu  a plot script: log-log L-inf against N for every
//                     scheme, with dashed reference slopes of order 1 and 2
//                     (from the coarsest mesh's UDS and CDS errors, or the
//                     first scheme's when the list leaves those out),
//                     titled with the run title and date.
// No other file is ever written.
#pragma once

#include <vector>

#include "convergencia/erros.hpp"
#include "estudos/esquemas.hpp"
#include "records/canal.hpp"
#include "schemes/VARIA.hpp"

namespace vs::convergencia {

// Refuses (ErroExecucao), before anything is written, a file of the study
// that is on disk the same file as veltrasond.ent, T.dat, T.gnu or T.png.
void confere_arquivos();

// Opens convergencia.txt and convergencia.dat on the run's channels 10 and
// 8 and writes their heads: the date and time (carimbo_de_data_e_hora must
// have run), the title, the data, the meshes, the legend (with the extra
// schemes' definitions when the list holds any) and the .dat's column names.
void abre_saidas(const Estado& e, Canais& canais, const std::vector<std::int32_t>& malhas,
                 const std::vector<estudos::EsquemaDoEstudo>& esquemas);

// The tables of one mesh, and the observed orders between it and the
// previous mesh (when there is one), then its line of convergencia.dat.
void escreve_malha(Canais& canais, const Malha& m, const Malha* anterior);

// The summary of the L-inf orders, then convergencia.gnu (on channel 9);
// closes the files.
void fecha_saidas(const Estado& e, Canais& canais, const std::vector<Malha>& malhas);

// "--" where there is no order, else the order with two decimals, right
// justified in w characters (asterisks when it does not fit):
//   1.0049 -> "       1.00",  nothing -> "         --"
std::string texto_da_ordem(const std::optional<double>& ordem, int w);

}  // namespace vs::convergencia
