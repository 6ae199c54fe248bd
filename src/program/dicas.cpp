#include "program/dicas.hpp"

#include <cstring>
#include <filesystem>
#include <charconv>

#include "platform/platform.hpp"
#include "records/conversao.hpp"

namespace vs::dicas {
namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

bool termina_em_fim_de_arquivo(std::string_view relato) {
  return relato.ends_with(": end of file");
}

// Where this copy of the program keeps the example of 'arquivo':
// "copy the example /usr/share/veltrasond/examples/T.gnu into this folder",
// or the sources and the README when no examples are at hand.
std::string onde_esta_o_exemplo(std::string_view arquivo) {
  const std::string pasta = plataforma::pasta_dos_exemplos();
  if (pasta.empty())
    return "start from examples/" + std::string(arquivo) +
           " of the program's sources (see the README)";
  return "copy the example " + (std::filesystem::path(pasta) / arquivo).string() +
         " into this folder";
}

}  // namespace

std::string numero(double v) {
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

std::string derivacao(double Pe, std::int64_t registro_Pe, std::string_view texto_registro_Pe) {
  if (Pe > kPeMaximo) return Pe_acima_do_limite();
  // A decimal comma: the value, from the record's first nonblank character
  // to the first blank, comma or slash, ended at a comma that digits follow.
  // Whatever comes after the value is a comment and never looked at.
  const std::string_view t = texto_registro_Pe;
  auto fim_do_valor = [&](std::size_t i) {
    while (i < t.size() && std::strchr(" \t,/", t[i]) == nullptr) ++i;
    return i;
  };
  std::size_t inicio = 0;
  while (inicio < t.size() && (t[inicio] == ' ' || t[inicio] == '\t')) ++inicio;
  const std::size_t virgula = fim_do_valor(inicio);
  if (virgula > inicio && virgula + 1 < t.size() && t[virgula] == ',' && digito(t[virgula + 1])) {
    const std::string_view valor = t.substr(inicio, virgula - inicio);
    const std::string_view escrito = t.substr(inicio, fim_do_valor(virgula + 1) - inicio);
    const std::string registro = "Pe in veltrasond.ent, record " + std::to_string(registro_Pe);
    // The comma made a point, when the reader takes that as a number.
    std::string certo(escrito);
    certo[valor.size()] = '.';
    double lido;
    if (real_de(certo, lido) == Conversao::ok)
      return registro + ": write " + certo + ", not " + std::string(escrito) +
             ": a comma ends the value";
    return registro + ": a comma ends the value, so " + std::string(escrito) + " is read as " +
           std::string(valor) + ": write the number with a decimal point and no comma";
  }
  return "Pe must not be 0, nor so small that exp(Pe/N) - 1 rounds to 0: pure diffusion is the "
         "limit Pe -> 0, so use a small Pe such as 1e-3";
}

std::string Pe_acima_do_limite() {
  return "exp(Pe) - 1 must fit in a double, and so must Pe * log2(e), from which exp(Pe) is "
         "computed: Pe can be at most about 709.78 and at least about -1.246e308";
}

std::string pivo_nulo(std::string_view esquema, double Pe_malha) {
  return "the mesh Peclet number Pe/N = " + numero(Pe_malha) + " is too large for the " +
         std::string(esquema) + " scheme on this mesh: use a larger N";
}

std::string entrada_sem_valores(std::string_view relato) {
  if (!termina_em_fim_de_arquivo(relato)) return {};
  return "veltrasond.ent must hold the seven values, one per record: caso, N, Pe, alfa, itmax, "
         "tol, titulo; " + onde_esta_o_exemplo("veltrasond.ent");
}

std::string script_curto(std::string_view relato) {
  if (!termina_em_fim_de_arquivo(relato)) return {};
  return "T.gnu must begin with the twelve lines of the plot script; " +
         onde_esta_o_exemplo("T.gnu");
}

std::string valores_lidos(const std::vector<Lido>& lidos) {
  std::string r = "values read so far:";
  for (std::size_t k = 0; k < lidos.size(); ++k) {
    r += k == 0 ? " " : ", ";
    r += lidos[k].nome + " = " + lidos[k].valor + " (record " + std::to_string(lidos[k].registro) +
         ")";
  }
  return r + "; each value has its own record, in the order caso, N, Pe, alfa, itmax, tol, titulo";
}

std::string texto_do_registro(const std::string& arquivo, std::int64_t registro) {
  constexpr std::size_t kMax = 200;
  std::string texto;
  try {
    auto f = plataforma::abre_arquivo(arquivo);
    std::int64_t atual = 1;
    bool cortado = false;  // a carriage return ended the record's text
    char buf[4096];
    for (std::size_t n; (n = f->le(buf, sizeof buf)) > 0;) {
      for (std::size_t k = 0; k < n; ++k) {
        const char c = buf[k];
        if (c == '\n') {
          if (atual == registro) return texto;
          ++atual;
          continue;
        }
        if (atual != registro || cortado) continue;
        if (c == '\r' || texto.size() == kMax)
          cortado = true;
        else
          texto.push_back(c);
      }
    }
    if (atual != registro) texto.clear();
  } catch (const ErroExecucao&) {
    texto.clear();
  }
  return texto;
}

}  // namespace vs::dicas
