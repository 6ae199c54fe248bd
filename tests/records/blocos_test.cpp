// Tables formatted in blocks (blocos.hpp): the same bytes in the same order
// for any number of threads, and a failure thrown after everything before
// it is written and before anything after it.
#include "records/blocos.hpp"
#include "arquivo_em_memoria.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace vs {
namespace {

constexpr std::int64_t K = kLinhasPorBloco;

// Row i as a record of 300 bytes: a block of them passes the channel's
// 1 MiB, so each block is one write and a write failure surfaces at once.
void linha(std::int64_t i, BufferDeBytes& out) {
  std::string s = std::to_string(i);
  s.resize(298, '.');
  out.append(s);
  out.append("\r\n");
}

std::string tabela(std::int64_t primeira, std::int64_t ultima) {
  BufferDeBytes b;
  for (std::int64_t i = primeira; i <= ultima; ++i) linha(i, b);
  return std::string(b.vista());
}

void formata(std::int64_t primeira, std::int64_t ultima, BufferDeBytes& out) {
  for (std::int64_t i = primeira; i <= ultima; ++i) linha(i, out);
}

TEST(Blocos, MesmosBytesComQualquerNumeroDeThreads) {
  for (std::int64_t linhas : {std::int64_t{0}, std::int64_t{1}, K - 1, K, K + 1, 5 * K + 7}) {
    const std::string esperado = tabela(1, linhas);
    for (int threads : {1, 2, 3, 8}) {
      std::string a = "cabe\xE7" "alho\r\n", b;
      {
        auto ca = canal_em_memoria("a", &a);
        auto cb = canal_em_memoria("b", &b);
        ca->escreve_bytes("cabe\xE7" "alho\r\n");  // the channel's buffer goes out first
        escreve_em_blocos(linhas, threads, formata, {ca.get(), cb.get()});
        ca->fecha();
        cb->fecha();
      }
      EXPECT_EQ(a, "cabe\xE7" "alho\r\n" + esperado) << linhas << " rows, " << threads << " threads";
      EXPECT_EQ(b, esperado) << linhas << " rows, " << threads << " threads";
    }
  }
}

// The threads of this process alive now (Linux); 0 where it cannot tell.
int threads_vivas() {
  std::error_code ec;
  int n = 0;
  for (std::filesystem::directory_iterator t("/proc/self/task", ec), fim; !ec && t != fim;
       t.increment(ec))
    ++n;
  return ec ? 0 : n;
}

// The count is of threads in all, this one included: never more than that
// many are alive while the table is formatted (this thread formats blocks
// too), and the table is the same.
TEST(Blocos, NuncaMaisThreadsQueAsPedidas) {
  const int antes = threads_vivas();
  if (antes == 0) GTEST_SKIP() << "no /proc/self/task to count the threads by";
  for (int threads : {1, 2, 3, 8}) {
    std::mutex m;
    int mais = 0;
    std::string a;
    auto ca = canal_em_memoria("a", &a);
    escreve_em_blocos(
        32 * K, threads,
        [&](std::int64_t primeira, std::int64_t ultima, BufferDeBytes& out) {
          {
            std::lock_guard<std::mutex> l(m);
            mais = std::max(mais, threads_vivas());
          }
          formata(primeira, ultima, out);
        },
        {ca.get()});
    ca->fecha();
    EXPECT_LE(mais - antes + 1, threads) << threads << " threads";
    EXPECT_EQ(a, tabela(1, 32 * K)) << threads << " threads";
  }
}

// The formatter fails at a row of the third block: the two blocks before it
// are on the channel, nothing after them.
TEST(Blocos, FalhaDoFormatadorDepoisDosBlocosAnteriores) {
  const std::int64_t falha = 2 * K + 10;
  for (int threads : {1, 2, 8}) {
    std::string a;
    auto ca = canal_em_memoria("a", &a);
    try {
      escreve_em_blocos(
          6 * K, threads,
          [&](std::int64_t primeira, std::int64_t ultima, BufferDeBytes& out) {
            for (std::int64_t i = primeira; i <= ultima; ++i) {
              if (i == falha) throw std::invalid_argument("row " + std::to_string(i));
              linha(i, out);
            }
          },
          {ca.get()});
      ADD_FAILURE() << "no failure with " << threads << " threads";
    } catch (const std::invalid_argument& err) {
      EXPECT_STREQ(err.what(), "row 8202");
    }
    ca->fecha();
    EXPECT_EQ(a, tabela(1, 2 * K)) << threads << " threads";
  }
}

// The first channel fails at the third block: the second channel has the
// two blocks before it and not the third; the helpers are stopped.
TEST(Blocos, FalhaDeEscritaParaTudoDepoisDela) {
  for (int threads : {1, 2, 8}) {
    std::string a, b;
    Canal ca(arquivo_que_falha("a", &a, 3, 0, true));
    auto cb = canal_em_memoria("b", &b);
    EXPECT_THROW(escreve_em_blocos(6 * K, threads, formata, {&ca, cb.get()}), ErroExecucao);
    cb->fecha();
    EXPECT_EQ(a, tabela(1, 2 * K)) << threads << " threads";
    EXPECT_EQ(b, tabela(1, 2 * K)) << threads << " threads";
  }
}

}  // namespace
}  // namespace vs
