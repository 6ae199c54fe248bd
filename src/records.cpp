// Channels: buffered records over an open file, with the position rule.
#include "records.hpp"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

namespace vs {
namespace {

constexpr std::size_t kBufLeitura = 64 * 1024;
// Records are gathered and written in large pieces; a run at a million
// volumes writes hundreds of megabytes.
constexpr std::size_t kBufEscrita = 1024 * 1024;

// The open channels, so that a failed run can still write out what it wrote.
std::vector<Canal*>& abertos() {
  static std::vector<Canal*> v;
  return v;
}

std::unique_ptr<Canal> g_canais[100];

std::unique_ptr<Canal>& vaga(int numero) {
  if (numero < 0 || numero >= 100) throw std::out_of_range("channel number");
  return g_canais[numero];
}

}  // namespace

void Registros::cresce(std::size_t k) {
  if (k > SIZE_MAX / 2 - n_) throw std::bad_alloc();
  std::size_t nova = std::max<std::size_t>(2 * cap_, 4096);
  if (nova < n_ + k) nova = n_ + k;
  char* p = static_cast<char*>(std::realloc(p_, nova));
  if (p == nullptr) throw std::bad_alloc();
  p_ = p;
  cap_ = nova;
}

Canal& abre_canal(int numero, const std::string& nome) {
  auto& v = vaga(numero);
  v.reset();
  v = Canal::abre(nome);
  return *v;
}

Canal& canal(int numero) {
  auto& v = vaga(numero);
  if (!v) throw std::logic_error("channel " + std::to_string(numero) + " is not open");
  return *v;
}

void fecha_canal(int numero) {
  auto& v = vaga(numero);
  if (!v) return;
  std::unique_ptr<Canal> c = std::move(v);
  c->fecha();
}

std::unique_ptr<Canal> Canal::abre(const std::string& nome) {
  return std::make_unique<Canal>(plataforma::abre_arquivo(nome));
}

std::unique_ptr<Canal> Canal::em_memoria(std::string nome, std::string* conteudo) {
  return std::make_unique<Canal>(plataforma::arquivo_em_memoria(std::move(nome), conteudo));
}

Canal::Canal(std::unique_ptr<plataforma::Arquivo> arquivo) : arq_(std::move(arquivo)) {
  abertos().push_back(this);
}

Canal::~Canal() {
  auto& v = abertos();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (aberto_) {
    descarrega_sem_erro();
    try {
      arq_->fecha();
    } catch (...) {
    }
  }
}

const std::string& Canal::nome() const { return arq_->nome(); }

bool Canal::recarrega() {
  if (!buf_leitura_) buf_leitura_ = std::make_unique<char[]>(kBufLeitura);
  // Reading after writing: what was written goes out first.
  descarrega();
  escrito_ = false;
  lido_ = 0;
  disponivel_ = arq_->le(buf_leitura_.get(), kBufLeitura);
  return disponivel_ > 0;
}

void Canal::escreve(const Formato& f, std::initializer_list<Valor> valores) {
  escreve(f, std::span<const Valor>(valores.begin(), valores.size()));
}

void Canal::escreve(const Formato& f, std::span<const Valor> valores) {
  if (!escrito_) {
    // First write since opening or reading: the file ends here from now on.
    arq_->corta_em(posicao_lida_);
    lido_ = disponivel_ = 0;
    escrito_ = true;
  }
  f.escreve(valores, buf_escrita_);
  if (buf_escrita_.size() >= kBufEscrita) descarrega();
}

void Canal::escreve_bytes(std::string_view registros) {
  if (!escrito_) {
    arq_->corta_em(posicao_lida_);
    lido_ = disponivel_ = 0;
    escrito_ = true;
  }
  buf_escrita_.append(registros);
  if (buf_escrita_.size() >= kBufEscrita) descarrega();
}

void Canal::descarrega() {
  if (buf_escrita_.empty()) return;
  arq_->escreve(buf_escrita_.data(), buf_escrita_.size());
  posicao_lida_ += buf_escrita_.size();
  buf_escrita_.clear();
}

void Canal::descarrega_sem_erro() noexcept {
  try {
    descarrega();
  } catch (...) {
    buf_escrita_.clear();
  }
}

void Canal::fecha() {
  if (!aberto_) return;
  aberto_ = false;
  auto& v = abertos();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  try {
    descarrega();
  } catch (...) {
    try {
      arq_->fecha();
    } catch (...) {
    }
    throw;
  }
  arq_->fecha();
}

void Canal::descarrega_todos() noexcept {
  for (Canal* c : abertos()) c->descarrega_sem_erro();
}

}  // namespace vs
