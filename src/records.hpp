// Text records: the formatted output of every record the program writes and
// the free-form input of the records it reads.
//
// Records are Latin-1 bytes; every written record ends in CR LF.  A channel
// is an open file with a position; the first write after opening or after
// reads cuts the file at the current position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace vs {

// ---- Fixed-length texts -------------------------------------------------

// A text of L characters.  Never assigned it holds L zero bytes; a shorter
// text assigned to it is padded with blanks on the right, a longer one cut.
template <std::size_t L>
struct Texto {
  char c[L] = {};

  Texto& operator=(std::string_view s) {
    std::size_t n = s.size() < L ? s.size() : L;
    std::memcpy(c, s.data(), n);
    std::memset(c + n, ' ', L - n);
    return *this;
  }
  std::string_view vista() const { return {c, L}; }
  // The text up to its last non-blank character.
  std::string_view ate_ultimo_nao_branco() const {
    std::size_t n = L;
    while (n > 0 && c[n - 1] == ' ') --n;
    return {c, n};
  }
  static constexpr std::size_t tamanho = L;
};

// ---- Formatted output ---------------------------------------------------

// Record bytes being built: a growable buffer whose appends are a bounds
// check and a copy written in line, with no library call per field (a run
// at a million volumes renders twenty million fields).  Its interface is
// the part of std::string's that the renderers use.
class Registros {
 public:
  Registros() = default;
  ~Registros() { std::free(p_); }
  Registros(const Registros&) = delete;
  Registros& operator=(const Registros&) = delete;

  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  char* data() { return p_; }
  const char* data() const { return p_; }
  std::string_view vista() const { return {p_, n_}; }
  void clear() { n_ = 0; }

  // Room for k more bytes after the end: where they go.  Writing them does
  // not change size(); avanca(j), j <= k, then takes j of them.
  char* espaco(std::size_t k) {
    if (k > cap_ - n_) cresce(k);
    return p_ + n_;
  }
  void avanca(std::size_t j) { n_ += j; }

  // s must not point into this buffer (growing moves it).
  void append(const char* s, std::size_t k) {
    if (k != 0) std::memcpy(espaco(k), s, k);
    n_ += k;
  }
  void append(std::string_view s) { append(s.data(), s.size()); }
  void append(std::size_t k, char c) {
    if (k != 0) std::memset(espaco(k), c, k);
    n_ += k;
  }
  void operator+=(std::string_view s) { append(s); }
  // Shrinks to k bytes, or grows to k filling with c.
  void resize(std::size_t k, char c = '\0') {
    if (k > n_) {
      append(k - n_, c);
    } else {
      n_ = k;
    }
  }

 private:
  void cresce(std::size_t k);  // capacity for n_ + k bytes at least; throws std::bad_alloc

  char* p_ = nullptr;
  std::size_t n_ = 0, cap_ = 0;
};

// One value of a write statement: an integer, a real or a text.
struct Valor {
  enum class Tipo : std::uint8_t { inteiro, real, texto };
  Tipo tipo;
  std::int32_t i = 0;
  double r = 0.0;
  const char* t = nullptr;
  std::size_t n = 0;

  Valor(std::int32_t v) : tipo(Tipo::inteiro), i(v) {}
  Valor(double v) : tipo(Tipo::real), r(v) {}
  Valor(std::string_view s) : tipo(Tipo::texto), t(s.data()), n(s.size()) {}
  template <std::size_t L>
  Valor(const Texto<L>& s) : tipo(Tipo::texto), t(s.c), n(L) {}
};

// Field renderers: each appends exactly w characters to out.
//
// campo_I: the decimal digits, "-" before them if negative, right-justified;
//   w asterisks when the text is longer than w.
//   campo_I(25, 6) -> "    25",  (-25, 6) -> "   -25",  (1234567, 6) -> "******"
// campo_A: the first w characters of a text of n >= w characters, or w - n
//   blanks and the whole text.
// campo_E (scale factor 1): sign, one digit, the point, d digits and the
//   exponent.  The exact value is rounded half up to 17 significant digits,
//   trailing zeros dropped, and that string is rounded once more at
//   min(d + 1, 16) digits by its next digit only.  Exponents outside -99..99
//   lose the letter E.  Zero and -0 print without sign; non-finite values
//   print as "1#INF", "1#QNAN", "1#SNAN" or "1#IND" filled with '.'.
//   campo_E(0.05, 10, 2)   -> "  5.00E-02"
//   campo_E(2.675, 10, 2)  -> "  2.67E+00"   (stored 2.67499999...)
//   campo_E(1e100, 10, 2)  -> "  1.00+100"
//   campo_E(0.1, 30, 19)   -> "     1.0000000000000000000E-01"
void campo_I(std::string& out, std::int32_t v, int w);
void campo_A(std::string& out, const char* t, std::size_t n, int w);
void campo_E(std::string& out, double v, int w, int d);

namespace detail {
// Step 1 of an E field, exposed for the tests: the exact value of a finite
// a > 0 rounded half up to 17 significant digits, as 17 digits and X with
// a ~ 0.D x 10^X.  digitos_17 is what campo_E uses: the fast way with the
// exact one behind it (*rapido tells which settled it);
// digitos_17_exatos takes the exact way only.
//   digitos_17(0.5, X)    -> "50000000000000000", X = 0
//   digitos_17(2.675, X)  -> "26749999999999998", X = 1
std::string digitos_17(double a, int& X, bool* rapido = nullptr);
std::string digitos_17_exatos(double a, int& X);
}  // namespace detail

