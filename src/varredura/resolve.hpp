// One Peclet number of the sweep: the schemes of the list (the program's
// seven by default) solved exactly as a run of the program solves its own
// at that Pe, and how each solution compares with the analytic one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "estudos/esquemas.hpp"
#include "schemes/SOLUCOES.hpp"

namespace vs::varredura {

struct ResultadoEsquema {
  std::string nome;  // the scheme's, as the tables show it
  // Solved, or the report of the fault that stopped it (the program's fault
  // at this Pe), e.g. "floating-point invalid operation in the solver
  // during the UDS scheme".
  bool resolvido = false;
  std::string falha;
  double linf = 0.0;         // the largest error at the cell centres
  double sobressalto = 0.0;  // metricas.hpp
  std::int32_t mudancas = 0;  // sign changes of the steps, metricas.hpp
  // TVD, ADS, Quick and the limiters: the iteration that met tol (or
  // itmax + 1), and whether tol was met; the others are solved once.
  bool iterativo = false;
  std::int64_t iteracao = 0;
  bool convergiu = true;
};

struct Ponto {
  double Pe = 0.0;
  double Pe_malha = 0.0;  // Pe / N, as the program derives it
  // A fault before any scheme (the derivations, the analytic solution): no
  // scheme is solved.
  std::string falha;
  // The results in the order of the list.
  std::vector<ResultadoEsquema> esquemas;
  // The result of one of the seven, which the list must hold.
  const ResultadoEsquema& operator[](Esquema s) const;
};

// Sets Pe in e and runs the program's own steps for it on the N read:
// aloca_vetores (fresh zeroed arrays, as a run has), deriva_dados, the cell
// centres, then each scheme of the list on its own, in its order
// (estudos::resolve_do_estudo), so that a fault in one is that scheme's
// result and the others are still solved.  The errors
// are taken against solucao_analitica (analitica.hpp), which exists for
// every Pe.  Only a failed allocation throws (ErroExecucao): it ends the
// sweep, not a result of it.  The solutions stay in e until the next Pe.
Ponto resolve_Pe(Estado& e, double Pe,
                 const std::vector<estudos::EsquemaDoEstudo>& esquemas = estudos::os_sete());

}  // namespace vs::varredura
