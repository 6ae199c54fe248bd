// Conversions of value texts (conversao.hpp): text -> the exact integer or
// double, or what the text is instead.
#include "records/conversao.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vs {
namespace {

// Names each Conversao outcome so that EXPECT_STREQ reports readable outcomes instead of enum
// numbers. Any value other than the first four cases falls to the default, so pequeno, and
// anything unnamed, prints as "pequeno".
const char* nome(Conversao c) {
  switch (c) {
    case Conversao::ok: return "ok";
    case Conversao::sintaxe: return "sintaxe";
    case Conversao::faixa: return "faixa";
    case Conversao::excede: return "excede";
    default: return "pequeno";
  }
}

TEST(Conversao, Inteiros) {
  // Each case is a text, the outcome inteiro_de should give, and the value it should store. The
  // value is only compared when the outcome is ok; for every other outcome it is 0 and plays no
  // part.
  struct Caso {
    std::string texto;
    Conversao esperada;
    std::int32_t valor;
  } casos[] = {
      {"-42", Conversao::ok, -42},
      {"+42", Conversao::ok, 42},
      {"000215", Conversao::ok, 215},
      {std::string(518, '0') + "42", Conversao::ok, 42},
      {"2147483647", Conversao::ok, 2147483647},
      {"-2147483648", Conversao::ok, INT32_MIN},
      // Bases: 2..36 before '#', 16 when none is given.
      {"16#1F", Conversao::ok, 31},
      {"#1f", Conversao::ok, 31},
      {"-16#1F", Conversao::ok, -31},
      {"+#7fffffff", Conversao::ok, 2147483647},
      {"-16#80000000", Conversao::ok, INT32_MIN},
      {"2#111100", Conversao::ok, 60},
      {"36#Zz", Conversao::ok, 1295},
      {"2147483648", Conversao::faixa, 0},
      {"-2147483649", Conversao::faixa, 0},
      {"99999999999999999999999999", Conversao::faixa, 0},
      {"16#80000000", Conversao::faixa, 0},
      {"-16#80000001", Conversao::faixa, 0},
      {"10.0", Conversao::sintaxe, 0},
      {"1e3", Conversao::sintaxe, 0},
      {"+", Conversao::sintaxe, 0},
      {"", Conversao::sintaxe, 0},
      {"8#9", Conversao::sintaxe, 0},
      {"1#0", Conversao::sintaxe, 0},
      {"37#1", Conversao::sintaxe, 0},
      {"99999999999#1", Conversao::sintaxe, 0},
      {"#", Conversao::sintaxe, 0},
      {"16#", Conversao::sintaxe, 0},
      {"16#-1F", Conversao::sintaxe, 0},
      {"16#G", Conversao::sintaxe, 0},
      {"1\xe9", Conversao::sintaxe, 0},
  };
  // The << c.texto on each check labels a failure with its input. For the case with 518 leading
  // zeros, that label is that long text.
  for (const auto& c : casos) {
    // -7 is a sentinel that no ok case expects. If a failing conversion wrote to v, the second
    // check would catch it.
    std::int32_t v = -7;
    EXPECT_STREQ(nome(inteiro_de(c.texto, v)), nome(c.esperada)) << c.texto;
    // v is set only for a number.
    EXPECT_EQ(v, c.esperada == Conversao::ok ? c.valor : -7) << c.texto;
  }
}

// Printing with %.17g gives enough digits to tell any two doubles apart. Comparing these texts,
// rather than the doubles, also separates -0 ("-0") from 0 ("0"), which == would call equal. The
// 40-byte buffer holds the longest such text, e.g. "-2.2250738585072009e-308" (24 characters).
std::string texto_de(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// Each expected value is a decimal literal turned into the nearest double
// by the test's own library; "-0" is negative zero.
TEST(Conversao, Reais) {
  // valor is a text, not a double, so that nullptr can mark the outcomes that store nothing. It is
  // turned into a double by strtod only at comparison time.
  struct Caso {
    std::string texto;
    Conversao esperada;
    const char* valor;
  } casos[] = {
      {"1e-6", Conversao::ok, "1e-6"},
      {"1.0D-6", Conversao::ok, "1e-6"},
      {"1.0d-6", Conversao::ok, "1e-6"},
      {"1.0-6", Conversao::ok, "1e-6"},
      {"1.0E+0", Conversao::ok, "1"},
      {"+1.5+3", Conversao::ok, "1500"},
      {"-5-01", Conversao::ok, "-0.5"},
      {"10", Conversao::ok, "10"},
      {".5", Conversao::ok, "0.5"},
      {"5.", Conversao::ok, "5"},
      {"0.e0", Conversao::ok, "0"},
      {"-0", Conversao::ok, "-0"},
      {"-0.0e-99999", Conversao::ok, "-0"},
      {"0e99999999999999999999999", Conversao::ok, "0"},
      {"1e" + std::string(517, '0') + "5", Conversao::ok, "1e5"},
      // Ties go to the even neighbour.
      {"9007199254740993", Conversao::ok, "9007199254740992"},
      {"9007199254740995", Conversao::ok, "9007199254740996"},
      // At most 24 significant digits, counted from the first nonzero one:
      // the 25th is dropped, not rounded (rounding it would give the double
      // above 1); the 24th still counts.
      {"1.000000000000000111022309", Conversao::ok, "1"},
      {"1.00000000000000011102231", Conversao::ok, "1.0000000000000002"},
      {"1000000000000000111022309000e-27", Conversao::ok, "1"},
      {"0.00000000000000000000000012345678901234567e25", Conversao::ok, "1.2345678901234567"},
      // Subnormals, and the edges of the range.
      {"4.9406564584124654e-324", Conversao::ok, "4.9406564584124654e-324"},
      {"2.4703282292062328e-324", Conversao::ok, "4.9406564584124654e-324"},
      {"2.2250738585072011e-308", Conversao::ok, "2.2250738585072009e-308"},
      {"1.7976931348623158e308", Conversao::ok, "1.7976931348623157e308"},
      {"2.4703282292062327e-324", Conversao::pequeno, nullptr},
      {"1e-400", Conversao::pequeno, nullptr},
      {"-1d-99999999999999999999", Conversao::pequeno, nullptr},
      {"0." + std::string(517, '0') + "1", Conversao::pequeno, nullptr},
      {"1.7976931348623159e308", Conversao::excede, nullptr},
      {"-1e309", Conversao::excede, nullptr},
      {"1e99999999999999999999", Conversao::excede, nullptr},
      {"1e" + std::string(518, '9'), Conversao::excede, nullptr},
      {".", Conversao::sintaxe, nullptr},
      {"-", Conversao::sintaxe, nullptr},
      {"", Conversao::sintaxe, nullptr},
      {"1e", Conversao::sintaxe, nullptr},
      {"1d+", Conversao::sintaxe, nullptr},
      {"1-", Conversao::sintaxe, nullptr},
      {"1.0.0", Conversao::sintaxe, nullptr},
      {"1e5.0", Conversao::sintaxe, nullptr},
      {"1.0x", Conversao::sintaxe, nullptr},
      {"e5", Conversao::sintaxe, nullptr},
      {"inf", Conversao::sintaxe, nullptr},
      {"0x10", Conversao::sintaxe, nullptr},
      {"16#1F", Conversao::sintaxe, nullptr},
  };
  for (const auto& c : casos) {
    // -7.5 is the sentinel for a real, and none of the ok cases expects it. For pequeno, excede
    // and sintaxe, v must still hold it afterwards: "1e-400" gives pequeno, and both sides then
    // print "-7.5".
    double v = -7.5;
    EXPECT_STREQ(nome(real_de(c.texto, v)), nome(c.esperada)) << c.texto;
    // Both sides go through texto_de, so signed zeros and last-bit differences count. For
    // "9007199254740993" (2^53 + 1), the tie between 2^53 and 2^53 + 2 goes to the even one,
    // 9007199254740992. For "-0", strtod gives negative zero, so a result of +0 would print "0"
    // and fail.
    EXPECT_EQ(texto_de(v), c.valor ? texto_de(std::strtod(c.valor, nullptr)) : texto_de(-7.5)) << c.texto;
  }
}

}  // namespace
}  // namespace vs
