// Arrays of reals compared bit for bit: the studies' solves must give the
// program's own numbers exactly, so equal values are not enough (-0.0 and
// 0.0, or two NaNs, must match in their bits too).
#pragma once

#include <cstring>
#include <vector>

#include "schemes/SOLUCOES.hpp"
#include "schemes/VARIA.hpp"

namespace vs_teste {

inline bool iguais(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].size() != b[k].size() ||
        std::memcmp(a[k].data(), b[k].data(), a[k].size() * sizeof(double)) != 0)
      return false;
  return true;
}

// Every array a solve leaves in the state, in a fixed order, as plain
// doubles: the cell centres, the analytic solution (unless sem_analitica:
// the Pe sweep computes its own), the seven solutions and the two face
// weights.
inline std::vector<std::vector<double>> arrays_do_estado(const vs::Estado& e,
                                                         bool sem_analitica = false) {
  std::vector<std::vector<double>> v;
  auto guarda = [&](const vs::Vetor& a) { v.emplace_back(a.dados(), a.dados() + e.N); };
  std::vector<double> x;
  for (std::int32_t i = 1; i <= e.N; ++i) x.push_back(e.x(i));
  v.push_back(x);
  if (!sem_analitica) guarda(e.T_analitico);
  for (vs::Esquema s : vs::kTodosEsquemas) guarda(vs::solucao(e, s));
  guarda(e.alfa_tvd);
  guarda(e.alfa_ads);
  return v;
}

}  // namespace vs_teste
