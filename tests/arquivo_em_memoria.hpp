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

}  // namespace vs
