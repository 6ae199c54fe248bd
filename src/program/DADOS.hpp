// Input and echo of the problem data.
#pragma once

#include <string>

#include "base/erro.hpp"
#include "records/canal.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/VARIA.hpp"

namespace vs {

// le_dados: runs "notepad veltrasond.ent" and waits; reads caso, N, Pe,
// alfa, itmax, tol and titulo from veltrasond.ent on channel 7, one
// free-form read each; ends the run (ErroExecucao) when N is below 3, which
// the iterative schemes need; derives dx, Pe_malha and the four
// exact-scheme coefficients with the program's exponential held unstored (a
// failure carries a hint about Pe: a decimal comma, zero or tiny, above the
// limit); allocates the fourteen arrays for a run of that many threads in
// all (aloca_vetores).  Every failure throws ErroExecucao before any results
// file exists.
void le_dados(Estado& e, Canais& canais, int threads);

// The reads of le_dados on an open channel into e: the seven reads, the
// record Pe came from (registro_do_Pe) and the check of N (below 3, or
// 2147483647, which a 32-bit loop index running to N cannot pass).  A
// failed read carries a hint: for the first read at the end of the file,
// that the file must hold the seven values; after it, the values read so
// far and the record each came from.
void le_valores(Canal& canal7, Estado& e);

// The derivations of le_dados after the reads: dx, Pe_malha and the four
// exact-scheme coefficients from N and Pe (no check of N); a floating-point
// fault (Pe = 0 gives 0/0) throws ErroExecucao.
void deriva_dados(Estado& e);

// deriva_dados for the values le_valores read from veltrasond.ent: a
// failure carries le_dados's hint about Pe and its record.
void deriva_dados_lidos(Estado& e);

// The last step of le_dados: the state's arrays for N volumes, allocated
// zeroed as one block (aloca_vetores_do_estado; the old block released
// first); for a run of two threads or more in all, with a second b for the
// helper thread's solves, and mapped by a helper beside the run
// (prepara_vetores_em_paralelo); throws ErroExecucao when the memory cannot
// be had.
void aloca_vetores(Estado& e, int threads = 1);

// The data the derivations start from, for reports of their faults:
//   "veltrasond.ent: N = 10, Pe = 0"
std::string origem_dos_dados(const Estado& e);

// A fault of the solutions (FalhaNumerica) as a run reports it: the steps
// that work from N and Pe name the data they came from, a fault of the
// solver carries the hint about the mesh Peclet number, and a fault of
// exp(Pe) - 1 the hint about the limit of Pe:
//   "floating-point overflow while computing the analytic solution:
//    exp(Pe) - 1 from veltrasond.ent: N = 10, Pe = 800"
ErroExecucao relato_de_falha_numerica(const FalhaNumerica& falha, const Estado& e);

// escreve_dados: the data echo, 16 records, on the listing.
void escreve_dados(const Estado& e, Canal& listagem);

}  // namespace vs
