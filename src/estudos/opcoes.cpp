/*
 * Splits a study's command line into named options and parses the numbers in their lists.
 * argumentos sorts each word by the caller's two name lists, itens cuts a value at its commas, and
 * inteiro and real accept an item only when from_chars reads all of it.
 */
#include "estudos/opcoes.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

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
    // Only a word that starts with -- is split at '='. Any other word is looked up whole as a
    // name, so "-n=5" is refused as unknown.
    const bool com_igual = a.starts_with("--") && igual != std::string_view::npos;
    if (com_igual) arg.nome = a.substr(0, igual);
    if (entre(com_valor, arg.nome)) {
      if (com_igual) {
        arg.valor = a.substr(igual + 1);
      } else {
        if (k + 1 >= argc) throw ErroUso{std::string(a) + " needs a value"};
        // The next word is taken as the value even when it starts with --, and the loop then skips
        // it.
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
    // For "20,40", the first pass keeps "20" and leaves resto as "40"; "40" has no comma, so the
    // loop ends.
    if (virgula == std::string_view::npos) break;
    resto = resto.substr(virgula + 1);
    if (resto.empty())
      throw ErroUso{std::string(a.nome) + " " + std::string(a.valor) + ": ends with a comma"};
  }
  return r;
}

bool inteiro(std::string_view s, std::int64_t& v) {
  // A leading + is dropped because from_chars accepts only a minus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // When the value is out of range, from_chars still moves ptr past the digits. The value
    // therefore saturates only when the whole item was digits.
    v = s.front() == '-' ? INT64_MIN : INT64_MAX;
    return r.ptr == s.data() + s.size();
  }
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

bool real(std::string_view s, double& v) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

}  // namespace vs::estudos
