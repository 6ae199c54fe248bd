// VELTRASOND: steady one-dimensional advection-diffusion on [0, 1] with
// T(0) = 0 and T(1) = 1, solved by the finite-volume method with seven
// schemes and compared with the analytic solution.
//
// The run sequence: title the window; read the data (le_dados); open the
// results listing under the case name; stamp it with the date and time; echo
// the data; fill the cell centres and the analytic solution; run every
// scheme with its reports, the solutions table, the plot files and the mean
// temperatures (resolve_e_escreve_resultados); close the listing and show
// it in the editor.  The run's state, its channels and its number of threads
// (read once) are the locals of executa, so that each run starts from
// nothing and a failed one leaves no state and no open file behind.
// "--help", "-h" and "--version" as the only argument print the usage or the
// version instead of a run.  Every failure ends the run with
// the run-time error report and exit code 1, leaving on disk what was
// written up to then.
#include <string>

#include "program/CARIMBO.hpp"
#include "program/DADOS.hpp"
#include "program/ENCERRA.hpp"
#include "program/RESULT.hpp"
#include "schemes/SOLUCOES.hpp"
#include "program/comandos.hpp"
#include "program/listas.hpp"
#include "program/opcoes.hpp"
#include "platform/platform.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "base/paralelo.hpp"
#include "base/texto.hpp"

namespace vs {
namespace {

// The name of the results file: the case name without its leading and
// trailing blanks; a case name that holds no name (blanks, or never
// assigned) gives no name.
std::string nome_do_caso(const Estado& e) {
  std::string_view s = e.caso.vista();
  std::size_t i = 0, j = s.size();
  while (i < j && s[i] == ' ') ++i;
  while (j > i && (s[j - 1] == ' ' || s[j - 1] == '\0')) --j;
  std::string nome(s.substr(i, j - i));
  if (nome.find_first_not_of('\0') == std::string::npos) return {};
  return nome;
}

bool nome_em_branco(const Estado& e) {
  for (char c : e.caso.vista())
    if (c != ' ' && c != '\0') return false;
  return true;
}

// The results file must never be one of the program's own files, and its
// name must be one the system can hold and pass to the editor's command.
void confere_nome_do_resultado(const std::string& nome) {
  if (nome.find('\0') != std::string::npos)
    throw ErroExecucao("opening the results file: the case name holds a zero byte");
  if (const std::string motivo = plataforma::motivo_para_recusar_nome(nome); !motivo.empty())
    throw ErroExecucao("opening the results file " + nome + ": " + motivo);
  if (const std::string_view proprio = plataforma::arquivo_proprio(nome); !proprio.empty())
    throw ErroExecucao("opening the results file " + nome + ": the case name names " +
                       std::string(proprio) + ", one of the program's own files");
}

void executa() {
  Estado e;
  Canais canais;
  const int threads = threads_da_execucao();
  plataforma::titulo_janela("VELTRASOND (Advec\xE7\xE3o-Difus\xE3o Unidimensional Permanente)");

  le_dados(e, canais, threads);

  // The results listing, under the case name.
  std::string nome = nome_do_caso(e);
  if (nome_em_branco(e)) nome = plataforma::nome_para_nome_em_branco(10);
  confere_nome_do_resultado(nome);
  Canal& c10 = canais.abre(10, nome);

  carimbo_de_data_e_hora(e);
  static const Formato f_data(listas::kCarimbo);
  c10.escreve(f_data, {e.dia, e.hora});
  monta_titulo_grafico(e);

  escreve_dados(e, c10);

  try {
    resolve_e_escreve_resultados(e, canais, threads);
  } catch (const FalhaNumerica& falha) {
    throw relato_de_falha_numerica(falha, e);
  }

  canais.fecha(10);

  // The editor gets the name of the results file, quoted for the command
  // interpreter when it needs it; a case name that holds no name runs the
  // editor alone.
  const std::string caso = nome_do_caso(e);
  roda_comando(canais, caso.empty() ? "notepad" : "notepad " + plataforma::cita_para_shell(caso));

  plataforma::define_fim_execucao(plataforma::FimExecucao::fecha);
}

}  // namespace
}  // namespace vs

int main(int argc, char** argv) {
  vs::plataforma::guarda_argumentos(argc, argv);
  return vs::executa_com_relatorio([&] {
    if (!vs::trata_opcao_informativa(argc, argv, "veltrasond", vs::uso_do_programa())) vs::executa();
  });
}
