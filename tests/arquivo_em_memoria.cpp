// Files held in memory (arquivo_em_memoria.hpp), and the channel over one.
#include "arquivo_em_memoria.hpp"

#include <algorithm>
#include <cstring>

namespace vs {
namespace {

class ArquivoMemoria final : public plataforma::Arquivo {
 public:
  ArquivoMemoria(std::string nome, std::string* conteudo) : nome_(std::move(nome)), c_(conteudo) {}
  std::size_t le(char* destino, std::size_t n) override {
    if (pos_ >= c_->size()) return 0;
    const std::size_t k = std::min(n, c_->size() - pos_);
    std::memcpy(destino, c_->data() + pos_, k);
    pos_ += k;
    return k;
  }
  void escreve(const char* origem, std::size_t n) override {
    if (c_->size() < pos_) c_->resize(pos_, '\0');
    c_->replace(pos_, std::min(n, c_->size() - pos_), origem, n);
    pos_ += n;
  }
  void corta_em(std::uint64_t pos) override {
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

}  // namespace

std::unique_ptr<plataforma::Arquivo> arquivo_em_memoria(std::string nome, std::string* conteudo) {
  return std::make_unique<ArquivoMemoria>(std::move(nome), conteudo);
}

std::unique_ptr<Canal> canal_em_memoria(std::string nome, std::string* conteudo) {
  return std::make_unique<Canal>(arquivo_em_memoria(std::move(nome), conteudo));
}

}  // namespace vs
