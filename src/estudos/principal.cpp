#include "estudos/principal.hpp"

#include <cstdio>

#include "platform/platform.hpp"
#include "program/ENCERRA.hpp"

#ifndef VS_VERSAO
#error "VS_VERSAO (the project's version) must be defined by the build"
#endif

namespace vs::estudos {

int principal(const char* nome, const std::string& uso,
              const std::function<Informativa()>& le_opcoes, void (*corpo)()) {
  Informativa informativa = Informativa::nenhuma;
  try {
    informativa = le_opcoes();
  } catch (const ErroUso& err) {
    std::fprintf(stderr, "%s: %s\n%s", nome, err.motivo.c_str(), uso.c_str());
    return 2;
  }
  if (informativa != Informativa::nenhuma) {
    const std::string texto =
        informativa == Informativa::uso ? uso : std::string(nome) + " " VS_VERSAO "\n";
    if (std::fputs(texto.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
      plataforma::relata_erro_e_termina("writing to standard output: it cannot be written");
    return 0;
  }
  return executa_com_relatorio(corpo);
}

}  // namespace vs::estudos
