// What the page module's entries beyond the run share (web_linhas.cpp,
// web_extras.cpp): each reads the case in the run's folder again, as the
// run read it, and hands the page a buffer of doubles it keeps until its
// next call, or null with the run-time error report.
#pragma once

#include <new>
#include <string>
#include <vector>

#include "base/erro.hpp"
#include "platform/comum.hpp"
#include "program/DADOS.hpp"
#include "records/canal.hpp"
#include "schemes/VARIA.hpp"

namespace vs::web {

// veltrasond.ent read with the program's reader, the data derived and the
// arrays allocated, as the run does.
inline void le_o_caso(Estado& e) {
  {
    Canais canais;
    le_valores(canais.abre(7, "veltrasond.ent"), e);
    canais.fecha(7);
  }
  deriva_dados_lidos(e);
  aloca_vetores(e);
}

// preenche() fills saida; returns saida's doubles, or null with the report
// in erro ("run-time error: <oque>: not enough memory" when memory ran out).
template <class F>
const double* entrada(std::vector<double>& saida, std::string& erro, const char* oque, F&& preenche) {
  erro.clear();
  try {
    preenche();
    return saida.data();
  } catch (const ErroExecucao& err) {
    erro = plataforma::comum::relato(err.what(), err.dica());
  } catch (const std::bad_alloc&) {
    erro = std::string("run-time error: ") + oque + ": not enough memory\n";
  }
  saida.clear();
  return nullptr;
}

}  // namespace vs::web
