// The 17 significant digits of an E field (decimal17.hpp), by the fast and
// the exact way, against the tests' own big-integer reference on the
// doubles where a fast way could slip: next to the places where one of the
// roundings turns, at every scale.  The E fields of those values are
// checked too, with both signs.
#include "records/decimal17.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "records/campos.hpp"
#include "records/campo_e.hpp"
#include "records/referencia_decimal.hpp"

namespace vs {
namespace {

using vs_teste::referencia_17;
using vs_teste::referencia_E;

using vs_teste::de_bits;
using vs_teste::E;

double texto_para_double(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// v and its k neighbours on either side (positive, finite ones only).
void com_vizinhos(std::vector<double>& v, double x, int k) {
  if (!(x > 0) || !std::isfinite(x)) return;
  v.push_back(x);
  double acima = x, abaixo = x;
  for (int i = 0; i < k; ++i) {
    acima = std::nextafter(acima, std::numeric_limits<double>::infinity());
    abaixo = std::nextafter(abaixo, 0.0);
    if (std::isfinite(acima)) v.push_back(acima);
    if (abaixo > 0) v.push_back(abaixo);
  }
}

// Fixed risky values: every power of ten and of two (every binade, so every
// scale of the table and both decades a binade can straddle), the ends of
// the range, and the three-digit halves and carries of E10.2 at many
// scales.
std::vector<double> valores_arriscados_fixos() {
  std::vector<double> v;
  for (int e = -323; e <= 308; ++e) com_vizinhos(v, texto_para_double("1e" + std::to_string(e)), 2);
  for (int e = -1074; e <= 1023; ++e) com_vizinhos(v, std::ldexp(1.0, e), 1);
  const double extremos[] = {std::numeric_limits<double>::denorm_min(),
                             3 * std::numeric_limits<double>::denorm_min(),
                             de_bits(0x000FFFFFFFFFFFFF),  // the largest subnormal
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             1e16,
                             1e17,  // from here up the table is not exact
                             1e-39,
                             1e-40,  // and from about here down
                             1000000000000000.25,  // an exact tie at the 18th digit
                             100000000000000.125,
                             10000000000000.0625};
  for (double x : extremos) com_vizinhos(v, x, 3);
  const char* mantissas[] = {"1.005", "2.675",  "1.115", "1.125", "4.445", "8.345",
                             "9.995", "9.9949999999999999", "9.9950000000000001",
                             "9.999999999999999", "9.9999999999999999", "0.99995",
                             "1.0000000000000005", "5.0000000000000005", "1.00000000000000005"};
  for (const char* m : mantissas)
    for (int e = -320; e <= 300; e += 7)
      com_vizinhos(v, texto_para_double(std::string(m) + "e" + std::to_string(e)), 1);
  return v;
}

// Random risky values: decimal texts that end in 5 right after the 3rd,
// the 16th or the 17th significant digit (the places where the roundings of
// E10.2, E26.15 and step 1 turn), at any scale, with two neighbours on
// either side.
std::vector<double> valores_arriscados_aleatorios(int quantos) {
  std::mt19937_64 g(19661);
  std::vector<double> v;
  for (int i = 0; i < quantos; ++i) {
    static const int comprimentos[] = {3, 16, 17};
    const int n = comprimentos[i % 3];
    char texto[64];
    int k = 0;
    texto[k++] = static_cast<char>('1' + g() % 9);
    texto[k++] = '.';
    for (int j = 1; j < n; ++j) texto[k++] = static_cast<char>('0' + g() % 10);
    const bool quase = g() % 4 == 0;
    std::snprintf(texto + k, sizeof texto - static_cast<std::size_t>(k), "%se%d", quase ? "49999" : "5",
                  static_cast<int>(g() % 630) - 323);
    com_vizinhos(v, texto_para_double(texto), 2);
  }
  return v;
}

void confere_os_dois_caminhos(const std::vector<double>& valores, int& pelo_rapido) {
  int falhas = 0;
  pelo_rapido = 0;
  for (double a : valores) {
    int Xr = 0, Xf = 0, Xe = 0;
    bool rapido = false;
    const std::string esperado = referencia_17(a, Xr);
    const std::string obtido = detail::digitos_17(a, Xf, &rapido);
    const std::string exato = detail::digitos_17_exatos(a, Xe);
    pelo_rapido += rapido ? 1 : 0;
    if ((obtido != esperado || Xf != Xr || exato != esperado || Xe != Xr) && ++falhas <= 10)
      ADD_FAILURE() << std::hexfloat << a << std::defaultfloat << ": reference " << esperado << " X " << Xr
                    << ", digitos_17 " << obtido << " X " << Xf << (rapido ? " (fast)" : " (exact)")
                    << ", digitos_17_exatos " << exato << " X " << Xe;
    for (const auto& f : {std::pair{10, 2}, std::pair{26, 15}, std::pair{30, 19}}) {
      const std::string campo = E(a, f.first, f.second), ref = referencia_E(a, f.first, f.second);
      if (campo != ref && ++falhas <= 10)
        ADD_FAILURE() << std::hexfloat << a << " E" << f.first << "." << f.second << ": \"" << campo
                      << "\", expected \"" << ref << "\"";
      const std::string negativo = E(-a, f.first, f.second), ref_negativo = referencia_E(-a, f.first, f.second);
      if (negativo != ref_negativo && ++falhas <= 10)
        ADD_FAILURE() << std::hexfloat << -a << " E" << f.first << "." << f.second << ": \"" << negativo
                      << "\", expected \"" << ref_negativo << "\"";
    }
  }
}

TEST(Decimal17, DigitosDoPassoUmComoNaReferencia) {
  struct Caso {
    double a;
    const char* D;
    int X;
  } casos[] = {
      {0.5, "50000000000000000", 0},
      {2.675, "26749999999999998", 1},  // 2.67499999999999982236431605997495353221893310546875
      {0.7805771010558173, "78057710105581735", 0},
      {1000000000000000.25, "10000000000000003", 16},  // an exact tie, rounded up
      {std::numeric_limits<double>::max(), "17976931348623157", 309},
      {std::numeric_limits<double>::denorm_min(), "49406564584124654", -323},
      {1e23, "99999999999999992", 23},  // the double below 10^23
      {0.1, "10000000000000001", 0},  // 0.1000000000000000055511151231257827...
      {9.999999999999999e22, "99999999999999992", 23},
      {de_bits(0x3FEFFFFFFFFFFFFF), "99999999999999989", 0},  // the double below 1
  };
  for (const auto& c : casos) {
    int X = 0, Xe = 0;
    EXPECT_EQ(detail::digitos_17(c.a, X), c.D) << c.a;
    EXPECT_EQ(X, c.X) << c.a;
    EXPECT_EQ(detail::digitos_17_exatos(c.a, Xe), c.D) << c.a;
    EXPECT_EQ(Xe, c.X) << c.a;
  }
}

TEST(Decimal17, CaminhosRapidoEExatoConferemComAReferenciaNosValoresArriscados) {
  const std::vector<double> fixos = valores_arriscados_fixos();
  int pelo_rapido = 0;
  confere_os_dois_caminhos(fixos, pelo_rapido);
  // The fast way settles every one of them: a value handed to the exact way
  // here would mean a wrong decade estimate for its binade, or an open
  // rounding where none can be (the exact way would still print it right).
  EXPECT_EQ(pelo_rapido, static_cast<int>(fixos.size()));
}

TEST(Decimal17, CaminhosRapidoEExatoConferemComAReferenciaEmDecimaisQueTerminamEmCinco) {
  const std::vector<double> aleatorios = valores_arriscados_aleatorios(12000);
  int pelo_rapido = 0;
  confere_os_dois_caminhos(aleatorios, pelo_rapido);
  EXPECT_GE(pelo_rapido, static_cast<int>(aleatorios.size() * 99 / 100));
}

}  // namespace
}  // namespace vs
