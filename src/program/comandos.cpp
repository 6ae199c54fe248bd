// The run's commands (comandos.hpp).
#include "program/comandos.hpp"

#include <string>

#include "base/erro.hpp"
#include "platform/platform.hpp"
#include "records/canal.hpp"

namespace vs {

void roda_comando(Canais& canais, std::string_view comando) {
  // Flushing first lets the editor or plotter see every record buffered so far; a channel that
  // cannot be written out throws here, before the command starts.
  canais.descarrega_abertos();
  if (plataforma::executa_comando(comando) == plataforma::FimComando::interrompido)
    throw ErroInterrupcao("running " + std::string(comando) + ": interrupted by Ctrl-C");
}

}  // namespace vs
