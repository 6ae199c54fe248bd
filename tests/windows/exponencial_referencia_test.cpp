// The program's exponential built for Windows against the values MPFR gave
// on Linux: the reference file VS_EXP_REFERENCIA that
// tools/escreve_referencia_exponencial.cpp writes (its header gives the
// format; the hard arguments of tests/exp_dificeis.txt, 10^5 drawn ones and
// 10^4 values of the last resort).  Bit for bit, as the listings must be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "numerics/exponencial.hpp"

namespace vs {
namespace {

double de_hex(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

std::string hex(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%a", v);
  return b;
}

TEST(ExpPrograma, IgualAoMpfrNoLinux) {
  std::ifstream in(VS_EXP_REFERENCIA, std::ios::binary);
  ASSERT_TRUE(in) << VS_EXP_REFERENCIA << " is missing: tools/test-windows writes it";
  long exps = 0, exp2s = 0, diferentes = 0;
  std::string linha;
  while (std::getline(in, linha)) {
    if (linha.empty() || linha[0] == '#') continue;
    std::istringstream campos(linha);
    std::string tipo, a, b;
    campos >> tipo >> a >> b;
    if (tipo == "exp") {
      std::int32_t e = 0;
      campos >> e;
      const Estendido obtido = exp_programa(de_hex(a));
      const double m = de_hex(b);
      const bool igual = std::isnan(m) ? std::isnan(obtido.m)
                                       : obtido.m == m && std::signbit(obtido.m) ==
                                                              std::signbit(m) && obtido.e == e;
      if (!igual && ++diferentes <= 10)
        ADD_FAILURE() << "exp " << a << ": " << hex(obtido.m) << " * 2^" << obtido.e
                      << ", expected " << b << " * 2^" << e;
      ++exps;
    } else if (tipo == "exp2") {
      const double obtido = detail::exp2_pelo_ultimo_recurso(de_hex(a));
      if (obtido != de_hex(b) && ++diferentes <= 10)
        ADD_FAILURE() << "exp2 " << a << ": " << hex(obtido) << ", expected " << b;
      ++exp2s;
    } else {
      ADD_FAILURE() << "unknown line: " << linha;
    }
  }
  EXPECT_EQ(diferentes, 0);
  // The whole file, not a cut one.
  EXPECT_GE(exps, 100'000);
  EXPECT_GE(exp2s, 9'000);
}

}  // namespace
}  // namespace vs
