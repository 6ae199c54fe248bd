// Record output and input: Ew.d fields, solution records written to a
// channel, and the free-form reader.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "comum.hpp"
#include "records/campos.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "records/leitura.hpp"
#include "arquivo_em_memoria.hpp"

namespace {

using vs_bench::com_minimo;
using vs_bench::tempo_por;

// Values like those a large run prints: cell centres, the analytic profile
// of Pe = 50 (from 1e-22 up to 1), the face weights of TVD and ADS (many
// exactly +-0.5 or 0) and a few plain random doubles in [0, 1).
const std::vector<double>& valores_realistas() {
  static const std::vector<double> v = [] {
    const int n = 1 << 14;
    std::vector<double> r;
    std::mt19937_64 g(7);
    const double dx = 1.0 / n;
    for (int i = 0; i < n; ++i) {
      const double x = i * dx + 0.5 * dx;
      r.push_back(x);
      r.push_back(std::expm1(50.0 * x) / std::expm1(50.0));
      r.push_back(i % 3 == 0 ? 0.5 : (i % 3 == 1 ? -0.5 : 0.25 - 0.5 * x));
      r.push_back(static_cast<double>(g() >> 11) * 0x1p-53);
    }
    std::shuffle(r.begin(), r.end(), g);
    return r;
  }();
  return v;
}

// Ew.d rendering of one field: fields per second.
void BM_CampoE(benchmark::State& st) {
  const int w = static_cast<int>(st.range(0)), d = static_cast<int>(st.range(1));
  const auto& v = valores_realistas();
  std::string out;
  out.reserve(v.size() * static_cast<std::size_t>(w));
  for (auto _ : st) {
    out.clear();
    for (double x : v) vs::campo_E(out, x, w, d);
    benchmark::DoNotOptimize(out.data());
  }
  st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * v.size()));
  st.counters["por_campo"] = tempo_por(static_cast<double>(st.iterations() * v.size()));
}
BENCHMARK(BM_CampoE)->Args({10, 2})->Args({26, 15})->Args({30, 19})->Apply(com_minimo);

// One solution record, "(9(1P,E10.2))", written to an in-memory channel by
// a write statement: megabytes of text per second.
void BM_RegistroSolucao(benchmark::State& st) {
  static const vs::Formato linha("(9(1P,E10.2))");
  const auto& v = valores_realistas();
  const std::size_t registros = v.size() / 9;
  std::string arquivo;
  arquivo.reserve(registros * 92 + (1 << 20));
  for (auto _ : st) {
    arquivo.clear();
    auto c = vs::canal_em_memoria("T.dat", &arquivo);
    for (std::size_t r = 0; r < registros; ++r) {
      const double* p = v.data() + 9 * r;
      c->escreve(linha, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]});
    }
    c->fecha();
    benchmark::DoNotOptimize(arquivo.data());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * registros * 92));
  st.counters["por_registro"] = tempo_por(static_cast<double>(st.iterations() * registros));
}
BENCHMARK(BM_RegistroSolucao)->Apply(com_minimo);

// The free-form reader: one value per record followed by a comment, as in
// the input file; values per second.
void BM_LeituraLivre(benchmark::State& st) {
  const int registros = 4096;
  std::string texto;
  for (int r = 0; r < registros; ++r) {
    switch (r % 4) {
      case 0: texto += "1.0d-12           toler\xE2ncia das itera\xE7\xF5" "es\r\n"; break;
      case 1: texto += "50.0              n\xFAmero de Peclet\r\n"; break;
      case 2: texto += "1000000           n\xFAmero de volumes de controle\r\n"; break;
      default: texto += "'Malha grande'    t\xEDtulo do caso (entre ap\xF3strofos)\r\n"; break;
    }
  }
  for (auto _ : st) {
    std::string arquivo = texto;
    auto c = vs::canal_em_memoria("veltrasond.ent", &arquivo);
    double real = 0;
    std::int32_t inteiro = 0;
    vs::Texto<50> titulo;
    for (int r = 0; r < registros; ++r) {
      switch (r % 4) {
        case 2: vs::le_inteiro(*c, "N", inteiro); break;
        case 3: vs::le_texto(*c, "titulo", titulo); break;
        default: vs::le_real(*c, "Pe", real); break;
      }
    }
    benchmark::DoNotOptimize(real);
    benchmark::DoNotOptimize(inteiro);
    benchmark::DoNotOptimize(titulo.c);
  }
  st.SetItemsProcessed(st.iterations() * registros);
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * texto.size()));
}
BENCHMARK(BM_LeituraLivre)->Apply(com_minimo);

}  // namespace
