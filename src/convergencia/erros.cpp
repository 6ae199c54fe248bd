/*
 * Builds the per-scheme error records and computes the observed order of accuracy between two
 * meshes. Malha::operator[] finds a scheme's record by its name in the mesh's list, and falls back
 * to exato_fora_da_lista for Exato only. The index form of ordem_observada reads the same list
 * position in both meshes, so both must hold the same list in the same order. The Esquema form
 * turns the scheme's name into that position in the coarse mesh.
 */
#include "convergencia/erros.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace vs::convergencia {

std::vector<ErrosEsquema> erros_dos_sete() {
  std::vector<ErrosEsquema> r(kEsquemas);
  // Each record's index is the enum value of its scheme, so the default list follows the enum's
  // order.
  for (Esquema s : kTodosEsquemas) r[static_cast<std::size_t>(s)].nome = nome_do_esquema(s);
  return r;
}

const ErrosEsquema& Malha::operator[](Esquema s) const {
  for (const ErrosEsquema& r : esquema)
    if (r.nome == nome_do_esquema(s)) return r;
  if (s == Esquema::exato && exato_fora_da_lista) return *exato_fora_da_lista;
  throw std::out_of_range(std::string("no errors of ") + nome_do_esquema(s));
}

std::optional<double> ordem_observada(const Malha& grossa, const Malha& fina, Esquema s,
                                      Norma n) {
  for (std::size_t k = 0; k < grossa.esquema.size(); ++k)
    if (grossa.esquema[k].nome == nome_do_esquema(s)) return ordem_observada(grossa, fina, k, n);
  throw std::out_of_range(std::string("no errors of ") + nome_do_esquema(s));
}

std::optional<double> ordem_observada(const Malha& grossa, const Malha& fina, std::size_t e,
                                      Norma n) {
  const int k = static_cast<int>(n);
  const ErrosEsquema &c = grossa.esquema[e], &f = fina.esquema[e];
  const double ec = c.norma[k], ef = f.norma[k];
  // This is read before the convergence test, so operator[] throws out_of_range even for an
  // unconverged scheme when a mesh has no Exato errors at all.
  const double piso_c = grossa[Esquema::exato].norma[k], piso_f = fina[Esquema::exato].norma[k];
  if (!c.convergiu || !f.convergiu) return std::nullopt;
  // With a floor of 2e-15, an error of 1e-14 is within 2e-14 and gives nothing.
  if (ec <= 10.0 * piso_c || ef <= 10.0 * piso_f) return std::nullopt;
  // Written negated so that a NaN error also gives nothing; otherwise, for ec = 0.04 at N = 10 and
  // ef = 0.01 at N = 20, the order is ln 4 / ln 2 = 2.
  if (!(ef < ec)) return std::nullopt;
  // Logarithms of each error rather than of their quotient, which could
  // overflow or underflow.
  return (std::log(ec) - std::log(ef)) /
         (std::log(static_cast<double>(fina.N)) - std::log(static_cast<double>(grossa.N)));
}

}  // namespace vs::convergencia
