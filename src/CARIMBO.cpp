#include "CARIMBO.hpp"

#include <cstdint>

#include "VARIA.hpp"
#include "platform/platform.hpp"

namespace vs {
namespace {

Estado& e = estado;

// The free-form rendering of an integer, moved to the left and taken up to
// its last non-blank character: its decimal digits.
std::string digitos(std::int32_t v) { return std::to_string(v); }

}  // namespace

void carimbo_de_data_e_hora() {
  const auto valores = plataforma::data_hora_local();
  Texto<2> parte_a, parte_b;
  Texto<4> parte_c;
  parte_a = digitos(valores[2]);
  parte_b = digitos(valores[1]);
  parte_c = digitos(valores[0]);
  e.dia = "(" + std::string(parte_a.ate_ultimo_nao_branco()) + "/" +
          std::string(parte_b.ate_ultimo_nao_branco()) + "/" + std::string(parte_c.vista()) + ")";
  parte_a = digitos(valores[4]);
  parte_b = digitos(valores[5]);
  parte_c = digitos(valores[6]);
  e.hora = std::string(parte_a.ate_ultimo_nao_branco()) + ":" +
           std::string(parte_b.ate_ultimo_nao_branco()) + ":" + std::string(parte_c.vista());
}

std::string titulo_com_data() {
  std::string t;
  for (char c : e.titulo.ate_ultimo_nao_branco()) {
    t.push_back(c);
    if (c == '\'') t.push_back('\'');
  }
  return t + " " + std::string(e.dia.ate_ultimo_nao_branco());
}

void monta_titulo_grafico() { e.titulo_grafico = titulo_com_data() + "'"; }

}  // namespace vs
