// The rows a scheme's solution satisfies, as the solver had them: for each
// of the seven schemes the coefficients a(i,1), a(i,2), a(i,3) and b(i) of
// the solve that gave the scheme's T, so that a student can check
//   a(i,2)*T(i) = a(i,1)*T(i-1) + a(i,3)*T(i+1) + b(i)
// for a volume by hand.  UDS, CDS, Exato and Alfa have one solve; TVD, ADS
// and Quick the last iteration's, whose rows were built from the iterate
// before it.  The rows come from the program's own coefficient routines
// (COEF.hpp) and the solution from its own solve (resolve_esquema), so T is
// bit for bit the T a run of the case computes.
#pragma once

#include <cstdint>
#include <functional>

#include "schemes/SOLUCOES.hpp"
#include "schemes/VARIA.hpp"

namespace vs {

// Solves scheme s on the state (its data derived, its arrays allocated, the
// cell centres computed) as a run solves it, into the scheme's T, and writes
// into a and b (a allocated for N, b of N reals) the rows of its last solve.
// Returns the scheme's iteration state and the count of solves behind T: 1
// for a linear scheme, the iterations done for an iterative one, 0 when
// itmax <= 0 (T is then the cell centres and the rows those built from
// them, which T does not satisfy).  The state's itmax is the same after.
// A floating-point fault throws FalhaNumerica as the run's solve does.
// 'antes', when given, is called for an iterative scheme with the state
// holding the iterate its last rows are built from (the cell centres when
// itmax <= 0), before they are.
struct Solucoes {
  Iteracao it;
  std::int64_t solucoes = 0;
};
Solucoes linhas_finais(Estado& e, Esquema s, Matriz3& a, Vetor& b,
                       const std::function<void(const Estado&)>& antes = {});

}  // namespace vs
