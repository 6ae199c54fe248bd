// Formatted record output: the field renderers (I, A, E) and the
// edit-descriptor interpreter that lays a write statement's values out as
// records.
//
// Choices for what the program's own lists never do:
// - Scale factor k other than 1 in an E field: k <= 0 gives "0.", -k zeros
//   and d + k significant digits (k = 0: E10.2 of 0.05 -> "  0.50E-01");
//   k >= 2 gives k digits before the point and d - k + 1 after it; in both
//   cases the exponent is lowered by k so the value is unchanged.  A k
//   outside -d < k < d + 2, or an exponent of more than three digits, gives
//   w asterisks.  The digits follow the same two roundings as with k = 1.
// - T to a column left of what the record already holds: what is written
//   there overwrites the record in place; content to the right of it stays.
// - Records have no length limit: a record is written whole however long.
// - A non-finite value in a field narrower than its code text (E5.2 of an
//   infinity) gives w asterisks, like any text too long for its field.
// - Lists: letters may be upper or lower case; commas between descriptors
//   are optional ("1PE10.2"); a repeat count may also stand before /, I, A
//   and E ("3E10.2" is E10.2 three times); A without a width takes the
//   length of its text; texts may also be quoted with '"'.  Numbers in a
//   list are at most 99999, groups nest at most 32 deep, repeat counts and
//   widths are at least 1.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "records.hpp"

