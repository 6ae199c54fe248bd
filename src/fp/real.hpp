// The reals of the watched stages, and the faults they raise.
//
// The floating-point watch (excecoes.hpp) ends a run at an invalid
// operation, a division by zero or an overflow.  Natively the processor's
// exception flags record them and Real is plain double: the watched code
// compiles to exactly what it would with double.  WebAssembly has no flags
// (VS_FP_SEM_FLAGS, set by the web build): there Real is a double whose every
// operation checks its operands and result and records the faults the same
// IEEE operation raises in the register `faltas`, which the web build's
// watch (sem_flags.cpp) reads and clears as the native one does the flags.
//
// What each operation raises, round to nearest (IEEE 754, 7.2-7.4), for
// quiet operands (no signalling NaN ever arises: every NaN of the program
// comes from an operation, and the reader never makes one):
//   a + b, a - b  invalid: NaN from non-NaN operands (inf - inf);
//                 overflow: an infinity from finite operands.
//   a * b         invalid: NaN from non-NaN operands (0 * inf);
//                 overflow: an infinity from finite operands.
//   a / b         invalid: NaN from non-NaN operands (0/0, inf/inf);
//                 division by zero: finite nonzero a, zero b;
//                 overflow: an infinity from finite a and nonzero b.
//   a < b, a <= b, a > b, a >= b (and std::min, std::max, which use <)
//                 invalid: either is NaN.
//   raiz(a)       invalid: a < 0 (sqrt(-0) is -0).
//   ==, !=, negation, fabs, a double stored: nothing.
// Underflow and inexact results are not faults and are not recorded.
//
// Why the checks are complete: the watched stages hold every real in Real
// (their variables, the state's scalars and arrays), and in the web build an
// operation with a Real operand is one of the operators below, so only an
// operation between two plain doubles could escape; tools/test-web runs
// tools/confere-vigiados, which has the compiler list every floating-point
// operation of the watched functions and fails on any that is not a Real
// one.  Beyond them, the watched stages run the program's exponential
// (exponencial.cpp: its evaluations raise nothing but inexact, and its
// overflow is raised by levanta_estouro) and the unstored values' arithmetic
// (estendido.cpp: Real for zeros, infinities and NaN, scaled operations that
// cannot leave the normal range otherwise).  tests/fp/real_test.cpp compares
// every operator with the processor's own flags, natively, over a table of
// operands that reaches every case above.
#pragma once

#include <cfenv>
#include <cmath>
#include <concepts>

namespace vs::fp {

// The faults, as bits of the register.
enum Falta : unsigned { invalida = 1u, divisao_por_zero = 2u, estouro = 4u };

#if defined(VS_FP_SEM_FLAGS)

inline constexpr bool sem_flags = true;

// The faults recorded since the watch last cleared them.
inline unsigned faltas = 0;

// Raises overflow, for a result made infinite by other means than an
// operation (exponent arithmetic).
inline void levanta_estouro() { faltas |= estouro; }

class Real {
 public:
  Real() = default;
  constexpr Real(double v) : v_(v) {}
  constexpr operator double() const { return v_; }

  Real& operator+=(Real b);
  Real& operator-=(Real b);
  Real& operator*=(Real b);
  Real& operator/=(Real b);

 private:
  double v_;
};
static_assert(sizeof(Real) == sizeof(double), "a Real is stored as a double");

namespace detalhe {

inline bool nan(double x) { return x != x; }
inline bool finito(double x) { return !nan(x) && x - x == 0.0; }

// + - *: NaN from non-NaN operands is invalid, an infinity from finite ones
// an overflow.
inline double confere(double a, double b, double r) {
  if (nan(r)) {
    if (!nan(a) && !nan(b)) faltas |= invalida;
  } else if (!finito(r) && finito(a) && finito(b)) {
    faltas |= estouro;
  }
  return r;
}

inline double divide(double a, double b) {
  const double r = a / b;
  if (nan(r)) {
    if (!nan(a) && !nan(b)) faltas |= invalida;
  } else if (b == 0.0) {
    if (finito(a) && a != 0.0) faltas |= divisao_por_zero;
  } else if (!finito(r) && finito(a) && finito(b)) {
    faltas |= estouro;
  }
  return r;
}

inline bool ordenada(double a, double b) {
  if (nan(a) || nan(b)) faltas |= invalida;
  return true;
}

}  // namespace detalhe

// An operation with at least one Real operand; the other may be a double or
// an integer (converted exactly: the program's integers are 32-bit).
template <class A, class B>
concept UmReal = (std::same_as<A, Real> || std::same_as<B, Real>) &&
                 std::convertible_to<A, double> && std::convertible_to<B, double>;

template <class A, class B>
  requires UmReal<A, B>
inline Real operator+(A a, B b) {
  const double x = a, y = b;
  return detalhe::confere(x, y, x + y);
}
template <class A, class B>
  requires UmReal<A, B>
inline Real operator-(A a, B b) {
  const double x = a, y = b;
  return detalhe::confere(x, y, x - y);
}
template <class A, class B>
  requires UmReal<A, B>
inline Real operator*(A a, B b) {
  const double x = a, y = b;
  return detalhe::confere(x, y, x * y);
}
template <class A, class B>
  requires UmReal<A, B>
inline Real operator/(A a, B b) {
  return detalhe::divide(a, b);
}
template <class A, class B>
  requires UmReal<A, B>
inline bool operator<(A a, B b) {
  const double x = a, y = b;
  return detalhe::ordenada(x, y) && x < y;
}
template <class A, class B>
  requires UmReal<A, B>
inline bool operator<=(A a, B b) {
  const double x = a, y = b;
  return detalhe::ordenada(x, y) && x <= y;
}
template <class A, class B>
  requires UmReal<A, B>
inline bool operator>(A a, B b) {
  const double x = a, y = b;
  return detalhe::ordenada(x, y) && x > y;
}
template <class A, class B>
  requires UmReal<A, B>
inline bool operator>=(A a, B b) {
  const double x = a, y = b;
  return detalhe::ordenada(x, y) && x >= y;
}
inline Real operator-(Real a) { return -static_cast<double>(a); }

inline Real& Real::operator+=(Real b) { return *this = *this + b; }
inline Real& Real::operator-=(Real b) { return *this = *this - b; }
inline Real& Real::operator*=(Real b) { return *this = *this * b; }
inline Real& Real::operator/=(Real b) { return *this = *this / b; }

inline Real raiz(Real a) {
  const double x = a;
  if (x < 0.0) faltas |= invalida;
  return std::sqrt(x);
}
inline Real abs(Real a) { return std::fabs(static_cast<double>(a)); }

#else

inline constexpr bool sem_flags = false;

// Raises overflow (and inexact, as an overflowing operation does), for a
// result made infinite by other means than an operation.
inline void levanta_estouro() { std::feraiseexcept(FE_OVERFLOW | FE_INEXACT); }

using Real = double;

inline Real raiz(Real a) { return std::sqrt(a); }
inline Real abs(Real a) { return std::fabs(a); }

#endif

}  // namespace vs::fp
