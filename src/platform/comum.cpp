// The half of the platform unit that is the same on every system: the
// run-end behaviour, the quoting of input text for reports, the report
// lines, files in memory, the floating-point flags, the questions for a
// blank file name (through the system's terminal primitives) and where the
// examples are.
#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/comum.hpp"
#include "platform/platform.hpp"

namespace vs::plataforma {
namespace {

FimExecucao g_fim = FimExecucao::pergunta;

class ArquivoMemoria final : public Arquivo {
 public:
  ArquivoMemoria(std::string nome, std::string* conteudo) : nome_(std::move(nome)), c_(conteudo) {}
  std::size_t le(char* destino, std::size_t n) override {
    std::size_t k = pos_ < c_->size() ? std::min(n, c_->size() - pos_) : 0;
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

void acrescenta_escapado(std::string& r, unsigned char c) {
  char b[8];
  std::snprintf(b, sizeof b, "\\x%02X", c);
  r += b;
}

}  // namespace

void define_fim_execucao(FimExecucao f) { g_fim = f; }
FimExecucao fim_execucao() { return g_fim; }

std::string texto_citado(std::string_view bytes) {
  constexpr std::size_t kMax = 60;
  std::string r = "\"";
  std::size_t n = 0;
  for (unsigned char c : bytes) {
    if (n == kMax) {
      r += "...";
      break;
    }
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      r.push_back(static_cast<char>(c));
    } else if (c == '"' || c == '\\') {
      r.push_back('\\');
      r.push_back(static_cast<char>(c));
    } else {
      acrescenta_escapado(r, c);
    }
    ++n;
  }
  r += "\"";
  return r;
}

namespace {

// One line of the report: the prefix, then the text, escaped.
std::string linha_do_relato(std::string_view prefixo, std::string_view texto) {
  std::string linha(prefixo);
  for (unsigned char c : texto) {
    if (c >= 0x20 && c < 0x7F)
      linha.push_back(static_cast<char>(c));
    else
      acrescenta_escapado(linha, c);
  }
  linha += "\n";
  return linha;
}

bool tem_exemplos(const std::filesystem::path& d) {
  std::error_code ec;
  return !d.empty() && std::filesystem::is_regular_file(d / "veltrasond.ent", ec) &&
         std::filesystem::is_regular_file(d / "T.gnu", ec);
}

}  // namespace

std::string comum::relato(std::string_view descricao, std::string_view dica) {
  std::string r = linha_do_relato("run-time error: ", descricao);
  if (!dica.empty()) r += linha_do_relato("hint: ", dica);
  return r;
}

std::string comum::pasta_dos_exemplos(const std::filesystem::path& instalados) {
  if (tem_exemplos(instalados)) return instalados.lexically_normal().string();
#ifdef VS_EXEMPLOS_FONTE
  if (tem_exemplos(VS_EXEMPLOS_FONTE))
    return std::filesystem::path(VS_EXEMPLOS_FONTE).lexically_normal().string();
#endif
  return {};
}

std::string comum::sem_brancos_finais(std::string_view comando) {
  while (!comando.empty() && comando.back() == ' ') comando.remove_suffix(1);
  return std::string(comando);
}

std::unique_ptr<Arquivo> arquivo_em_memoria(std::string nome, std::string* conteudo) {
  return std::make_unique<ArquivoMemoria>(std::move(nome), conteudo);
}

void limpa_excecoes_fp() { std::feclearexcept(FE_ALL_EXCEPT); }

void verifica_excecoes_fp(std::string_view onde) {
  int f = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (f == 0) return;
  const char* tipo = (f & FE_INVALID)     ? "floating-point invalid operation"
                     : (f & FE_DIVBYZERO) ? "floating-point division by zero"
                                          : "floating-point overflow";
  std::feclearexcept(FE_ALL_EXCEPT);
  throw ErroExecucao(std::string(tipo) + " " + std::string(onde));
}

std::string nome_para_nome_em_branco(int canal) {
  std::string nome;
  if (comum::primeiro_argumento(nome)) return nome;
  if (!interativo())
    throw ErroExecucao("opening channel " + std::to_string(canal) +
                       ": the file name is blank and no name was given on the command line");
  for (;;) {
    comum::escreve_no_terminal("Open: Select File for Unit " + std::to_string(canal) +
                               "\nFile name: ");
    bool lido = comum::le_linha_do_terminal(nome);
    if (lido && !nome.empty()) return nome;
    comum::escreve_no_terminal("A File Must be Selected\nTerminate Program? [Y/n] ");
    std::string resposta;
    if (!comum::le_linha_do_terminal(resposta) || resposta.empty() || resposta[0] == 'y' ||
        resposta[0] == 'Y')
      throw ErroExecucao("opening channel " + std::to_string(canal) + ": no file was selected");
  }
}

}  // namespace vs::plataforma
