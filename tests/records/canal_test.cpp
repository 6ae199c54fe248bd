// Channels (canal.hpp): the position rule, the 1 MiB writes, where the
// failures of a file surface, and the run's table of numbered channels.
#include "records/canal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pasta_temporaria.hpp"
#include "records/leitura.hpp"
#include "arquivo_em_memoria.hpp"

namespace vs {
namespace {

namespace fs = std::filesystem;

// A file in memory that keeps the size of every write it is given, and
// fails its writes or its closing on demand.
class ArquivoContado final : public plataforma::Arquivo {
 public:
  explicit ArquivoContado(std::vector<std::size_t>* escritas, bool falha_escrita = false,
                          bool falha_fecho = false)
      : escritas_(escritas), falha_escrita_(falha_escrita), falha_fecho_(falha_fecho) {}
  std::size_t le(char*, std::size_t) override { return 0; }
  void escreve(const char*, std::size_t n) override {
    if (falha_escrita_) throw ErroExecucao("writing f: No space left on device");
    escritas_->push_back(n);
  }
  void corta_em(std::uint64_t) override {}
  void fecha() override {
    if (falha_fecho_) throw ErroExecucao("closing f: Input/output error");
  }
  const std::string& nome() const override { return nome_; }

 private:
  std::vector<std::size_t>* escritas_;
  bool falha_escrita_, falha_fecho_;
  std::string nome_ = "f";
};

// Write statements of the given sizes, then closing: the sizes of the
// writes the file receives.  A statement that brings the buffer to 1 MiB
// or more writes it out; the rest goes out at closing; a statement of
// 256 KiB or more goes out on its own, after what the buffer holds.
TEST(Canal, EscreveEmPedacosDeUmMiB) {
  constexpr std::size_t M = Canal::kBufEscrita;
  constexpr std::size_t D = Canal::kEscritaDireta;
  static_assert(M == 1024 * 1024 && D == M / 4);
  struct Caso {
    std::vector<std::size_t> instrucoes;
    std::vector<std::size_t> escritas;
  } casos[] = {
      {{10, 20}, {30}},
      {{M - 1}, {M - 1}},
      {{M - 1, 1}, {M - 1, 1}},
      {{3 * M + 7}, {3 * M + 7}},
      {{D - 1, D - 1, D - 1, D - 1, 2}, {M - 2}},
      {{D - 1, D - 1, D - 1, D - 1, 4, 5}, {M, 5}},
      {{M / 8, M / 8, M / 8, M / 8, M / 8, M / 8, M / 8, M / 8, 3}, {M, 3}},
      {{10, D, 20}, {10, D, 20}},
      {{D, D, 7}, {D, D, 7}},
  };
  for (const auto& c : casos) {
    std::vector<std::size_t> escritas;
    Canal canal(std::make_unique<ArquivoContado>(&escritas));
    for (std::size_t n : c.instrucoes) canal.escreve_bytes(std::string(n, 'x'));
    canal.fecha();
    EXPECT_EQ(escritas, c.escritas) << c.instrucoes.size() << " statements";
  }
}

// The failure of a 1 MiB write surfaces at the statement that made it, as
// does that of a statement written on its own; one of a smaller buffer at
// closing.
TEST(Canal, FalhaDeEscritaNaInstrucaoOuNoFecho) {
  std::vector<std::size_t> escritas;
  Canal grande(std::make_unique<ArquivoContado>(&escritas, true));
  grande.escreve_bytes(std::string(Canal::kEscritaDireta - 1, 'x'));
  grande.escreve_bytes(std::string(Canal::kEscritaDireta - 1, 'x'));
  grande.escreve_bytes(std::string(Canal::kEscritaDireta - 1, 'x'));
  grande.escreve_bytes(std::string(Canal::kEscritaDireta - 1, 'x'));
  EXPECT_THROW(grande.escreve_bytes("yyyy"), ErroExecucao);

  Canal direta(std::make_unique<ArquivoContado>(&escritas, true));
  EXPECT_THROW(direta.escreve_bytes(std::string(Canal::kEscritaDireta, 'x')), ErroExecucao);

  Canal pequeno(std::make_unique<ArquivoContado>(&escritas, true));
  pequeno.escreve_bytes("abc");
  EXPECT_THROW(pequeno.fecha(), ErroExecucao);

  Canal fecho(std::make_unique<ArquivoContado>(&escritas, false, true));
  fecho.escreve_bytes("abc");
  EXPECT_THROW(fecho.fecha(), ErroExecucao);
  EXPECT_EQ(escritas, std::vector<std::size_t>{3});
}

// A write cut short by a failure is never written again, wherever the
// failure surfaces: the channel then goes, written out and closed as when
// the failed run ends, and the file holds what went before the write and
// the part of it that got there, once.
TEST(Canal, EscritaQueFalhaNaoSeRepete) {
  // Four statements of 'a' and one of 'b' bring the buffer past 1 MiB: the
  // last of them writes it out; 'c' stays in the buffer.
  const std::string a(Canal::kEscritaDireta - 1, 'a'), b(5, 'b'), c(30, 'c');
  const std::string mega = a + a + a + a + b;
  enum class Onde { instrucao, leitura, fecho };
  const struct {
    const char* linha;
    Onde onde;
    int falha_na;
    std::string depois;
  } casos[] = {
      {"the statement that fills 1 MiB", Onde::instrucao, 1, mega.substr(0, 4096)},
      {"a read after writing", Onde::leitura, 2, mega + c.substr(0, 7)},
      {"closing", Onde::fecho, 2, mega + c.substr(0, 7)},
  };
  for (const auto& k : casos) {
    std::string conteudo;
    try {
      Canal canal(arquivo_que_falha("f", &conteudo, k.falha_na,
                                    k.onde == Onde::instrucao ? 4096 : 7, false));
      for (const std::string* s : {&a, &a, &a, &a, &b, &c}) canal.escreve_bytes(*s);
      if (k.onde == Onde::leitura) canal.le_byte();
      if (k.onde == Onde::fecho) canal.fecha();
      ADD_FAILURE() << k.linha << ": no failure";
    } catch (const ErroExecucao& e) {
      EXPECT_STREQ(e.what(), "writing f: No space left on device") << k.linha;
    }
    EXPECT_EQ(conteudo.size(), k.depois.size()) << k.linha;
    EXPECT_TRUE(conteudo == k.depois) << k.linha;
  }
}

// The first write after opening or after reads cuts the file where the
// reads left it.
TEST(Canal, PrimeiraEscritaCortaOArquivo) {
  struct Caso {
    std::string antes;
    int registros_lidos;
    std::string depois;
  } casos[] = {
      {"a\nb\nc\n", 0, "X\r\n"},
      {"a\nb\nc\n", 1, "a\nX\r\n"},
      {"a\nb\nc\n", 3, "a\nb\nc\nX\r\n"},
      {"a\r\nb", 1, "a\r\nX\r\n"},
  };
  for (const auto& c : casos) {
    std::string conteudo = c.antes;
    auto canal = canal_em_memoria("f", &conteudo);
    for (int k = 0; k < c.registros_lidos; ++k) pula_registro(*canal, "f");
    canal->escreve_bytes("X\r\n");
    canal->fecha();
    EXPECT_EQ(conteudo, c.depois) << c.antes << " after " << c.registros_lidos << " reads";
  }
}

// Reading after writing: what was written goes out first, and the read
// goes on after it.
TEST(Canal, LeituraDepoisDeEscritaVeOQueFoiEscrito) {
  std::string conteudo = "a\nb\n";
  auto canal = canal_em_memoria("f", &conteudo);
  pula_registro(*canal, "f");
  canal->escreve_bytes("X\r\n");
  EXPECT_EQ(canal->le_byte(), -1);
  EXPECT_EQ(conteudo, "a\nX\r\n");
  canal->escreve_bytes("Y\r\n");
  canal->fecha();
  EXPECT_EQ(conteudo, "a\nX\r\nY\r\n");
}

std::string le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening a file on a channel that is still open closes the old file
// first, and a failure of its last write is reported like any other.
TEST(Canal, ReabrirUmCanalRelataAsFalhasDoArquivoAnterior) {
  const vs_teste::PastaTemporaria pasta("canal_test_");
  const std::string a = (pasta.caminho() / "a").string(), b = (pasta.caminho() / "b").string();

  Canais canais;
  canais.abre(7, a).escreve_bytes("um\r\n");
  canais.abre(7, b).escreve_bytes("dois\r\n");  // a is closed, its record written
  EXPECT_EQ(le(a), "um\r\n");
  canais.fecha(7);
  EXPECT_EQ(le(b), "dois\r\n");

  if (fs::exists("/dev/full")) {
    canais.abre(7, "/dev/full").escreve_bytes("tres\r\n");
    try {
      canais.abre(7, a);
      ADD_FAILURE() << "the write to /dev/full was lost without a report";
    } catch (const ErroExecucao& e) {
      EXPECT_STREQ(e.what(), "writing /dev/full: No space left on device");
    }
    EXPECT_EQ(le(a), "um\r\n");  // not opened: the run ends with the report
  }
}

// A table that goes writes out and closes its open channels, so that the
// next table (the next run in the same process) starts with none open.
TEST(Canais, AoSairEscrevemEFecham) {
  const vs_teste::PastaTemporaria pasta("canal_test_");
  const std::string a = (pasta.caminho() / "a").string();
  {
    Canais canais;
    canais.abre(10, a).escreve_bytes("um\r\n");
    EXPECT_EQ(le(a), "");  // still in the channel's buffer
  }
  EXPECT_EQ(le(a), "um\r\n");
  Canais outra;
  EXPECT_THROW(outra[10], std::logic_error);
}

}  // namespace
}  // namespace vs
