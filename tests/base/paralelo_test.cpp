// Threads (paralelo.hpp): the count a run takes from VELTRASOND_THREADS.
#include "base/paralelo.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vs {
namespace {

#if VS_COM_THREADS

// Only a whole number from 1 to 64 in decimal digits is taken; any other
// value counts as unset: the processors.
TEST(Threads, SoUmNumeroInteiroDe1A64) {
  ::unsetenv("VELTRASOND_THREADS");
  const int processadores = threads_da_execucao();
  ASSERT_GE(processadores, 1);
  ASSERT_LE(processadores, 64);
  const struct {
    const char* valor;
    int threads;  // 0: the processors
  } casos[] = {
      {"1", 1},  {"2", 2},  {"3", 3},   {"8", 8},    {"64", 64},  {"03", 3},   {"0064", 64},
      {"", 0},   {"0", 0},  {"00", 0},  {"65", 0},   {"100", 0},  {" 3", 0},   {"3 ", 0},
      {"+3", 0}, {"-3", 0}, {"0x3", 0}, {"3.0", 0},  {"3e0", 0},  {"abc", 0},  {"3abc", 0},
      {"99999999999999999999999", 0},
  };
  for (const auto& c : casos) {
    ::setenv("VELTRASOND_THREADS", c.valor, 1);
    EXPECT_EQ(threads_da_execucao(), c.threads == 0 ? processadores : c.threads)
        << "VELTRASOND_THREADS=\"" << c.valor << "\"";
  }
  ::unsetenv("VELTRASOND_THREADS");
}

#else

TEST(Threads, SemThreadsSempreUma) {
  ::setenv("VELTRASOND_THREADS", "8", 1);
  EXPECT_EQ(threads_da_execucao(), 1);
  ::unsetenv("VELTRASOND_THREADS");
}

#endif

}  // namespace
}  // namespace vs
