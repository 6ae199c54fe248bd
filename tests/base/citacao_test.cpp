// Input text shown in reports (citacao.hpp): bytes -> the exact text a
// reader sees, so that no two different inputs show alike.
#include "base/citacao.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vs {
namespace {

using namespace std::string_literals;

TEST(Citacao, TextoCitado) {
  const std::string x60(60, 'x');
  struct Caso {
    std::string bytes, citado;
  } casos[] = {
      {"10.0", "\"10.0\""},
      {"", "\"\""},
      {"1\xE9", "\"1\\xE9\""},
      {"a\tb\r\x7F\0"s, "\"a\\x09b\\x0D\\x7F\\x00\""},
      {"a\"b", "\"a\\\"b\""},
      // A backslash typed by the user is escaped: the four characters \x41
      // show otherwise than an escaped byte, and a closing quote after it
      // still closes nothing.
      {"\\x41", "\"\\\\x41\""},
      {"\xE9\\xE9", "\"\\xE9\\\\xE9\""},
      {"a\\", "\"a\\\\\""},
      {"\\\"", "\"\\\\\\\"\""},
      // Sixty characters of the input at most, each escape counting once.
      {x60, "\"" + x60 + "\""},
      {x60 + "y", "\"" + x60 + "...\""},
      {std::string(59, 'x') + "\\z", "\"" + std::string(59, 'x') + "\\\\...\""},
  };
  for (const auto& c : casos) EXPECT_EQ(texto_citado(c.bytes), c.citado) << escapado(c.bytes);
}

}  // namespace
}  // namespace vs