namespace vs {

namespace {

// ---- E fields -----------------------------------------------------------

// Step 1 of an E field: a > 0, finite, as 0.D x 10^X where D is the exact
// value of a rounded half up to 17 significant digits (decided by the 18th
// digit of the exact decimal expansion alone), trailing zeros dropped.
// Writes D into D[0..17) and returns its length (1..17).
//
// The exact expansion can run to 767 significant digits; its 18th digit is
// found from the correctly rounded 25-digit form instead:
//   1. to_chars with precision 24 gives 25 significant digits, rounded once
//      from the exact value.
//   2. That rounding moves the 18th digit only through a carry out of
//      digits 19..25.  A carry that stops there turns a 4 into a 5 only as
//      "50000000" in digits 18..25 (any other digit keeps its up or down);
//      a carry that runs on into digit 17 leaves "00000000" and digits
//      1..17 already rounded up, which is what the exact 18th digit (a 9)
//      asks for.  So unless digits 18..25 read
//      "50000000", digits 1..18 decide as the exact ones do.
//   3. For "50000000" the exact expansion (to_chars with precision 800 is
//      exact for every double) gives the 18th digit.
//   4. Round up when the 18th digit is 5 or more, carrying; seventeen nines
//      become "1" and X grows by one.
int decimal_17(double a, char* D, int& X) {
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 24);
  // buf: d.ddddddddddddddddddddddde±xx[x]
  D[0] = buf[0];
  std::memcpy(D + 1, buf + 2, 16);
  char decide = buf[18];  // the 18th significant digit
  const char* p = buf + 28;
  int e = 0;
  for (; p < r.ptr; ++p) e = e * 10 + (*p - '0');
  if (buf[27] == '-') e = -e;
  if (decide == '5' && std::memcmp(buf + 19, "0000000", 7) == 0) {
    char exato[832];
    std::to_chars(exato, exato + sizeof exato, a, std::chars_format::scientific, 800);
    decide = exato[18];
  }
  X = e + 1;
  int n = 17;
  if (decide >= '5') {
    int i = 16;
    while (i >= 0 && D[i] == '9') D[i--] = '0';
    if (i < 0) {
      D[0] = '1';
      n = 1;
      ++X;
    } else {
      ++D[i];
    }
  }
  while (n > 1 && D[n - 1] == '0') --n;
  return n;
}

// Step 2: D (n digits) rounded at position p by its digit p + 1 alone.
// Returns the new length; X grows by one when the carry runs out of D.
int arredonda_em(char* D, int n, int p, int& X) {
  if (n <= p) return n;
  if (D[p] < '5') return p;
  int i = p - 1;
  while (i >= 0 && D[i] == '9') --i;
  if (i < 0) {
    D[0] = '1';
    ++X;
    return 1;
  }
  ++D[i];
  return i + 1;  // the digits after i are now zeros
}

void asteriscos(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

// A non-finite value: its code text, then '.' up to w.
void nao_finito(std::string& out, std::uint64_t bits, int w) {
  const std::uint64_t fracao = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t quieto = std::uint64_t{1} << 51;
  const char* codigo;
  if (fracao == 0) {
    codigo = "1#INF";
  } else if ((fracao & quieto) == 0) {
    codigo = "1#SNAN";
  } else if ((bits >> 63) != 0 && fracao == quieto) {
    codigo = "1#IND";
  } else {
    codigo = "1#QNAN";
  }
  const int n = static_cast<int>(std::strlen(codigo));
  if (n > w) return asteriscos(out, w);
  out.append(codigo, static_cast<std::size_t>(n));
  out.append(static_cast<std::size_t>(w - n), '.');
}

// Ew.d with scale factor k (1 is the program's own).
//   1. Decimal form: D and X of decimal_17 (zero: D = "0", X = 0, no sign).
//   2. s significant digits are shown: d + 1 for k > 0, d + k for k <= 0.
//      D is rounded once more at min(s, 16) by its next digit only: the
//      double rounding is what the listings show (0.7805771010558173 prints
//      7.805771010558174E-01 in E26.15 although its exact value rounds to
//      ...173 at 16 digits).
//   3. Digits of D beyond its length are zeros, so at most 16 are nonzero.
//   4. Exponent X - k (0 for zero): "E", sign and two digits within
//      -99..99, else sign and three digits; more than three: asterisks.
//   5. The text is right-justified in w columns, asterisks if longer.
void campo_E_escala(std::string& out, double v, int w, int d, int k) {
  if (w <= 0) return;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  if (((bits >> 52) & 0x7FF) == 0x7FF) return nao_finito(out, bits, w);

  int s;
  if (k <= 0) {
    if (k <= -d) return asteriscos(out, w);
    s = d + k;
  } else {
    if (d < 0 || k >= d + 2) return asteriscos(out, w);
    s = d + 1;
  }

  bool negativo = false;
  char D[17];
  int n = 1, X = 0, expoente = 0;
  if ((bits << 1) == 0) {
    D[0] = '0';
  } else {
    negativo = (bits >> 63) != 0;
    n = decimal_17(std::bit_cast<double>(bits & ~(std::uint64_t{1} << 63)), D, X);
    n = arredonda_em(D, n, std::min(s, 16), X);
    expoente = X - k;
  }
  if (expoente > 999 || expoente < -999) return asteriscos(out, w);

  // sign, "0." and -k zeros or one "." among the digits, s digits, exponent
  const long texto = (negativo ? 1 : 0) + (k <= 0 ? 2 - k : 1) + static_cast<long>(s) + 4;
  if (texto > w) return asteriscos(out, w);

  const std::size_t base = out.size();
  out.append(static_cast<std::size_t>(w), '0');
  char* q = out.data() + base;
  char* fim = q + w;
  std::memset(q, ' ', static_cast<std::size_t>(w - texto));
  q += w - texto;
  if (negativo) *q++ = '-';
  auto digitos = [&](int de, int ate) {  // digits [de, ate) of D, zeros past n
    if (de < n) {
      const int m = std::min(ate, n) - de;
      std::memcpy(q, D + de, static_cast<std::size_t>(m));
    }
    q += ate - de;  // the rest is already '0'
  };
  if (k <= 0) {
    *q++ = '0';
    *q++ = '.';
    q += -k;
    digitos(0, s);
  } else {
    digitos(0, k);
    *q++ = '.';
    digitos(k, s);
  }
  char* e = fim - 4;
  int m = expoente < 0 ? -expoente : expoente;
  if (m <= 99) {
    e[0] = 'E';
    e[1] = expoente < 0 ? '-' : '+';
  } else {
    e[0] = expoente < 0 ? '-' : '+';
    e[1] = static_cast<char>('0' + m / 100);
    m %= 100;
  }
  e[2] = static_cast<char>('0' + m / 10);
  e[3] = static_cast<char>('0' + m % 10);
}

}  // namespace

// ---- Field renderers ----------------------------------------------------

void campo_I(std::string& out, std::int32_t v, int w) {
  if (w <= 0) return;
  char buf[12];
  char* fim = buf + sizeof buf;
  char* p = fim;
  std::uint32_t m = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  do {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  if (v < 0) *--p = '-';
  const int n = static_cast<int>(fim - p);
  if (n > w) return asteriscos(out, w);
  out.append(static_cast<std::size_t>(w - n), ' ');
  out.append(p, static_cast<std::size_t>(n));
}

void campo_A(std::string& out, const char* t, std::size_t n, int w) {
  if (w <= 0) return;
  const std::size_t largura = static_cast<std::size_t>(w);
  if (n >= largura) {
    out.append(t, largura);
  } else {
    out.append(largura - n, ' ');
    if (n > 0) out.append(t, n);
  }
}

void campo_E(std::string& out, double v, int w, int d) { campo_E_escala(out, v, w, d, 1); }

// ---- Edit-descriptor lists ----------------------------------------------

struct Formato::Programa {
  enum class Op : std::uint8_t {
    texto,    // a: offset in textos, b: length
    barra,    // ends the record
    move_x,   // a: columns to the right
    move_t,   // a: column (1-based)
    escala,   // a: k
    campo_i,  // a: w
    campo_a,  // a: w, or -1 for the length of the text
    campo_e,  // a: w, b: d
    abre,     // a: repeat count, b: index of its fecha
    fecha,    // b: index of its abre
    fim,      // the ")" that closes the list
  };
  struct Item {
    Op op;
    std::int32_t a = 0, b = 0;
  };
  static constexpr int profundidade_max = 32;

  std::vector<Item> itens;
  std::string textos;        // the texts of the list, back to back
  std::size_t reinicio = 0;  // where a list run out with values left resumes
  bool reinicio_tem_dado = false;
};

namespace {

using Op = Formato::Programa::Op;
using Item = Formato::Programa::Item;

bool digito(char c) { return c >= '0' && c <= '9'; }
char maiuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool dado(Op op) { return op == Op::campo_i || op == Op::campo_a || op == Op::campo_e; }

// Reads a list into a Programa; every error names the character where the
// list stops making sense and shows the list from there.
class Leitor {
 public:
  Leitor(std::string_view lista, Formato::Programa& p) : s_(lista), p_(p) {}

  void le() {
    brancos();
    if (i_ >= s_.size() || s_[i_] != '(') erro("the list must begin with '('");
    ++i_;
    std::size_t ultimo_grupo = SIZE_MAX;
    itens(0, &ultimo_grupo);
    p_.itens.push_back({Op::fim});
    if (ultimo_grupo != SIZE_MAX) p_.reinicio = ultimo_grupo;
    for (std::size_t j = p_.reinicio; j < p_.itens.size(); ++j)
      if (dado(p_.itens[j].op)) p_.reinicio_tem_dado = true;
  }

 private:
  [[noreturn]] void erro(const char* o_que) const {
    std::string m = "edit-descriptor list, character ";
    m += std::to_string(i_ + 1);
    m += ": ";
    m += o_que;
    m += ": \"";
    std::string_view resto = s_.substr(std::min(i_, s_.size()), 40);
    m += resto;
    if (i_ + 40 < s_.size()) m += "...";
    m += '"';
    throw std::invalid_argument(m);
  }

  void brancos() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }
  char espia() {
    brancos();
    return i_ < s_.size() ? maiuscula(s_[i_]) : '\0';
  }

  // An unsigned number, blanks between its digits ignored; -1 if none.
  long numero() {
    if (!digito(espia())) return -1;
    long v = 0;
    while (digito(espia())) {
      v = v * 10 + (s_[i_++] - '0');
      if (v > 99999) erro("number too large (at most 99999)");
    }
    return v;
  }
  int numero_exigido(const char* o_que) {
    long v = numero();
    if (v < 0) erro(o_que);
    return static_cast<int>(v);
  }
  int largura(const char* o_que) {
    int w = numero_exigido(o_que);
    if (w == 0) erro("a width must be at least 1");
    return w;
  }

  void poe(Item it, long vezes = 1) {
    if (p_.itens.size() + static_cast<std::size_t>(vezes) > 100000) erro("list too long");
    for (long r = 0; r < vezes; ++r) p_.itens.push_back(it);
  }

  // Items up to the ")" that closes the current level (consumed).
  void itens(int nivel, std::size_t* ultimo_grupo) {
    bool primeiro = true;
    for (;;) {
      char c = espia();
      if (c == ')') {
        ++i_;
        return;
      }
      if (!primeiro && c == ',') {
        ++i_;
        c = espia();
        if (c == ')' || c == ',') erro("a descriptor must follow ','");
      }
      if (c == '\0') erro("the list has no closing ')'");
      item(nivel, ultimo_grupo);
      primeiro = false;
    }
  }

  void item(int nivel, std::size_t* ultimo_grupo) {
    char c = espia();
    if (c == '\'' || c == '"') return texto(s_[i_]);
    bool sinal = false, negativo = false;
    if (c == '+' || c == '-') {
      sinal = true;
      negativo = c == '-';
      ++i_;
    }
    const std::size_t inicio_numero = i_;
    long r = numero();
    c = espia();
    if (sinal && (r < 0 || c != 'P')) erro("a sign may only begin a scale factor kP");
    switch (c) {
      case 'P':
        if (r < 0) erro("a scale factor needs its k before 'P'");
        ++i_;
        return poe({Op::escala, static_cast<std::int32_t>(negativo ? -r : r)});
      case 'X':
        ++i_;
        if (r == 0) erro("nX needs n of at least 1");
        return poe({Op::move_x, static_cast<std::int32_t>(r < 0 ? 1 : r)});
      case 'T': {
        if (r >= 0) erro("a repeat count cannot stand before T");
        ++i_;
        int n = numero_exigido("T needs a column");
        if (n == 0) erro("columns count from 1");
        return poe({Op::move_t, n});
      }
      default:
        break;
    }
    if (r == 0) erro("a repeat count must be at least 1");
    const long vezes = r < 0 ? 1 : r;
    switch (c) {
      case '/':
        ++i_;
        return poe({Op::barra}, vezes);
      case 'I': {
        ++i_;
        int w = largura("I needs a width");
        if (espia() == '.') erro("Iw.m is not supported");
        return poe({Op::campo_i, w}, vezes);
      }
      case 'A': {
        ++i_;
        int w = digito(espia()) ? largura("") : -1;
        return poe({Op::campo_a, w}, vezes);
      }
      case 'E': {
        ++i_;
        int w = largura("E needs a width");
        if (espia() != '.') erro("Ew.d needs '.' and d");
        ++i_;
        int d = numero_exigido("Ew.d needs d");
        if (espia() == 'E') erro("Ew.dEe is not supported");
        return poe({Op::campo_e, w, d}, vezes);
      }
      case '(': {
        if (nivel + 1 >= Formato::Programa::profundidade_max) erro("groups nested too deep");
        ++i_;
        const std::size_t abre = p_.itens.size();
        poe({Op::abre, static_cast<std::int32_t>(vezes)});
        itens(nivel + 1, nullptr);
        const std::size_t fecha = p_.itens.size();
        poe({Op::fecha, 0, static_cast<std::int32_t>(abre)});
        p_.itens[abre].b = static_cast<std::int32_t>(fecha);
        if (ultimo_grupo) *ultimo_grupo = abre;
        return;
      }
      default:
        i_ = r < 0 ? i_ : inicio_numero;
        erro(r < 0 ? "unknown edit descriptor" : "a number here must be followed by X, P, (, /, I, A or E");
    }
  }

  // A quoted text; the quote doubled inside stands for itself.
  void texto(char aspa) {
    const std::size_t inicio = i_++;
    const std::size_t offset = p_.textos.size();
    for (;;) {
      if (i_ >= s_.size()) {
        i_ = inicio;
        erro("text without its closing quote");
      }
      char c = s_[i_++];
      if (c == aspa) {
        if (i_ < s_.size() && s_[i_] == aspa) {
          ++i_;
        } else {
          break;
        }
      }
      p_.textos += c;
    }
    poe({Op::texto, static_cast<std::int32_t>(offset),
         static_cast<std::int32_t>(p_.textos.size() - offset)});
  }

  std::string_view s_;
  std::size_t i_ = 0;
  Formato::Programa& p_;
};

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
template <class F>
void no_registro(std::string& out, std::size_t ini, std::size_t col, std::size_t w, F&& desenha) {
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

}  // namespace

Formato::Formato(std::string_view lista) : p_(std::make_unique<Programa>()) {
  Leitor(lista, *p_).le();
}

Formato::~Formato() = default;

// One write statement:
//   1. Walk the list: texts are written at the current column, X and T move
//      it, "/" ends the record, P sets k (0 at the start of every statement).
//   2. A data descriptor takes the next value and writes its field.
//   3. With the values used up the walk goes on through texts, positionings,
//      P and "/" and stops at the next data descriptor or at the closing
//      ")"; the current record is then written, even if empty.
//   4. At the closing ")" with values left the record is written and the
//      walk resumes at the last group of the outer level, with its repeat
//      count, or at the start of a list with no group.
// The record is built in place at the end of out: its content is always
// out[ini, out.size()), so positioning that nothing follows adds no blanks.
void Formato::escreve(std::span<const Valor> valores, std::string& out) const {
  const Programa& p = *p_;
  const std::size_t tamanho_inicial = out.size();
  try {
    std::size_t ini = out.size();  // start of the current record
    std::size_t col = 0;           // current column, 0-based
    int k = 0;
    std::size_t vi = 0;
    std::array<std::int32_t, Programa::profundidade_max> conta;
    int topo = 0;
    std::size_t pos = 0;
    for (;;) {
      const Item& it = p.itens[pos];
      switch (it.op) {
        case Op::texto: {
          const std::size_t n = static_cast<std::size_t>(it.b);
          if (n > 0) {
            no_registro(out, ini, col, n, [&] { out.append(p.textos, static_cast<std::size_t>(it.a), n); });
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
            no_registro(out, ini, col, w, [&] { campo_I(out, v.i, it.a); });
          } else if (it.op == Op::campo_a) {
            if (v.tipo != Valor::Tipo::texto) tipo_errado("A", vi, v.tipo);
            if (it.a < 0) w = v.n;
            no_registro(out, ini, col, w, [&] { campo_A(out, v.t, v.n, static_cast<int>(w)); });
          } else {
            if (v.tipo != Valor::Tipo::real) tipo_errado("E", vi, v.tipo);
            no_registro(out, ini, col, w, [&] { campo_E_escala(out, v.r, it.a, it.b, k); });
          }
          col += w;
          ++vi;
          ++pos;
          break;
        }
        case Op::abre:
          conta[topo++] = it.a;
          ++pos;
          break;
        case Op::fecha:
          if (--conta[topo - 1] > 0) {
            pos = static_cast<std::size_t>(it.b) + 1;
          } else {
            --topo;
            ++pos;
          }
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

}  // namespace vs
