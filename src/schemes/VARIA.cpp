// The storage of the problem state's arrays and of the solver's work arrays.

#include "schemes/VARIA.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <cstdlib>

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

}  // namespace vs
