// Text records: channels, formatted output and free-form input.
//
// Three parts, in this order: the channels (buffered records over an open
// file, with the position rule); the formatted output (field renderers and
// the edit-descriptor interpreter); the free-form input (the reader).
#include "records.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/platform.hpp"

// ==========================================================================
// Channels: buffered records over an open file, with the position rule.
// ==========================================================================

namespace vs {
namespace {

constexpr std::size_t kBufLeitura = 64 * 1024;
// Records are gathered and written in large pieces; a run at a million
// volumes writes hundreds of megabytes.
constexpr std::size_t kBufEscrita = 1024 * 1024;

// The open channels, so that a failed run can still write out what it wrote.
std::vector<Canal*>& abertos() {
  // Never destroyed: a channel left open may still be closed by a static
  // destructor at the end of the program.
  static auto* v = new std::vector<Canal*>;
  return *v;
}

std::unique_ptr<Canal> g_canais[100];

std::unique_ptr<Canal>& vaga(int numero) {
  if (numero < 0 || numero >= 100) throw std::out_of_range("channel number");
  return g_canais[numero];
}

}  // namespace

void Registros::cresce(std::size_t k) {
  if (k > SIZE_MAX / 2 - n_) throw std::bad_alloc();
  std::size_t nova = std::max<std::size_t>(2 * cap_, 4096);
  if (nova < n_ + k) nova = n_ + k;
  char* p = static_cast<char*>(std::realloc(p_, nova));
  if (p == nullptr) throw std::bad_alloc();
  p_ = p;
  cap_ = nova;
}

Canal& abre_canal(int numero, const std::string& nome) {
  auto& v = vaga(numero);
  v.reset();
  v = Canal::abre(nome);
  return *v;
}

Canal& canal(int numero) {
  auto& v = vaga(numero);
  if (!v) throw std::logic_error("channel " + std::to_string(numero) + " is not open");
  return *v;
}

void fecha_canal(int numero) {
  auto& v = vaga(numero);
  if (!v) return;
  std::unique_ptr<Canal> c = std::move(v);
  c->fecha();
}

std::unique_ptr<Canal> Canal::abre(const std::string& nome) {
  return std::make_unique<Canal>(plataforma::abre_arquivo(nome));
}

std::unique_ptr<Canal> Canal::em_memoria(std::string nome, std::string* conteudo) {
  return std::make_unique<Canal>(plataforma::arquivo_em_memoria(std::move(nome), conteudo));
}

Canal::Canal(std::unique_ptr<plataforma::Arquivo> arquivo) : arq_(std::move(arquivo)) {
  abertos().push_back(this);
}

Canal::~Canal() {
  auto& v = abertos();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (aberto_) {
    descarrega_sem_erro();
    try {
      arq_->fecha();
    } catch (...) {
    }
  }
}

const std::string& Canal::nome() const { return arq_->nome(); }

bool Canal::recarrega() {
  if (!buf_leitura_) buf_leitura_ = std::make_unique<char[]>(kBufLeitura);
  // Reading after writing: what was written goes out first.
  descarrega();
  escrito_ = false;
  lido_ = 0;
  disponivel_ = arq_->le(buf_leitura_.get(), kBufLeitura);
  return disponivel_ > 0;
}

void Canal::escreve(const Formato& f, std::initializer_list<Valor> valores) {
  escreve(f, std::span<const Valor>(valores.begin(), valores.size()));
}

void Canal::escreve(const Formato& f, std::span<const Valor> valores) {
  if (!escrito_) {
    // First write since opening or reading: the file ends here from now on.
    arq_->corta_em(posicao_lida_);
    lido_ = disponivel_ = 0;
    escrito_ = true;
  }
  f.escreve(valores, buf_escrita_);
  if (buf_escrita_.size() >= kBufEscrita) descarrega();
}

void Canal::escreve_bytes(std::string_view registros) {
  if (!escrito_) {
    arq_->corta_em(posicao_lida_);
    lido_ = disponivel_ = 0;
    escrito_ = true;
  }
  buf_escrita_.append(registros);
  if (buf_escrita_.size() >= kBufEscrita) descarrega();
}

void Canal::descarrega() {
  if (buf_escrita_.empty()) return;
  arq_->escreve(buf_escrita_.data(), buf_escrita_.size());
  posicao_lida_ += buf_escrita_.size();
  buf_escrita_.clear();
}

void Canal::descarrega_sem_erro() noexcept {
  try {
    descarrega();
  } catch (...) {
    buf_escrita_.clear();
  }
}

void Canal::fecha() {
  if (!aberto_) return;
  aberto_ = false;
  auto& v = abertos();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  try {
    descarrega();
  } catch (...) {
    try {
      arq_->fecha();
    } catch (...) {
    }
    throw;
  }
  arq_->fecha();
}

void Canal::descarrega_todos() noexcept {
  for (Canal* c : abertos()) c->descarrega_sem_erro();
}

}  // namespace vs

