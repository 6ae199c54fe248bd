// Threads (paralelo.hpp).
#include "base/paralelo.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace vs {

int threads_da_execucao() {
#if VS_COM_THREADS
  if (const char* v = std::getenv("VELTRASOND_THREADS")) {
    char* fim = nullptr;
    const long n = std::strtol(v, &fim, 10);
    if (fim != v && *fim == '\0' && n >= 1 && n <= 64) return static_cast<int>(n);
  }
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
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
