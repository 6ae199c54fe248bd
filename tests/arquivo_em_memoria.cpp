// Files held in memory (arquivo_em_memoria.hpp), and the channel over one.
#include "arquivo_em_memoria.hpp"

#include <algorithm>
#include <cstring>

#include "base/erro.hpp"

namespace vs {
namespace {

class ArquivoMemoria final : public plataforma::Arquivo {
 public:
  ArquivoMemoria(std::string nome, std::string* conteudo) : nome_(std::move(nome)), c_(conteudo) {}
  // Copies at most n bytes from the current position and advances it; returns 0 once the position
  // is at or past the end.
  std::size_t le(char* destino, std::size_t n) override {
    if (pos_ >= c_->size()) return 0;
    const std::size_t k = std::min(n, c_->size() - pos_);
    std::memcpy(destino, c_->data() + pos_, k);
    pos_ += k;
    return k;
  }
  void escreve(const char* origem, std::size_t n) override {
    // After corta_em moves the position past the end, the gap is filled with NUL bytes so the
    // write lands at that position.
    if (c_->size() < pos_) c_->resize(pos_, '\0');
    // Overwrites the bytes already there and appends the rest: with size 3, position 1 and n 5,
    // two bytes are replaced and the string grows to 6.
    c_->replace(pos_, std::min(n, c_->size() - pos_), origem, n);
    pos_ += n;
  }
  void corta_em(std::uint64_t pos) override {
    // Only shrinks the string; the position moves even when it is past the end.
    if (c_->size() > pos) c_->resize(pos);
    pos_ = pos;
  }
  void fecha() override {}
  const std::string& nome() const override { return nome_; }

 private:
  std::string nome_;
  std::string* c_;
  std::size_t pos_ = 0;
};

class ArquivoQueFalha final : public plataforma::Arquivo {
 public:
  ArquivoQueFalha(std::string nome, std::string* conteudo, int falha_na, std::size_t parte, bool cheio)
      : nome_(std::move(nome)), c_(conteudo), falha_na_(falha_na), parte_(parte), cheio_(cheio) {}
  std::size_t le(char*, std::size_t) override { return 0; }
  void escreve(const char* p, std::size_t n) override {
    ++escritas_;
    // Writes are counted from 1. Before falha_na_ they append whole; after it they append only
    // when cheio_ is false, otherwise they throw.
    if (escritas_ < falha_na_ || (escritas_ > falha_na_ && !cheio_)) {
      c_->append(p, n);
      return;
    }
    // The failing write keeps only its first parte_ bytes, then throws. With falha_na 2, parte 3
    // and cheio false, write 2 keeps 3 bytes and throws, and write 3 appends whole.
    if (escritas_ == falha_na_) c_->append(p, std::min(n, parte_));
    throw ErroExecucao("writing " + nome_ + ": No space left on device");
  }
  void corta_em(std::uint64_t) override {}
  void fecha() override {}
  const std::string& nome() const override { return nome_; }

 private:
  std::string nome_;
  std::string* c_;
  int falha_na_, escritas_ = 0;
  std::size_t parte_;
  bool cheio_;
};

}  // namespace

std::unique_ptr<plataforma::Arquivo> arquivo_que_falha(std::string nome, std::string* conteudo,
                                                       int falha_na, std::size_t parte, bool cheio) {
  return std::make_unique<ArquivoQueFalha>(std::move(nome), conteudo, falha_na, parte, cheio);
}

std::unique_ptr<plataforma::Arquivo> arquivo_em_memoria(std::string nome, std::string* conteudo) {
  return std::make_unique<ArquivoMemoria>(std::move(nome), conteudo);
}

// The file keeps only the pointer, so conteudo must outlive the channel.
std::unique_ptr<Canal> canal_em_memoria(std::string nome, std::string* conteudo) {
  return std::make_unique<Canal>(arquivo_em_memoria(std::move(nome), conteudo));
}

}  // namespace vs
