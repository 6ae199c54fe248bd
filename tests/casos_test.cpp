// Whole runs of the program on the reference cases in tests/cases.
//
// Each folder is one run: before/ is the working folder before it, after/
// every file after it, case.json the clock, the argument, the empty folders
// to create, the exit status, the command lines run and the first line of stderr.
// The program runs in a scratch copy of before/, with stub notepad and
// wgnuplot scripts first on PATH that log their words, the clock fixed by
// faketime and TZ=UTC, stdin from /dev/null.  Folder and file names hold
// blanks, quotes, ; $ ` and Latin-1 bytes on purpose: nothing here goes
// through a shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "harness.hpp"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::vector<std::string> pastas_dos_casos() {
  std::vector<std::string> r;
  for (const auto& d : fs::directory_iterator(VS_CASES_DIR))
    if (d.is_directory() && fs::exists(d.path() / "case.json")) r.push_back(d.path().filename());
  std::sort(r.begin(), r.end());
  return r;
}

// The JSON strings are UTF-8; the program's bytes are Latin-1.
std::string para_latin1(const std::string& utf8) {
  std::string r;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xC0 && c < 0xE0 && i + 1 < utf8.size()) {
      unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      if (cp < 0x100) {
        r.push_back(static_cast<char>(cp));
        ++i;
        continue;
      }
    }
    r.push_back(static_cast<char>(c));
  }
  return r;
}

class Caso : public ::testing::TestWithParam<std::string> {};

TEST_P(Caso, RunMatchesReferenceByteForByte) {
  const fs::path pasta = fs::path(VS_CASES_DIR) / GetParam();
  json caso;
  {
    std::ifstream in(pasta / "case.json");
    in >> caso;
  }

  vs_teste::Execucao ex;
  ex.copia_pasta(pasta / "before");
  if (caso.contains("dirs"))
    for (const auto& d : caso["dirs"]) fs::create_directory(ex.pasta() / para_latin1(d));
  std::vector<std::string> args;
  if (caso.contains("arg")) args.push_back(para_latin1(caso["arg"]));
  const auto r = ex.executa(caso["now"].get<std::string>(), args);

  EXPECT_EQ(r.status, caso["exit"].get<int>()) << "stderr: " << r.stderr_texto;
  if (caso.contains("stderr_starts_with")) {
    EXPECT_EQ(r.stderr_texto.rfind(caso["stderr_starts_with"].get<std::string>(), 0), 0u)
        << r.stderr_texto;
  }

  std::vector<std::vector<std::string>> esperados;
  for (const auto& c : caso["commands"]) {
    std::vector<std::string> w;
    for (const auto& p : c) w.push_back(para_latin1(p));
    esperados.push_back(w);
  }
  EXPECT_EQ(r.comandos, esperados);

  // The set of files and every file's bytes.
  std::map<std::string, std::string> depois;
  for (const auto& f : fs::directory_iterator(pasta / "after"))
    depois[f.path().filename()] = vs_teste::le_arquivo(f.path());
  std::map<std::string, std::string> obtido;
  for (const auto& f : fs::directory_iterator(ex.pasta()))
    if (f.is_regular_file()) obtido[f.path().filename()] = vs_teste::le_arquivo(f.path());
  std::vector<std::string> nomes_esperados, nomes_obtidos;
  for (const auto& [k, v] : depois) nomes_esperados.push_back(k);
  for (const auto& [k, v] : obtido) nomes_obtidos.push_back(k);
  ASSERT_EQ(nomes_obtidos, nomes_esperados);
  for (const auto& [nome, esperado] : depois)
    EXPECT_TRUE(obtido[nome] == esperado) << "file " << nome << "\n"
                                                          << vs_teste::primeira_diferenca(
                                                                 obtido[nome], esperado);
}

std::string nome_do_teste(const ::testing::TestParamInfo<std::string>& info) {
  std::string r;
  for (char c : info.param) r.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return r;
}

INSTANTIATE_TEST_SUITE_P(Referencia, Caso, ::testing::ValuesIn(pastas_dos_casos()), nome_do_teste);

}  // namespace
