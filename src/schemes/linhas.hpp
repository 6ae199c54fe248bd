// The rows of each scheme's discrete equations, one at a time.
//
// Every coefficient routine (COEF.hpp) writes its rows into a and b from
// these, and the solutions (SOLUCOES.cpp) hand the same rows straight to the
// forward sweep (tdma_por_linhas) without storing them: one place says what
// a scheme's row i is, so the stored and the streamed rows are the same
// numbers from the same operations.  Each class has the interface
// tdma_por_linhas asks for, primeira() for row 1, interior(i) for
// i = 2..N-1 in increasing order, ultima() for row N, and is used once, in
// that order.  Every expression is evaluated as bracketed, left to right,
// each operation rounded on its own.
//
// Operations and floating-point faults: a row is computed when it is asked
// for, with the operations of its formula; the constants a class computes
// when it is made are those its rows share (the interior row of the linear
// schemes, computed once however many interior rows there are, and only
// when N >= 3), so that the faults they raise are those of computing every
// row.
#pragma once

#include <algorithm>
#include <cstdint>

#include "schemes/SOLVERS.hpp"
#include "schemes/VARIA.hpp"

namespace vs {

// Writes the rows into a and b: row 1, the interior rows (N >= 3), then row
// N, so with N = 1 the last row's values stand in row 1.
template <class Linhas>
void grava_linhas(std::int32_t N, Linhas&& linhas, Matriz3& a, Vetor& b) {
  auto grava = [&](std::int32_t i, const Linha& l) {
    a(i, 1) = l.oeste;
    a(i, 2) = l.central;
    a(i, 3) = l.leste;
    b(i) = l.fonte;
  };
  grava(1, linhas.primeira());
  for (std::int32_t i = 2; i <= N - 1; ++i) grava(i, linhas.interior(i));
  grava(N, linhas.ultima());
}

// The rows of a linear scheme (UDS, CDS, Exato, Alfa): every interior row
// alike.
struct LinhasConstantes {
  Linha um, meio, fim;  // row 1, the interior rows (zero when N < 3), row N
  Linha primeira() const { return um; }
  Linha interior(std::int32_t) const { return meio; }
  Linha ultima() const { return fim; }
};

LinhasConstantes linhas_uds(const Estado& e);
LinhasConstantes linhas_cds(const Estado& e);
LinhasConstantes linhas_exato(const Estado& e);
LinhasConstantes linhas_alfa(const Estado& e);

// The rows of a scheme whose face between volumes i and i+1 takes
// (0.5 + w(i))*T(i) + (0.5 - w(i))*T(i+1) and whose outlet face takes
// 2*w(N)*T(N) + (1 - 2*w(N))*1, with the face weights w of the previous
// iterate (TVD and ADS; with every weight equal these are the coef_alfa
// rows).  w is read as the rows are asked for.  N >= 2.  Pe is the
// state's unless given (the mirror image of a problem with Pe < 0, extras.hpp).
class LinhasPorFace {
 public:
  LinhasPorFace(const Estado& e, const Vetor& w) : LinhasPorFace(e, w, e.Pe) {}
  LinhasPorFace(const Estado& e, const Vetor& w, Real Pe)
      : w_(w.dados()), N_(e.N), Pe_(Pe), dx_(e.dx), K1_(1.0 / e.dx), K3_(3.0 / e.dx) {}

  Linha primeira() const {
    return {0.0, (w(1) + 0.5) * Pe_ + K3_, K1_ - (0.5 - w(1)) * Pe_, 0.0};
  }
  Linha interior(std::int32_t i) const {
    const Real oeste = (w(i - 1) + 0.5) * Pe_ + K1_;
    const Real leste = K1_ - (0.5 - w(i)) * Pe_;
    return {oeste, leste + oeste, leste, 0.0};
  }
  Linha ultima() const {
    return {(w(N_ - 1) + 0.5) * Pe_ + K1_, (2.0 * w(N_) - (0.5 - w(N_ - 1))) * Pe_ + K3_, 0.0,
            (2.0 * w(N_) - 1.0) * Pe_ + 2.0 / dx_};
  }

 private:
  Real w(std::int32_t i) const { return w_[i - 1]; }
  const Real* w_;
  std::int32_t N_;
  Real Pe_, dx_, K1_, K3_;
};

// Quick's rows as a deferred correction: upwind rows, the quadratic
// correction from the previous iterate T in b, parabolic diffusive fluxes
// at both boundaries.  Row i reads T up to T(i+1); the values before it were
// read for the rows before and are kept here, so T may be overwritten from
// T(1) up to T(i-1) while row i is computed (as tdma_por_linhas does with
// the new iterate).  N >= 3.
class LinhasQuick {
 public:
  LinhasQuick(const Estado& e, const Vetor& T)
      : T_(T.dados()), Pe_(e.Pe), K1_(1.0 / e.dx), K2_(2.0 / e.dx), K4_(4.0 / e.dx),
        K43_(4.0 / (3.0 * e.dx)), K83_(8.0 / (3.0 * e.dx)), K1Pe_(K1_ + Pe_), K2Pe_(K2_ + Pe_) {}

  Linha primeira() {
    t0_ = T_[0];
    t1_ = T_[1];
    return {0.0, K4_ + Pe_, K43_, ((t0_ - t1_ * 3.0) * Pe_) * 0.125};
  }
  // Row i with t_m2 = T(i-2) ... t1 = T(i+1) kept after it.
  Linha interior(std::int32_t i) {
    t_m2_ = t_m1_;
    t_m1_ = t0_;
    t0_ = t1_;
    t1_ = T_[i];  // T(i+1)
    const Real fonte = (i == 2) ? ((t1_ * (-3.0) + t0_ * 5.0) * Pe_) * 0.125
                                : ((((t1_ * (-3.0)) - t_m1_) + t0_ * 5.0) - t_m2_) * Pe_ * 0.125;
    return {K1Pe_, K2Pe_, K1_, fonte};
  }
  // Row N: T(N-2), T(N-1) and T(N) are the last three read.
  Linha ultima() const {
    return {Pe_ + K43_, K4_, 0.0,
            ((((t0_ * (-2.0)) - t_m1_) + t1_ * 3.0) * 0.125 - 1.0) * Pe_ + K83_};
  }

 private:
  const Real* T_;
  Real Pe_, K1_, K2_, K4_, K43_, K83_, K1Pe_, K2Pe_;
  Real t_m2_ = 0.0, t_m1_ = 0.0, t0_ = 0.0, t1_ = 0.0;
};

}  // namespace vs
