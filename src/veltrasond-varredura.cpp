// veltrasond-varredura: the Pe sweep of VELTRASOND.
//
// Reads veltrasond.ent from the current folder with the program's reader
// (no editor step), keeps its N, alfa, itmax, tol and title, and solves the
// schemes of --esquemas (the seven by default) at each Peclet number of the
// sweep exactly as the program solves its own; writes, for every Pe and
// scheme, the largest error against the
// analytic solution, the overshoot and the sign changes of the solution's
// steps to varredura.txt, varredura.dat and varredura.gnu; then runs
// "wgnuplot varredura.gnu".  The program's own files are never written.
//
// The sequence: the options (usage and exit code 2 when they are wrong;
// --help, -h and --version print and end the run with exit code 0); the
// seven values; the list of Pe, checked before any solve; the files' heads;
// each Pe, its block written as soon as it is solved (a fault of the
// program at one Pe is that Pe's result, and the sweep goes on); the plot
// script; the plotter.  Any other failure ends the run with the run-time
// error report and exit code 1, what was written up to then kept.
#include <string>
#include <vector>

#include "estudos/caso.hpp"
#include "estudos/principal.hpp"
#include "platform/platform.hpp"
#include "program/CARIMBO.hpp"
#include "varredura/faixa.hpp"
#include "varredura/resolve.hpp"
#include "varredura/saidas.hpp"
#include "records/canal.hpp"

namespace vs::varredura {
namespace {

void executa(const Opcoes& opcoes) {
  Estado e;
  Canais canais;
  plataforma::titulo_janela("VELTRASOND - varredura do n\xFAmero de Peclet");
  estudos::le_caso(e, canais);

  const std::vector<double> lista = lista_de_Pe(opcoes, e.N);
  confere_arquivos();

  carimbo_de_data_e_hora(e);
  abre_saidas(e, canais, lista, opcoes.esquemas);
  std::vector<Ponto> pontos;
  pontos.reserve(lista.size());
  for (const double Pe : lista) {
    pontos.push_back(resolve_Pe(e, Pe, opcoes.esquemas));
    escreve_ponto(canais, pontos.back());
  }
  fecha_saidas(e, canais, pontos);

  estudos::desenha(canais, "varredura.gnu");
  plataforma::define_fim_execucao(plataforma::FimExecucao::fecha);
}

}  // namespace
}  // namespace vs::varredura

int main(int argc, char** argv) {
  using namespace vs::varredura;
  Opcoes opcoes;
  return vs::estudos::principal(
      "veltrasond-varredura", uso(),
      [&] {
        opcoes = le_opcoes(argc, argv);
        return opcoes.informativa;
      },
      [&] { executa(opcoes); });
}
