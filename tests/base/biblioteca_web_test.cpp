// The standard library pieces the web build supplies (biblioteca_web.hpp):
// tables of exact strings in every build, and natively the same functions
// against the standard library's own over random doubles.
#include "base/biblioteca_web.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

namespace vs {
namespace {

using biblioteca_web::cientifico;
using biblioteca_web::le_decimal;
using biblioteca_web::mais_curto;

std::string curto(double v) {
  char b[64];
  const auto r = mais_curto(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

std::string com_digitos(double v, int precisao) {
  char b[1200];
  const auto r = cientifico(b, b + sizeof b, v, precisao);
  return std::string(b, r.ptr);
}

TEST(BibliotecaWeb, ShortestAndTwentyFourDigits) {
  struct Caso {
    double v;
    const char* curto;
    const char* digitos24;
  } casos[] = {
      {0x1.999999999999ap-4, "0.1", "1.000000000000000055511151e-01"},
      {0x1.5555555555555p-2, "0.3333333333333333", "3.333333333333333148296163e-01"},
      {-0x1.ep+4, "-30", "-3.000000000000000000000000e+01"},
      {0x1.e848p+19, "1e+06", "1.000000000000000000000000e+06"},
      {0x1.0624dd2f1a9fcp-10, "0.001", "1.000000000000000020816682e-03"},  // a tie: fixed
      {0x1.a36e2eb1c432dp-14, "1e-04", "1.000000000000000047921736e-04"},
      {0x1.b1ae4d6e2ef5p+69, "1e+21", "1.000000000000000000000000e+21"},
      {0x1.e24p+16, "123456", "1.234560000000000000000000e+05"},
      {0x0.0000000000001p-1022, "5e-324", "4.940656458412465441765688e-324"},
      {0x1.fffffffffffffp+1023, "1.7976931348623157e+308", "1.797693134862315708145274e+308"},
      {0x1p-1022, "2.2250738585072014e-308", "2.225073858507201383090233e-308"},
      {0x1.ad7f29abcaf48p-24, "1e-07", "9.999999999999999547481118e-08"},
      {-0x1.999999999999ap-6, "-0.025", "-2.500000000000000138777878e-02"},
      {0x1.62e3d70a3d70ap+9, "709.78", "7.097799999999999727151589e+02"},
      {0x1.70ef54646d497p-57, "1e-17", "1.000000000000000071542424e-17"},
      {0x1p+53, "9007199254740992", "9.007199254740992000000000e+15"},
      {0x1.6345785d8ap+56, "1e+17", "1.000000000000000000000000e+17"},
      {-0x1.5469ad472810ep+63, "-12264663683288297472", "-1.226466368328829747200000e+19"},
      {0.0, "0", "0.000000000000000000000000e+00"},
      {-0.0, "-0", "-0.000000000000000000000000e+00"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(curto(c.v), c.curto) << c.digitos24;
    EXPECT_EQ(com_digitos(c.v, 24), c.digitos24);
  }
}

// Exact to the last digit: values whose exact expansions are short, at 800
// digits, are those digits and then zeros.
TEST(BibliotecaWeb, EightHundredDigitsAreTheExactValue) {
  struct Caso {
    double v;
    std::string exato;  // the significant digits, and the exponent
    int expoente;
  } casos[] = {
      {0.1, "1000000000000000055511151231257827021181583404541015625", -1},
      {0x1p-30, "931322574615478515625", -10},
      {0x1.0000000000001p0, "10000000000000002220446049250313080847263336181640625", 0},
  };
  for (const Caso& c : casos) {
    std::string esperado = c.exato.substr(0, 1) + "." + c.exato.substr(1);
    esperado += std::string(801 - c.exato.size(), '0');
    char e[8];
    std::snprintf(e, sizeof e, "e%+03d", c.expoente);
    EXPECT_EQ(com_digitos(c.v, 800), esperado + e);
  }
}

// Correct rounding, the hard cases: exact halfway points, one digit past
// them, the subnormal boundary, the top of the range.
TEST(BibliotecaWeb, ReadsDecimalTextCorrectlyRounded) {
  struct Caso {
    const char* texto;
    double v;
    bool fora = false;  // result_out_of_range
  } casos[] = {
      {"0.1", 0.1},
      {"-0.0", -0.0},
      {"9007199254740993", 0x1p53},  // halfway: to even
      {"9007199254740993.000000000000001", 0x1.0000000000001p53},
      {"1.00000000000000011102230246251565404236316680908203125", 1.0},  // halfway
      {"1.00000000000000011102230246251565404236316680908203126", 0x1.0000000000001p0},
      {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
      {"2.4703282292062328e-324", 0x0.0000000000001p-1022},  // just above half the least
      {"2.4703282292062327e-324", 0.0, true},                 // just below: zero
      {"1.7976931348623158e308", 0x1.fffffffffffffp+1023},
      {"1.7976931348623159e308", 0.0, true},
      {"123456789012345678901234e-30", 1.23456789012345678901234e-7},
  };
  for (const Caso& c : casos) {
    double v = -1.0;
    const std::string t = c.texto;
    const auto r = le_decimal(t.data(), t.data() + t.size(), v);
    EXPECT_EQ(r.ptr, t.data() + t.size()) << t;
    if (c.fora) {
      EXPECT_EQ(r.ec, std::errc::result_out_of_range) << t;
      EXPECT_EQ(v, -1.0) << t;
    } else {
      EXPECT_EQ(r.ec, std::errc()) << t;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(c.v)) << t;
    }
  }
}

// Random doubles of every magnitude: the shortest text reads back, and 17
// digits do too.
TEST(BibliotecaWeb, RandomDoublesReadBack) {
  std::mt19937_64 g(20031208);
  for (int k = 0; k < 20000; ++k) {
    const double v = std::bit_cast<double>(g() & 0x7fefffffffffffffull);
    for (const std::string& t : {curto(v), com_digitos(v, 16)}) {
      double lido = 0.0;
      le_decimal(t.data(), t.data() + t.size(), lido);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(lido), std::bit_cast<std::uint64_t>(v)) << t;
    }
  }
}

#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000
// Natively, against the standard library's own to_chars and from_chars.
TEST(BibliotecaWeb, SameAsTheStandardLibrary) {
  std::mt19937_64 g(19660526);
  for (int k = 0; k < 30000; ++k) {
    const double v = std::bit_cast<double>(g() & 0xffefffffffffffffull);
    char b[1200];
    auto r = std::to_chars(b, b + sizeof b, v);
    ASSERT_EQ(curto(v), std::string(b, r.ptr));
    const int precisao = k % 100 == 0 ? 800 : 24;
    r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, precisao);
    ASSERT_EQ(com_digitos(v, precisao), std::string(b, r.ptr));
    // 24 significant digits, as the reader keeps, read back.
    const std::string t = com_digitos(v, 23);
    double nosso = 0.0, padrao = 0.0;
    const auto a = le_decimal(t.data(), t.data() + t.size(), nosso);
    const auto p = std::from_chars(t.data(), t.data() + t.size(), padrao);
    ASSERT_EQ(a.ec, p.ec) << t;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(nosso), std::bit_cast<std::uint64_t>(padrao)) << t;
  }
}
#endif

}  // namespace
}  // namespace vs
