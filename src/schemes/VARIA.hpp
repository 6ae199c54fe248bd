// The shared problem state.
//
// Every routine but tdma reads and writes this one state directly.  It is
// zero (texts: zero bytes) until le_dados has read the input; its scalars
// are constant afterwards; its arrays are allocated once by le_dados,
// indexed from 1 to N, and live until the program ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/texto.hpp"

namespace vs {

// An array of reals indexed from 1, allocated zeroed (fresh pages from the
// system cost nothing until touched) and never shrunk.
class Vetor {
 public:
  Vetor() = default;
  ~Vetor() { std::free(p_); }
  Vetor(const Vetor&) = delete;
  Vetor& operator=(const Vetor&) = delete;

  // Allocates n reals (none when n <= 0).  Returns false when the memory
  // cannot be had.
  bool aloca(std::int64_t n);
  double& operator()(std::int64_t i) { return p_[i - 1]; }
  double operator()(std::int64_t i) const { return p_[i - 1]; }
  double* dados() { return p_; }
  const double* dados() const { return p_; }

 private:
  double* p_ = nullptr;
};

// The N x 3 coefficient array, stored column by column (all west, then all
// central, then all east coefficients).
class Matriz3 {
 public:
  bool aloca(std::int64_t n);
  double& operator()(std::int64_t i, int j) { return p_.dados()[(j - 1) * n_ + (i - 1)]; }
  double operator()(std::int64_t i, int j) const { return p_.dados()[(j - 1) * n_ + (i - 1)]; }
  std::int64_t linhas() const { return n_; }
  // Column j (1 west, 2 central, 3 east) as a plain array indexed from 0.
  double* coluna(int j) { return p_.dados() + (j - 1) * n_; }
  const double* coluna(int j) const { return p_.dados() + (j - 1) * n_; }

 private:
  Vetor p_;
  std::int64_t n_ = 0;
};

struct Estado {
  // Read from the input file, in reading order.
  Texto<20> caso;
  std::int32_t N = 0;
  double Pe = 0.0;
  double alfa = 0.0;
  std::int32_t itmax = 0;
  double tol = 0.0;
  Texto<50> titulo;

  // Derived by le_dados.
  double dx = 0.0;
  double Pe_malha = 0.0;
  double coef_adv_exato = 0.0;
  double coef_dif_exato = 0.0;
  double coef_dif_exato_0 = 0.0;
  double coef_dif_exato_1 = 0.0;

  // Written by the run sequence: the date and time stamps and the plot
  // title that T.gnu receives.
  Texto<12> dia;
  Texto<8> hora;
  Texto<62> titulo_grafico;

  // Shared loop index; every routine sets it before use.
  std::int32_t i = 0;

  // Allocated by le_dados, in this order.
  Vetor x, T_analitico, b;
  Matriz3 a;
  Vetor T_cds, T_exato, T_alfa, T_quick, T_uds, alfa_tvd, T_tvd, alfa_ads, T_ads, r_tvd;
};

// The one instance.
extern Estado estado;

}  // namespace vs
