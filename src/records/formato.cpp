// The write statement of an edit-descriptor list (the walk of formato.hpp)
// over a parsed Programa, into a std::string or a BufferDeBytes.
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <stdexcept>
#include <string>

#include "records/campos.hpp"
#include "records/programa.hpp"

namespace vs {
namespace {

using Op = Formato::Programa::Op;
using Item = Formato::Programa::Item;

const char* nome_tipo(Valor::Tipo t) {
  switch (t) {
    case Valor::Tipo::inteiro:
      return "an integer";
    case Valor::Tipo::real:
      return "a real";
    default:
      return "a text";
  }
}

[[noreturn]] void tipo_errado(const char* descritor, std::size_t indice, Valor::Tipo t) {
  std::string m = "write statement: value ";
  m += std::to_string(indice + 1);
  m += " is ";
  m += nome_tipo(t);
  m += ", but its edit descriptor is ";
  m += descritor;
  throw std::invalid_argument(m);
}

// Writes a field of w columns, rendered by 'desenha' (which appends exactly
// w characters), at 0-based column col of the record that starts at ini.
// A gap up to col is filled with blanks; left of the record's end the field
// overwrites what is there.
template <class Saida, class F>
void no_registro(Saida& out, std::size_t ini, std::size_t col, std::size_t w, F&& desenha) {
  const std::size_t fim = out.size();
  const std::size_t alvo = ini + col;
  if (alvo >= fim) {
    out.append(alvo - fim, ' ');
    desenha();
    return;
  }
  desenha();
  std::memmove(out.data() + alvo, out.data() + fim, w);
  out.resize(std::max(fim, alvo + w));
}

// A statement over a list with a plano and one value per field: the fields
// one after the other, then the end of the record, as the walk of
// escreve_em lays them out.  False, with out as it was, when a value does
// not fit its field: the walk then reports it.
template <class Saida>
bool escreve_plano(const Formato::Programa& p, std::span<const Valor> valores, Saida& out) {
  const std::size_t tamanho_inicial = out.size();
  for (std::size_t i = 0; i < valores.size(); ++i) {
    const Formato::Programa::Campo& c = p.plano[i];
    const Valor& v = valores[i];
    switch (c.op) {
      case Op::campo_e: {
        if (v.tipo != Valor::Tipo::real) break;
        campos::campo_E(out, v.r, c.w, c.d, c.k);
        continue;
      }
      case Op::campo_i:
        if (v.tipo != Valor::Tipo::inteiro) break;
        campos::campo_I(out, v.i, c.w);
        continue;
      default:
        if (v.tipo != Valor::Tipo::texto) break;
        campos::campo_A(out, v.t, v.n, c.w < 0 ? static_cast<int>(v.n) : c.w);
        continue;
    }
    out.resize(tamanho_inicial);
    return false;
  }
  out.append("\r\n", 2);
  return true;
}

// escreve_plano into a channel's buffer for a list whose fields all take a
// short way (Programa::largura_curta): the room for the whole record taken
// once, each field laid out at a cursor.  False, with out as it was, when a
// value is not of its field's type or a real is not finite: escreve_plano
// then takes it (and reports it, or writes the non-finite value).
bool escreve_curto(const Formato::Programa& p, std::span<const Valor> valores, BufferDeBytes& out) {
  // Each short field writes up to campos::kLarguraCurta bytes from its start.
  char* const inicio = out.espaco(p.largura_curta + campos::kLarguraCurta);
  char* q = inicio;
  const Formato::Programa::Campo* c = p.plano.data();
  for (const Valor& v : valores) {
    if (c->op == Op::campo_e) {
      const auto bits = std::bit_cast<campos::u64>(v.r);
      if (v.tipo != Valor::Tipo::real || !campos::finito(bits)) return false;
      campos::desenha_E1_curto(q, bits, c->w, c->d);
    } else {
      if (v.tipo != Valor::Tipo::inteiro) return false;
      campos::desenha_I_curto(q, v.i, c->w);
    }
    q += c->w;
    ++c;
  }
  q[0] = '\r';
  q[1] = '\n';
  out.avanca(static_cast<std::size_t>(q + 2 - inicio));
  return true;
}

// One write statement: the walk of formato.hpp, steps 1 to 4.
// The record is built in place at the end of out: its content is always
// out[ini, out.size()), so positioning that nothing follows adds no blanks.
template <class Saida>
void escreve_em(const Formato::Programa& p, std::span<const Valor> valores, Saida& out) {
  const std::size_t tamanho_inicial = out.size();
  if (!p.plano.empty() && valores.size() == p.plano.size()) {
    if constexpr (std::is_same_v<Saida, BufferDeBytes>) {
      if (p.largura_curta > 0 && escreve_curto(p, valores, out)) return;
    }
    if (escreve_plano(p, valores, out)) return;
  }
  try {
    std::size_t ini = out.size();  // start of the current record
    std::size_t col = 0;           // current column, 0-based
    int k = 0;
    std::size_t vi = 0;
    PilhaDeGrupos grupos;
    std::size_t pos = 0;
    for (;;) {
      const Item& it = p.itens[pos];
      switch (it.op) {
        case Op::texto: {
          const std::size_t n = static_cast<std::size_t>(it.b);
          if (n > 0) {
            no_registro(out, ini, col, n, [&] { out.append(p.textos.data() + it.a, n); });
            col += n;
          }
          ++pos;
          break;
        }
        case Op::barra:
          out += "\r\n";
          ini = out.size();
          col = 0;
          ++pos;
          break;
        case Op::move_x:
          col += static_cast<std::size_t>(it.a);
          ++pos;
          break;
        case Op::move_t:
          col = static_cast<std::size_t>(it.a - 1);
          ++pos;
          break;
        case Op::escala:
          k = it.a;
          ++pos;
          break;
        case Op::campo_i:
        case Op::campo_a:
        case Op::campo_e: {
          if (vi == valores.size()) {
            out += "\r\n";
            return;
          }
          const Valor& v = valores[vi];
          std::size_t w = static_cast<std::size_t>(it.a);
          if (it.op == Op::campo_i) {
            if (v.tipo != Valor::Tipo::inteiro) tipo_errado("I", vi, v.tipo);
            no_registro(out, ini, col, w, [&] { campos::campo_I(out, v.i, it.a); });
          } else if (it.op == Op::campo_a) {
            if (v.tipo != Valor::Tipo::texto) tipo_errado("A", vi, v.tipo);
            if (it.a < 0) w = v.n;
            no_registro(out, ini, col, w, [&] { campos::campo_A(out, v.t, v.n, static_cast<int>(w)); });
          } else {
            if (v.tipo != Valor::Tipo::real) tipo_errado("E", vi, v.tipo);
            no_registro(out, ini, col, w, [&] { campos::campo_E(out, v.r, it.a, it.b, k); });
          }
          col += w;
          ++vi;
          ++pos;
          break;
        }
        case Op::abre:
        case Op::fecha:
          grupos.passo(it, pos);
          break;
        case Op::fim:
          if (vi == valores.size()) {
            out += "\r\n";
            return;
          }
          if (!p.reinicio_tem_dado)
            throw std::invalid_argument("write statement: " + std::to_string(valores.size() - vi) +
                                        " value(s) left over, and the list has no data descriptor to "
                                        "resume with");
          out += "\r\n";
          ini = out.size();
          col = 0;
          pos = p.reinicio;
          break;
      }
    }
  } catch (...) {
    out.resize(tamanho_inicial);
    throw;
  }
}


}  // namespace

void Formato::escreve(std::span<const Valor> valores, std::string& out) const {
  escreve_em(*p_, valores, out);
}

void Formato::escreve(std::span<const Valor> valores, BufferDeBytes& out) const {
  escreve_em(*p_, valores, out);
}

}  // namespace vs
