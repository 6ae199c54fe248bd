// One mesh of the grid-convergence study: the schemes of the list (the
// program's seven by default) solved exactly as a run of the program solves
// its own, and their errors.
#pragma once

#include <cstdint>
#include <vector>

#include "convergencia/erros.hpp"
#include "estudos/esquemas.hpp"
#include "schemes/VARIA.hpp"

namespace vs::convergencia {

// Sets N in the state and runs the program's own steps for it:
// deriva_dados (with its hints, deriva_dados_lidos), aloca_vetores (fresh
// zeroed arrays of N, the previous mesh's released first, so memory never
// holds more than the largest mesh's), calcula_centros_e_solucao_analitica,
// the schemes of the list in its order (estudos::resolve_do_estudo, 'it'
// carried from one to the next as resolve_esquemas carries it; an extra
// scheme's errors and mean taken as soon as it is solved, since the next
// one reuses its arrays), Exato as well when the list leaves it out (the
// floor of the orders), and calcula_temperaturas_medias; then the errors of
// the seven in the list.  Pe, alfa, itmax and tol are the state's (as read,
// or as the caller set them).  The solutions stay in the state until the next
// call.  Every failure throws ErroExecucao as a run of the program reports
// it, naming the mesh:
//   "division by zero in the solver during the CDS scheme, on the mesh of N = 10"
Malha estuda_malha(Estado& e, std::int32_t N,
                   const std::vector<estudos::EsquemaDoEstudo>& esquemas = estudos::os_sete());

// Whether the arrays of a mesh of N volumes can be had (with the extra
// schemes' when the list holds any): allocates them and releases them at
// once, throwing ErroExecucao (naming N) when they cannot.
void confere_memoria(std::int32_t N, bool com_extras = false);

}  // namespace vs::convergencia