// ==========================================================================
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
// ==========================================================================

namespace vs {

namespace {

// ---- E fields: the 17 significant digits ---------------------------------
//
// Step 1 of an E field wants, for a finite a > 0, the exact value of a
// rounded half up to 17 significant digits.  It is held as an integer D17,
// 10^16 <= D17 < 10^17, and a decimal exponent X, with
//   a ~ 0.D17 x 10^X  (D17 read as the digit string "d1 d2 ... d17").
// Two ways compute it: a fast one with 128-bit powers of ten that settles
// all but a vanishing share of the values, and an exact one behind it.

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

constexpr auto kPot10 = [] {
  std::array<u64, 18> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
  return t;
}();

// 10^q ~ P x 2^b with 2^127 <= P < 2^128 and P = floor(10^q x 2^-b): exact
// for 0 <= q <= 55 (10^q = 5^q x 2^q and 5^55 < 2^128), otherwise below
// 10^q x 2^-b by less than one unit.
struct Pot10 {
  u64 alto, baixo;  // P = alto x 2^64 + baixo
  std::int32_t b;
  bool exata;
};

// The scales the fast path asks for: q = 16 - floor(log2(a) log10(2)) for
// the doubles from 2^-1074 up to 2^1024.
constexpr int kQMin = -291;
constexpr int kQMax = 340;

// An unsigned integer of up to 20 limbs of 64 bits, least significant
// first: room for 10^340 (1130 bits) and for 2^1096.  Only what building
// the table needs.
struct Grande {
  u64 l[20] = {};
  int n = 0;  // limbs in use; l[n - 1] != 0

