// The schemes' arithmetic: the tridiagonal solver, each coefficient routine,
// each scheme's rows streamed into the solver as a run solves them, and the
// program's exponential, on the state of a Pe = 50 case.
#include <cstdint>
#include <vector>

#include "schemes/COEF.hpp"
#include "program/DADOS.hpp"
#include "schemes/SOLUCOES.hpp"
#include "schemes/SOLVERS.hpp"
#include "schemes/VARIA.hpp"
#include "numerics/exponencial.hpp"
#include "comum.hpp"

namespace {

using vs_bench::com_minimo;
using vs_bench::tempo_por;

// The benchmarks' state.
vs::Estado e;

// The state for N volumes of the Pe = 50 case, every solution array
// holding the analytic profile (so that the limiters take their usual
// branches).  Reallocated only when N changes.
void prepara(std::int32_t N) {
  if (e.N == N) return;
  e.N = N;
  e.Pe = 50.0;
  e.alfa = 0.25;
  e.itmax = 1000;
  e.tol = 1e-12;
  vs::deriva_dados(e);
  vs::aloca_vetores(e);
  vs::aloca_coeficientes(e);
  vs::calcula_centros_e_solucao_analitica(e);
  for (std::int32_t i = 1; i <= N; ++i) e.T_tvd(i) = e.T_ads(i) = e.T_quick(i) = e.T_analitico(i);
}

// tdma on the CDS rows: time per volume.
void BM_Tdma(benchmark::State& st) {
  const auto N = static_cast<std::int32_t>(st.range(0));
  prepara(N);
  vs::coef_cds(e);
  for (auto _ : st) {
    vs::tdma(N, e.a, e.b, e.T_cds);
    benchmark::ClobberMemory();
  }
  st.counters["por_volume"] = tempo_por(static_cast<double>(st.iterations()) * N);
}
BENCHMARK(BM_Tdma)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Apply(com_minimo);

// Each coefficient routine at N = 10^6: time per volume.
void BM_Coeficientes(benchmark::State& st) {
  static const struct {
    const char* nome;
    void (*f)(vs::Estado&);
  } rotinas[] = {{"uds", vs::coef_uds},     {"cds", vs::coef_cds}, {"exato", vs::coef_exato},
                 {"alfa", vs::coef_alfa},   {"tvd", vs::coef_tvd}, {"ads", vs::coef_ads},
                 {"quick", vs::coef_quick}};
  const auto& r = rotinas[st.range(0)];
  const std::int32_t N = 1000000;
  prepara(N);
  st.SetLabel(r.nome);
  for (auto _ : st) {
    r.f(e);
    benchmark::ClobberMemory();
  }
  st.counters["por_volume"] = tempo_por(static_cast<double>(st.iterations()) * N);
}
BENCHMARK(BM_Coeficientes)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond)->Apply(com_minimo);

// One solve of each scheme at N = 10^6 as a run does it, the rows streamed
// into the forward sweep (the iterative schemes: one iteration from the
// analytic profile); time per volume.
void BM_SolveTransmitido(benchmark::State& st) {
  const std::int32_t N = 1000000;
  prepara(N);
  const auto esquema = static_cast<vs::Esquema>(st.range(0));
  st.SetLabel(vs::nome_do_esquema(esquema));
  for (auto _ : st) {
    st.PauseTiming();
    for (std::int32_t i = 1; i <= N; ++i) e.T_tvd(i) = e.T_ads(i) = e.T_quick(i) = e.T_analitico(i);
    st.ResumeTiming();
    vs::resolve_transmitido(e, esquema, e.b);
    benchmark::ClobberMemory();
  }
  st.counters["por_volume"] = tempo_por(static_cast<double>(st.iterations()) * N);
}
BENCHMARK(BM_SolveTransmitido)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond)->Apply(com_minimo);

// Each scheme solved as a run solves it at N = 10^6 (resolve_esquema: the
// rows streamed, a fault answered by a solve with them stored; the
// iterative schemes from the cell centres, three iterations here): time per
// volume of one call.
void BM_ResolveEsquema(benchmark::State& st) {
  const std::int32_t N = 1000000;
  prepara(N);
  const auto esquema = static_cast<vs::Esquema>(st.range(0));
  st.SetLabel(vs::nome_do_esquema(esquema));
  e.itmax = 3;
  for (auto _ : st) {
    vs::Iteracao it;
    vs::resolve_esquema(e, esquema, it);
    benchmark::ClobberMemory();
  }
  e.itmax = 1000;
  st.counters["por_volume"] = tempo_por(static_cast<double>(st.iterations()) * N);
}
BENCHMARK(BM_ResolveEsquema)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond)->Apply(com_minimo);

// The program's exponential over the arguments of the analytic profile
// (Pe * x for x in (0, 1)): time per call.
void BM_ExpPrograma(benchmark::State& st) {
  std::vector<double> y;
  for (int i = 0; i < 4096; ++i) y.push_back(50.0 * ((i + 0.5) / 4096));
  for (auto _ : st) {
    for (double v : y) benchmark::DoNotOptimize(vs::exp_programa(v));
  }
  st.counters["por_chamada"] = tempo_por(static_cast<double>(st.iterations() * y.size()));
}
BENCHMARK(BM_ExpPrograma)->Apply(com_minimo);

}  // namespace
