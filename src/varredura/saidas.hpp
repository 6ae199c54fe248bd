// The files of the Pe sweep, in the current folder:
//   varredura.txt  the tables, Latin-1 with CR LF like the program's listing,
//                  with a legend; one block per Pe, written as soon as it is
//                  solved, so that a failure keeps every Pe finished before;
//   varredura.dat  a line per Pe: Pe, Pe/N, then the L-inf error, the
//                  overshoot and the number of sign changes of the schemes
//                  of the list, each group in its order (by default the
//                  seven: UDS, CDS, Exato, Alfa, TVD, ADS, Quick), "?"
//                  (the plot's missing value) for what a failed solve has not
//                  got; the Pe < 0 after those with Pe >= 0, two blank
//                  records between them, so that each sign is a curve;
//   varredura.gnu  a plot script of two panels against |Pe/N|: the L-inf
//                  error on log-log axes with the line |Pe/N| = 2 marked,
//                  and the overshoot; titled with the run title and date.
// No other file is ever written.
#pragma once

#include <vector>

#include "records/canal.hpp"

#include "estudos/esquemas.hpp"
#include "schemes/VARIA.hpp"
#include "varredura/resolve.hpp"

namespace vs::varredura {

// Refuses (ErroExecucao), before anything is written, a file of the sweep
// that is on disk one of the program's own files (estudos::confere_arquivos).
void confere_arquivos();

// Opens varredura.txt and varredura.dat and writes their heads: the date
// and time (carimbo_de_data_e_hora must have run), the title, the data, the
// Peclet numbers and the legend (with the extra schemes' definitions when
// the list holds any), and the .dat's column names.
void abre_saidas(const Estado& e, Canais& canais, const std::vector<double>& Pe,
                 const std::vector<estudos::EsquemaDoEstudo>& esquemas);

// The block of one Pe in varredura.txt and its line in varredura.dat, the
// schemes in the order of p.esquemas.
void escreve_ponto(Canais& canais, const Ponto& p);

// Closes the tables, then writes varredura.gnu for the sweep's points.
void fecha_saidas(const Estado& e, Canais& canais, const std::vector<Ponto>& pontos);

}  // namespace vs::varredura
