// Free-form input: values separated by blanks, commas or slashes, texts
// optionally quoted, numbers in free notation, repeat counts r*v.
//
// A read takes its values from whole records (lines ended by LF; a CR
// anywhere in a record ends it for the scanning of values, the rest of the
// line up to the LF is skipped).  Each value is scanned byte by byte from the
// channel; only its first 520 characters are ever kept, so a record of any
// length is read in bounded memory and in one pass.
//
// Errors throw ErroExecucao with the item's name, the file, the record where
// the value began and the offending text:
//   reading N: veltrasond.ent, record 2: "10.0" is not an integer
//   reading caso: veltrasond.ent, record 1: end of file
#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform.hpp"
#include "records.hpp"

namespace vs {

namespace {

// Longest unquoted value; also how much of a quoted text is kept for repeats
// and error reports.
constexpr std::size_t kMaxValor = 520;

// Pseudo-bytes returned by proximo().
constexpr int kFimArquivo = -1;   // end of file at the start of a record
constexpr int kFimRegistro = -2;  // LF, CR (rest of the line skipped), or end
                                  // of file after a record without LF

bool eh_branco(int c) { return c == ' ' || c == '\t'; }

enum class Conversao { ok, sintaxe, faixa, excede, pequeno };

// Integer syntax: [sign] digits, or [sign] [base] # digits with base 2..36
// (no base: 16) and digits 0-9, a-z, A-Z below the base.  The signed value
// must fit in 32 bits.
//   "42" -> 42   "-16#1F" -> -31   "#ff" -> 255   "36#2n" -> 95
//   "10.0", "1e3", "16#G", "1#0", "#", "+" -> sintaxe
//   "2147483648", "-16#80000001" -> faixa    "-2147483648" -> ok
Conversao inteiro_de(std::string_view s, std::int32_t& v) {
  std::size_t i = 0;
  bool negativo = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
  unsigned base = 10;
  std::size_t inicio = i;
  std::size_t h = s.find('#', i);
  if (h != std::string_view::npos) {
    if (h == i) {
      base = 16;
    } else {
      unsigned b = 0;
      for (std::size_t j = i; j < h; ++j) {
        if (s[j] < '0' || s[j] > '9') return Conversao::sintaxe;
        b = std::min(b * 10 + unsigned(s[j] - '0'), 1000u);  // saturates
      }
      if (b < 2 || b > 36) return Conversao::sintaxe;
      base = b;
    }
    inicio = h + 1;
  }
  if (inicio == s.size()) return Conversao::sintaxe;
  // m saturates just above 2^31: m <= 2^31 before a step, so m * 36 + 35
  // stays far below 2^64.
  constexpr std::uint64_t limite = 2147483648ull;
  std::uint64_t m = 0;
  for (std::size_t j = inicio; j < s.size(); ++j) {
    unsigned char c = static_cast<unsigned char>(s[j]);
    unsigned d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
    else return Conversao::sintaxe;
    if (d >= base) return Conversao::sintaxe;
    if (m <= limite) m = m * base + d;
  }
  if (m > (negativo ? limite : limite - 1)) return Conversao::faixa;
  v = negativo ? static_cast<std::int32_t>(-static_cast<std::int64_t>(m))
               : static_cast<std::int32_t>(m);
  return Conversao::ok;
}

// Real syntax: [sign] mantissa [exponent], the mantissa digits with at most
// one point and at least one digit, the exponent E, e, D or d with an
// optional sign and digits, or a sign directly followed by digits.
// Significant digits count from the first nonzero one; after the 24th they
// are dropped (not rounded), then the value is rounded once to the nearest
// double, ties to even.
//   "1.0-6" -> 1e-6   ".5" -> 0.5   "5." -> 5   "-0" -> -0.0
//   "4.9406564584124654e-324" -> the smallest subnormal
//   "1.000000000000000111022309" -> 1.0 (25th digit dropped; rounding it
//      first would give the next double up)
//   "." "+" "1e" "1e5.0" "1+" -> sintaxe
//   "1e309" -> excede    "1e-400", "2.4703282292062327e-324" -> pequeno
//   "0e-99999999999999999999" -> 0
//
// Steps:
// 1. Check the syntax, keeping at most 24 significant digits and the
//    power of ten that goes with them: a kept digit after the point and a
//    leading zero after the point lower it by one, a dropped digit before
//    the point raises it by one.
// 2. Add the exponent, saturated at +-10^9 while its digits are read (no
//    number of digits can overflow it, and beyond that range the result is
//    decided anyway).
// 3. No nonzero digit: a zero with the sign.  Otherwise the leading digit's
//    power X decides the clear cases (X > 308 overflows, X < -324 is below
//    half the smallest subnormal); the rest is converted exactly from the
//    canonical text "digits e power" by std::from_chars.
Conversao real_de(std::string_view s, double& v) {
  std::size_t i = 0, n = s.size();
  bool negativo = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';

  // Step 1.
  char sig[24];
  int nsig = 0;
  std::int64_t escala = 0;
  bool ponto = false, algum_digito = false, nao_zero = false;
  for (; i < n; ++i) {
    char c = s[i];
    if (c == '.') {
      if (ponto) return Conversao::sintaxe;
      ponto = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    algum_digito = true;
    if (!nao_zero && c == '0') {
      if (ponto) --escala;
      continue;
    }
    nao_zero = true;
    if (nsig < 24) {
      sig[nsig++] = c;
      if (ponto) --escala;
    } else if (!ponto) {
      ++escala;
    }
  }
  if (!algum_digito) return Conversao::sintaxe;

  // Step 2.
  std::int64_t expoente = 0;
  if (i < n) {
    char c = s[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
      if (i < n && (s[i] == '+' || s[i] == '-')) c = s[i++];
    } else if (c == '+' || c == '-') {
      ++i;
    } else {
      return Conversao::sintaxe;
    }
    bool exp_negativo = c == '-';
    if (i == n) return Conversao::sintaxe;
    for (; i < n; ++i) {
      if (s[i] < '0' || s[i] > '9') return Conversao::sintaxe;
      expoente = std::min<std::int64_t>(expoente * 10 + (s[i] - '0'), 1000000000);
    }
    if (exp_negativo) expoente = -expoente;
  }

  // Step 3.
  if (!nao_zero) {
    v = negativo ? -0.0 : 0.0;
    return Conversao::ok;
  }
  std::int64_t potencia = escala + expoente;
  std::int64_t x = potencia + nsig - 1;
  if (x > 308) return Conversao::excede;
  if (x < -324) return Conversao::pequeno;
  char canonico[48];
  std::memcpy(canonico, sig, nsig);
  char* fim = canonico + nsig;
  *fim++ = 'e';
  fim = std::to_chars(fim, canonico + sizeof canonico, potencia).ptr;
  double d = 0.0;
  // The conversion raises no flag the run watches and never traps.
  std::fenv_t ambiente;
  std::feholdexcept(&ambiente);
  auto r = std::from_chars(canonico, fim, d);
  std::fesetenv(&ambiente);
  if (r.ec == std::errc::result_out_of_range)
    return x >= 0 ? Conversao::excede : Conversao::pequeno;
  if (r.ec != std::errc() || r.ptr != fim) return Conversao::sintaxe;  // cannot happen
  if (d == 0.0) return Conversao::pequeno;
  if (std::isinf(d)) return Conversao::excede;
  v = negativo ? -d : d;
  return Conversao::ok;
}

}  // namespace

// State of one read.
struct LeituraLivre::Estado {
  enum class Forma : std::uint8_t { simples, citado, parenteses };

