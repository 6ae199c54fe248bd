// Tables of many rows, formatted by several threads and written in order.
//
// A table of rows 1..linhas (the solutions table, T.dat, the face weights) is
// cut into blocks of kLinhasPorBloco consecutive rows.  The caller's
// formatter renders a block's rows into a buffer; every block then goes, in
// the order of its rows, to each channel of the list in turn, as one write
// statement (Canal::escreve_bytes).  So the files hold the same bytes in the
// same order whatever the number of threads:
//   escreve_em_blocos(3, 1, f, {&c7, &c10})
//     -> f(1, 3, buf); c7.escreve_bytes(buf); c10.escreve_bytes(buf)
//
// threads is the number of threads in all, this one included: with 1 this
// thread formats each block and writes it; with more, threads - 1 helper
// threads format blocks ahead, each taking the next block no other has
// taken (two buffers a thread in all), while this thread writes the
// finished ones in order and formats one itself whenever the next to write
// is not ready; a run that cannot start a thread goes on with none.  A build without threads
// (VELTRASOND_THREADS off: the WebAssembly build) never starts one and
// takes every count as 1.  The formatter is called from the helpers, so it
// must only read what the caller leaves untouched until the call returns.
//
// Failures: the first failure in row order is thrown here (a formatter's
// exception, or the channel's ErroExecucao from writing), after every block
// before it has been written to every channel and before anything after it
// is; the helpers are stopped and joined first.  A write failure of one
// channel leaves the block unwritten on the channels after it in the list.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "records/buffer.hpp"
#include "records/canal.hpp"

namespace vs {

inline constexpr std::int64_t kLinhasPorBloco = 4096;

// Appends the records of rows primeira..ultima (1-based, inclusive) to out.
using FormataLinhas = std::function<void(std::int64_t primeira, std::int64_t ultima, BufferDeBytes& out)>;

void escreve_em_blocos(std::int64_t linhas, int threads, const FormataLinhas& formata,
                       std::initializer_list<Canal*> destinos);

}  // namespace vs