  static constexpr Grande pot2(int e) {
    Grande g;
    g.n = e / 64 + 1;
    g.l[e / 64] = u64{1} << (e % 64);
    return g;
  }
  constexpr int bits() const { return n == 0 ? 0 : 64 * n - std::countl_zero(l[n - 1]); }
  constexpr u64 limb(int i) const { return i < n ? l[i] : 0; }
  // Bits [i, i + 128), i >= 0.
  constexpr u128 janela(int i) const {
    const int k = i / 64, s = i % 64;
    u64 lo = limb(k), mid = limb(k + 1), hi = limb(k + 2);
    if (s != 0) {
      lo = (lo >> s) | (mid << (64 - s));
      mid = (mid >> s) | (hi << (64 - s));
    }
    return (u128{mid} << 64) | lo;
  }
  constexpr bool zeros_abaixo(int i) const {
    for (int k = 0; k < n && 64 * k < i; ++k) {
      const int resto = i - 64 * k;
      const u64 mascara = resto >= 64 ? ~u64{0} : (u64{1} << resto) - 1;
      if (l[k] & mascara) return false;
    }
    return true;
  }
  constexpr void vezes10() {
    u64 vai = 0;
    for (int i = 0; i < n; ++i) {
      const u128 t = u128{l[i]} * 10 + vai;
      l[i] = static_cast<u64>(t);
      vai = static_cast<u64>(t >> 64);
    }
    if (vai) l[n++] = vai;
  }
  constexpr void dobra() {
    u64 vai = 0;
    for (int i = 0; i < n; ++i) {
      const u64 v = l[i];
      l[i] = (v << 1) | vai;
      vai = v >> 63;
    }
    if (vai) l[n++] = vai;
  }
  constexpr bool menor_que(const Grande& o) const {
    if (n != o.n) return n < o.n;
    for (int i = n; i-- > 0;)
      if (l[i] != o.l[i]) return l[i] < o.l[i];
    return false;
  }
  constexpr void subtrai(const Grande& o) {  // *this >= o
    u64 emprestimo = 0;
    for (int i = 0; i < n; ++i) {
      const u64 s = o.limb(i);
      const u64 d = l[i] - s - emprestimo;
      emprestimo = (l[i] < s || (l[i] == s && emprestimo)) ? 1 : 0;
      l[i] = d;
    }
    while (n > 0 && l[n - 1] == 0) --n;
  }
};

// Powers 10^0 .. 10^kQMax, built by the compiler with exact integer
// arithmetic.
constexpr std::array<Pot10, kQMax + 1> kTabelaPositiva = [] {
  std::array<Pot10, kQMax + 1> r{};
  Grande B;
  B.l[0] = 1;
  B.n = 1;
  for (int q = 0; q <= kQMax; ++q, B.vezes10()) {
    const int L = B.bits();
    u128 P;
    if (L <= 128) {
      P = (u128{B.limb(1)} << 64 | B.limb(0)) << (128 - L);
      r[q].exata = true;
    } else {
      P = B.janela(L - 128);
      r[q].exata = B.zeros_abaixo(L - 128);
    }
    r[q].alto = static_cast<u64>(P >> 64);
    r[q].baixo = static_cast<u64>(P);
    r[q].b = L - 128;
  }
  return r;
}();

// Powers 10^-1 .. 10^kQMin, built on first use (only values of 10^17 and
// more need them): P = floor(2^(127+L) / 10^j) with L the bit length of
// 10^j, by binary long division (about a millisecond).
const Pot10* tabela_negativa() {
  static const auto t = [] {
    std::array<Pot10, -kQMin + 1> r{};
    Grande B;
    B.l[0] = 1;
    B.n = 1;
    for (int j = 1; j <= -kQMin; ++j) {
      B.vezes10();
      const int L = B.bits();
      // 2^(127+L) = 2^(L-1) x 2^128 and 2^(L-1) < 10^j < 2^L: the first
      // L bits of the dividend leave 2^(L-1) as the remainder and a zero
      // quotient; the 128 zero bits that follow give the quotient's bits.
      Grande R = Grande::pot2(L - 1);
      u128 Q = 0;
      for (int i = 0; i < 128; ++i) {
        R.dobra();
        Q <<= 1;
        if (!R.menor_que(B)) {
          R.subtrai(B);
          Q |= 1;
        }
      }
      r[j] = {static_cast<u64>(Q >> 64), static_cast<u64>(Q), -(127 + L), false};
    }
    return r;
  }();
  return t.data();
}

// 10^q is exact in the table for 0 <= q <= 55 and only there.
constexpr bool exata(int q) { return q >= 0 && q <= 55; }
static_assert([] {
  for (int q = 0; q <= kQMax; ++q)
    if (kTabelaPositiva[static_cast<std::size_t>(q)].exata != exata(q)) return false;
  return true;
}());

inline const Pot10& pot10(int q) {
  if (q >= 0) [[likely]]
    return kTabelaPositiva[static_cast<std::size_t>(q)];
  return tabela_negativa()[-q];
}

// floor(e x log10(2)) for |e| <= 1650: 78913 / 2^18 lies above log10(2)
// by less than 1.4e-7, too little to reach the next integer in that range.
constexpr int piso_log10_pot2(int e) { return (e * 78913) >> 18; }

// The fast way.  Returns false, leaving D17 and X unset, when it cannot
// settle the rounding; the caller then takes the exact way.
//   1. a = M x 2^E with 2^63 <= M < 2^64 (a subnormal shifted up by its
//      leading zeros), so 2^(E+63) <= a < 2^(E+64) and floor(log10(a)) is
//      k = floor((E+63) log10(2)) or k + 1: that interval is narrower than a
//      decade.  M ends in at least 11 zero bits (a normal double's 53-bit
//      significand shifted by 11; a subnormal's by 12 or more).
//   2. q = 16 - k puts y = a x 10^q in [10^16, 10^18).  With 10^q ~ P x 2^b
//      from the table, y = M x P x 2^-(128+s), s = -(E + b) - 128, and s
//      lies in 3..10 for every double: shifting M right by s drops only
//      zero bits, so y' = (M >> s) x P / 2^128 with the 192-bit product
//      exact.  Its 64-bit words w2:w1:w0 hold n = floor(y') in w2 and the
//      fraction in w1:w0.  y' is y when P is exact; otherwise
//      y' <= y < y' + (M >> s) / 2^128 < y' + 2^-64: less than one unit of
//      w1.
//   3. n < 10^17 (floor(log10(a)) = k): D17 = n + 1 when the fraction is
//      1/2 or more (w1 >= 2^63, whatever w0), else n; X = 17 - q.  An
//      inexact P leaves the rounding open when w1 is within one of 2^63.
//   4. n >= 10^17 (floor(log10(a)) = k + 1): D17 is y/10 rounded half up,
//      which is (n + 5) / 10 in integers (the fraction of y cannot carry
//      n + 5 past a multiple of 10); X = 18 - q.  An inexact P leaves it
//      open when y' lies within one unit of w1 of a multiple of 10 plus 5.
//   5. D17 = 10^17 (seventeen nines rounded up) is 10^16 with X + 1.
// Any n outside [10^16, 10^18) would mean a wrong k: never seen, but left
// to the exact way rather than trusted.
[[gnu::always_inline]] inline bool decimal_17_rapido(double a, u64& D17, int& X) {
  const u64 bits = std::bit_cast<u64>(a);
  const u64 fracao = bits & ((u64{1} << 52) - 1);
  const int campo = static_cast<int>(bits >> 52);
  u64 M;
  int E;
  if (campo != 0) [[likely]] {
    M = (fracao | (u64{1} << 52)) << 11;
    E = campo - 1075 - 11;
  } else {
    const int z = std::countl_zero(fracao);
    M = fracao << z;
    E = -1074 - z;
  }
  const int q = 16 - piso_log10_pot2(E + 63);
  if (q < kQMin || q > kQMax) [[unlikely]]
    return false;
  const Pot10& p = pot10(q);
  const int s = -(E + p.b) - 128;
  if (s < 0 || s > 11) [[unlikely]]
    return false;
  const u64 Ms = M >> s;
  const u128 pa = u128{Ms} * p.alto;
  const u128 pb = u128{Ms} * p.baixo;
  const u128 meio = u128{static_cast<u64>(pa)} + static_cast<u64>(pb >> 64);
  const u64 w1 = static_cast<u64>(meio);
  const u64 n = static_cast<u64>(pa >> 64) + static_cast<u64>(meio >> 64);

  const bool grande = n >= kPot10[17];
  D17 = grande ? (n + 5) / 10 : n + (w1 >> 63);
  X = 17 - q + (grande ? 1 : 0);
  if (n < kPot10[16] || n >= 10 * kPot10[17]) [[unlikely]]
    return false;
  if (!exata(q)) [[unlikely]] {
    constexpr u64 kMeio = u64{1} << 63;
    if (!grande && w1 - (kMeio - 1) <= 2) return false;
    const u64 r = n % 10;
    if (grande && ((r == 4 && w1 >= ~u64{0} - 1) || (r == 5 && w1 <= 1))) return false;
  }
  if (D17 == kPot10[17]) [[unlikely]] {
    D17 = kPot10[16];
    ++X;
  }
  return true;
}

// The exact way.  The exact expansion can run to 767 significant digits;
// its 18th digit is found from the correctly rounded 25-digit form instead:
//   1. to_chars with precision 24 gives 25 significant digits, rounded once
//      from the exact value.
//   2. That rounding moves the 18th digit only through a carry out of
//      digits 19..25.  A carry that stops there turns a 4 into a 5 only as
//      "50000000" in digits 18..25 (any other digit keeps its up or down);
//      a carry that runs on into digit 17 leaves "00000000" and digits
//      1..17 already rounded up, which is what the exact 18th digit (a 9)
//      asks for.  So unless digits 18..25 read "50000000", digits 1..18
//      decide as the exact ones do.
//   3. For "50000000" the exact expansion (to_chars with precision 800 is
//      exact for every double) gives the 18th digit.
//   4. Round up when the 18th digit is 5 or more, carrying; seventeen nines
//      become 10^16 and X grows by one.
[[gnu::noinline]] void decimal_17_exato(double a, u64& D17, int& X) {
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 24);
  // buf: d.ddddddddddddddddddddddde±xx[x]
  u64 D = static_cast<u64>(buf[0] - '0');
  for (int i = 2; i < 18; ++i) D = D * 10 + static_cast<u64>(buf[i] - '0');
  char decide = buf[18];  // the 18th significant digit
  int e = 0;
  for (const char* p = buf + 28; p < r.ptr; ++p) e = e * 10 + (*p - '0');
  if (buf[27] == '-') e = -e;
  if (decide == '5' && std::memcmp(buf + 19, "0000000", 7) == 0) {
    char exato[832];
    std::to_chars(exato, exato + sizeof exato, a, std::chars_format::scientific, 800);
    decide = exato[18];
  }
  X = e + 1;
  if (decide >= '5') ++D;
  if (D == kPot10[17]) {
    D = kPot10[16];
    ++X;
  }
  D17 = D;
}

[[gnu::always_inline]] inline void decimal_17(double a, u64& D17, int& X) {
  if (!decimal_17_rapido(a, D17, X)) [[unlikely]]
    decimal_17_exato(a, D17, X);
}

// Step 2: D17 rounded to its first p digits (1 <= p <= 16) by digit p + 1
// alone: adding 5 there carries into digit p exactly when that digit is 5
// or more, whatever follows it.  A carry out of all p digits gives
// 10^(p-1) with X + 1.
inline u64 arredonda_em(u64 D17, int p, int& X) {
  u64 r;
  switch (p) {  // constant divisors for the program's own fields
    case 3:
      r = (D17 + 5 * kPot10[13]) / kPot10[14];
      break;
    case 16:
      r = (D17 + 5) / 10;
      break;
    default:
      r = (D17 + 5 * kPot10[16 - p]) / kPot10[17 - p];
      break;
  }
  if (r == kPot10[p]) {
    r = kPot10[p - 1];
    ++X;
  }
  return r;
}

// The p decimal digits of r < 10^p (leading zeros included) into D[0..p).
inline void escreve_digitos(char* D, u64 r, int p) {
  static constexpr char pares[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  int i = p;
  while (i >= 2) {
    const u64 d = r % 100;
    r /= 100;
    i -= 2;
    D[i] = pares[2 * d];
    D[i + 1] = pares[2 * d + 1];
  }
  if (i == 1) D[0] = static_cast<char>('0' + r);
}

template <class Saida>
void asteriscos(Saida& out, int w) {
  out.append(static_cast<std::size_t>(w), '*');
}

// A non-finite value: its code text, then '.' up to w.
template <class Saida>
void nao_finito(Saida& out, std::uint64_t bits, int w) {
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

// The fields of the program's own lists, Ew.d with scale factor 1,
// d <= 15 and d + 7 <= w <= 32: the text (at most d + 7 characters) always
// fits, and is laid out right-justified over 32 blanks written at once,
// straight into a Registros buffer.  The steps are those of campo_E_escala
// below.
constexpr int kLarguraCurta = 32;
constexpr char kBrancos[kLarguraCurta + 1] = "                                ";
inline bool E1_curto(int w, int d) { return d >= 0 && d <= 15 && w >= d + 7 && w <= kLarguraCurta; }

// The four characters of an exponent e, -999 <= e <= 999, and of "d.dd"
// for 0 <= r <= 999 (r = 100 x d1 + 10 x d2 + d3), as tables: E10.2 is
// most of what a large run writes.
constexpr auto kExpoentes = [] {
  std::array<char, 4 * 1999> t{};
  for (int e = -999; e <= 999; ++e) {
    char* c = t.data() + 4 * (e + 999);
    int m = e < 0 ? -e : e;
    if (m <= 99) {
      c[0] = 'E';
      c[1] = e < 0 ? '-' : '+';
    } else {
      c[0] = e < 0 ? '-' : '+';
      c[1] = static_cast<char>('0' + m / 100);
      m %= 100;
    }
    c[2] = static_cast<char>('0' + m / 10);
    c[3] = static_cast<char>('0' + m % 10);
  }
  return t;
}();
constexpr auto kTresDigitos = [] {
  std::array<char, 4 * 1000> t{};
  for (int r = 0; r < 1000; ++r) {
    char* c = t.data() + 4 * r;
    c[0] = static_cast<char>('0' + r / 100);
    c[1] = '.';
    c[2] = static_cast<char>('0' + r / 10 % 10);
    c[3] = static_cast<char>('0' + r % 10);
  }
  return t;
}();

// E10.2 and every Ew.2 of the short kind: sign, "d.dd" and the exponent
// from the tables.
template <class Saida>
[[gnu::always_inline]] inline void campo_E1_d2(Saida& out, u64 bits, int w) {
  char pilha[kLarguraCurta];
  char* base = pilha;
  if constexpr (std::is_same_v<Saida, Registros>) base = out.espaco(kLarguraCurta);
  std::memcpy(base, kBrancos, kLarguraCurta);
  char* const fim = base + w;
  u64 r = 0;
  int expoente = 0;
  const bool zero = (bits << 1) == 0;
  if (!zero) {
    u64 D17;
    int X;
    decimal_17(std::bit_cast<double>(bits & ~(u64{1} << 63)), D17, X);
    r = arredonda_em(D17, 3, X);
    expoente = X - 1;
  }
  std::memcpy(fim - 4, kExpoentes.data() + 4 * (expoente + 999), 4);
  std::memcpy(fim - 8, kTresDigitos.data() + 4 * r, 4);
  fim[-9] = (bits >> 63) != 0 && !zero ? '-' : ' ';
  if constexpr (std::is_same_v<Saida, Registros>) {
    out.avanca(static_cast<std::size_t>(w));
  } else {
    out.append(base, static_cast<std::size_t>(w));
  }
}

// kD >= 0: d is kD, known to the compiler.
template <int kD, class Saida>
[[gnu::always_inline]] inline void campo_E1_corpo(Saida& out, u64 bits, int w, int d_variavel) {
  const int d = kD >= 0 ? kD : d_variavel;
  char pilha[kLarguraCurta];
  char* base = pilha;
  if constexpr (std::is_same_v<Saida, Registros>) base = out.espaco(kLarguraCurta);
  std::memcpy(base, kBrancos, kLarguraCurta);
  char* const fim = base + w;
  const int p = d + 1;
  u64 r = 0;
  int expoente = 0;
  const bool zero = (bits << 1) == 0;
  if (!zero) {
    u64 D17;
    int X;
    decimal_17(std::bit_cast<double>(bits & ~(u64{1} << 63)), D17, X);
    r = arredonda_em(D17, p, X);
    expoente = X - 1;
  }
  // Exponent.
  char* e = fim - 4;
  int m = expoente < 0 ? -expoente : expoente;
  if (m <= 99) [[likely]] {
    e[0] = 'E';
    e[1] = expoente < 0 ? '-' : '+';
  } else {
    e[0] = expoente < 0 ? '-' : '+';
    e[1] = static_cast<char>('0' + m / 100);
    m %= 100;
  }
  e[2] = static_cast<char>('0' + m / 10);
  e[3] = static_cast<char>('0' + m % 10);
  // Digits: the first, the point, then d more.
  char* t = e - d - 2;
  if (p == 3) {
    const u64 cabeca = r / 100, resto = r % 100;
    t[0] = static_cast<char>('0' + cabeca);
    t[2] = static_cast<char>('0' + resto / 10);
    t[3] = static_cast<char>('0' + resto % 10);
  } else {
    char D[16];
    escreve_digitos(D, r, p);
    t[0] = D[0];
    std::memcpy(t + 2, D + 1, static_cast<std::size_t>(d));
  }
  t[1] = '.';
  if ((bits >> 63) != 0 && !zero) t[-1] = '-';
  if constexpr (std::is_same_v<Saida, Registros>) {
    out.avanca(static_cast<std::size_t>(w));
  } else {
    out.append(base, static_cast<std::size_t>(w));
  }
}

template <class Saida>
void campo_E1_curto(Saida& out, u64 bits, int w, int d) {
  if (d == 2) {
    campo_E1_d2(out, bits, w);
  } else {
    campo_E1_corpo<-1>(out, bits, w, d);
  }
}

// Ew.d with scale factor k (1 is the program's own).
//   1. Decimal form: D17 and X of decimal_17 (zero: D17 = 0, X = 0, no
//      sign).
//   2. s significant digits are shown: d + 1 for k > 0, d + k for k <= 0.
//      D17 is rounded once more at p = min(s, 16) by its next digit only:
//      the double rounding is what the listings show (0.7805771010558173
//      prints 7.805771010558174E-01 in E26.15 although its exact value
//      rounds to ...173 at 16 digits).
//   3. The digits shown are the p digits of that rounding followed by
//      s - p zeros, so at most 16 are nonzero.
//   4. Exponent X - k (0 for zero): "E", sign and two digits within
//      -99..99, else sign and three digits; more than three: asterisks.
//   5. The text is right-justified in w columns, asterisks if longer.
// The text is laid out in a buffer on the stack when it is short (every
// field of the program's lists), else in place at the end of out.
template <class Saida>
void campo_E_escala(Saida& out, double v, int w, int d, int k) {
  if (w <= 0) return;
  const u64 bits = std::bit_cast<u64>(v);
  if (((bits >> 52) & 0x7FF) == 0x7FF) return nao_finito(out, bits, w);
  if (k == 1 && E1_curto(w, d)) return campo_E1_curto(out, bits, w, d);

  int s;
  if (k <= 0) {
    if (k <= -d) return asteriscos(out, w);
    s = d + k;
  } else {
    if (d < 0 || k >= d + 2) return asteriscos(out, w);
    s = d + 1;
  }
  const int p = std::min(s, 16);

  bool negativo = false;
  char D[16];
  int expoente = 0;
  if ((bits << 1) == 0) {
    std::memset(D, '0', static_cast<std::size_t>(p));
  } else {
    negativo = (bits >> 63) != 0;
    u64 D17;
    int X;
    decimal_17(std::bit_cast<double>(bits & ~(u64{1} << 63)), D17, X);
    escreve_digitos(D, arredonda_em(D17, p, X), p);
    expoente = X - k;
  }
  if (expoente > 999 || expoente < -999) return asteriscos(out, w);

  // sign, "0." and -k zeros or one "." among the digits, s digits, exponent
  const long texto = (negativo ? 1 : 0) + (k <= 0 ? 2 - k : 1) + static_cast<long>(s) + 4;
  if (texto > w) return asteriscos(out, w);

  char pilha[64];
  char* q;
  const std::size_t base = out.size();
  const bool curto = texto <= static_cast<long>(sizeof pilha);
  if (curto) {
    q = pilha;
  } else {
    out.append(static_cast<std::size_t>(w - texto), ' ');
    out.append(static_cast<std::size_t>(texto), '0');
    q = out.data() + base + (w - texto);
  }
  char* const inicio = q;
  if (negativo) *q++ = '-';
  auto digitos = [&](int de, int ate) {  // digits [de, ate) of D, zeros past p
    const int m = std::min(ate, p) - de;
    if (m > 0) std::memcpy(q, D + de, static_cast<std::size_t>(m));
    if (ate - de > std::max(m, 0))
      std::memset(q + std::max(m, 0), '0', static_cast<std::size_t>(ate - de - std::max(m, 0)));
    q += ate - de;
  };
  if (k <= 0) {
    *q++ = '0';
    *q++ = '.';
    std::memset(q, '0', static_cast<std::size_t>(-k));
    q += -k;
    digitos(0, s);
  } else {
    digitos(0, k);
    *q++ = '.';
    digitos(k, s);
  }
  int m = expoente < 0 ? -expoente : expoente;
  if (m <= 99) {
    q[0] = 'E';
    q[1] = expoente < 0 ? '-' : '+';
  } else {
    q[0] = expoente < 0 ? '-' : '+';
    q[1] = static_cast<char>('0' + m / 100);
    m %= 100;
  }
  q[2] = static_cast<char>('0' + m / 10);
  q[3] = static_cast<char>('0' + m % 10);
  if (curto) {
    out.append(static_cast<std::size_t>(w - texto), ' ');
    out.append(inicio, static_cast<std::size_t>(texto));
  }
}

template <class Saida>
void I_em(Saida& out, std::int32_t v, int w) {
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

template <class Saida>
void A_em(Saida& out, const char* t, std::size_t n, int w) {
  if (w <= 0) return;
  const std::size_t largura = static_cast<std::size_t>(w);
  if (n >= largura) {
    out.append(t, largura);
  } else {
    out.append(largura - n, ' ');
    if (n > 0) out.append(t, n);
  }
}

}  // namespace

// ---- Field renderers ----------------------------------------------------

void campo_I(std::string& out, std::int32_t v, int w) { I_em(out, v, w); }
void campo_A(std::string& out, const char* t, std::size_t n, int w) { A_em(out, t, n, w); }
void campo_E(std::string& out, double v, int w, int d) { campo_E_escala(out, v, w, d, 1); }

std::string detail::digitos_17(double a, int& X, bool* rapido) {
  u64 D17;
  const bool r = decimal_17_rapido(a, D17, X);
  if (!r) decimal_17_exato(a, D17, X);
  if (rapido) *rapido = r;
  return std::to_string(D17);
}

std::string detail::digitos_17_exatos(double a, int& X) {
  u64 D17;
  decimal_17_exato(a, D17, X);
  return std::to_string(D17);
}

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

  // A list of data descriptors, scale factors and groups only (no text,
  // positioning or "/"), written with exactly one value per data descriptor
  // of one pass, gives one record: the fields side by side.  plano is that
  // pass, each field with the scale factor in force; empty for any other
  // list (or a pass of more than kPlanoMax fields).
  struct Campo {
    Op op;
    std::int32_t w, d, k;
  };
  static constexpr std::size_t kPlanoMax = 1024;
  std::vector<Campo> plano;
};

namespace {

using Op = Formato::Programa::Op;
using Item = Formato::Programa::Item;

bool digito(char c) { return c >= '0' && c <= '9'; }
char maiuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool dado(Op op) { return op == Op::campo_i || op == Op::campo_a || op == Op::campo_e; }

// The repeat counts of the open groups while a list is walked.
struct PilhaDeGrupos {
  std::array<std::int32_t, Formato::Programa::profundidade_max> conta;
  int topo = 0;

  // At a group's "(": its repeat count starts.
  void abre(const Item& it, std::size_t& pos) {
    conta[topo++] = it.a;
    ++pos;
  }
  // At a group's ")": back to its start while repeats remain, else past it.
  void fecha(const Item& it, std::size_t& pos) {
    if (--conta[topo - 1] > 0) {
      pos = static_cast<std::size_t>(it.b) + 1;
    } else {
      --topo;
      ++pos;
    }
  }
};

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
    planeja();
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
          if (plano.size() == Formato::Programa::kPlanoMax) return;
          plano.push_back({it.op, it.a, it.b, k});
          ++pos;
          break;
        case Op::abre:
          grupos.abre(it, pos);
          break;
        case Op::fecha:
          grupos.fecha(it, pos);
          break;
        case Op::fim:
          p_.plano = std::move(plano);
          return;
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

}  // namespace

Formato::Formato(std::string_view lista) : p_(std::make_unique<Programa>()) {
  Leitor(lista, *p_).le();
}

Formato::~Formato() = default;

namespace {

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
        const u64 bits = std::bit_cast<u64>(v.r);
        if (c.k == 1 && E1_curto(c.w, c.d) && ((bits >> 52) & 0x7FF) != 0x7FF) [[likely]] {
          campo_E1_curto(out, bits, c.w, c.d);
        } else {
          campo_E_escala(out, v.r, c.w, c.d, c.k);
        }
        continue;
      }
      case Op::campo_i:
        if (v.tipo != Valor::Tipo::inteiro) break;
        I_em(out, v.i, c.w);
        continue;
      default:
        if (v.tipo != Valor::Tipo::texto) break;
        A_em(out, v.t, v.n, c.w < 0 ? static_cast<int>(v.n) : c.w);
        continue;
    }
    out.resize(tamanho_inicial);
    return false;
  }
  out.append("\r\n", 2);
  return true;
}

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
template <class Saida>
void escreve_em(const Formato::Programa& p, std::span<const Valor> valores, Saida& out) {
  const std::size_t tamanho_inicial = out.size();
  if (!p.plano.empty() && valores.size() == p.plano.size() && escreve_plano(p, valores, out)) return;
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
            no_registro(out, ini, col, w, [&] { I_em(out, v.i, it.a); });
          } else if (it.op == Op::campo_a) {
            if (v.tipo != Valor::Tipo::texto) tipo_errado("A", vi, v.tipo);
            if (it.a < 0) w = v.n;
            no_registro(out, ini, col, w, [&] { A_em(out, v.t, v.n, static_cast<int>(w)); });
          } else {
            if (v.tipo != Valor::Tipo::real) tipo_errado("E", vi, v.tipo);
            const u64 bits = std::bit_cast<u64>(v.r);
            if (k == 1 && E1_curto(it.a, it.b) && ((bits >> 52) & 0x7FF) != 0x7FF &&
                ini + col == out.size()) [[likely]] {
              campo_E1_curto(out, bits, it.a, it.b);  // the common case, straight
            } else {
              no_registro(out, ini, col, w, [&] { campo_E_escala(out, v.r, it.a, it.b, k); });
            }
          }
          col += w;
          ++vi;
          ++pos;
          break;
        }
        case Op::abre:
          grupos.abre(it, pos);
          break;
        case Op::fecha:
          grupos.fecha(it, pos);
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

void Formato::escreve(std::span<const Valor> valores, Registros& out) const {
  escreve_em(*p_, valores, out);
}

}  // namespace vs

// ==========================================================================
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
// ==========================================================================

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
