// The problem state of one run, and the storage of its arrays.
//
// An Estado holds everything a run of the schemes reads and writes: the
// seven values read from the input, what is derived from them for the mesh
// of N volumes, the date and time stamps and the arrays.  The main routine that runs a case owns it (a
// local) and hands it to every routine that works on it; nothing outside it
// keeps any part of a run, so a second Estado in the same process starts
// from nothing.  It is zero (texts: zero bytes) until the input is read.
// The derived values and the arrays belong to the current N: the program
// sets them once, the grid-convergence study again for every mesh
// (deriva_dados, aloca_vetores).  Arrays are indexed from 1 to N.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/paralelo.hpp"
#include "base/texto.hpp"
#include "fp/real.hpp"

namespace vs {

// The reals of the state and of the computations on it: plain doubles
// natively, reals that record their floating-point faults in the web build
// (fp/real.hpp).
using fp::Real;

// An array of reals indexed from 1, allocated zeroed (fresh pages from the
// system cost nothing until touched) and never shrunk; or a view of n reals
// of a block owned elsewhere (usa: the state's arrays share one block).
class Vetor {
 public:
  Vetor() = default;
  ~Vetor() { libera(); }
  Vetor(const Vetor&) = delete;
  Vetor& operator=(const Vetor&) = delete;

  // Allocates n reals (none when n <= 0).  Returns false when the memory
  // cannot be had.
  bool aloca(std::int64_t n);
  // Gives back its own storage and views the reals from p on, which the
  // caller keeps alive while the view is used.
  void usa(Real* p) {
    libera();
    p_ = p;
  }
  Real& operator()(std::int64_t i) { return p_[i - 1]; }
  Real operator()(std::int64_t i) const { return p_[i - 1]; }
  Real* dados() { return p_; }
  const Real* dados() const { return p_; }

 private:
  void libera() {
    if (proprio_) std::free(p_);
    p_ = nullptr;
    proprio_ = false;
  }
  Real* p_ = nullptr;
  bool proprio_ = false;  // p_ allocated by aloca
};

// The N x 3 coefficient array, stored column by column (all west, then all
// central, then all east coefficients).
class Matriz3 {
 public:
  bool aloca(std::int64_t n);
  Real& operator()(std::int64_t i, int j) { return p_.dados()[(j - 1) * n_ + (i - 1)]; }
  Real operator()(std::int64_t i, int j) const { return p_.dados()[(j - 1) * n_ + (i - 1)]; }
  std::int64_t linhas() const { return n_; }
  // Column j (1 west, 2 central, 3 east) as a plain array indexed from 0.
  Real* coluna(int j) { return p_.dados() + (j - 1) * n_; }
  const Real* coluna(int j) const { return p_.dados() + (j - 1) * n_; }

 private:
  Vetor p_;
  std::int64_t n_ = 0;
};

// Zeroed storage for many arrays at once: one block, its start on a 2 MiB
// boundary when it is large, so that the system can back all of it with
// large pages (separate blocks each start and end in a stretch of small
// pages, every one of them a page fault of its own).
class BlocoDeReais {
 public:
  BlocoDeReais() = default;
  ~BlocoDeReais() { std::free(base_); }
  BlocoDeReais(const BlocoDeReais&) = delete;
  BlocoDeReais& operator=(const BlocoDeReais&) = delete;

  // n zeroed doubles (n >= 1), the block held before given back first;
  // nullptr when the memory cannot be had.
  Real* aloca(std::size_t n);
  Real* dados() { return p_; }
  std::size_t tamanho() const { return n_; }

 private:
  void* base_ = nullptr;  // what calloc gave
  Real* p_ = nullptr;   // the aligned start
  std::size_t n_ = 0;
};

// The cell centres, x(i) = (i-1)*dx + h with h = dx/2, computed when asked
// for rather than stored: the same operations on the same numbers each
// time, so the same values an array filled once would hold, without an
// array of N reals to take from the system and fill.  Zero until
// calcula_centros gives it the mesh's dx.
class Centros {
 public:
  Real operator()(std::int64_t i) const { return static_cast<Real>(i - 1) * dx_ + h_; }
  void malha(Real dx) {
    dx_ = dx;
    h_ = 0.5 * dx;
  }

