// The reads and derivations of le_dados.
//
// le_valores and deriva_dados on every reference case's veltrasond.ent:
// the data echo of what they give against the echo in the case's reference
// listing, or the exact report of a failure against the case's error line.
// And the derivations alone: the mesh Peclet number and the four
// exact-scheme coefficients, whose E1 and E2 stay unstored, against the
// values the data echo of the reference cases shows.
#include "DADOS.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "VARIA.hpp"
#include "harness.hpp"
#include "listas.hpp"
#include "records/canal.hpp"
#include "records/formato.hpp"
#include "registros.hpp"

namespace vs {
namespace {

// 16 significant digits as the data echo renders them, written like
// printf's "%.15e": the exact value is rounded to 17 digits (half up on the
// 18th), and that is rounded to 16 by its 17th digit alone (a double
// rounding: the exact value 7.71436148268858445...e-05 shows as
// 7.714361482688585e-05, where "%.15e" gives ...584e-05).
std::string digitos16(double v) {
  if (v == 0.0) return "0.000000000000000e+00";
  char b[800];
  std::snprintf(b, sizeof b, "%.770e", std::fabs(v));  // exact: a double has < 770 digits
  std::string d = std::string(1, b[0]) + std::string(b + 2, 770);
  int x = std::atoi(std::strchr(b, 'e') + 1);
  auto arredonda = [&](std::size_t n) {
    const bool sobe = d[n] >= '5';
    d.resize(n);
    for (std::size_t i = n; sobe && i-- > 0;) {
      if (d[i] != '9') {
        ++d[i];
        return;
      }
      d[i] = '0';
      if (i == 0) {
        d = "1" + d.substr(0, n - 1);
        ++x;
      }
    }
  };
  arredonda(17);
  arredonda(16);
  char e[16];
  std::snprintf(e, sizeof e, "e%+03d", x);
  return (v < 0 ? "-" : "") + d.substr(0, 1) + "." + d.substr(1) + e;
}

// Case 902: E2 = e^800 lies beyond the double range; unstored, the
// quotients stay finite.
TEST(CoeficientesExatos, ComoNosCasosDeReferencia) {
  // N, Pe as read, and the five values of the data echo to 16 digits.
  struct Caso {
    const char* caso;
    std::int32_t N;
    const char* Pe;
    const char* Pe_malha;
    const char* adv;
    const char* dif;
    const char* dif0;
    const char* dif1;
  } casos[] = {
      {"900-exemplo", 10, "1.0", "1.000000000000000e-01", "1.249739648421000e-02", "9.995834548290833e-01", "9.752083246532930e-01", "1.025208324653293e+00"},
      {"901-malha-grande", 2000, "50", "2.500000000000000e-02", "3.124959310530362e-03", "9.999739588080429e-01", "9.937630207994219e-01", "1.006263020799422e+00"},
      {"902-peclet-de-malha-800", 10, "8000.0", "8.000000000000000e+02", "5.000000000000000e-01", "1.532135677371145e-171", "7.660678386855726e-172", "4.000000000000000e+02"},
      {"903-titulo-com-apostrofo", 12, "5", "4.166666666666667e-01", "5.189576726823120e-02", "9.928026662776698e-01", "8.994476177918847e-01", "1.107780951125218e+00"},
      {"906-pivo-nulo", 10, "-30", "-3.000000000000000e+00", "-3.175744761936438e-01", "7.044636608928367e-01", "1.930825375183302e+00", "4.308253751833023e-01"},
      {"002-blank_arg", 5, "1.2784947441067853e-06", "2.556989488213571e-07", "3.213016463998741e-08", "9.999999998766628e-01", "9.999999362875218e-01", "1.000000064136996e+00"},
      {"003-valid", 52, "695.143969385418472484161", "1.336815325741189e+01", "4.987508931665688e-01", "1.671916172234095e-02", "8.370035930247009e-03", "6.692446664636194e+00"},
      {"004-valid", 33, "1.54616444473742296289811e-06", "4.685346802234615e-08", "4.739128367514667e-09", "1.000000000330372e+00", "9.999999863818945e-01", "1.000000009808629e+00"},
      {"005-valid", 53, "-0.8347314186592356", "-1.574964940866482e-02", "-1.968696002388248e-03", "9.999896645974192e-01", "1.003942580085498e+00", "9.960677553811658e-01"},
      {"007-valid", 201, "-63.7989346", "-3.174076348258706e-01", "-3.959288737023692e-02", "9.958144855484175e-01", "1.081449936622943e+00", "9.227461192100074e-01"},
      {"008-valid", 125, "694.6252768", "5.557002214400001e+00", "4.415029473247608e-01", "3.466032542819071e-01", "1.840691286558183e-01", "2.962570235855819e+00"},
      {"010-valid", 19, "-38", "-2.000000000000000e+00", "-2.310585786300049e-01", "8.509181282393217e-01", "1.581976706869327e+00", "5.819767068693265e-01"},
      {"011-valid", 48, "-9.8160498958", "-2.045010394958333e-01", "-2.554038139702397e-02", "9.982595950108895e-01", "1.051996372157254e+00", "9.497458524093372e-01"},
      {"012-gnu_short", 287, "-5.034513701192e-06", "-1.754185958603484e-08", "-3.164496442664699e-09", "1.000000001292828e+00", "1.000000003734765e+00", "9.999999949638352e-01"},
      {"013-valid", 178, "356", "2.000000000000000e+00", "2.310585786300049e-01", "8.509181282393215e-01", "5.819767068693265e-01", "1.581976706869327e+00"},
      {"014-valid", 4, "21.041569590317074", "5.260392397579269e+00", "4.327798524346671e-01", "3.810655863001926e-01", "2.042634096917755e-01", "2.834459608481410e+00"},
      {"016-valid", 26, "104", "4.000000000000000e+00", "3.807970779778824e-01", "5.514411295435665e-01", "3.130352854993313e-01", "2.313035285499332e+00"},
      {"019-pe_overflow", 51, "1257.1739194422985", "2.465046900867252e+01", "4.999955616991342e-01", "1.094066835254725e-04", "5.470358455370295e-05", "1.232528920792081e+01"},
      {"021-blank_arg", 20, "700.908598893264", "3.504542994466320e+01", "4.999999754539526e-01", "8.602268064017571e-07", "4.301134137584629e-07", "1.752271540244501e+01"},
      {"022-valid", 9, "100", "1.111111111111111e+01", "4.961489676440697e-01", "4.295531019801687e-02", "2.156068599840434e-02", "5.577116241553959e+00"},
      {"023-valid", 24, "4.06801609933270512950778e-06", "1.695006708055294e-07", "2.161487416829644e-08", "9.999999994420974e-01", "9.999999579215121e-01", "1.000000042671847e+00"},
      {"025-blank_arg", 8, "699.9238587818328", "8.749048234772910e+01", "5.000000000000000e-01", "8.783021776349705e-18", "4.391510888174852e-18", "4.374524117386455e+01"},
      {"027-gnu12_nolf", 124, "62.0", "5.000000000000000e-01", "6.217650088579829e-02", "9.896587908255000e-01", "8.802029160469499e-01", "1.130202916046950e+00"},
      {"029-valid", 11, "89.63852294818", "8.148956631652727e+00", "4.832831234230028e-01", "1.385811313594346e-01", "7.046858023811410e-02", "4.144946896064478e+00"},
      {"031-valid", 79, "16.68540531381802", "2.112076622002281e-01", "2.637644944455003e-02", "9.981437206249475e-01", "9.481272591870537e-01", "1.053731090287168e+00"},
      {"034-valid", 85, "2.0", "2.352941176470588e-02", "2.941142547455700e-03", "9.999769323217410e-01", "9.941291810575973e-01", "1.005893886939950e+00"},
      {"039-gnu12_nolf", 4, "8.21223365575359659507270e-03", "2.053058413938399e-03", "2.566322792302844e-04", "9.999998243730299e-01", "9.994868232101231e-01", "1.000513352417092e+00"},
      {"040-valid", 7, "-5.40005303788201e-04", "-7.714361482688585e-05", "-9.642952570110275e-06", "9.999999997522704e-01", "1.000019286026487e+00", "9.999807142190740e-01"},
  };
  for (const Caso& c : casos) {
    estado.N = c.N;
    estado.Pe = std::strtod(c.Pe, nullptr);
    ASSERT_NO_THROW(deriva_dados()) << c.caso;  // a floating-point fault would throw
    EXPECT_EQ(digitos16(estado.Pe_malha), c.Pe_malha) << c.caso;
    EXPECT_EQ(digitos16(estado.coef_adv_exato), c.adv) << c.caso;
    EXPECT_EQ(digitos16(estado.coef_dif_exato), c.dif) << c.caso;
    EXPECT_EQ(digitos16(estado.coef_dif_exato_0), c.dif0) << c.caso;
    EXPECT_EQ(digitos16(estado.coef_dif_exato_1), c.dif1) << c.caso;
  }
}

namespace fs = std::filesystem;

// The results listing among the files a case leaves: the one holding the
// data echo.
std::string listagem(const fs::path& depois) {
  for (const auto& f : fs::directory_iterator(depois)) {
    std::string s = vs_teste::le_arquivo(f.path());
    if (s.find("\r\n     DADOS\r\n") != std::string::npos) return s;
  }
  return {};
}

std::vector<std::string> casos() {
  std::vector<std::string> r;
  for (const auto& d : fs::directory_iterator(VS_CASES_DIR))
    if (fs::exists(d.path() / "case.json")) r.push_back(d.path().filename());
  std::sort(r.begin(), r.end());
  return r;
}

TEST(LeValores, CasosDeReferencia) {
  const std::vector<std::string> nomes = casos();
  ASSERT_FALSE(nomes.empty());
  for (const std::string& nome : nomes) {
    SCOPED_TRACE(nome);
    const fs::path pasta = fs::path(VS_CASES_DIR) / nome;
    nlohmann::json caso;
    std::ifstream(pasta / "case.json") >> caso;
    const std::string linha_de_erro = caso.value("stderr_starts_with", "");

    // As at the start of a run: nothing read yet.
    Estado& e = estado;
    e.caso = Texto<20>{};
    e.titulo = Texto<50>{};
    e.N = e.itmax = 0;
    e.Pe = e.alfa = e.tol = 0.0;
    std::string conteudo = vs_teste::le_arquivo(pasta / "before" / "veltrasond.ent");
    auto canal = Canal::em_memoria("veltrasond.ent", &conteudo);
    try {
      le_valores(*canal);
      deriva_dados();
    } catch (const ErroExecucao& err) {
      EXPECT_EQ("run-time error: " + std::string(err.what()) + "\n", linha_de_erro);
      continue;
    }

    // The echo of what was read, beside the reference listing's.
    const std::string ref = listagem(pasta / "after");
    if (ref.empty()) {
      // The run fails after the derivations; its report names the data it
      // started from.
      EXPECT_EQ(caso["exit"].get<int>(), 1);
      if (linha_de_erro.find("from veltrasond.ent: N = ") != std::string::npos) {
        EXPECT_NE(linha_de_erro.find(origem_dos_dados()), std::string::npos) << linha_de_erro;
      }
      continue;
    }
    std::string eco;
    Formato(listas::kDados)
        .escreve(std::vector<Valor>{e.titulo, e.caso, e.N, e.itmax, e.tol, e.Pe, e.Pe_malha, e.dx, e.alfa,
                                    e.coef_adv_exato, e.coef_dif_exato, e.coef_dif_exato_0,
                                    e.coef_dif_exato_1},
                 eco);
    // The echo starts at the listing's third record.
    const std::vector<std::string> obtido = vs_teste::registros(eco), esperado = vs_teste::registros(ref);
    ASSERT_EQ(obtido.size(), 16u);
    ASSERT_GE(esperado.size(), 18u);
    for (std::size_t k = 0; k < obtido.size(); ++k) EXPECT_EQ(obtido[k], esperado[k + 2]) << "echo record " << k;
  }
}

}  // namespace
}  // namespace vs
