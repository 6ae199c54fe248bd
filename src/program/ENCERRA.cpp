// The end of a run (ENCERRA.hpp).
#include "program/ENCERRA.hpp"

#include <exception>
#include <new>
#include <string>

#include "base/erro.hpp"
#include "platform/platform.hpp"

namespace vs {

int executa_com_relatorio(const std::function<void()>& corpo) {
  plataforma::prepara_processo();
  // A run error keeps its own hint and exit code. bad_alloc is itself a std::exception, so its
  // handler must stay above the general one, or an allocation failure would be reported as an
  // internal error.
  try {
    corpo();
  } catch (const ErroExecucao& err) {
    plataforma::relata_erro_e_termina(err.what(), err.dica(), err.codigo_de_saida());
  } catch (const std::bad_alloc&) {
    plataforma::relata_erro_e_termina("allocating memory: not enough memory");
  } catch (const std::exception& err) {
    plataforma::relata_erro_e_termina(std::string("internal error: ") + err.what());
  }
  return 0;
}

}  // namespace vs
