// The arguments the exponential is compared with MPFR on, drawn the same way
// by the long test (tests/numerics/exponencial_longo_test.cpp) and by the
// writer of the reference file (tools/escreve_referencia_exponencial.cpp):
// Argumentos, the y over the range a run can reach; f_do_ultimo_recurso, the
// f that go through the last resort.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace vs_teste {

// Arguments y over the range a run can reach, for generator seed 'semente',
// in a cycle of five kinds: twice the whole range of results between zero
// and overflow, magnitudes 2^-70 .. 2^14 of either sign, t = y * log2(e)
// near a half-integer (n by the tie rule), and the edges of the double and
// unstored ranges.
class Argumentos {
 public:
  explicit Argumentos(std::uint64_t semente) : g_(semente) {}

  double operator()() {
    switch (i_++ % 5) {
      case 0:
      case 1:  // the whole range of results between zero and overflow
        return amplo_(g_);
      case 2: {  // magnitudes 2^-70 .. 2^14, either sign
        const double y = std::exp2(expoente_(g_));
        return (g_() & 1) ? -y : y;
      }
      case 3: {  // t = y * log2(e) near k + 1/2
        const double k = std::floor(amplo_(g_) * 1.4426950408889634);
        return (k + 0.5) / 1.4426950408889634 + unidade_(g_) * 0x1p-40;
      }
      default: {  // near the edges: 1024 and -1022, -1075 (stored), 16384, -16445
        static constexpr double kBordas[] = {709.782712893384, -708.3964185322641,
                                             -745.1332191019412, 11356.523406294143,
                                             -11398.805384308662};
        const double b = kBordas[g_() % 5];
        return b + unidade_(g_) * std::exp2(-static_cast<double>(g_() % 50));
      }
    }
  }

 private:
  std::mt19937_64 g_;
  std::uint64_t i_ = 0;
  std::uniform_real_distribution<double> amplo_{-11400.0, 11357.0};
  std::uniform_real_distribution<double> expoente_{-70.0, 14.0};
  std::uniform_real_distribution<double> unidade_{-1.0, 1.0};
};

// The i-th value f for the last resort from g: in [-1/2, 1/2], every third
// one scaled down by up to 2^-54 (the caller skips |f| < 2^-56, which never
// reaches it).
inline double f_do_ultimo_recurso(std::mt19937_64& g, long i) {
  static std::uniform_real_distribution<double> meio(-0.5, 0.5);
  const double f = meio(g);
  return i % 3 == 0 ? std::ldexp(f, -static_cast<int>(g() % 55)) : f;
}

}  // namespace vs_teste
