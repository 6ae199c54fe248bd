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

// Every thread, this one and its helpers, takes the blocks in order, each
// the next one not yet taken when it is free (so a helper slowed by the
// others sharing its processor holds none of them back), into 2t buffers
// for t threads: block k goes to buffer k % 2t once this thread has written
// block k - 2t from it, so a helper waits for nothing but that.  This
// thread writes the blocks in order and, while the next one is not ready,
// formats one itself when its buffer is free.
class Formatadores {
 public:
  Formatadores(std::int64_t linhas, int threads, const FormataLinhas& formata)
      : linhas_(linhas), blocos_(numero_de_blocos(linhas)), ajudantes_(threads - 1),
        formata_(formata), vagas_(static_cast<std::size_t>(2 * threads)) {
    for (std::size_t s = 0; s < vagas_.size(); ++s) vagas_[s].livre_para = static_cast<std::int64_t>(s);
  }

  // Stops the helpers and joins them, whatever has been formatted.
  ~Formatadores() { para(); }

  // Starts the helpers; false (none left running) when the system refuses a
  // thread.
  bool inicia() {
    try {
      for (int w = 0; w < ajudantes_; ++w) helpers_.emplace_back([this] { trabalha(); });
    } catch (const std::system_error&) {
      para();
      helpers_.clear();
      return false;
    }
    return true;
  }

  // Writes every block in order as it is finished.
  void escreve(std::initializer_list<Canal*> destinos) {
    for (std::int64_t k = 0; k < blocos_; ++k) {
      Vaga& v = vaga(k);
      for (;;) {
        std::int64_t j;
        {
          std::unique_lock<std::mutex> l(m_);
          cv_.wait(l, [&] { return v.pronta || livre_agora(); });
          if (v.pronta) break;
          j = proximo_++;
        }
        formata_tomado(j);
      }
      if (v.erro) std::rethrow_exception(v.erro);
      escreve_bloco(v.bytes, destinos);
      {
        std::lock_guard<std::mutex> l(m_);
        v.pronta = false;
        v.livre_para = k + static_cast<std::int64_t>(vagas_.size());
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

  Vaga& vaga(std::int64_t k) { return vagas_[static_cast<std::size_t>(k % static_cast<std::int64_t>(vagas_.size()))]; }

  // Under m_: the next block is not taken and its buffer is free now.  This
  // thread takes a block only then: it alone frees the buffers, so it must
  // never wait for one.
  bool livre_agora() { return proximo_ < blocos_ && vaga(proximo_).livre_para == proximo_; }

  void para() {
    {
      std::lock_guard<std::mutex> l(m_);
      parar_ = true;
    }
    cv_.notify_all();
    for (std::thread& t : helpers_) t.join();
  }

  // Formats block k, taken by the calling thread, into its buffer and
  // marks it ready; true when it failed (nothing after it is then taken).
  bool formata_tomado(std::int64_t k) {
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
    return falhou;
  }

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
      if (formata_tomado(k)) return;
    }
  }

  const std::int64_t linhas_, blocos_;
  const int ajudantes_;
  const FormataLinhas& formata_;
  std::vector<Vaga> vagas_;
  std::vector<std::thread> helpers_;
  std::mutex m_;
  std::condition_variable cv_;
  std::int64_t proximo_ = 0;  // the next block no thread has taken
  bool parar_ = false;
};

#endif

}  // namespace

void escreve_em_blocos(std::int64_t linhas, int threads, const FormataLinhas& formata,
                       std::initializer_list<Canal*> destinos) {
  const std::int64_t blocos = numero_de_blocos(linhas);
#if VS_COM_THREADS
  if (threads > 1 && blocos > 1) {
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
