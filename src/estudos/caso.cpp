#include "estudos/caso.hpp"

#include <filesystem>
#include <string>

#include "base/erro.hpp"
#include "platform/platform.hpp"
#include "program/DADOS.hpp"
#include "program/comandos.hpp"
#include "records/canal.hpp"

namespace vs::estudos {

void le_caso(Estado&) {
  // Opening a missing file would create it: the study only reads it.
  if (!std::filesystem::exists("veltrasond.ent"))
    throw ErroExecucao(
        "opening veltrasond.ent: no such file in the current folder (the study reads the "
        "program's input and never creates it)");
  le_valores(abre_canal(7, "veltrasond.ent"));
  fecha_canal(7);
}

void confere_arquivos(std::initializer_list<const char*> meus) {
  for (const char* meu : meus)
    for (std::string_view proprio : plataforma::arquivos_do_programa())
      if (plataforma::mesmo_arquivo(meu, std::string(proprio)))
        throw ErroExecucao(std::string("opening ") + meu + ": it is the same file as " +
                           std::string(proprio) + ", one of the program's own files");
}

void desenha(const char* script) { roda_comando(std::string("wgnuplot ") + script); }

}  // namespace vs::estudos
