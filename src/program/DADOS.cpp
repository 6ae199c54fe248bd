#include "program/DADOS.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "base/citacao.hpp"
#include "fp/excecoes.hpp"
#include "program/comandos.hpp"
#include "program/dicas.hpp"
#include "numerics/exponencial.hpp"
#include "program/listas.hpp"
#include "platform/platform.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "records/leitura.hpp"

namespace vs {

std::string origem_dos_dados(const Estado& e) {
  return "veltrasond.ent: N = " + std::to_string(e.N) + ", Pe = " + dicas::numero(e.Pe);
}

ErroExecucao relato_de_falha_numerica(const FalhaNumerica& falha, const Estado& e) {
  using Etapa = FalhaNumerica::Etapa;
  const bool dos_dados = falha.etapa == Etapa::exp_Pe || falha.etapa == Etapa::solucao_analitica;
  ErroExecucao r(dos_dados ? std::string(falha.what()) + " from " + origem_dos_dados(e)
                           : std::string(falha.what()));
  r.dica(falha.dica());
  if (falha.etapa == Etapa::exp_Pe) r.dica(dicas::Pe_acima_do_limite());
  if (falha.etapa == Etapa::solver) r.dica(dicas::pivo_nulo(nome_do_esquema(falha.esquema), e.Pe_malha));
  return r;
}

void deriva_dados(Estado& e) {
  // E1 and E2 stay unstored, so the quotients below are finite for any mesh
  // Peclet number a run can reach; E2 is its own exponential, not E1 squared.
  fp::limpa_excecoes();
  e.dx = Real(1.0) / e.N;
  e.Pe_malha = e.Pe / e.N;
  const Estendido E1 = exp_programa(e.Pe_malha * 0.5);
  const Estendido E2 = exp_programa(e.Pe_malha);
  const Estendido um = Estendido::de(1.0);
  const Estendido P = Estendido::de(e.Pe_malha);
  e.coef_adv_exato = (Estendido::de(0.5) - (E1 - um) / (E2 - um)).armazena();
  e.coef_dif_exato = ((P / (E2 - um)) * E1).armazena();
  e.coef_dif_exato_0 = ((P / (E1 - um)) * Estendido::de(0.5)).armazena();
  e.coef_dif_exato_1 = ((E1 * (P / (E1 - um))) * Estendido::de(0.5)).armazena();
  fp::verifica_excecoes(
      "while deriving the mesh data and the exact-scheme coefficients from " + origem_dos_dados(e));
}

void le_valores(Canal& canal7, Estado& e) {
  // Seven reads of one value each, every one starting on a new record.  A
  // read that fails gets a hint: for the first, that the file holds no
  // value; after it, the values read so far and their records, so that a
  // line left out or added shows as a shift.  A value comes from the record
  // its read ended in.
  std::vector<dicas::Lido> lidos;
  auto le = [&](const char* nome, auto leitura, auto mostra) {
    try {
      leitura();
    } catch (ErroExecucao& err) {
      err.dica(lidos.empty() ? dicas::entrada_sem_valores(err.what())
                             : dicas::valores_lidos(lidos));
      throw;
    }
    lidos.push_back({nome, mostra(), canal7.registro() - 1});
  };
  auto texto = [&](const char* nome, auto& t) {
    le(nome, [&] { le_texto(canal7, nome, t); },
       [&] { return texto_citado(t.ate_ultimo_nao_branco()); });
  };
  auto inteiro = [&](const char* nome, std::int32_t& v) {
    le(nome, [&] { le_inteiro(canal7, nome, v); }, [&] { return std::to_string(v); });
  };
  auto real = [&](const char* nome, Real& v) {
    double lido = v;  // a null value keeps what the item held
    le(nome, [&] { le_real(canal7, nome, lido); v = lido; }, [&] { return dicas::numero(v); });
  };
  texto("caso", e.caso);
  inteiro("N", e.N);
  const std::int64_t registro_de_N = lidos.back().registro;
  real("Pe", e.Pe);
  e.registro_do_Pe = lidos.back().registro;
  real("alfa", e.alfa);
  inteiro("itmax", e.itmax);
  real("tol", e.tol);
  texto("titulo", e.titulo);

  // The iterative schemes reach T(3) and T(N-2): fewer than three volumes
  // would read outside the arrays.
  if (e.N < 3)
    throw ErroExecucao("reading N: " + canal7.nome() + ", record " +
                       std::to_string(registro_de_N) + ": N = " + std::to_string(e.N) +
                       " is below 3, the least number of control volumes the schemes need");
  // Loops run i = 1..N with a 32-bit index, which must be able to pass N.
  if (e.N == INT32_MAX)
    throw ErroExecucao("reading N: " + canal7.nome() + ", record " +
                       std::to_string(registro_de_N) + ": N = " + std::to_string(e.N) +
                       " is beyond the largest number of control volumes, 2147483646");
}

void le_dados(Estado& e, Canais& canais, int threads) {
  // The user may create or change the input file before it is read.
  roda_comando(canais, "notepad veltrasond.ent");

  le_valores(canais.abre(7, "veltrasond.ent"), e);
  canais.fecha(7);

  deriva_dados_lidos(e);

  aloca_vetores(e, threads);
}

void deriva_dados_lidos(Estado& e) {
  try {
    deriva_dados(e);
  } catch (ErroExecucao& err) {
    err.dica(dicas::derivacao(e.Pe, e.registro_do_Pe,
                              dicas::texto_do_registro("veltrasond.ent", e.registro_do_Pe)));
    throw;
  }
}

void aloca_vetores(Estado& e, int threads) {
  if (!aloca_vetores_do_estado(e, e.N, threads > 1 ? 2 : 1))
    throw ErroExecucao("allocating the arrays for N = " + std::to_string(e.N) +
                       " control volumes: not enough memory");
  prepara_vetores_em_paralelo(e, threads);
}

void escreve_dados(const Estado& e, Canal& listagem) {
  static const Formato f(listas::kDados);
  listagem.escreve(f, {e.titulo, e.caso, e.N, e.itmax, e.tol, e.Pe, e.Pe_malha, e.dx, e.alfa,
                        e.coef_adv_exato, e.coef_dif_exato, e.coef_dif_exato_0,
                        e.coef_dif_exato_1});
}

}  // namespace vs
