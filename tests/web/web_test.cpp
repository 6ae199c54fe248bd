// The web build's platform unit (platform/web.cpp) under node: the case
// names a run's folder in memory refuses, and the program's folder read
// from the host under the one rule both sides keep for its length.
#include "platform/web.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vs::plataforma {
namespace {

TEST(Web, NamesThatLeaveTheRunsFolder) {
  const std::string fora = "would be written outside the run's folder";
  struct Caso {
    const char* nome;
    std::string motivo;
  } casos[] = {
      {"../x", "a .. in the name " + fora},
      {"/x", "a name that begins with / " + fora},
      {"a/../../y", "a .. in the name " + fora},
      {"sub/..", "a .. in the name " + fora},
      {"..", "a .. in the name " + fora},
      {".", "the name . is the run's folder itself"},
      {"sub/res", ""},
      {"./x", ""},
      {"a..b", ""},
      {"..x/y", ""},
      {"teste1", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(motivo_para_sair_da_pasta(c.nome), c.motivo) << c.nome;
}

// Under node the host gives the folder of the test's .js file.  A buffer
// of exactly the path's length has no room for its terminating zero: the
// host writes nothing then, and nothing is read from it.
TEST(Web, TheProgramsFolderIsReadOnlyWhenTheHostWroteIt) {
  std::vector<char> grande(8192);
  const std::string pasta = pasta_do_programa(grande.data(), grande.size());
  ASSERT_FALSE(pasta.empty());
  ASSERT_EQ(pasta.front(), '/');
  for (const std::size_t folga : {0, 1}) {
    std::vector<char> b(pasta.size() + folga, 'X');
    EXPECT_EQ(pasta_do_programa(b.data(), b.size()), folga ? pasta : "") << folga;
  }
}

}  // namespace
}  // namespace vs::plataforma
