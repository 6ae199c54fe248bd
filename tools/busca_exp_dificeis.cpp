// Searches arguments y for which exp_programa reaches its last resort (the
// integer computation of exp2_exato.cpp): 2^f so close to a midpoint between
// doubles that neither double-double evaluation decides the rounding.  About
// one argument in 10^8 does.
//
// Use:  busca_exp_dificeis COUNT SEED > tests/exp_dificeis.txt
// Tries COUNT arguments drawn with std::mt19937_64 seeded with SEED: every
// other one uniform over [-11400, 11357] (the whole range of results between
// zero and overflow), the rest with magnitudes log-uniform over
// [2^-57, 2^14) and either sign (the small arguments, where f = y log2(e)).
// Writes, after a header of '#' lines that records the command and the
// budget, each argument found as "%a" on a line of its own.

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "numerics/exponencial.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "use: %s COUNT SEED\n", argv[0]);
    return 2;
  }
  const std::uint64_t total = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t semente = std::strtoull(argv[2], nullptr, 10);
  std::mt19937_64 g(semente);
  std::uniform_real_distribution<double> amplo(-11400.0, 11357.0);
  std::uniform_real_distribution<double> expoente(-57.0, 14.0);

  std::printf("# Arguments y for which exp_programa reaches its last resort.\n");
  std::printf("# Found by: busca_exp_dificeis %" PRIu64 " %" PRIu64 "\n", total, semente);
  std::printf("# (tools/busca_exp_dificeis.cpp: %" PRIu64
              " arguments, half uniform over [-11400, 11357],\n"
              "# half log-uniform in magnitude over [2^-57, 2^14), either sign).\n",
              total);
  std::uint64_t achados = 0;
  for (std::uint64_t i = 0; i < total; ++i) {
    double y;
    if (i % 2 == 0) {
      y = amplo(g);
    } else {
      y = std::exp2(expoente(g));
      if (g() & 1) y = -y;
    }
    const std::uint64_t antes = vs::detail::usos_do_ultimo_recurso();
    (void)vs::exp_programa(y);
    if (vs::detail::usos_do_ultimo_recurso() != antes) {
      std::printf("%a\n", y);
      std::fflush(stdout);
      ++achados;
    }
  }
  std::printf("# %" PRIu64 " found; %" PRIu64 " went on to the precise evaluation.\n", achados,
              vs::detail::avaliacoes_precisas());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
