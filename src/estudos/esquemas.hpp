// The schemes a study solves, chosen on its command line:
//
//   --esquemas UDS,CDS,hibrido,potencia,vanleer
//
// each item one of the program's seven as it writes them (UDS, CDS, Exato,
// Alfa, TVD, ADS, Quick) or an extra scheme (extras.hpp: hibrido,
// potencia, minmod, vanleer, vanalbada, mc, koren, umist, ospre, smart,
// superbee, sweby:B with 1 <= B <= 2), in the order the study's files show
// them; without the option, the seven in their order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estudos/opcoes.hpp"
#include "records/canal.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/extras.hpp"

namespace vs::estudos {

struct EsquemaDoEstudo {
  std::string nome;                // as the tables show it
  std::optional<Esquema> proprio;  // one of the seven
  EsquemaExtra extra;              // otherwise
};

// UDS, CDS, Exato, Alfa, TVD, ADS, Quick.
const std::vector<EsquemaDoEstudo>& os_sete();

// The items of --esquemas, in their order.  An empty list, an unknown name,
// a sweby without a B from 1 to 2 or a scheme given twice throws ErroUso
// naming it:
//   "--esquemas UDS,upwind: unknown scheme \"upwind\""
//   "--esquemas sweby:3: sweby:B needs a number B from 1 to 2"
//   "--esquemas TVD,TVD: TVD given twice"
std::vector<EsquemaDoEstudo> le_esquemas(const Argumento& a);

// The text the usage gives for the option, ending in a line feed.
const std::string& uso_dos_esquemas();

bool iterativo(const EsquemaDoEstudo& s);

// Solves s on the state's mesh, as a run of the program solves its own
// (resolve_esquema) or as resolve_extra solves an extra (into v), 'it'
// carried from the scheme solved before; returns its solution.  A fault of
// one of the seven throws FalhaNumerica; of an extra, ErroExecucao with
// the report a run would give, its hint for a zero pivot included:
//   "floating-point invalid operation in the solver during the vanleer scheme"
const Vetor& resolve_do_estudo(Estado& e, const EsquemaDoEstudo& s, VetoresExtra& v,
                               Iteracao& it);

// Whether the list holds an extra scheme (its arrays, VetoresExtra, are
// then needed).
bool tem_extras(const std::vector<EsquemaDoEstudo>& l);

// The extra schemes' arrays for N volumes (ErroExecucao when the memory
// cannot be had):
//   "allocating the extra schemes' arrays for N = 20 control volumes: not enough memory"
void aloca_extras(VetoresExtra& v, std::int32_t N);

// The lines of a study's legend that define the extra schemes of the list
// (none for a list of the seven alone).
void escreve_legenda_dos_extras(Canal& c, const std::vector<EsquemaDoEstudo>& l);

}  // namespace vs::estudos
