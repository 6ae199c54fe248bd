// What the whole-run tests of the two studies check alike.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "harness.hpp"

namespace vs_teste {

// A study's run on a small case with golden files in 'esperado': it ended
// well and silently; NAME.txt and NAME.dat are the golden ones byte for
// byte; the folder holds only its three files beside veltrasond.ent, which
// is left as it was (only read, no editor step); the one command run was
// "wgnuplot NAME.gnu".
inline void confere_caso_pequeno(const Estudo& e, const Resultado& r,
                                 const std::filesystem::path& esperado, const std::string& nome) {
  ASSERT_EQ(r.status, 0) << r.stderr_texto;
  EXPECT_EQ(r.stderr_texto, "");
  for (const std::string& f : {nome + ".txt", nome + ".dat"}) {
    const std::string obtido = le_arquivo(e.ex.pasta() / f);
    const std::string golden = le_arquivo(esperado / f);
    EXPECT_TRUE(obtido == golden) << f << ": " << primeira_diferenca(obtido, golden);
  }
  EXPECT_EQ(arquivos(e.ex.pasta()),
            (std::set<std::string>{"veltrasond.ent", nome + ".txt", nome + ".dat", nome + ".gnu"}));
  EXPECT_EQ(le_arquivo(e.ex.pasta() / "veltrasond.ent"), le_arquivo(esperado / "veltrasond.ent"));
  EXPECT_EQ(r.comandos, (std::vector<std::vector<std::string>>{{"wgnuplot", nome + ".gnu"}}));
}

}  // namespace vs_teste
