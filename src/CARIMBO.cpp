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
  Texto<2> dia, mes, horas, minutos;
  Texto<4> ano, segundos;
  dia = digitos(valores[2]);
  mes = digitos(valores[1]);
  ano = digitos(valores[0]);
  e.dia = "(" + std::string(dia.ate_ultimo_nao_branco()) + "/" + std::string(mes.ate_ultimo_nao_branco()) +
          "/" + std::string(ano.vista()) + ")";
  horas = digitos(valores[4]);
  minutos = digitos(valores[5]);
  segundos = digitos(valores[6]);
  e.hora = std::string(horas.ate_ultimo_nao_branco()) + ":" + std::string(minutos.ate_ultimo_nao_branco()) +
           ":" + std::string(segundos.vista());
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
