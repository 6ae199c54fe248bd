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

// The helpers take the blocks in order, each the next one not yet taken
// when it is free (so a helper slowed by the others sharing its processor
// holds none of them back), into 2n buffers: block k goes to buffer k % 2n
// once this thread has written block k - 2n from it, so a helper waits for
// nothing but that.
class Formatadores {
 public:
  Formatadores(std::int64_t linhas, int n, const FormataLinhas& formata)
      : linhas_(linhas), blocos_(numero_de_blocos(linhas)), n_(n), formata_(formata),
        vagas_(static_cast<std::size_t>(2 * n)) {
    for (std::size_t s = 0; s < vagas_.size(); ++s) vagas_[s].livre_para = static_cast<std::int64_t>(s);
  }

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
      for (int w = 0; w < n_; ++w) helpers_.emplace_back([this] { trabalha(); });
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
        v.livre_para = k + 2 * n_;
      }
      cv_.notify_all();
    }
  }

 private:
  struct Vaga {
    BufferDeBytes bytes;
    std::int64_t livre_para = 0;  // the block the buffer may take next
    bool pronta = false;          // formatted and not yet written
    std::exception_ptr erro;
  };

  Vaga& vaga(std::int64_t k) { return vagas_[static_cast<std::size_t>(k % (2 * n_))]; }

  void trabalha() {
    for (;;) {
      std::int64_t k;
      {
        std::unique_lock<std::mutex> l(m_);
        if (parar_ || proximo_ >= blocos_) return;
        k = proximo_++;
        cv_.wait(l, [&] { return parar_ || vaga(k).livre_para == k; });
        if (parar_) return;
      }
      Vaga& v = vaga(k);
      try {
        formata_bloco(k, linhas_, formata_, v.bytes);
      } catch (...) {
        v.erro = std::current_exception();
      }
      const bool falhou = static_cast<bool>(v.erro);
      {
        std::lock_guard<std::mutex> l(m_);
        v.pronta = true;
        if (falhou) proximo_ = blocos_;  // nothing after a failure is formatted or written
      }
      cv_.notify_all();
      if (falhou) return;
    }
  }

  const std::int64_t linhas_, blocos_;
  const int n_;
  const FormataLinhas& formata_;
  std::vector<Vaga> vagas_;
  std::vector<std::thread> helpers_;
  std::mutex m_;
  std::condition_variable cv_;
  std::int64_t proximo_ = 0;  // the next block no helper has taken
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
