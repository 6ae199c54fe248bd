// Parsing an edit-descriptor list into its Programa (programa.hpp); the
// syntax is in formato.hpp.
//
// Every error throws std::invalid_argument naming the character where the
// list stops making sense and showing the list from there:
//   "(I6,F10.3)" -> edit-descriptor list, character 5: unknown edit
//                   descriptor: "F10.3)"
//   "(E10)"      -> edit-descriptor list, character 5: Ew.d needs '.' and d: ")"
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "records/campos.hpp"
#include "records/programa.hpp"

namespace vs {
namespace {

using Op = Formato::Programa::Op;
using Item = Formato::Programa::Item;

bool digito(char c) { return c >= '0' && c <= '9'; }
char maiuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A recursive-descent parser with one cursor i_ into s_: each item becomes one or more Items
// appended to p_.itens, and quoted texts are appended to p_.textos. Any error throws at the
// current i_.
class AnalisadorDeLista {
 public:
  AnalisadorDeLista(std::string_view lista, Formato::Programa& p) : s_(lista), p_(p) {}

  // The order matters: fim closes the item list, and reinicio and reinicio_tem_dado are set before
  // planeja, which walks the finished list. When the top level holds no group, reinicio keeps
  // whatever value the Programa already had.
  void analisa() {
    brancos();
    if (i_ >= s_.size() || s_[i_] != '(') erro("the list must begin with '('");
    ++i_;
    // SIZE_MAX stands for "no top-level group seen". Only the last group at level 0 is remembered.
    std::size_t ultimo_grupo = SIZE_MAX;
    itens(0, &ultimo_grupo);
    p_.itens.push_back({Op::fim});
    if (ultimo_grupo != SIZE_MAX) p_.reinicio = ultimo_grupo;
    for (std::size_t j = p_.reinicio; j < p_.itens.size(); ++j)
      if (eh_dado(p_.itens[j].op)) p_.reinicio_tem_dado = true;
    planeja();
  }

 private:
  // The position is 1-based, so i_ = 4 reports "character 5". At most 40 characters of the list
  // from i_ are shown, with "..." when more follow.
  [[noreturn]] void erro(const char* o_que) const {
    std::string m = "edit-descriptor list, character ";
    m += std::to_string(i_ + 1);
    m += ": ";
    m += o_que;
    m += ": \"";
    // The std::min keeps substr in range when i_ has run past the end of the list.
    std::string_view resto = s_.substr(std::min(i_, s_.size()), 40);
    m += resto;
    if (i_ + 40 < s_.size()) m += "...";
    m += '"';
    throw std::invalid_argument(m);
  }

  void brancos() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }

  // One pass of the walk of Formato::escreve over a list that can only
  // take values: the fields it meets, in order.
  void planeja() {
    std::vector<Formato::Programa::Campo> plano;
    PilhaDeGrupos grupos;
    int k = 0;
    for (std::size_t pos = 0;;) {
      const Item& it = p_.itens[pos];
      switch (it.op) {
        case Op::escala:
          k = it.a;
          ++pos;
          break;
        case Op::campo_i:
        case Op::campo_a:
        case Op::campo_e:
          // Once the plan reaches kPlanoMax fields, the walk stops without storing anything, so
          // p_.plano and largura_curta stay as they were.
          if (plano.size() == Formato::Programa::kPlanoMax) return;
          plano.push_back({it.op, it.a, it.b, k});
          ++pos;
          break;
        case Op::abre:
        case Op::fecha:
          // pos is not advanced here; grupos.passo is given pos and decides where the walk goes
          // next.
          grupos.passo(it, pos);
          break;
        case Op::fim: {
          // largura_curta is the summed width when every planned field takes a short way, else 0.
          // For example, (I6,I4) gives 6 + 4 = 10.
          std::size_t largura = 0;
          for (const Formato::Programa::Campo& c : plano) {
            const bool curto = (c.op == Op::campo_e && c.k == 1 && campos::E1_curto(c.w, c.d)) ||
                               (c.op == Op::campo_i && c.w >= 1 && c.w <= campos::kCampoICurto);
            if (!curto) {
              largura = 0;
              break;
            }
            largura += static_cast<std::size_t>(c.w);
          }
          p_.largura_curta = largura;
          p_.plano = std::move(plano);
          return;
        }
        // Any other item ends the walk with no plan stored.
        default:  // a text, a positioning or "/"
          return;
      }
    }
  }
  char espia() {
    brancos();
    return i_ < s_.size() ? maiuscula(s_[i_]) : '\0';
  }

