// Writes the exponential's reference values, computed with MPFR, into the
// file named by its one argument, so that a build without MPFR (the Windows
// build under wine, the WebAssembly build under node) can check its
// exponential bit for bit:
//   escreve_referencia_exponencial build/exp_referencia.txt
// (the CMake target exp_referencia writes that file of the build tree).
//
// The format: lines starting with '#' are comments; every other line is one
// of
//   exp <y> <m> <e>     exp_programa(y) = m * 2^e exactly (e a decimal
//                       integer; m zero, inf or nan with e = 0)
//   exp2 <f> <r>        detail::exp2_pelo_ultimo_recurso(f) = r
// where y, m, f and r are doubles written as C99 hexadecimal floats ("%a",
// read back exactly by strtod), every value MPFR's.  It holds the arguments
// of tests/exp_dificeis.txt, then 10^5 arguments drawn as in the long test
// (tests/argumentos_exp.hpp, seed 1), then the values f of the last resort
// among 10^4 draws (seed 3).  Exit status 1, with a message, when the file
// cannot be written.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include "argumentos_exp.hpp"
#include "referencia_mpfr.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: escreve_referencia_exponencial FILE\n");
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "# exp_programa(y) = m * 2^e and detail::exp2_pelo_ultimo_recurso(f) = r, from MPFR;\n"
         "# written by tools/escreve_referencia_exponencial.cpp, whose header describes the "
         "format.\n";
  using vs_teste::hex;
  vs_teste::ExpReferencia ref;
  auto exp = [&](double y) {
    const vs::Estendido r = ref.exp(y);
    out << "exp " << hex(y) << ' ' << hex(r.m) << ' ' << r.e << '\n';
  };
  for (double y : vs_teste::exp_dificeis()) exp(y);
  vs_teste::Argumentos argumento(1);
  for (int i = 0; i < 100'000; ++i) exp(argumento());
  std::mt19937_64 g(3);
  for (long i = 0; i < 10'000; ++i) {
    const double f = vs_teste::f_do_ultimo_recurso(g, i);
    if (std::fabs(f) < 0x1p-56) continue;
    out << "exp2 " << hex(f) << ' ' << hex(vs_teste::exp2_mpfr(f)) << '\n';
  }
  out.close();
  if (!out) {
    std::fprintf(stderr, "escreve_referencia_exponencial: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
