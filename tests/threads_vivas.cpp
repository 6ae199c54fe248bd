// A test's count of a program's threads.  Loaded into the program with
// LD_PRELOAD, it stands between the program and pthread_create and, when the
// program ends by exit after starting a thread, writes to the file that the
// environment variable VS_THREADS_VIVAS names the most threads that were
// alive at once, the program's own included: "3\n".  A process that starts
// no thread (the commands the program runs) writes nothing.  A sanitizer's
// runtime in the program intercepts pthread_create first and then calls
// this one (ThreadSanitizer's own thread is counted too), or counts for
// itself, and nothing is then counted.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> g_vivas{1}, g_mais{1};
std::atomic<bool> g_iniciou{false};

struct Inicio {
  void* (*rotina)(void*);
  void* argumento;
};

void conta(int delta) {
  const int n = g_vivas.fetch_add(delta) + delta;
  int mais = g_mais.load();
  while (n > mais && !g_mais.compare_exchange_weak(mais, n)) {
  }
}

// A thread counts from its creation until its routine returns.
void* corre(void* p) {
  const Inicio inicio = *static_cast<Inicio*>(p);
  delete static_cast<Inicio*>(p);
  void* r = inicio.rotina(inicio.argumento);
  conta(-1);
  return r;
}

__attribute__((destructor)) void escreve_contagem() {
  const char* arquivo = std::getenv("VS_THREADS_VIVAS");
  if (!g_iniciou.load() || arquivo == nullptr) return;
  if (std::FILE* f = std::fopen(arquivo, "w")) {
    std::fprintf(f, "%d\n", g_mais.load());
    std::fclose(f);
  }
}

}  // namespace

extern "C" int pthread_create(pthread_t* t, const pthread_attr_t* atributos, void* (*rotina)(void*),
                              void* argumento) {
  using Original = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto original = reinterpret_cast<Original>(::dlsym(RTLD_NEXT, "pthread_create"));
  g_iniciou = true;
  conta(+1);
  auto* inicio = new Inicio{rotina, argumento};
  const int r = original(t, atributos, corre, inicio);
  if (r != 0) {
    delete inicio;
    conta(-1);
  }
  return r;
}
