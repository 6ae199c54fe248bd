// VELTRASOND: steady one-dimensional advection-diffusion on [0, 1] with
// T(0) = 0 and T(1) = 1, solved by the finite-volume method with seven
// schemes and compared with the analytic solution.
//
// The run sequence: title the window; read the data (le_dados); open the
// results listing under the case name; stamp it with the date and time; echo
// the data; fill the cell centres and the analytic solution; run every
// scheme with its reports, the solutions table, the plot files and the mean
// temperatures (calcula_solucoes); close the listing and show it in the
// editor.  Every failure ends the run with the run-time error report and
// exit code 1, leaving on disk what was written up to then.
#include <exception>
#include <new>
#include <string>

#include "DADOS.hpp"
#include "RESULT.hpp"
#include "SOLUCOES.hpp"
#include "VARIA.hpp"

namespace vs {
namespace {

Estado& e = estado;

// The free-form rendering of an integer, moved to the left and taken up to
// its last non-blank character: its decimal digits.
std::string digitos(std::int32_t v) { return std::to_string(v); }

// The name of the results file: the case name without its leading and
// trailing blanks; a case name that holds no name (blanks, or never
// assigned) gives no name.
std::string nome_do_caso() {
  std::string_view s = e.caso.vista();
  std::size_t i = 0, j = s.size();
  while (i < j && s[i] == ' ') ++i;
  while (j > i && (s[j - 1] == ' ' || s[j - 1] == '\0')) --j;
  std::string nome(s.substr(i, j - i));
  if (nome.find_first_not_of('\0') == std::string::npos) return {};
  return nome;
}

bool nome_em_branco() {
  for (char c : e.caso.vista())
    if (c != ' ' && c != '\0') return false;
  return true;
}

// The results file must never be one of the program's own files.
void confere_nome_do_resultado(const std::string& nome) {
  if (nome.find('\0') != std::string::npos)
    throw ErroExecucao("opening the results file: the case name holds a zero byte");
  std::string_view s = nome;
  while (s.size() > 2 && s.substr(0, 2) == "./") {
    s.remove_prefix(2);
    while (!s.empty() && s.front() == '/') s.remove_prefix(1);
  }
  for (const char* proprio : {"veltrasond.ent", "T.dat", "T.gnu"}) {
    if (s == proprio || plataforma::mesmo_arquivo(nome, proprio))
      throw ErroExecucao("opening the results file " + nome + ": the case name names " + proprio +
                         ", one of the program's own files");
  }
}

void carimbo_de_data_e_hora() {
  const auto valores = plataforma::data_hora_local();
  Texto<2> parte_a, parte_b;
  Texto<4> parte_c;
  parte_a = digitos(valores[2]);
  parte_b = digitos(valores[1]);
  parte_c = digitos(valores[0]);
  e.dia = "(" + std::string(parte_a.ate_ultimo_nao_branco()) + "/" +
          std::string(parte_b.ate_ultimo_nao_branco()) + "/" + std::string(parte_c.vista()) + ")";
  parte_a = digitos(valores[4]);
  parte_b = digitos(valores[5]);
  parte_c = digitos(valores[6]);
  e.hora = std::string(parte_a.ate_ultimo_nao_branco()) + ":" +
           std::string(parte_b.ate_ultimo_nao_branco()) + ":" + std::string(parte_c.vista());
}

// The plot title: the run title, a blank, the date stamp and the closing
// apostrophe of the quoted title, cut to 62 characters.  Apostrophes of the
// run title are doubled so that no title can end the quoted text and add
// commands to the plot script.
void monta_titulo_grafico() {
  std::string t;
  for (char c : e.titulo.ate_ultimo_nao_branco()) {
    t.push_back(c);
    if (c == '\'') t.push_back('\'');
  }
  e.titulo_grafico = t + " " + std::string(e.dia.ate_ultimo_nao_branco()) + "'";
}

void executa() {
  plataforma::titulo_janela("VELTRASOND (Advec\xE7\xE3o-Difus\xE3o Unidimensional Permanente)");

  le_dados();

  // The results listing, under the case name.
  std::string nome = nome_do_caso();
  if (nome_em_branco()) nome = plataforma::nome_para_nome_em_branco(10);
  confere_nome_do_resultado(nome);
  Canal& c10 = abre_canal(10, nome);

  carimbo_de_data_e_hora();
  static const Formato f_data("(/,5X,'Dia = ',A12,5X,'Hora = ',A8)");
  c10.escreve(f_data, {e.dia, e.hora});
  monta_titulo_grafico();

  escreve_dados();

  centros_e_solucao_analitica();
  calcula_solucoes();

  fecha_canal(10);

  // The editor gets the name of the results file, quoted for the command
  // interpreter when it needs it; a case name that holds no name runs the
  // editor alone.
  const std::string caso = nome_do_caso();
  plataforma::executa_comando(caso.empty() ? "notepad"
                                           : "notepad " + plataforma::cita_para_shell(caso));

  plataforma::define_fim_execucao(plataforma::FimExecucao::fecha);
}

}  // namespace
}  // namespace vs

int main(int argc, char** argv) {
  vs::plataforma::guarda_argumentos(argc, argv);
  try {
    vs::executa();
  } catch (const vs::ErroExecucao& err) {
    vs::Canal::descarrega_todos();
    vs::plataforma::relata_erro_e_termina(err.what());
  } catch (const std::bad_alloc&) {
    vs::Canal::descarrega_todos();
    vs::plataforma::relata_erro_e_termina("allocating memory: not enough memory");
  } catch (const std::exception& err) {
    // A fault of the program itself: still a clean report, nothing lost.
    vs::Canal::descarrega_todos();
    vs::plataforma::relata_erro_e_termina(std::string("internal error: ") + err.what());
  }
  return 0;
}
