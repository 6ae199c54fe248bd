/*
 * Gives the studies their dealings with the case folder: le_caso checks that veltrasond.ent
 * exists, then reads it with the program's reader on channel 7 and closes it; confere_arquivos
 * checks the study's names against the program's files on disk; desenha passes the plot script to
 * the command runner.
 */
#include "estudos/caso.hpp"

#include <filesystem>
#include <system_error>
#include <string>

#include "base/erro.hpp"
#include "platform/platform.hpp"
#include "program/DADOS.hpp"
#include "program/comandos.hpp"
#include "records/canal.hpp"

namespace vs::estudos {

void le_caso(Estado& e, Canais& canais) {
  // Opening a missing file would create it: the study only reads it.
  std::error_code erro;
  // The error_code overload does not throw, so a lookup that fails, such as a permission denial,
  // comes back in erro and is reported as a failure to open.
  const bool existe = std::filesystem::exists("veltrasond.ent", erro);
  if (erro) throw ErroExecucao("opening veltrasond.ent: " + erro.message());
  if (!existe)
    throw ErroExecucao(
        "opening veltrasond.ent: no such file in the current folder (the study reads the "
        "program's input and never creates it)");
  le_valores(canais.abre(7, "veltrasond.ent"), e);
  canais.fecha(7);
}

void confere_arquivos(std::initializer_list<const char*> meus) {
  for (const char* meu : meus)
    for (std::string_view proprio : plataforma::arquivos_do_programa())
      if (plataforma::mesmo_arquivo(meu, std::string(proprio)))
        throw ErroExecucao(std::string("opening ") + meu + ": it is the same file as " +
                           std::string(proprio) + ", one of the program's own files");
}

void desenha(Canais& canais, const char* script) {
  roda_comando(canais, std::string("wgnuplot ") + script);
}

}  // namespace vs::estudos
