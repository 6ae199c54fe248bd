// Shared helpers of the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace vs_bench {

// The machine is shared and timings are noisy: every benchmark reports the
// best of its repetitions besides the mean and median
// (--benchmark_repetitions=N).
// Use: BENCHMARK(BM_x)->Apply(com_minimo).
inline void com_minimo(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  });
}

// A counter shown as the time per item (per field, per volume, per call).
inline benchmark::Counter tempo_por(double itens) {
  return benchmark::Counter(itens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace vs_bench
