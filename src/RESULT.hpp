// The scheme sequence and every report and file that follows from the
// solutions.
#pragma once

#include <cstdint>

namespace vs {

// calcula_solucoes: UDS, CDS, Exato and Alfa, each solved once; then TVD,
// ADS and Quick by successive substitution from the cell centres, each with
// its convergence report (the ADS report followed by the table of the TVD
// and ADS face weights); then escreve_solucoes and temperatura_media.
//
// Iteration of one non-linear scheme: T = x; TN_anterior = 1.0;
// iteracao = 1; with itmax > 0, repeat { coef; tdma into T;
// variacao = |T(N) - TN_anterior|; stop when variacao <= tol; else
// TN_anterior = T(N), iteracao + 1, stop after itmax iterations }.  The count
// reported is the iteration that met the test, or itmax + 1; variacao is
// kept across the schemes (0 until the first iteration of the run).
void calcula_solucoes();

// escreve_solucoes: the solutions table in the listing and T.dat (with its
// boundary records 0 and 1), then the title into T.gnu after its first
// twelve lines and "wgnuplot T.gnu", waited for.
void escreve_solucoes();

// temperatura_media: the analytic mean by its closed formula and the seven
// numerical means by the trapezoidal rule, as the last listing section.
void temperatura_media();

// The state the reports print, for tests.
struct EstadoIteracao {
  double TN_anterior;
  double variacao;
  std::int64_t iteracao;
};
const EstadoIteracao& estado_iteracao();

}  // namespace vs
