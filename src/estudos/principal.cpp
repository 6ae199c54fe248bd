/*
 * Runs a study's command line in two phases. Option errors are reported straight to stderr with
 * exit code 2. Otherwise the informative output or the body runs under executa_com_relatorio, and
 * its exit code is returned.
 */
#include "estudos/principal.hpp"

#include <cstdio>

#include "platform/platform.hpp"
#include "program/ENCERRA.hpp"
#include "program/opcoes.hpp"


namespace vs::estudos {

int principal(const char* nome, const std::string& uso,
              const std::function<Informativa()>& le_opcoes,
              const std::function<void()>& corpo) {
  Informativa informativa = Informativa::nenhuma;
  try {
    informativa = le_opcoes();
  } catch (const ErroUso& err) {
    std::fprintf(stderr, "%s: %s\n%s", nome, err.motivo.c_str(), uso.c_str());
    return 2;
  }
  if (informativa != Informativa::nenhuma)
    return executa_com_relatorio(
        [&] { escreve_uso_ou_versao(informativa == Informativa::versao, nome, uso); });
  return executa_com_relatorio(corpo);
}

}  // namespace vs::estudos
