// veltrasond-convergencia: the grid-convergence study of VELTRASOND.
//
// Reads veltrasond.ent from the current folder with the program's reader
// (no editor step), solves the schemes of --esquemas (the seven by default)
// on a sequence of meshes exactly as the program solves its own, and writes the errors of every scheme against the
// analytic solution and their observed orders to convergencia.txt,
// convergencia.dat and convergencia.gnu; then runs "wgnuplot
// convergencia.gnu".  The program's own files are never written.
//
// The sequence: the options (usage and exit code 2 when they are wrong;
// --help, -h and --version print and end the run with exit code 0);
// the seven values; the mesh list and the memory of its finest mesh, both
// checked before any solve; the files' heads; each mesh, its tables written
// as soon as it is solved; the summary and the plot script; the plotter.
// Every failure ends the run with the run-time error report and exit code
// 1, what was written up to then kept.  The run's state and channels are
// the locals of executa.
#include <string>
#include <vector>

#include "program/CARIMBO.hpp"
#include "convergencia/estudo.hpp"
#include "estudos/caso.hpp"
#include "estudos/esquemas.hpp"
#include "estudos/principal.hpp"
#include "convergencia/malhas.hpp"
#include "convergencia/saidas.hpp"
#include "platform/platform.hpp"
#include "records/canal.hpp"

namespace vs::convergencia {
namespace {

void executa(const Opcoes& opcoes) {
  Estado e;
  Canais canais;
  plataforma::titulo_janela("VELTRASOND - estudo de converg\xEAncia de malha");

  estudos::le_caso(e, canais);

  const std::vector<std::int32_t> lista = lista_de_malhas(opcoes, e.N);
  confere_memoria(lista.back(), estudos::tem_extras(opcoes.esquemas));
  confere_arquivos();

  carimbo_de_data_e_hora(e);
  abre_saidas(e, canais, lista, opcoes.esquemas);
  std::vector<Malha> malhas;
  malhas.reserve(lista.size());
  for (const std::int32_t N : lista) {
    malhas.push_back(estuda_malha(e, N, opcoes.esquemas));
    escreve_malha(canais, malhas.back(), malhas.size() > 1 ? &malhas[malhas.size() - 2] : nullptr);
  }
  fecha_saidas(e, canais, malhas);

  estudos::desenha(canais, "convergencia.gnu");
  plataforma::define_fim_execucao(plataforma::FimExecucao::fecha);
}

}  // namespace
}  // namespace vs::convergencia

int main(int argc, char** argv) {
  using namespace vs::convergencia;
  Opcoes opcoes;
  return vs::estudos::principal(
      "veltrasond-convergencia", uso(),
      [&] {
        opcoes = le_opcoes(argc, argv);
        return opcoes.informativa;
      },
      [&] { executa(opcoes); });
}
