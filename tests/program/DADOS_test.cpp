// The reads and derivations of le_dados, and the data echo.
//
// le_valores and deriva_dados on every reference case's veltrasond.ent:
// the data echo (escreve_dados) of what they give against the echo in the
// case's reference listing, or the exact report of a failure against the case's error line.
// The echo shows the mesh Peclet number and the four exact-scheme
// coefficients (whose E1 and E2 stay unstored) to 16 significant digits, so
// this checks the derivations too, case 902's e^800 beyond the double range
// among them.
#include "program/DADOS.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "harness.hpp"
#include "records/canal.hpp"
#include "registros.hpp"
#include "arquivo_em_memoria.hpp"

namespace vs {
namespace {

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
    Estado e;
    std::string conteudo = vs_teste::le_arquivo(pasta / "before" / "veltrasond.ent");
    auto canal = canal_em_memoria("veltrasond.ent", &conteudo);
    try {
      le_valores(*canal, e);
      deriva_dados(e);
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
        EXPECT_NE(linha_de_erro.find(origem_dos_dados(e)), std::string::npos) << linha_de_erro;
      }
      continue;
    }
    std::string eco;
    auto listagem_em_memoria = canal_em_memoria("listagem", &eco);
    escreve_dados(e, *listagem_em_memoria);
    listagem_em_memoria->fecha();
    // The echo starts at the listing's third record.
    const std::vector<std::string> obtido = vs_teste::registros(eco), esperado = vs_teste::registros(ref);
    ASSERT_EQ(obtido.size(), 16u);
    ASSERT_GE(esperado.size(), 18u);
    for (std::size_t k = 0; k < obtido.size(); ++k) EXPECT_EQ(obtido[k], esperado[k + 2]) << "echo record " << k;
  }
}

}  // namespace
}  // namespace vs
