#include "program/ENCERRA.hpp"

#include <exception>
#include <new>
#include <string>

#include "records/canal.hpp"

namespace vs {

int executa_com_relatorio(void (*corpo)()) {
  try {
    corpo();
  } catch (const ErroExecucao& err) {
    Canal::descarrega_todos();
    plataforma::relata_erro_e_termina(err.what(), err.dica(), err.codigo_de_saida());
  } catch (const std::bad_alloc&) {
    Canal::descarrega_todos();
    plataforma::relata_erro_e_termina("allocating memory: not enough memory");
  } catch (const std::exception& err) {
    Canal::descarrega_todos();
    plataforma::relata_erro_e_termina(std::string("internal error: ") + err.what());
  }
  return 0;
}

}  // namespace vs
