// The errors of the seven schemes on one mesh, and the observed order of
// accuracy between two meshes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "schemes/SOLUCOES.hpp"

namespace vs::convergencia {

// The three norms of the error e(i) = |T(i) - T_analitico(i)| over the N
// cell centres: L-inf = max e(i); L1 = (sum e(i)) / N; L2 = sqrt((sum
// e(i)^2) / N), the sums in increasing i.
enum class Norma : int { linf, l1, l2 };
inline constexpr int kNormas = 3;

struct ErrosEsquema {
  std::array<double, kNormas> norma{};
  double media = 0.0;  // |numerical mean - analytic mean| of the temperature
  // TVD, ADS and Quick: the iteration state after the scheme; the others
  // are solved once and count as converged.
  bool iterativo = false;
  std::int64_t iteracao = 0;
  double variacao = 0.0;
  bool convergiu = true;
};

struct Malha {
  std::int32_t N = 0;
  double Pe_malha = 0.0;
  std::array<ErrosEsquema, kEsquemas> esquema{};
  const ErrosEsquema& operator[](Esquema s) const { return esquema[static_cast<int>(s)]; }
};

// The norms of the error of T against t over i = 1..N.  A floating-point
// fault is left in the flags for the caller.
std::array<double, kNormas> normas(std::int32_t N, const Vetor& T, const Vetor& t);

// The observed order of a norm between a coarse and a fine mesh,
//   ln(e_grossa / e_fina) / ln(N_fina / N_grossa),
// or nothing where it would measure rounding or noise: either error within
// ten times the rounding floor of its mesh (the Exato scheme's error in the
// same norm: the scheme is exact at the cell centres, so its error is
// rounding alone), an error that does not decrease, or a scheme that did not
// converge on either mesh.
std::optional<double> ordem_observada(const Malha& grossa, const Malha& fina, Esquema s, Norma n);

}  // namespace vs::convergencia
