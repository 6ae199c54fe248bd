// The scheme sequence and every report and file that follows from the
// solutions.
#pragma once

namespace vs {

// calcula_solucoes: the seven schemes (resolve_esquemas), each report
// written as soon as its scheme is solved: the TVD, ADS and Quick
// convergence reports (the count, or asterisks past the I6 field, and the
// final variation), the ADS report followed by the table of the TVD and ADS
// face weights; then escreve_solucoes and temperatura_media.
void calcula_solucoes();

// escreve_solucoes: the solutions table in the listing and T.dat (with its
// boundary records 0 and 1), then the title into T.gnu after its first
// twelve lines and "wgnuplot T.gnu", waited for.
void escreve_solucoes();

// temperatura_media: the analytic mean by its closed formula and the seven
// numerical means by the trapezoidal rule, as the last listing section.
void temperatura_media();

}  // namespace vs
