// Threads: how many a run uses, and a task run beside the run's own thread.
//
// A build without threads (VS_COM_THREADS unset: the WebAssembly build)
// compiles the same interface and never starts a thread: the count is 1
// and TarefaParalela::inicia answers false.
#pragma once

#include <functional>

#if VS_COM_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace vs {

// The number of threads a run uses in all, its own thread included, so
// that at most that many run at once (its own and its helpers): the value
// of the environment variable VELTRASOND_THREADS when it is a whole number
// from 1 to 64 written in decimal digits alone, else the number of
// processors the system reports (1 when it reports none, 64 at most);
// always 1 in a build without threads.  A run reads it once and hands it on.
//   "8" -> 8   "64" -> 64   "03" -> 3
//   "", "0", "65", " 3", "3 ", "+3", "0x3", "3.0" -> the processors
int threads_da_execucao();

// A task on a helper thread, waited for by espera() or when the object goes.
class TarefaParalela {
 public:
  TarefaParalela() = default;
  ~TarefaParalela() { espera(); }
  TarefaParalela(const TarefaParalela&) = delete;
  TarefaParalela& operator=(const TarefaParalela&) = delete;

  // Waits for the task running, if any, then starts f on a helper thread.
  // False, with f not run, when there are no threads or the system refuses
  // one.  f must not throw.
  bool inicia(std::function<void()> f);
  // Waits until the task started last, if any, has ended.
  void espera();

 private:
#if VS_COM_THREADS
  std::thread fio_;
#endif
};

// A flag that one thread raises once and others wait for; what the raising
// thread wrote before avisa() is seen by a thread that espera() let go.  In
// a build without threads avisa() must come before espera() (nothing else
// could raise it).
class Aviso {
 public:
  void avisa();
  void espera();

 private:
#if VS_COM_THREADS
  std::mutex m_;
  std::condition_variable cv_;
#endif
  bool dado_ = false;
};

}  // namespace vs