  // What ended the previous value: ' ' (blank, tab or record end), ',',
  // '/', or the byte after a closing quote.
  char separador = ',';
  // Further copies of the last value still to be handed out.
  std::int32_t repeticoes = 0;

  // The last value: its first kMaxValor characters (of a quoted text the
  // text between the quotes), its whole length, its form, whether it was
  // null, and the record where it began.
  char texto[kMaxValor];
  std::size_t n = 0;
  std::uint64_t n_citado = 0;
  Forma forma = Forma::simples;
  char aspa = '\'';
  bool nulo = true;
  std::int64_t registro_valor = 0;
  // The end of its record ended the last value, which had characters; the
  // channel is then at the start of the next record.
  bool terminou_no_fim_do_registro = false;

  // Where the channel is: at the start of a record (nothing of it consumed).
  bool inicio_do_registro = true;
  // 1 once a last record without LF has been passed.
  std::int64_t registro_extra = 0;

  // Repeat counts of the value being scanned, for the report of a second
  // asterisk ("2*3*"); kept short.
  std::string contagens;
  std::int64_t registro_contagem = 0;
};

namespace {

using Estado = LeituraLivre::Estado;

std::int64_t registro_atual(const Canal& c, const Estado& e) {
  return c.registro() + e.registro_extra;
}

[[noreturn]] void erro(const Canal& c, const char* quem, std::int64_t registro,
                       std::string_view detalhe) {
  std::string m = "reading ";
  m += quem;
  m += ": ";
  m += c.nome();
  m += ", record ";
  m += std::to_string(registro);
  m += ": ";
  m += detalhe;
  throw ErroExecucao(m);
}

[[noreturn]] void erro_fim_do_arquivo(Canal& c, const Estado& e, const char* quem) {
  erro(c, quem, registro_atual(c, e), "end of file");
}

std::string citado(std::string_view texto, std::string_view problema) {
  std::string m = plataforma::texto_citado(texto);
  m += ' ';
  m += problema;
  return m;
}

// Skips to the start of the next record: through the LF, or to the end of
// a last record without one.
void pula_resto_do_registro(Canal& c, Estado& e) {
  for (;;) {
    int b = c.le_byte();
    if (b == '\n') break;
    if (b < 0) {
      if (!e.inicio_do_registro) e.registro_extra = 1;
      break;
    }
    e.inicio_do_registro = false;
  }
  e.inicio_do_registro = true;
}

// The next byte of the record, kFimRegistro at its end (LF; CR, after which
// the rest of the line is skipped; the end of a last record without LF), or
// kFimArquivo when no record is left.
int proximo(Canal& c, Estado& e) {
  int b = c.le_byte();
  if (b < 0) {
    if (e.inicio_do_registro) return kFimArquivo;
    e.inicio_do_registro = true;
    e.registro_extra = 1;
    return kFimRegistro;
  }
  if (b == '\n') {
    e.inicio_do_registro = true;
    return kFimRegistro;
  }
  e.inicio_do_registro = false;
  if (b == '\r') {
    pula_resto_do_registro(c, e);
    return kFimRegistro;
  }
  return b;
}

void acrescenta(Canal& c, Estado& e, const char* quem, char b) {
  if (e.n == kMaxValor)
    erro(c, quem, e.registro_valor,
         citado({e.texto, e.n}, "is longer than 520 characters"));
  if (e.n == 0) {
    e.registro_valor = registro_atual(c, e);
    if (e.contagens.empty()) e.registro_contagem = e.registro_valor;
  }
  e.texto[e.n++] = b;
}

// Scans a quoted text after its opening quote.  Its characters go to
// destino (the first L of them, when destino is given) and the first
// kMaxValor to the value text.
//   'it''s'   -> it's        "a 'b' c" -> a 'b' c
//   'ab<LF>xcd' -> abcd (the first character of the next record is dropped;
//               an empty record drops nothing)
// The byte after the closing quote is the separator; a record end there is
// left for the end of the read.
void varre_citado(Canal& c, Estado& e, const char* quem, char aspa, char* destino,
                  std::size_t L) {
  e.forma = Estado::Forma::citado;
  e.aspa = aspa;
  e.registro_valor = registro_atual(c, e);
  if (e.contagens.empty()) e.registro_contagem = e.registro_valor;
  auto guarda = [&](char b) {
    if (destino != nullptr && e.n_citado < L) destino[e.n_citado] = b;
    if (e.n < kMaxValor) e.texto[e.n++] = b;
    ++e.n_citado;
  };
  for (;;) {
    int b = proximo(c, e);
    if (b == kFimArquivo) erro_fim_do_arquivo(c, e, quem);
    if (b == kFimRegistro) {
      // The text goes on in the next record, without its first character
      // if it has one.
      for (;;) {
        int p = c.espia();
        if (p < 0) break;  // the next proximo() reports the end of file
        if (p == '\n' || p == '\r') {
          proximo(c, e);  // an empty record: nothing dropped, and again
          continue;
        }
        c.le_byte();
        e.inicio_do_registro = false;
        break;
      }
      continue;
    }
    if (b == static_cast<unsigned char>(aspa)) {
      int p = c.espia();
      if (p == b) {
        c.le_byte();
        guarda(aspa);
        continue;
      }
      if (p < 0 || p == '\n' || p == '\r') {
        e.separador = ' ';
      } else {
        c.le_byte();
        e.separador = eh_branco(p) ? ' ' : static_cast<char>(p);
      }
      return;
    }
    guarda(static_cast<char>(b));
  }
}

// Scans one value for an item.  Returns false for a null value (the item
// keeps what it held).  'repetido' tells that the value was handed out
// again from a repeat count rather than scanned.
//
// Steps:
// 1. A slash ended the list of values: null.  A repeat count still pending:
//    the last value again.
// 2. Otherwise read bytes until a separator ends the value:
//    - record end: skipped inside parentheses and before the value (unless
//      a repeat count above 1 waits for its value: then a null); else it
//      ends the value, which is marked as ended at record end;
//    - blank, tab: likewise, without the marking;
//    - quote as first character: a quoted text (varre_citado);
//    - '(' as first character: parenthesised, up to ')' with blanks and
//      record ends skipped and commas kept; then plain text again;
//    - '*': the text so far is a repeat count r >= 1; r*v gives v r times;
//    - ',': joins a blank separator just before it (once), kept inside
//      parentheses, else ends the value;
//    - '/': ends the value and the list of values;
//    - anything else is a character of the value (at most 520).
bool varre_valor(Canal& c, Estado& e, const char* quem, char* destino, std::size_t L,
                 bool& repetido) {
  repetido = false;
  if (e.repeticoes > 0) {
    --e.repeticoes;
    repetido = true;
    return !e.nulo;
  }
  if (e.separador == '/') return false;

  e.n = 0;
  e.n_citado = 0;
  e.forma = Estado::Forma::simples;
  e.nulo = true;
  e.terminou_no_fim_do_registro = false;
  e.contagens.clear();
  bool contou = false;      // a repeat count was read in this value
  bool parenteses = false;  // inside the parentheses

  for (;;) {
    int b = proximo(c, e);
    if (b == kFimArquivo) erro_fim_do_arquivo(c, e, quem);
    if (b == kFimRegistro || eh_branco(b)) {
      if (parenteses) continue;
      if (e.n == 0 && e.repeticoes == 0) continue;
      e.separador = ' ';
      if (b == kFimRegistro && e.n > 0) e.terminou_no_fim_do_registro = true;
      break;
    }
    if ((b == '\'' || b == '"') && e.n == 0) {
      varre_citado(c, e, quem, static_cast<char>(b), destino, L);
      e.nulo = e.n_citado == 0;
      return !e.nulo;
    }
    if (b == '(' && e.n == 0) {
      parenteses = true;
      e.forma = Estado::Forma::parenteses;
      acrescenta(c, e, quem, '(');
      continue;
    }
    if (b == ')' && parenteses) {
      parenteses = false;
      acrescenta(c, e, quem, ')');
      continue;
    }
    if (b == '*') {
      std::string_view contagem(e.texto, e.n);
      if (e.contagens.size() < 600) {
        e.contagens.append(contagem.substr(0, 600));
        e.contagens += '*';
      }
      if (e.repeticoes > 0)
        erro(c, quem, e.registro_contagem,
             citado(e.contagens, "has a second asterisk after a repeat count above 1"));
      std::int32_t r = 0;
      std::int64_t registro = e.n > 0 ? e.registro_valor : registro_atual(c, e);
      std::string mostrado(contagem);
      mostrado += '*';
      if (inteiro_de(contagem, r) != Conversao::ok)
        erro(c, quem, registro, citado(mostrado, "is not a valid repeat count"));
      if (r < 1) erro(c, quem, registro, citado(mostrado, "is a repeat count below 1"));
      e.repeticoes = r - 1;
      e.n = 0;
      e.forma = Estado::Forma::simples;
      parenteses = false;
      contou = true;
      continue;
    }
    if (b == ',') {
      if (parenteses) {
        acrescenta(c, e, quem, ',');
        continue;
      }
      if (e.n == 0 && e.separador == ' ' && !contou) {
        e.separador = ',';  // one separator with the blank before it
        continue;
      }
      e.separador = ',';
      break;
    }
    if (b == '/') {
      e.separador = '/';
      break;
    }
    acrescenta(c, e, quem, static_cast<char>(b));
  }
  e.nulo = e.n == 0;
  return !e.nulo;
}

// The value text as shown in reports: a quoted text with its quotes.
std::string mostrado(const Estado& e) {
  std::string_view t(e.texto, e.n);
  if (e.forma != Estado::Forma::citado) return std::string(t);
  std::string s(1, e.aspa);
  s += t;
  s += e.aspa;
  return s;
}

// A number item given a quoted or parenthesised value.
[[noreturn]] void erro_forma(Canal& c, const Estado& e, const char* quem,
                             const char* esperado) {
  std::string problema = e.forma == Estado::Forma::citado
                             ? "is a quoted text, not "
                             : "is a parenthesised value, not ";
  problema += esperado;
  erro(c, quem, e.registro_valor, citado(mostrado(e), problema));
}

}  // namespace

LeituraLivre::LeituraLivre(Canal& canal) : canal_(canal), e_(std::make_unique<Estado>()) {}

LeituraLivre::~LeituraLivre() = default;

// Text item of L characters: a quoted text is stored as it is read (its
// first L characters), any other value gives its first L characters; both
// are padded with blanks to L.
//   'it''s ok' -> "it's ok" + 13 blanks (L = 20)
//   Caso de teste -> "Caso" + blanks     '' -> unchanged (null)
void LeituraLivre::texto(const char* quem, char* destino, std::size_t L) {
  Estado& e = *e_;
  bool repetido = false;
  if (!varre_valor(canal_, e, quem, destino, L, repetido)) return;
  std::size_t k;
  if (e.forma == Estado::Forma::citado && !repetido) {
    // Already stored while it was read.
    k = static_cast<std::size_t>(std::min<std::uint64_t>(e.n_citado, L));
  } else {
    k = std::min(e.n, L);
    if (k > 0) std::memcpy(destino, e.texto, k);
  }
  if (L > k) std::memset(destino + k, ' ', L - k);
}

// Integer item: "42" -> 42, "-16#1F" -> -31, "10.0" -> error.
void LeituraLivre::inteiro(const char* quem, std::int32_t& v) {
  Estado& e = *e_;
  bool repetido = false;
  if (!varre_valor(canal_, e, quem, nullptr, 0, repetido)) return;
  if (e.forma != Estado::Forma::simples) erro_forma(canal_, e, quem, "an integer");
  std::int32_t r = 0;
  switch (inteiro_de({e.texto, e.n}, r)) {
    case Conversao::ok:
      v = r;
      return;
    case Conversao::faixa:
      erro(canal_, quem, e.registro_valor,
           citado(mostrado(e), "is out of the integer range -2147483648 to 2147483647"));
    default:
      erro(canal_, quem, e.registro_valor, citado(mostrado(e), "is not an integer"));
  }
}

// Real item: "1.0D-6" -> 1e-6, "10" -> 10.0, "1e400" -> error.
void LeituraLivre::real(const char* quem, double& v) {
  Estado& e = *e_;
  bool repetido = false;
  if (!varre_valor(canal_, e, quem, nullptr, 0, repetido)) return;
  if (e.forma != Estado::Forma::simples) erro_forma(canal_, e, quem, "a real number");
  double r = 0.0;
  switch (real_de({e.texto, e.n}, r)) {
    case Conversao::ok:
      v = r;
      return;
    case Conversao::excede:
      erro(canal_, quem, e.registro_valor,
           citado(mostrado(e), "is beyond the range of a real number"));
    case Conversao::pequeno:
      erro(canal_, quem, e.registro_valor,
           citado(mostrado(e), "is too small in magnitude for a real number"));
    default:
      erro(canal_, quem, e.registro_valor, citado(mostrado(e), "is not a real number"));
  }
}

// Skips the rest of the record, unless the last value was ended by its
// record end (the channel is then at the next record already).  A read
// with no items skips one whole record.  No record left: end of file.
void LeituraLivre::fim(const char* quem) {
  Estado& e = *e_;
  if (e.terminou_no_fim_do_registro) return;
  if (e.inicio_do_registro && canal_.espia() < 0) erro_fim_do_arquivo(canal_, e, quem);
  pula_resto_do_registro(canal_, e);
}

void le_texto(Canal& c, const char* quem, char* destino, std::size_t L) {
  LeituraLivre l(c);
  l.texto(quem, destino, L);
  l.fim(quem);
}

void le_inteiro(Canal& c, const char* quem, std::int32_t& v) {
  LeituraLivre l(c);
  l.inteiro(quem, v);
  l.fim(quem);
}

void le_real(Canal& c, const char* quem, double& v) {
  LeituraLivre l(c);
  l.real(quem, v);
  l.fim(quem);
}

void pula_registro(Canal& c, const char* quem) {
  LeituraLivre l(c);
  l.fim(quem);
}

}  // namespace vs
