// Input and echo of the problem data.
#pragma once

#include <string>

namespace vs {

// le_dados: runs "notepad veltrasond.ent" and waits; reads caso, N, Pe,
// alfa, itmax, tol and titulo from veltrasond.ent, one free-form read each;
// ends the run (ErroExecucao) when N is below 3, which the iterative
// schemes need; derives dx, Pe_malha and the four exact-scheme coefficients
// with the program's exponential held unstored (a failure carries a hint
// about Pe: a decimal comma, zero or tiny, above the limit); allocates the
// fourteen arrays.  Every failure throws ErroExecucao before any results file exists.
void le_dados();

// The reads of le_dados on an open channel: the seven reads and the check
// of N (below 3, or 2147483647, which the 32-bit loop index cannot pass).
// A failed read carries a hint: for the first read at the end of the file,
// that the file must hold the seven values; after it, the values read so
// far and the record each came from.
class Canal;
void le_valores(Canal& canal7);

// The derivations of le_dados after the reads: dx, Pe_malha and the four
// exact-scheme coefficients from N and Pe (no check of N); a floating-point
// fault (Pe = 0 gives 0/0) throws ErroExecucao.
void deriva_dados();

// deriva_dados for the values le_valores read from veltrasond.ent: a
// failure carries le_dados's hint about Pe and its record.
void deriva_dados_lidos();

// The last step of le_dados: the fourteen arrays for N volumes, allocated zeroed
// in their order (each array's old storage released first); throws
// ErroExecucao when the memory cannot be had.
void aloca_vetores();

// The data the derivations start from, for reports of their faults:
//   "veltrasond.ent: N = 10, Pe = 0"
std::string origem_dos_dados();

// escreve_dados: the data echo, 16 records, on channel 10.
void escreve_dados();

}  // namespace vs
