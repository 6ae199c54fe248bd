// Threads (paralelo.hpp).
#include "base/paralelo.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace vs {

#if VS_COM_THREADS
namespace {

constexpr int kMaisThreads = 64;

// The count VELTRASOND_THREADS asks for; 0 when it asks for none.
int threads_pedidas(std::string_view texto) {
  int n = 0;
  for (const char c : texto) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    if (n > kMaisThreads) return 0;  // also keeps a long run of digits from overflowing
  }
  return n;
}

}  // namespace
#endif

int threads_da_execucao() {
#if VS_COM_THREADS
  if (const char* v = std::getenv("VELTRASOND_THREADS"))
    if (const int n = threads_pedidas(v); n > 0) return n;
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u,
                                     static_cast<unsigned>(kMaisThreads)));
#else
  return 1;
#endif
}

bool TarefaParalela::inicia(std::function<void()> f) {
  espera();
#if VS_COM_THREADS
  try {
    fio_ = std::thread(std::move(f));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
#else
  (void)f;
  return false;
#endif
}

void TarefaParalela::espera() {
#if VS_COM_THREADS
  if (fio_.joinable()) fio_.join();
#endif
}

void Aviso::avisa() {
#if VS_COM_THREADS
  {
    std::lock_guard<std::mutex> l(m_);
    dado_ = true;
  }
  cv_.notify_all();
#else
  dado_ = true;
#endif
}

void Aviso::espera() {
#if VS_COM_THREADS
  std::unique_lock<std::mutex> l(m_);
  cv_.wait(l, [&] { return dado_; });
#endif
}

}  // namespace vs
