#include "estudos/opcoes.hpp"

#include <algorithm>

namespace vs::estudos {
namespace {

bool entre(std::initializer_list<std::string_view> nomes, std::string_view n) {
  return std::find(nomes.begin(), nomes.end(), n) != nomes.end();
}

}  // namespace

Informativa informativa(int argc, const char* const* argv) {
  if (argc != 2) return Informativa::nenhuma;
  const std::string_view a = argv[1];
  if (a == "--help" || a == "-h") return Informativa::uso;
  if (a == "--version") return Informativa::versao;
  return Informativa::nenhuma;
}

std::vector<Argumento> argumentos(int argc, const char* const* argv,
                                  std::initializer_list<std::string_view> com_valor,
                                  std::initializer_list<std::string_view> sem_valor) {
  std::vector<Argumento> r;
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    Argumento arg{a, {}};
    const auto igual = a.find('=');
    const bool com_igual = a.starts_with("--") && igual != std::string_view::npos;
    if (com_igual) arg.nome = a.substr(0, igual);
    if (entre(com_valor, arg.nome)) {
      if (com_igual) {
        arg.valor = a.substr(igual + 1);
      } else {
        if (k + 1 >= argc) throw ErroUso{std::string(a) + " needs a value"};
        arg.valor = argv[++k];
      }
    } else if (entre(sem_valor, arg.nome)) {
      if (com_igual) throw ErroUso{std::string(arg.nome) + " takes no value"};
    } else {
      throw ErroUso{"unknown option " + std::string(a)};
    }
    r.push_back(arg);
  }
  return r;
}

std::vector<std::string_view> itens(const Argumento& a) {
  std::vector<std::string_view> r;
  std::string_view resto = a.valor;
  while (!resto.empty()) {
    const auto virgula = resto.find(',');
    r.push_back(resto.substr(0, virgula));
    if (virgula == std::string_view::npos) break;
    resto = resto.substr(virgula + 1);
    if (resto.empty())
      throw ErroUso{std::string(a.nome) + " " + std::string(a.valor) + ": ends with a comma"};
  }
  return r;
}

}  // namespace vs::estudos