// An edit-descriptor list, parsed once.  Supported: 'text' (with '' for an
// apostrophe), /, nX, Tn, kP, Iw, Aw, Ew.d and groups r(...).  Text after the
// ")" that closes the list is ignored.  Throws std::invalid_argument for a
// list it cannot parse (a fault of the program, never of its input).
class Formato {
 public:
  explicit Formato(std::string_view lista);
  ~Formato();
  Formato(const Formato&) = delete;
  Formato& operator=(const Formato&) = delete;

  // Renders one write statement with these values and appends the records,
  // each ended by CR LF, to out.  Throws std::invalid_argument, leaving out
  // as it was, for a value whose type does not fit its descriptor or values
  // left over that no data descriptor can take (faults of the program).
  void escreve(std::span<const Valor> valores, std::string& out) const;
  void escreve(std::span<const Valor> valores, Registros& out) const;

  struct Programa;  // the parsed list

 private:
  std::unique_ptr<Programa> p_;
};

// ---- Channels -----------------------------------------------------------

// An open file on a numbered channel: buffered writes, buffered reads, the
// position rule (the first write after opening or after reads cuts the file
// at the current position) and the record count for error reports.
class Canal {
 public:
  // Opens the file by name (missing: created empty).
  static std::unique_ptr<Canal> abre(const std::string& nome);
  // A channel over a file in memory (tests).
  static std::unique_ptr<Canal> em_memoria(std::string nome, std::string* conteudo);

  explicit Canal(std::unique_ptr<plataforma::Arquivo> arquivo);
  ~Canal();

  // One write statement.
  void escreve(const Formato& f, std::initializer_list<Valor> valores);
  void escreve(const Formato& f, std::span<const Valor> valores);
  // Appends ready-made record bytes (CR LF included) as one write statement.
  void escreve_bytes(std::string_view registros);

  // Input side: the next byte, or -1 at the end of the file.  Consuming a
  // line feed moves on to the next record.
  int le_byte() {
    if (lido_ == disponivel_ && !recarrega()) return -1;
    unsigned char c = static_cast<unsigned char>(buf_leitura_[lido_++]);
    ++posicao_lida_;
    if (c == '\n') ++registro_;
    return c;
  }
  // The next byte without consuming it, or -1 at the end of the file.
  int espia() {
    if (lido_ == disponivel_ && !recarrega()) return -1;
    return static_cast<unsigned char>(buf_leitura_[lido_]);
  }
  // Number of the record the next byte belongs to (1-based).
  std::int64_t registro() const { return registro_; }

  // Writes out the buffered records and closes the file.
  void fecha();
  // Writes out the buffered records; failures are ignored.  Used when a run
  // ends with an error, so that what was written stays on disk.
  void descarrega_sem_erro() noexcept;

  const std::string& nome() const;

  // Writes out every open channel's buffer (failures ignored).
  static void descarrega_todos() noexcept;

 private:
  bool recarrega();  // refills the read buffer; false at the end of the file
  void descarrega();

  std::unique_ptr<plataforma::Arquivo> arq_;
  Registros buf_escrita_;
  std::unique_ptr<char[]> buf_leitura_;
  std::size_t lido_ = 0, disponivel_ = 0;
  std::uint64_t posicao_lida_ = 0;  // bytes handed out by le_byte
  bool escrito_ = false;            // written since opening or reading
  bool aberto_ = true;
  std::int64_t registro_ = 1;
};

// The run's numbered channels: 10 is the results listing, 7 in turn the
// input file, T.dat and T.gnu.
Canal& abre_canal(int numero, const std::string& nome);
Canal& canal(int numero);  // an open channel
void fecha_canal(int numero);

// ---- Free-form input ----------------------------------------------------

// One free-form read on a channel.  Each item reader scans one value by the
// free-form rules (separators blank, comma, slash; null values; quoted and
// parenthesised values; repeat counts r*v) and converts it; fim() skips the
// rest of the record.  'quem' names the item in error reports:
//   reading N: veltrasond.ent, record 2: "10.0" is not an integer
// Every error throws ErroExecucao; an item given a null value keeps what it
// held.
class LeituraLivre {
 public:
  explicit LeituraLivre(Canal& canal);
  ~LeituraLivre();
  void texto(const char* quem, char* destino, std::size_t L);
  template <std::size_t L>
  void texto(const char* quem, Texto<L>& t) { texto(quem, t.c, L); }
  void inteiro(const char* quem, std::int32_t& v);
  void real(const char* quem, double& v);
  // Ends the read: skips the rest of the current record.  'quem' names what
  // is read for an end-of-file report.
  void fim(const char* quem);

  struct Estado;

 private:
  Canal& canal_;
  std::unique_ptr<Estado> e_;
};

// Reads of one item each, as the program uses them.
void le_texto(Canal& c, const char* quem, char* destino, std::size_t L);
template <std::size_t L>
void le_texto(Canal& c, const char* quem, Texto<L>& t) { le_texto(c, quem, t.c, L); }
void le_inteiro(Canal& c, const char* quem, std::int32_t& v);
void le_real(Canal& c, const char* quem, double& v);
// A read with no items: consumes exactly one record.
void pula_registro(Canal& c, const char* quem);

}  // namespace vs
