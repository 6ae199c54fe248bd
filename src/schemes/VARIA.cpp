// The storage of the problem state's arrays and of the solver's work arrays.

#include "schemes/VARIA.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vs {

bool Vetor::aloca(std::int64_t n) {
  std::free(p_);
  p_ = nullptr;
  if (n <= 0) return true;
  if (static_cast<std::uint64_t>(n) > SIZE_MAX / sizeof(double)) return false;
  // calloc: large blocks come as fresh zero pages, so zeroing costs nothing
  // until the elements are touched.
  p_ = static_cast<double*>(std::calloc(static_cast<std::size_t>(n), sizeof(double)));
  // Large pages for large arrays: a run at millions of volumes would
  // otherwise take one page fault per 4 KiB when it first fills them.
  if (p_ != nullptr) plataforma::prefere_paginas_grandes(p_, static_cast<std::size_t>(n) * sizeof(double));
  return p_ != nullptr;
}

bool Matriz3::aloca(std::int64_t n) {
  n_ = 0;
  if (n <= 0) return p_.aloca(0);
  if (n > INT64_MAX / 3) {
    p_.aloca(0);
    return false;
  }
  if (!p_.aloca(3 * n)) return false;
  n_ = n;
  return true;
}

double* Reserva::toma(std::size_t n) {
  if (p_ != nullptr && n <= n_) {
    double* p = p_;
    p_ = nullptr;
    return p;
  }
  std::free(p_);
  p_ = nullptr;
  n_ = 0;
  if (n > SIZE_MAX / sizeof(double)) return nullptr;
  auto* p = static_cast<double*>(std::malloc(n * sizeof(double)));
  if (p != nullptr) {
    plataforma::prefere_paginas_grandes(p, n * sizeof(double));
    tamanho_tomado_ = n;
  }
  return p;
}

void prepara_vetores_em_paralelo(Estado& e, int threads) {
  e.preparo_da_memoria.espera();
  if (threads <= 1 || e.N <= 0) return;
  const std::size_t n = static_cast<std::size_t>(e.N);
  std::vector<std::pair<double*, std::size_t>> blocos = {{e.b.dados(), n}, {e.a.coluna(1), 3 * n}};
  // The solver's work arrays, taken now rather than at the first solve.
  if (double* w = e.trabalho_tdma.toma(2 * n)) {
    e.trabalho_tdma.devolve(w);
    blocos.push_back({w, 2 * n});
  }
  for (Vetor* v : {&e.T_uds, &e.T_cds, &e.T_exato, &e.T_alfa, &e.T_tvd, &e.r_tvd, &e.alfa_tvd,
                   &e.T_ads, &e.alfa_ads, &e.T_quick, &e.x, &e.T_analitico})
    blocos.push_back({v->dados(), n});
  e.preparo_da_memoria.inicia([blocos = std::move(blocos)] {
    for (const auto& [p, k] : blocos) plataforma::prepara_paginas(p, k * sizeof(double));
  });
}

}  // namespace vs
