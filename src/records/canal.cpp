// Channels (canal.hpp): the buffers, the position rule and the table of
// numbered channels.
#include "records/canal.hpp"

#include <stdexcept>
#include <string>

namespace vs {
namespace {

constexpr std::size_t kBufLeitura = 64 * 1024;

}  // namespace

std::unique_ptr<Canal>& Canais::numero(int n) {
  if (n < 0 || n >= kCanais) throw std::out_of_range("channel number");
  return c_[n];
}

Canal& Canais::abre(int n, const std::string& nome) {
  fecha(n);
  auto& c = numero(n);
  c = Canal::abre(nome);
  return *c;
}

Canal& Canais::operator[](int n) {
  auto& c = numero(n);
  if (!c) throw std::logic_error("channel " + std::to_string(n) + " is not open");
  return *c;
}

void Canais::descarrega_abertos() {
  for (auto& c : c_)
    if (c) c->descarrega();
}

void Canais::fecha(int n) {
  auto& c = numero(n);
  if (!c) return;
  std::unique_ptr<Canal> fechado = std::move(c);
  fechado->fecha();
}

std::unique_ptr<Canal> Canal::abre(const std::string& nome) {
  return std::make_unique<Canal>(plataforma::abre_arquivo(nome));
}

Canal::Canal(std::unique_ptr<plataforma::Arquivo> arquivo) : arq_(std::move(arquivo)) {}

Canal::~Canal() {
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

// First write since opening or reading: the file ends here from now on.
void Canal::comeca_escrita() {
  if (escrito_) return;
  arq_->corta_em(posicao_lida_);
  lido_ = disponivel_ = 0;
  escrito_ = true;
}

void Canal::escreve(const Formato& f, std::initializer_list<Valor> valores) {
  escreve(f, std::span<const Valor>(valores.begin(), valores.size()));
}

void Canal::escreve(const Formato& f, std::span<const Valor> valores) {
  comeca_escrita();
  f.escreve(valores, buf_escrita_);
  if (buf_escrita_.size() >= kBufEscrita) descarrega();
}

void Canal::escreve_bytes(std::string_view registros) {
  comeca_escrita();
  if (registros.size() < kEscritaDireta) {
    buf_escrita_.append(registros);
    if (buf_escrita_.size() >= kBufEscrita) descarrega();
    return;
  }
  descarrega();
  arq_->escreve(registros.data(), registros.size());
  posicao_lida_ += registros.size();
}

void Canal::descarrega() {
  if (buf_escrita_.empty()) return;
  try {
    arq_->escreve(buf_escrita_.data(), buf_escrita_.size());
  } catch (...) {
    // The file may hold any first part of what it refused: offered again
    // (when the failed run writes out its channels), that part would be
    // there twice.
    buf_escrita_.clear();
    throw;
  }
  posicao_lida_ += buf_escrita_.size();
  buf_escrita_.clear();
}

void Canal::descarrega_sem_erro() noexcept {
  try {
    descarrega();
  } catch (...) {
  }
}

void Canal::fecha() {
  if (!aberto_) return;
  aberto_ = false;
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

}  // namespace vs
