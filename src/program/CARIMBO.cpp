// The date and time stamps and the plot title (CARIMBO.hpp).
#include "program/CARIMBO.hpp"

#include <cstdint>

#include "schemes/VARIA.hpp"
#include "platform/platform.hpp"

namespace vs {
namespace {

// The free-form rendering of an integer, moved to the left and taken up to
// its last non-blank character: its decimal digits.
std::string digitos(std::int32_t v) { return std::to_string(v); }

// "a" sep "b" sep "c", built by appends.
std::string junta(std::string_view a, char sep, std::string_view b, std::string_view c) {
  std::string r;
  r.append(a);
  r.push_back(sep);
  r.append(b);
  r.push_back(sep);
  r.append(c);
  return r;
}

}  // namespace

void carimbo_de_data_e_hora(Estado& e) {
  const auto valores = plataforma::data_hora_local();
  Texto<2> dia, mes, horas, minutos;
  Texto<4> ano, segundos;
  dia = digitos(valores[2]);
  mes = digitos(valores[1]);
  ano = digitos(valores[0]);
  std::string d = "(";
  d += junta(dia.ate_ultimo_nao_branco(), '/', mes.ate_ultimo_nao_branco(), ano.vista());
  d += ')';
  e.dia = d;
  horas = digitos(valores[4]);
  minutos = digitos(valores[5]);
  segundos = digitos(valores[6]);
  e.hora = junta(horas.ate_ultimo_nao_branco(), ':', minutos.ate_ultimo_nao_branco(), segundos.vista());
}

std::string titulo_com_data(const Estado& e) {
  std::string t;
  for (char c : e.titulo.ate_ultimo_nao_branco()) {
    t.push_back(c);
    if (c == '\'') t.push_back('\'');
  }
  return t + " " + std::string(e.dia.ate_ultimo_nao_branco());
}

void monta_titulo_grafico(Estado& e) { e.titulo_grafico = titulo_com_data(e) + "'"; }

}  // namespace vs
