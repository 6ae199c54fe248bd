// The free-form reader of leitura.hpp: the scanning of values byte by byte
// from the channel, repeat counts, and the error reports.
#include "records/leitura.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "base/citacao.hpp"
#include "records/conversao.hpp"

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

}  // namespace

// State of one read.
struct LeituraLivre::EstadoDaLeitura {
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

using EstadoDaLeitura = LeituraLivre::EstadoDaLeitura;

std::int64_t registro_atual(const Canal& c, const EstadoDaLeitura& e) {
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

[[noreturn]] void erro_fim_do_arquivo(Canal& c, const EstadoDaLeitura& e, const char* quem) {
  erro(c, quem, registro_atual(c, e), "end of file");
}

std::string citado(std::string_view texto, std::string_view problema) {
  std::string m = texto_citado(texto);
  m += ' ';
  m += problema;
  return m;
}

// Skips to the start of the next record: through the LF, or to the end of
// a last record without one.
void pula_resto_do_registro(Canal& c, EstadoDaLeitura& e) {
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
int proximo(Canal& c, EstadoDaLeitura& e) {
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

void acrescenta(Canal& c, EstadoDaLeitura& e, const char* quem, char b) {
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
void varre_citado(Canal& c, EstadoDaLeitura& e, const char* quem, char aspa, char* destino,
                  std::size_t L) {
  e.forma = EstadoDaLeitura::Forma::citado;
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
bool varre_valor(Canal& c, EstadoDaLeitura& e, const char* quem, char* destino, std::size_t L,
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
  e.forma = EstadoDaLeitura::Forma::simples;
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
      e.forma = EstadoDaLeitura::Forma::parenteses;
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
      e.forma = EstadoDaLeitura::Forma::simples;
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
std::string mostrado(const EstadoDaLeitura& e) {
  std::string_view t(e.texto, e.n);
  if (e.forma != EstadoDaLeitura::Forma::citado) return std::string(t);
  std::string s(1, e.aspa);
  s += t;
  s += e.aspa;
  return s;
}

// A number item given a quoted or parenthesised value.
[[noreturn]] void erro_forma(Canal& c, const EstadoDaLeitura& e, const char* quem,
                             const char* esperado) {
  std::string problema = e.forma == EstadoDaLeitura::Forma::citado
                             ? "is a quoted text, not "
                             : "is a parenthesised value, not ";
  problema += esperado;
  erro(c, quem, e.registro_valor, citado(mostrado(e), problema));
}

}  // namespace

LeituraLivre::LeituraLivre(Canal& canal) : canal_(canal), e_(std::make_unique<EstadoDaLeitura>()) {}

LeituraLivre::~LeituraLivre() = default;

// Text item of L characters: a quoted text is stored as it is read (its
// first L characters), any other value gives its first L characters; both
// are padded with blanks to L.
//   'it''s ok' -> "it's ok" + 13 blanks (L = 20)
//   Caso de teste -> "Caso" + blanks     '' -> unchanged (null)
void LeituraLivre::texto(const char* quem, char* destino, std::size_t L) {
  EstadoDaLeitura& e = *e_;
  bool repetido = false;
  if (!varre_valor(canal_, e, quem, destino, L, repetido)) return;
  std::size_t k;
  if (e.forma == EstadoDaLeitura::Forma::citado && !repetido) {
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
  EstadoDaLeitura& e = *e_;
  bool repetido = false;
  if (!varre_valor(canal_, e, quem, nullptr, 0, repetido)) return;
  if (e.forma != EstadoDaLeitura::Forma::simples) erro_forma(canal_, e, quem, "an integer");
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
  EstadoDaLeitura& e = *e_;
  bool repetido = false;
  if (!varre_valor(canal_, e, quem, nullptr, 0, repetido)) return;
  if (e.forma != EstadoDaLeitura::Forma::simples) erro_forma(canal_, e, quem, "a real number");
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
  EstadoDaLeitura& e = *e_;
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
