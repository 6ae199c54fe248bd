// The scheme sequence and every report and file that follows from the
// solutions.
#pragma once

#include "records/canal.hpp"
#include "schemes/VARIA.hpp"

namespace vs {

// resolve_e_escreve_resultados: the cell centres, the analytic solution and
// the seven schemes (calcula_solucoes, on the run's threads: 'threads' in
// all, its own included, never more at once), each report
// written to the listing (channel 10) in the order of the schemes: the TVD, ADS and Quick convergence reports (the count, or
// asterisks past the I6 field, and the final variation), the ADS report
// followed by the table of the TVD and ADS face weights; then
// escreve_solucoes and escreve_temperaturas_medias.  A floating-point fault
// of the analytic solution or of a scheme throws FalhaNumerica
// (SOLUCOES.hpp), the reports of the schemes before it written.
void resolve_e_escreve_resultados(Estado& e, Canais& canais, int threads);

// escreve_solucoes: the solutions table in the listing (channel 10) and
// T.dat (with its boundary records 0 and 1), then the title into T.gnu
// after its first twelve lines (T.dat and T.gnu in turn on channel 7) and
// "wgnuplot T.gnu", waited for.  The table is formatted on 'threads' in all,
// the caller's included: no other helper of the run may be running.
void escreve_solucoes(const Estado& e, Canais& canais, int threads);

// escreve_temperaturas_medias: the analytic mean and the seven numerical
// means (calcula_temperaturas_medias) as the last section of the listing.
void escreve_temperaturas_medias(const Estado& e, Canal& listagem);

}  // namespace vs
