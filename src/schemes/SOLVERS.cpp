#include "schemes/SOLVERS.hpp"

#include "platform/platform.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace vs {
namespace {

// The work storage of the calls.  A call takes its P and Q from here and
// gives them back on return; the block is kept and handed to the next call
// of the same size or less instead of going back to the system.  The next call sees it as fresh, uninitialised storage (tdma
// writes every element before reading it), but a run whose schemes iterate
// many times at a large N no longer pays, on every call, for 2*N doubles of
// new pages to be mapped and zeroed by the system.
class Reserva {
 public:
  ~Reserva() { std::free(p_); }

  // Storage for n doubles (n >= 1): the kept block if it is large enough,
  // else a new one (the kept block is given back to the system first, so
  // that the two never add up).  nullptr when the memory cannot be had.
  double* toma(std::size_t n) {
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
  // Takes back what toma handed out.
  void devolve(double* p) {
    p_ = p;
    n_ = tamanho_tomado_;
  }

 private:
  double* p_ = nullptr;  // kept block, or nullptr
  std::size_t n_ = 0;    // its size in doubles
  std::size_t tamanho_tomado_ = 0;
};

Reserva reserva;

}  // namespace

void tdma(std::int32_t N, const Matriz3& a, const Vetor& b, Vetor& T) {
  // Q and P, created together as one block of 2*N doubles.  They are not
  // initialised: every element is written before it is read.
  if (N < 1) return;  // outside the precondition: nothing to solve, nothing touched
  const std::size_t n = static_cast<std::size_t>(N);
  double* const bloco = reserva.toma(2 * n);
  if (bloco == nullptr)
    throw ErroExecucao("allocating the solver's work arrays (N = " + std::to_string(N) +
                       "): not enough memory");
  double* const q = bloco;
  double* const p = bloco + n;

  // Plain pointers to the three columns, indexed from 0.
  const double* oeste = a.coluna(1);
  const double* central = a.coluna(2);
  const double* leste = a.coluna(3);
  const double* fonte = b.dados();
  double* t = T.dados();

  // P(i-1), Q(i-1) and T(i+1) are carried in locals: the compiler cannot
  // tell that the stores to P, Q and T leave the inputs alone, and reading
  // them back from memory would lengthen the chain of dependent operations
  // that bounds the sweep.  The operations and their order are those above.
  double P_ant = leste[0] / central[0];
  double Q_ant = fonte[0] / central[0];
  p[0] = P_ant;
  q[0] = Q_ant;
  for (std::size_t k = 1; k < n; ++k) {
    const double D = central[k] - oeste[k] * P_ant;
    P_ant = leste[k] / D;
    Q_ant = (oeste[k] * Q_ant + fonte[k]) / D;
    p[k] = P_ant;
    q[k] = Q_ant;
  }
  double T_seg = Q_ant;
  t[n - 1] = T_seg;
  for (std::size_t k = n - 1; k-- > 0;) {
    T_seg = p[k] * T_seg + q[k];
    t[k] = T_seg;
  }

  reserva.devolve(bloco);
}

}  // namespace vs