  // An unsigned number, blanks between its digits ignored; -1 if none.
  long numero() {
    // espia skips blanks, so "1 2" reads as 12. Checking the 99999 limit after each digit keeps v
    // far from overflow.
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

  // The 100000-item limit is checked before anything is appended, so a large repeat count such as
  // 99999/ fails without growing the list.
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
      // Commas are optional between items, since a non-first item is parsed whether or not a comma
      // precedes it. Only a leading comma, a doubled comma, or a comma before ')' is rejected.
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
    // A sign is accepted only as the start of kP, so "-3X" and "+I6" are errors.
    if (sinal && (r < 0 || c != 'P')) erro("a sign may only begin a scale factor kP");
    switch (c) {
      case 'P':
        if (r < 0) erro("a scale factor needs its k before 'P'");
        ++i_;
        return poe({Op::escala, static_cast<std::int32_t>(negativo ? -r : r)});
      case 'X':
        ++i_;
        if (r == 0) erro("nX needs n of at least 1");
        // An X with no count moves by 1.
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
    // A count of 0 is rejected only here, after P, X and T have been handled: "0P" is valid while
    // "0I6" is not.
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
        // A with no width stores -1. largura is only reached after a digit has been seen, so its
        // empty message is never used for a missing width.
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
        // Nested levels pass nullptr for ultimo_grupo, so only top-level groups can become the
        // restart point.
        if (nivel + 1 >= Formato::Programa::profundidade_max) erro("groups nested too deep");
        ++i_;
        const std::size_t abre = p_.itens.size();
        poe({Op::abre, static_cast<std::int32_t>(vezes)});
        itens(nivel + 1, nullptr);
        const std::size_t fecha = p_.itens.size();
        // Each end of a group points at the other: abre's b holds the index of fecha, and fecha's
        // b holds the index of abre. abre's a holds the repeat count.
        poe({Op::fecha, 0, static_cast<std::int32_t>(abre)});
        p_.itens[abre].b = static_cast<std::int32_t>(fecha);
        if (ultimo_grupo) *ultimo_grupo = abre;
        return;
      }
      default:
        // When a count was read, the error is reported from the first digit of that count, so "3Q"
        // points at the 3.
        i_ = r < 0 ? i_ : inicio_numero;
        erro(r < 0 ? "unknown edit descriptor" : "a number here must be followed by X, P, (, /, I, A or E");
    }
  }

  // A quoted text; the quote doubled inside stands for itself.
  void texto(char aspa) {
    // The text is stored by offset and length into p_.textos. For example, 'it''s' stores it's
    // with length 4. An unclosed text is reported at its opening quote.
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

  // s_ only views the list, so the list must stay alive while analisa runs.
  std::string_view s_;
  std::size_t i_ = 0;
  Formato::Programa& p_;
};

}  // namespace

// Parsing happens in full at construction. An invalid list makes the constructor throw
// std::invalid_argument.
Formato::Formato(std::string_view lista) : p_(std::make_unique<Programa>()) {
  AnalisadorDeLista(lista, *p_).analisa();
}

// The destructor is defined here, where Programa is a complete type, as the std::unique_ptr member
// requires.
Formato::~Formato() = default;

}  // namespace vs
