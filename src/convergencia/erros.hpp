// The errors of the schemes of a study's list on one mesh, and the observed
// order of accuracy between two meshes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estudos/normas.hpp"
#include "schemes/SOLUCOES.hpp"

namespace vs::convergencia {

using estudos::kNormas;
using estudos::Norma;
using estudos::normas;

struct ErrosEsquema {
  std::string nome;  // the scheme's, as the tables show it
  std::array<double, kNormas> norma{};
  double media = 0.0;  // |numerical mean - analytic mean| of the temperature
  // TVD, ADS, Quick and the limiters: the iteration state after the
  // scheme; the others are solved once and count as converged.
  bool iterativo = false;
  std::int64_t iteracao = 0;
  double variacao = 0.0;
  bool convergiu = true;
};

// The seven, named and in their order, as a list's errors start.
std::vector<ErrosEsquema> erros_dos_sete();

struct Malha {
  std::int32_t N = 0;
  double Pe_malha = 0.0;
  // The errors in the order of the study's list (the seven by default).
  std::vector<ErrosEsquema> esquema = erros_dos_sete();
  // The Exato scheme's when the list does not hold it: the floor of the
  // observed orders.
  std::optional<ErrosEsquema> exato_fora_da_lista;
  // One of the seven: the list's, or Exato's floor.
  const ErrosEsquema& operator[](Esquema s) const;
};

// The observed order of a norm between a coarse and a fine mesh,
//   ln(e_grossa / e_fina) / ln(N_fina / N_grossa),
// or nothing where it would measure rounding or noise: either error within
// ten times the rounding floor of its mesh (the Exato scheme's error in the
// same norm: the scheme is exact at the cell centres, so its error is
// rounding alone), an error that does not decrease, or a scheme that did not
// converge on either mesh.
// Of the k-th scheme of the list, or of one of the seven.
std::optional<double> ordem_observada(const Malha& grossa, const Malha& fina, std::size_t k, Norma n);
std::optional<double> ordem_observada(const Malha& grossa, const Malha& fina, Esquema s, Norma n);

}  // namespace vs::convergencia
