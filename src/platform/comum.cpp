// The half of the platform unit that is the same on every system: the
// run-end behaviour, the report lines, the questions for a blank file name
// (through the system's terminal primitives) and where the examples are.
#include <fstream>
#include <string>

#include "base/citacao.hpp"
#include "platform/comum.hpp"
#include "platform/platform.hpp"

namespace vs::plataforma {
namespace {

FimExecucao g_fim = FimExecucao::pergunta;

// One line of the report: the prefix, then the text, escaped.
std::string linha_do_relato(std::string_view prefixo, std::string_view texto) {
  return std::string(prefixo) + escapado(texto) + "\n";
}

bool tem_exemplos(const std::filesystem::path& d) {
  std::error_code ec;
  return !d.empty() && std::filesystem::is_regular_file(d / "veltrasond.ent", ec) &&
         std::filesystem::is_regular_file(d / "T.gnu", ec);
}

}  // namespace

void define_fim_execucao(FimExecucao f) { g_fim = f; }
FimExecucao fim_execucao() { return g_fim; }

std::string comum::relato(std::string_view descricao, std::string_view dica) {
  std::string r = linha_do_relato("run-time error: ", descricao);
  if (!dica.empty()) r += linha_do_relato("hint: ", dica);
  return r;
}

std::string comum::pasta_dos_exemplos(const std::filesystem::path& instalados) {
  if (tem_exemplos(instalados)) return instalados.lexically_normal().string();
  // In the build tree the folder holds the file "fonte" instead, its one
  // line the source tree's examples/ (UTF-8).
  std::ifstream marca(instalados / "fonte", std::ios::binary);
  std::string linha;
  if (instalados.empty() || !std::getline(marca, linha)) return {};
  while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
  const std::filesystem::path fonte(std::u8string(linha.begin(), linha.end()));
  if (tem_exemplos(fonte)) return fonte.lexically_normal().string();
  return {};
}

std::string comum::sem_brancos_finais(std::string_view comando) {
  while (!comando.empty() && comando.back() == ' ') comando.remove_suffix(1);
  return std::string(comando);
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
