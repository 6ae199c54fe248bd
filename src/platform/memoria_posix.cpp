// The platform layer on POSIX systems: memory advice for the run's large
// blocks.  Large pages where the system has them (MADV_HUGEPAGE), and on
// Linux the pages of a block mapped ahead of its first writes
// (MADV_POPULATE_WRITE); both only advice: a system without them, or one
// that refuses, leaves the block as it was, and the run the same.
#include "platform/platform.hpp"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace vs::plataforma {
namespace {

#if defined(__linux__)
// The request to map a range's pages as writes would, without changing a
// byte: Linux 5.14's MADV_POPULATE_WRITE, by its number where the system's
// headers are older than that; a kernel before 5.14 refuses it (EINVAL),
// and prepara_paginas then does nothing.
#ifdef MADV_POPULATE_WRITE
constexpr int kMapeiaParaEscrita = MADV_POPULATE_WRITE;
#else
constexpr int kMapeiaParaEscrita = 23;
#endif
#endif

// The range of whole pages that holds the block.
struct Paginas {
  std::uintptr_t inicio, fim;
};
Paginas paginas_do_bloco(void* inicio, std::size_t bytes) {
  static const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto a = reinterpret_cast<std::uintptr_t>(inicio);
  return {a & ~(pagina - 1), (a + bytes + pagina - 1) & ~(pagina - 1)};
}

}  // namespace

void prefere_paginas_grandes(void* inicio, std::size_t bytes) noexcept {
  // The range is widened to whole pages: advice about neighbouring bytes of
  // the same mapping is harmless.
  if (inicio == nullptr || bytes < kBlocoParaPaginasGrandes) return;
#ifdef MADV_HUGEPAGE
  const Paginas p = paginas_do_bloco(inicio, bytes);
  ::madvise(reinterpret_cast<void*>(p.inicio), p.fim - p.inicio, MADV_HUGEPAGE);  // advice only: failures ignored
#endif
}

void prepara_paginas(void* inicio, std::size_t bytes) noexcept {
#if defined(__linux__)
  if (inicio == nullptr || bytes == 0) return;
  // Widened to whole pages: the pages the block shares with its neighbours
  // are mapped as a write would map them, which changes none of their bytes.
  const Paginas p = paginas_do_bloco(inicio, bytes);
  // In pieces: the request holds the process's map of its memory for as
  // long as it runs, so that any thread starting or any large allocation
  // meanwhile waits; between two pieces they get in.
  constexpr std::uintptr_t kPedaco = std::uintptr_t{16} << 20;
  for (std::uintptr_t a = p.inicio; a < p.fim; a += kPedaco) {
    const std::uintptr_t fim = p.fim - a > kPedaco ? a + kPedaco : p.fim;
    if (::madvise(reinterpret_cast<void*>(a), fim - a, kMapeiaParaEscrita) != 0) return;
  }
#else
  (void)inicio;
  (void)bytes;
#endif
}

}  // namespace vs::plataforma
