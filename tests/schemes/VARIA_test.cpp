// The shared state's storage: arrays indexed from 1, allocated zeroed, and
// the sizes that must be refused before any allocation is tried.

#include "schemes/VARIA.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vs {
namespace {

TEST(Vetor, AlocaZeradoIndexadoDeUm) {
  Vetor v;
  ASSERT_TRUE(v.aloca(1000));
  for (std::int64_t i = 1; i <= 1000; ++i) ASSERT_EQ(v(i), 0.0) << i;
  v(1) = 1.5;
  v(1000) = 2.5;
  EXPECT_EQ(v.dados()[0], 1.5);
  EXPECT_EQ(v.dados()[999], 2.5);
}

TEST(Vetor, SemElementosParaNNaoPositivo) {
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-100}, INT64_MIN}) {
    Vetor v;
    EXPECT_TRUE(v.aloca(n)) << n;
    EXPECT_EQ(v.dados(), nullptr) << n;
  }
}

TEST(Vetor, FalhaQuandoOTamanhoEmBytesTransborda) {
  // n * 8 beyond 2^64: refused before any allocation is tried.
  for (std::int64_t n : {std::int64_t{1} << 61, INT64_MAX}) {
    Vetor v;
    EXPECT_FALSE(v.aloca(n)) << n;
    EXPECT_EQ(v.dados(), nullptr) << n;
  }
}

TEST(Matriz3, ColunaPorColuna) {
  Matriz3 a;
  ASSERT_TRUE(a.aloca(4));
  EXPECT_EQ(a.linhas(), 4);
  for (int j = 1; j <= 3; ++j)
    for (std::int64_t i = 1; i <= 4; ++i) EXPECT_EQ(a(i, j), 0.0);
  // Column 1 (west) ends right before column 2 (central) begins.
  EXPECT_EQ(&a(1, 2) - &a(4, 1), 1);
  EXPECT_EQ(&a(1, 3) - &a(4, 2), 1);
  EXPECT_EQ(&a(4, 3) - &a(1, 1), 11);
}

TEST(Matriz3, SemLinhasOuTransbordo) {
  Matriz3 a;
  EXPECT_TRUE(a.aloca(0));
  EXPECT_EQ(a.linhas(), 0);
  EXPECT_TRUE(a.aloca(-7));
  EXPECT_EQ(a.linhas(), 0);
  EXPECT_FALSE(a.aloca(INT64_MAX / 3 + 1));  // 3n overflows
  EXPECT_EQ(a.linhas(), 0);
  EXPECT_FALSE(a.aloca(std::int64_t{1} << 60));  // 24n bytes overflow
  EXPECT_EQ(a.linhas(), 0);
}

// The state's arrays share one block: each must be zeroed, none may overlap
// another, and a block taken anew (another N, another number of coefficient
// sets, as the studies do) must be zeroed again although the old one was
// written.  A large block starts on a large-page boundary.
TEST(Estado, VetoresNumBlocoZeradosEDisjuntos) {
  Estado e;
  for (auto [n, conjuntos] : {std::pair<std::int64_t, int>{5, 2}, {300000, 2}, {300000, 1}, {7, 1}}) {
    ASSERT_TRUE(aloca_vetores_do_estado(e, n, conjuntos)) << n;
    EXPECT_EQ(e.a.linhas(), 0);  // the coefficient arrays only when asked for
    std::vector<Real*> inicios;
    for (Vetor* v : {&e.T_analitico, &e.b, &e.T_cds, &e.T_exato, &e.T_alfa, &e.T_quick,
                     &e.T_uds, &e.alfa_tvd, &e.T_tvd, &e.alfa_ads, &e.T_ads, &e.b2})
      if (v->dados() != nullptr) inicios.push_back(v->dados());
    ASSERT_EQ(inicios.size(), conjuntos == 2 ? 12u : 11u) << n;
    std::sort(inicios.begin(), inicios.end());
    for (std::size_t k = 0; k + 1 < inicios.size(); ++k) ASSERT_GE(inicios[k + 1] - inicios[k], n);
    for (Real* p : inicios)
      for (std::int64_t i = 0; i < n; ++i) {
        ASSERT_EQ(p[i], 0.0) << n;
        p[i] = 1.0;
      }
    if (n >= 300000) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(inicios.front()) % (2 << 20), 0u);
    }
  }
  ASSERT_TRUE(aloca_vetores_do_estado(e, 0));
  EXPECT_EQ(e.T_analitico.dados(), nullptr);
}

// The block mapped ahead by a helper thread, in pieces: what the arrays hold
// stays as it was, and on Linux every page of the block is in memory
// afterwards, the last piece's too (this block is three and a half).
TEST(Estado, PreparoDoBlocoMantemOsValoresEMapeiaTudo) {
  Estado e;
  const std::int64_t n = 620000;  // 11 arrays: 52 MiB
  ASSERT_TRUE(aloca_vetores_do_estado(e, n, 1));
  e.T_analitico(1) = 0.5;
  e.T_analitico(n) = 1.5;
  e.b(n / 2) = -2.0;
  prepara_vetores_em_paralelo(e, 2);
  e.preparo_da_memoria.espera();
  EXPECT_EQ(e.T_analitico(1), 0.5);
  EXPECT_EQ(e.T_analitico(n), 1.5);
  EXPECT_EQ(e.b(n / 2), -2.0);
  EXPECT_EQ(e.b(n / 2 + 1), 0.0);
  EXPECT_EQ(e.T_quick(n), 0.0);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // Kernels before 5.14 have no such request: nothing to check there.
  const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  void* sonda = ::mmap(nullptr, pagina, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(sonda, MAP_FAILED);
  const bool tem_pedido = ::madvise(sonda, pagina, 23 /* MADV_POPULATE_WRITE */) == 0;
  ::munmap(sonda, pagina);
  if (!tem_pedido) GTEST_SKIP() << "the kernel cannot map pages ahead";
  const auto inicio = reinterpret_cast<std::uintptr_t>(e.bloco.dados());
  const auto a = inicio & ~(pagina - 1);
  const auto b = (inicio + e.bloco.tamanho() * sizeof(Real) + pagina - 1) & ~(pagina - 1);
  std::vector<unsigned char> residentes((b - a) / pagina);
  ASSERT_EQ(::mincore(reinterpret_cast<void*>(a), b - a, residentes.data()), 0);
  const auto fora = std::find_if(residentes.begin(), residentes.end(),
                                 [](unsigned char r) { return (r & 1) == 0; });
  EXPECT_EQ(fora, residentes.end()) << "page " << (fora - residentes.begin()) << " of "
                                    << residentes.size() << " not mapped";
#endif
}

}  // namespace
}  // namespace vs
