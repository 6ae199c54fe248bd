// The storage of the problem state's arrays.

#include "schemes/VARIA.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <cstdlib>

namespace vs {

bool Vetor::aloca(std::int64_t n) {
  libera();
  if (n <= 0) return true;
  if (static_cast<std::uint64_t>(n) > SIZE_MAX / sizeof(Real)) return false;
  // calloc: large blocks come as fresh zero pages, so zeroing costs nothing
  // until the elements are touched.
  p_ = static_cast<Real*>(std::calloc(static_cast<std::size_t>(n), sizeof(Real)));
  proprio_ = p_ != nullptr;
  // Large pages for large arrays: a run at millions of volumes would
  // otherwise take one page fault per 4 KiB when it first fills them.
  if (p_ != nullptr) plataforma::prefere_paginas_grandes(p_, static_cast<std::size_t>(n) * sizeof(Real));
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

Real* BlocoDeReais::aloca(std::size_t n) {
  std::free(base_);
  base_ = nullptr;
  p_ = nullptr;
  n_ = 0;
  // A block too small for large pages is taken as it is.  A larger one is
  // rounded up to whole large pages and its start moved up to the next
  // boundary within an allocation one large page longer (pages never
  // touched cost nothing).
  constexpr std::size_t kPagina = plataforma::kPaginaGrande;
  if (n == 0 || n > (SIZE_MAX - 2 * kPagina) / sizeof(Real)) return nullptr;
  std::size_t bytes = n * sizeof(Real);
  const bool grande = bytes >= plataforma::kBlocoParaPaginasGrandes;
  if (grande) bytes = (bytes + kPagina - 1) / kPagina * kPagina + kPagina;
  base_ = std::calloc(bytes, 1);
  if (base_ == nullptr) return nullptr;
  auto inicio = reinterpret_cast<std::uintptr_t>(base_);
  if (grande) {
    inicio = (inicio + kPagina - 1) / kPagina * kPagina;
    plataforma::prefere_paginas_grandes(reinterpret_cast<void*>(inicio), bytes - kPagina);
  }
  p_ = reinterpret_cast<Real*>(inicio);
  n_ = n;
  return p_;
}

bool aloca_vetores_do_estado(Estado& e, std::int64_t n, int conjuntos) {
  e.preparo_da_memoria.espera();  // it may still be mapping the block given back here
  for (Vetor* v : {&e.T_analitico, &e.b, &e.T_cds, &e.T_exato, &e.T_alfa, &e.T_quick,
                   &e.T_uds, &e.alfa_tvd, &e.T_tvd, &e.alfa_ads, &e.T_ads, &e.b2})
    v->usa(nullptr);
  e.a.aloca(0);
  e.a2.aloca(0);
  if (n <= 0) return true;
  const std::size_t vetores = conjuntos >= 2 ? 12 : 11;
  if (static_cast<std::uint64_t>(n) > SIZE_MAX / sizeof(Real) / vetores) return false;
  const std::size_t k = static_cast<std::size_t>(n);
  Real* p = e.bloco.aloca(vetores * k);
  if (p == nullptr) return false;
  auto proximo = [&](Vetor& v) {
    v.usa(p);
    p += k;
  };
  for (Vetor* v : {&e.b, &e.T_uds, &e.T_cds, &e.T_exato, &e.T_tvd, &e.alfa_tvd}) proximo(*v);
  if (conjuntos >= 2) proximo(e.b2);
  for (Vetor* v : {&e.T_alfa, &e.T_ads, &e.alfa_ads, &e.T_quick, &e.T_analitico}) proximo(*v);
  return true;
}

bool aloca_coeficientes(Estado& e, Matriz3& a) {
  return a.linhas() == e.N || a.aloca(e.N);
}

void prepara_vetores_em_paralelo(Estado& e, int threads) {
  e.preparo_da_memoria.espera();
  if (threads <= 1 || e.bloco.dados() == nullptr) return;
  Real* const p = e.bloco.dados();
  const std::size_t bytes = e.bloco.tamanho() * sizeof(Real);
  e.preparo_da_memoria.inicia([p, bytes] { plataforma::prepara_paginas(p, bytes); });
}

}  // namespace vs
