// Tables formatted in blocks (blocos.hpp).
#include "records/blocos.hpp"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#if VS_COM_THREADS
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace vs {
namespace {

std::int64_t numero_de_blocos(std::int64_t linhas) {
  return linhas <= 0 ? 0 : (linhas - 1) / kLinhasPorBloco + 1;
}

// Block k (0-based) into out, replacing what it held.
void formata_bloco(std::int64_t k, std::int64_t linhas, const FormataLinhas& formata,
                   BufferDeBytes& out) {
  const std::int64_t primeira = k * kLinhasPorBloco + 1;
  out.clear();
  formata(primeira, std::min(linhas, primeira + kLinhasPorBloco - 1), out);
}

void escreve_bloco(const BufferDeBytes& bloco, std::initializer_list<Canal*> destinos) {
  for (Canal* c : destinos) c->escreve_bytes(bloco.vista());
}

#if VS_COM_THREADS

// Helper w formats blocks w, w + n, w + 2n, ... (n helpers), alternately
// into its two buffers: block k goes to buffer k % 2n, which only helper
// k % n ever fills, so a helper waits for nothing but this thread's writing
// of the block that buffer held before.
class Formatadores {
 public:
  Formatadores(std::int64_t linhas, int n, const FormataLinhas& formata)
      : linhas_(linhas), blocos_(numero_de_blocos(linhas)), n_(n), formata_(formata),
        vagas_(static_cast<std::size_t>(2 * n)) {}

  // Stops the helpers and joins them, whatever has been formatted.
  ~Formatadores() {
    {
      std::lock_guard<std::mutex> l(m_);
      parar_ = true;
    }
    cv_.notify_all();
    for (std::thread& t : helpers_) t.join();
  }

  // Starts the helpers; false (none left running) when the system refuses a
  // thread.
  bool inicia() {
    try {
      for (int w = 0; w < n_; ++w) helpers_.emplace_back([this, w] { trabalha(w); });
    } catch (const std::system_error&) {
      {
        std::lock_guard<std::mutex> l(m_);
        parar_ = true;
      }
      cv_.notify_all();
      for (std::thread& t : helpers_) t.join();
      helpers_.clear();
      return false;
    }
    return true;
  }

  // Writes every block in order as the helpers finish them.
  void escreve(std::initializer_list<Canal*> destinos) {
    for (std::int64_t k = 0; k < blocos_; ++k) {
      Vaga& v = vaga(k);
      {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [&] { return v.pronta; });
      }
      if (v.erro) std::rethrow_exception(v.erro);
      escreve_bloco(v.bytes, destinos);
      {
        std::lock_guard<std::mutex> l(m_);
        v.pronta = false;
      }
      cv_.notify_all();
    }
  }

 private:
  struct Vaga {
    BufferDeBytes bytes;
    bool pronta = false;  // formatted and not yet written
    std::exception_ptr erro;
  };

  Vaga& vaga(std::int64_t k) { return vagas_[static_cast<std::size_t>(k % (2 * n_))]; }

  void trabalha(int w) {
    for (std::int64_t k = w; k < blocos_; k += n_) {
      Vaga& v = vaga(k);
      {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [&] { return parar_ || !v.pronta; });
        if (parar_) return;
      }
      try {
        formata_bloco(k, linhas_, formata_, v.bytes);
      } catch (...) {
        v.erro = std::current_exception();
      }
      const bool falhou = static_cast<bool>(v.erro);
      {
        std::lock_guard<std::mutex> l(m_);
        v.pronta = true;
      }
      cv_.notify_all();
      if (falhou) return;  // nothing after a failure is written
    }
  }

  const std::int64_t linhas_, blocos_;
  const int n_;
  const FormataLinhas& formata_;
  std::vector<Vaga> vagas_;
  std::vector<std::thread> helpers_;
  std::mutex m_;
  std::condition_variable cv_;
  bool parar_ = false;
};

#endif

}  // namespace

void escreve_em_blocos(std::int64_t linhas, int threads, const FormataLinhas& formata,
                       std::initializer_list<Canal*> destinos) {
  const std::int64_t blocos = numero_de_blocos(linhas);
#if VS_COM_THREADS
  if (threads > 1 && blocos > 0) {
    Formatadores f(linhas, static_cast<int>(std::min<std::int64_t>(threads, blocos)), formata);
    if (f.inicia()) {
      f.escreve(destinos);
      return;
    }
  }
#else
  (void)threads;
#endif
  BufferDeBytes bloco;
  for (std::int64_t k = 0; k < blocos; ++k) {
    formata_bloco(k, linhas, formata, bloco);
    escreve_bloco(bloco, destinos);
  }
}

}  // namespace vs
