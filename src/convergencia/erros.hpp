// The errors of the seven schemes on one mesh, and the observed order of
// accuracy between two meshes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "estudos/normas.hpp"
#include "schemes/SOLUCOES.hpp"

namespace vs::convergencia {

using estudos::kNormas;
using estudos::Norma;
using estudos::normas;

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

// The observed order of a norm between a coarse and a fine mesh,
//   ln(e_grossa / e_fina) / ln(N_fina / N_grossa),
// or nothing where it would measure rounding or noise: either error within
// ten times the rounding floor of its mesh (the Exato scheme's error in the
// same norm: the scheme is exact at the cell centres, so its error is
// rounding alone), an error that does not decrease, or a scheme that did not
// converge on either mesh.
std::optional<double> ordem_observada(const Malha& grossa, const Malha& fina, Esquema s, Norma n);

}  // namespace vs::convergencia
