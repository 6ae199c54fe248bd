// Arbitrary bytes as veltrasond.ent: the seven free-form reads as le_dados
// does them, the check of N, the derivations of dx, Pe_malha and the
// exact-scheme coefficients, and the data echo's fields of what was read.
//
// A run of the program may end in one way only besides success: the
// run-time error report (ErroExecucao).  Anything else -- a crash, a
// sanitizer report, another exception, a hang, or a report that does not
// name the item, the file and the record -- is a fault this target finds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "program/DADOS.hpp"
#include "schemes/VARIA.hpp"
#include "platform/platform.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "arquivo_em_memoria.hpp"

namespace {

[[noreturn]] void falha(const char* porque, std::string_view mensagem) {
  std::fprintf(stderr, "%s: %.*s\n", porque, static_cast<int>(mensagem.size()), mensagem.data());
  std::abort();
}

bool comeca(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Input errors name the item, the file and the record; faults of the
// derivations name the fault and the step.
void confere_relato(std::string_view m) {
  if (comeca(m, "reading ")) {
    if (m.find(": veltrasond.ent, record ") == std::string_view::npos)
      falha("input error without the file and the record", m);
    return;
  }
  if (comeca(m, "floating-point ") && m.find("veltrasond.ent") != std::string_view::npos) return;
  falha("unexpected error report", m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  vs::Estado e;  // as at the start of a run: nothing read yet
  std::string conteudo(reinterpret_cast<const char*>(dados), tamanho);
  try {
    // The reads and the check of N, as le_dados does them.
    {
      auto canal = vs::canal_em_memoria("veltrasond.ent", &conteudo);
      vs::le_valores(*canal, e);
      canal->fecha();
    }
    vs::deriva_dados(e);

    // The echo's and the tables' fields of every value read or derived.
    static const vs::Formato textos("(A50,/,A20,/,2I6)");
    static const vs::Formato longos("(9(1P,E30.19,/))");
    static const vs::Formato curtos("(9(1P,E10.2))");
    const vs::Valor reais[] = {e.tol,           e.Pe,
                               e.Pe_malha,      e.dx,
                               e.alfa,          e.coef_adv_exato,
                               e.coef_dif_exato, e.coef_dif_exato_0,
                               e.coef_dif_exato_1};
    std::string registros;
    textos.escreve(std::vector<vs::Valor>{e.titulo, e.caso, e.N, e.itmax}, registros);
    longos.escreve(reais, registros);
    curtos.escreve(reais, registros);
    // The editor's command line for the case name.
    (void)vs::plataforma::cita_para_shell(e.caso.ate_ultimo_nao_branco());
  } catch (const vs::ErroExecucao& err) {
    confere_relato(err.what());
  }
  return 0;
}