 private:
  Real dx_ = 0.0, h_ = 0.0;
};

struct Estado {
  // Read from the input file, in reading order.
  Texto<20> caso;
  std::int32_t N = 0;
  Real Pe = 0.0;
  Real alfa = 0.0;
  std::int32_t itmax = 0;
  Real tol = 0.0;
  Texto<50> titulo;
  // The record of the input file Pe was read from (0: not read from a
  // file), for the hints about Pe.
  std::int64_t registro_do_Pe = 0;

  // Derived from N and Pe by deriva_dados.
  Real dx = 0.0;
  Real Pe_malha = 0.0;
  Real coef_adv_exato = 0.0;
  Real coef_dif_exato = 0.0;
  Real coef_dif_exato_0 = 0.0;
  Real coef_dif_exato_1 = 0.0;

  // Written by the run sequence: the date and time stamps and the plot
  // title that T.gnu receives.
  Texto<12> dia;
  Texto<8> hora;
  Texto<62> titulo_grafico;

  // The storage of the arrays below, taken as one block by
  // aloca_vetores_do_estado; declared first, so that it outlives its views.
  BlocoDeReais bloco;

  // The cell centres (calcula_centros).
  Centros x;

  // Views of the block (aloca_vetores_do_estado): b, which the coefficient
  // routines fill and the solver consumes (it holds the forward sweep's P
  // after a solve), the solutions and the face weights.
  Vetor T_analitico, b;
  Vetor T_cds, T_exato, T_alfa, T_quick, T_uds, alfa_tvd, T_tvd, alfa_ads, T_ads;
  // A second b, for the schemes solved on a helper thread beside the others
  // (calcula_solucoes); empty unless asked for.
  Vetor b2;
  // The coefficient arrays a (with b) and a2 (with b2), of storage of their
  // own: the solutions hand a scheme's rows straight to the solver and
  // store them only when they must (SOLUCOES.cpp), so they are empty until
  // aloca_coeficientes.
  Matriz3 a, a2;

  // Maps the arrays' pages beside the run (prepara_vetores_em_paralelo);
  // declared after them so that it is waited for before they are freed.
  TarefaParalela preparo_da_memoria;
};

// The state's arrays for N = n, zeroed: one block (BlocoDeReais) of 11n
// doubles, 12n with the second b (conjuntos = 2), cut into the arrays, the
// block held before given back first, a and a2 emptied.  They lie in the
// order the schemes first write them: b, T_uds, T_cds, T_exato, T_tvd,
// alfa_tvd, then b2, T_alfa, T_ads, alfa_ads, T_quick (which a helper thread
// may be writing at the same time); T_analitico, which the run fills before
// any of them, lies last: the run's own thread fills it at the pace of an
// exponential per volume, while the preparation of the block
// (prepara_vetores_em_paralelo) maps it from its start, where the arrays
// the schemes write next lie.  With n <= 0 the arrays are empty.  Returns
// false, the arrays empty, when the memory cannot be had.  Waits first for a
// preparation of the block still running.
bool aloca_vetores_do_estado(Estado& e, std::int64_t n, int conjuntos = 1);

// The coefficient array a (or a2) for the state's N, zeroed, unless it has
// them already; false when the memory cannot be had.
bool aloca_coeficientes(Estado& e, Matriz3& a);
inline bool aloca_coeficientes(Estado& e) { return aloca_coeficientes(e, e.a); }

// Has the system map the pages of the state's block on a helper thread, in
// the order the run first writes them (the coefficients and the scheme
// solutions first), so that the zeroing of fresh pages runs beside the
// run's work: the first writes of this thread then find most pages mapped.
// The contents do not change.  Waits first for a preparation still running.
// Does nothing with threads <= 1.
void prepara_vetores_em_paralelo(Estado& e, int threads);

}  // namespace vs
