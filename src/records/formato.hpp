// Edit-descriptor lists: how a write statement lays its values out as
// records.
//
// A Formato is a list parsed once.  Supported: 'text' (with '' for an
// apostrophe; "text" too), /, nX, Tn, kP, Iw, Aw, Ew.d and groups r(...).
// Letters may be upper or lower case; commas between descriptors are
// optional ("1PE10.2"); a repeat count may also stand before /, I, A and E
// ("3E10.2" is E10.2 three times); A without a width takes the length of
// its text.  Numbers in a list are at most 99999, groups nest at most 32
// deep, repeat counts and widths are at least 1.  Text after the ")" that
// closes the list is ignored.
//
// A write statement, Formato::escreve:
//   1. Walks the list: texts are written at the current column, X and T
//      move it, "/" ends the record, P sets the scale factor k (0 at the
//      start of every statement).
//   2. A data descriptor takes the next value and writes its field
//      (campos.hpp).
//   3. With the values used up the walk goes on through texts,
//      positionings, P and "/" and stops at the next data descriptor or at
//      the closing ")"; the current record is then written, even if empty.
//   4. At the closing ")" with values left the record is written and the
//      walk resumes at the last group of the outer level, with its repeat
//      count, or at the start of a list with no group.
// Every record ends in CR LF and has no length limit.  T to a column left
// of what the record already holds overwrites the record in place; content
// to the right of it stays.  Positioning that nothing follows adds no
// blanks.
//   ("(I6,2(1P,E10.2))", {1, 0.0, 0.04551}) -> "     1  0.00E+00  4.55E-02\r\n"
//   ("('a',I2,2('b',I2),'c')", {1..7})      -> "a 1b 2b 3c\r\nb 4b 5c\r\nb 6b 7c\r\n"
//   ("('abcdef',T3,'XY')", {})             -> "abXYef\r\n"
//
// Faults of the program, never of its input, throw std::invalid_argument:
// a list that cannot be parsed (the message names the character), a value
// whose type does not fit its descriptor, values left over that no data
// descriptor can take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "fp/real.hpp"
#include "records/buffer.hpp"
#include "base/texto.hpp"

namespace vs {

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
#if defined(VS_FP_SEM_FLAGS)
  // The web build's watched reals (fp/real.hpp) are written as doubles.
  Valor(fp::Real v) : Valor(static_cast<double>(v)) {}
#endif
  Valor(std::string_view s) : tipo(Tipo::texto), t(s.data()), n(s.size()) {}
  template <std::size_t L>
  Valor(const Texto<L>& s) : tipo(Tipo::texto), t(s.c), n(L) {}
};

class Formato {
 public:
  explicit Formato(std::string_view lista);
  ~Formato();
  Formato(const Formato&) = delete;
  Formato& operator=(const Formato&) = delete;

  // Renders one write statement with these values and appends the records
  // to out; on a fault out is left as it was.
  void escreve(std::span<const Valor> valores, std::string& out) const;
  void escreve(std::span<const Valor> valores, BufferDeBytes& out) const;

  struct Programa;  // the parsed list (programa.hpp)

 private:
  std::unique_ptr<Programa> p_;
};

}  // namespace vs
