// Files held in memory, for the tests, the benchmarks and the fuzzer: a
// channel over a string instead of a file on disk.  Test support, never part
// of a program.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.hpp"
#include "records/canal.hpp"

namespace vs {

// A file whose bytes are *conteudo: reads from it and writes to it at the
// file position as a file on disk would (a write past the end fills the gap
// with zero bytes; a cut shortens the string).  It never fails.  The string
// must outlive the file.
std::unique_ptr<plataforma::Arquivo> arquivo_em_memoria(std::string nome, std::string* conteudo);

// A channel over such a file.
std::unique_ptr<Canal> canal_em_memoria(std::string nome, std::string* conteudo);

// A file that fails a write, as a disk that fills does: its writes are
// added to *conteudo up to the falha_na-th (from 1), which adds only the
// first 'parte' bytes it is given and then throws "writing NOME: No space
// left on device".  The writes after it fail the same way with nothing
// added when 'cheio' (the disk stays full), and succeed otherwise (a
// failure that goes away).  Reads give nothing; cuts and closing do nothing.
std::unique_ptr<plataforma::Arquivo> arquivo_que_falha(std::string nome, std::string* conteudo,
                                                       int falha_na, std::size_t parte, bool cheio);

}  // namespace vs
