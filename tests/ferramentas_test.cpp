// The helpers for Linux users in helpers/ and the developer scripts in tools/:
// the plotter renders the final drawing to a PNG named after its script when
// there is no display (T.gnu -> T.png, the studies' convergencia.gnu ->
// convergencia.png, varredura.gnu -> varredura.png, two panels in one
// image) and opens a window on a desktop (tried for real on a virtual
// display), and runs nothing a title says; the program finds the copies
// beside it (the build tree mirrors an install) when PATH does not lead to
// them, and a user's own commands come first; tools/run-example empties no
// folder it did not make; tools/install-deps installs what the sections
// named list, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "harness.hpp"

namespace fs = std::filesystem;
using vs_teste::le_arquivo;

namespace {

bool tem_gnuplot() { return std::system("command -v gnuplot >/dev/null 2>&1") == 0; }

bool sucesso(const std::string& cmd) { return std::system(cmd.c_str()) == 0; }

// A script 'nome' in 'pasta' with the body given, executable.
void escreve_script(const fs::path& pasta, const std::string& nome, const std::string& corpo) {
  fs::create_directories(pasta);
  vs_teste::escreve_arquivo(pasta / nome, "#!/bin/sh\n" + corpo);
  fs::permissions(pasta / nome, fs::perms(0755));
}

std::uint32_t be32(const std::string& s, std::size_t i) {
  auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

struct Png {
  bool valido = false;
  std::uint32_t largura = 0, altura = 0;
  int fins = 0;  // IEND chunks: one per image written into the file
};

// Walks the chunks of a PNG file.
Png le_png(const std::string& s) {
  Png p;
  if (s.size() < 8 || s.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return p;
  std::size_t i = 8;
  while (i + 12 <= s.size()) {
    const std::uint32_t n = be32(s, i);
    const std::string tipo = s.substr(i + 4, 4);
    if (tipo == "IHDR" && n >= 8) {
      p.largura = be32(s, i + 8);
      p.altura = be32(s, i + 12);
    }
    if (tipo == "IEND") ++p.fins;
    i += 12 + static_cast<std::size_t>(n);
    if (tipo == "IEND" && i == s.size()) p.valido = p.fins == 1;
    if (tipo == "IEND") {
      // A second image would start right here.
      if (i + 8 <= s.size() && s.compare(i, 8, "\x89PNG\r\n\x1a\n") == 0) i += 8;
    }
  }
  return p;
}

// A run of the example case with the real helpers first on PATH.
struct Exemplo {
  vs_teste::Execucao ex;
  vs_teste::Resultado r;
  explicit Exemplo(const std::string& titulo = "") {
    ex.copia_pasta(VS_EXAMPLES_DIR);
    if (!titulo.empty()) {
      std::string ent = le_arquivo(ex.pasta() / "veltrasond.ent");
      const std::size_t t = ent.find("'Caso de teste'");
      ent.replace(t, 15, titulo);
      vs_teste::escreve_arquivo(ex.pasta() / "veltrasond.ent", ent);
    }
    ex.usa_no_path(VS_HELPERS_DIR);
    r = ex.executa("2003-08-08 09:05:03", {}, {}, {"DISPLAY=", "WAYLAND_DISPLAY="});
  }
};

TEST(Ferramentas, PlotterRendersOneTitledImageWithoutADisplay) {
  if (!tem_gnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  Exemplo e;
  ASSERT_EQ(e.r.status, 0) << e.r.stderr_texto;
  const Png p = le_png(le_arquivo(e.ex.pasta() / "T.png"));
  EXPECT_TRUE(p.valido);
  EXPECT_EQ(p.fins, 1);
  EXPECT_EQ(p.largura, 1024u);
  EXPECT_EQ(p.altura, 768u);
  // The listing, T.dat and the updated T.gnu are there beside it.
  for (const char* f : {"teste1", "T.dat", "T.gnu"}) EXPECT_TRUE(fs::exists(e.ex.pasta() / f)) << f;
}

// The studies' pictures: one image each, the sweep's two panels drawn once;
// and the plotter alone on a script whose name holds an apostrophe, which
// the names it hands gnuplot in quotes must double.
TEST(Ferramentas, PlotterNamesThePictureAfterTheStudysScript) {
  if (!tem_gnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  struct Caso {
    const char* programa;
    std::vector<std::string> args;
    const char* png;
  } casos[] = {
      {VS_ESTUDO, {"--malhas", "3"}, "convergencia.png"},
      {VS_VARREDURA, {"--pe", "5,50"}, "varredura.png"},
      {VS_HELPERS_DIR "/wgnuplot", {"it's.gnu"}, "it's.png"},
  };
  for (const auto& c : casos) {
    vs_teste::Execucao ex;
    ex.usa_programa(c.programa);
    ex.usa_no_path(VS_HELPERS_DIR);
    vs_teste::escreve_arquivo(ex.pasta() / "veltrasond.ent",
                              le_arquivo(fs::path(VS_EXAMPLES_DIR) / "veltrasond.ent"));
    vs_teste::escreve_arquivo(ex.pasta() / "it's.gnu", "set title 'x'\nplot x\n");
    const auto r = ex.executa("2003-08-08 09:05:03", c.args, {}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    ASSERT_EQ(r.status, 0) << r.stderr_texto;
    const Png p = le_png(le_arquivo(ex.pasta() / c.png));
    EXPECT_TRUE(p.valido) << c.png;
    EXPECT_EQ(p.fins, 1) << c.png;
    EXPECT_EQ(p.largura, 1024u) << c.png;
    EXPECT_EQ(p.altura, 768u) << c.png;
    EXPECT_FALSE(fs::exists(ex.pasta() / "T.png")) << c.png;
  }
}

// A gnuplot without window terminals (Debian's gnuplot-nox, which conflicts
// with the gnuplot that has them): its package unpacked once into the build
// tree.  Returns the program, or nothing (and why) when the package cannot
// be had.
fs::path gnuplot_sem_janelas(std::string& porque) {
  const fs::path d = fs::path(VS_BUILD_DIR) / "gnuplot-nox";
  const fs::path programa = d / "raiz" / "usr" / "bin" / "gnuplot-nox";
  if (fs::exists(programa)) return programa;
  const std::string cmd = "set -e; rm -rf '" + d.string() + "'; mkdir -p '" + d.string() + "'; cd '" +
                          d.string() + "'; apt-get download gnuplot-nox >log 2>&1; " +
                          "dpkg-deb -x gnuplot-nox_*.deb raiz";
  if (!sucesso(cmd)) {
    porque = le_arquivo(d / "log");
    return {};
  }
  return programa;
}

// The plotter on a desktop, for real: the example run on a virtual display
// (tools/on-display) and photographed (tools/screen-shot), with a stand-in
// for the desktop's viewer, xdg-open, that logs what it is given.  With a gnuplot that draws windows the plot
// is a window that stays open after the run, and nothing else; with one
// that does not (or VELTRASOND_PNG set), T.png as without a display, handed
// to the viewer with one line on stderr where there is a display to see it.
// The screen of each row is kept in <build>/telas/ to be looked at.
TEST(Ferramentas, PlotterOnADesktopShowsAWindowOrHandsThePictureToTheViewer) {
  if (!tem_gnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  if (!sucesso("for c in Xvfb xwininfo xwd xwdtopnm pnmtopng; do command -v $c >/dev/null || exit 1; done"))
    GTEST_SKIP() << "no Xvfb, xwininfo, xwd or netpbm (Debian's xvfb, x11-utils, x11-apps, netpbm)";
  if (!sucesso("gnuplot -e 'set terminal' 2>&1 </dev/null | grep -Eq '^ *(wxt|qt|x11) '"))
    GTEST_SKIP() << "this gnuplot draws no windows (Debian's gnuplot-x11 or gnuplot-qt does)";
  struct Caso {
    const char* nome;
    bool sem_janelas;                   // gnuplot-nox first on PATH
    std::vector<std::string> ambiente;
    bool janela;                        // a gnuplot window on the screen, no T.png
    bool visualizador;                  // T.png to xdg-open, its place on stderr
  } casos[] = {
      {"a gnuplot that draws windows", false, {}, true, false},
      {"VELTRASOND_PNG set", false, {"VELTRASOND_PNG=1"}, false, false},
      {"a gnuplot without windows", true, {}, false, true},
  };
  const fs::path telas = fs::path(VS_BUILD_DIR) / "telas";
  fs::create_directories(telas);
  for (const auto& c : casos) {
    vs_teste::Execucao ex;
    ex.copia_pasta(VS_EXAMPLES_DIR);
    const fs::path bin = ex.pasta().parent_path() / "bin";
    const fs::path log = ex.pasta().parent_path() / "xdg-open.log";
    escreve_script(bin, "xdg-open", "printf '%s\\n' \"$@\" >> '" + log.string() + "'\n");
    if (c.sem_janelas) {
      std::string porque;
      const fs::path nox = gnuplot_sem_janelas(porque);
      if (nox.empty()) {
        ADD_FAILURE() << c.nome << ": Debian's gnuplot-nox could not be had: " << porque;
        continue;
      }
      escreve_script(bin, "gnuplot", "exec '" + nox.string() + "' \"$@\"\n");
    }
    // Not under faketime, as the other runs are: faketime waits for every
    // process that shares its clock, and the window outlives the run.
    const fs::path tela = telas / (vs_teste::nome_de_teste(c.nome) + ".png");
    const fs::path err = ex.pasta().parent_path() / "stderr.txt";
    std::string cmd = "cd '" + ex.pasta().string() + "' && env -i PATH='" + bin.string() +
                      ":/usr/bin:/bin' LC_ALL=C HOME=\"$HOME\" ASAN_OPTIONS=\"$ASAN_OPTIONS\" "
                      "UBSAN_OPTIONS=\"$UBSAN_OPTIONS\" LSAN_OPTIONS=\"$LSAN_OPTIONS\" ";
    for (const auto& a : c.ambiente) cmd += a + " ";
    cmd += "'" VS_SOURCE_DIR "/tools/on-display' '" VS_SOURCE_DIR "/tools/screen-shot' " +
           std::string(c.janela ? "--window ^Gnuplot " : "") +
           "'" + tela.string() + "' '" VS_BINARY "' </dev/null >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    const std::string stderr_texto = le_arquivo(err);
    ASSERT_EQ(status, 0) << c.nome << ": " << stderr_texto;
    const std::string janelas = le_arquivo(tela.string() + ".windows");
    EXPECT_EQ(janelas.find("\nGnuplot") != std::string::npos || janelas.starts_with("Gnuplot"),
              c.janela)
        << c.nome << ": the windows on the screen:\n" << janelas;
    const fs::path png = ex.pasta() / "T.png";
    if (c.janela) {
      EXPECT_FALSE(fs::exists(png)) << c.nome;
    } else {
      const Png p = le_png(le_arquivo(png));
      EXPECT_TRUE(p.valido && p.largura == 1024u && p.altura == 768u) << c.nome;
    }
    if (c.visualizador) {
      EXPECT_EQ(le_arquivo(log), png.string() + "\n") << c.nome;
      EXPECT_EQ(stderr_texto, "wgnuplot: this gnuplot draws no windows (Debian's gnuplot-x11 or "
                                "gnuplot-qt does): the plot is in " + png.string() + "\n")
          << c.nome;
    } else {
      EXPECT_FALSE(fs::exists(log)) << c.nome;
      EXPECT_EQ(stderr_texto, "") << c.nome;
    }
  }
}

// The example script draws every curve from a few hundred records read
// once: the first twenty, every s-th after them with s odd (an even step
// would hide CDS's node-to-node wiggles entirely), and the last twenty, so
// that the curves reach x = 1 whatever N.  Its records are those of T.dat in
// order (the analytic curve is a line through them).
TEST(Ferramentas, PlotScriptThinsThePointsAndKeepsBothEnds) {
  if (!tem_gnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  for (const int n : {12, 402, 1002, 100002}) {
    vs_teste::Execucao ex;
    // x is the record's number, so that each plotted record names itself
    // (in the six digits gnuplot keeps).
    std::string dat;
    dat.reserve(static_cast<std::size_t>(n) * 20);
    for (int k = 0; k < n; ++k) {
      const std::string v = std::to_string(k);
      dat += v + " " + v + " 0 0 0 0 0 0 0\r\n";
    }
    vs_teste::escreve_arquivo(ex.pasta() / "T.dat", dat);
    vs_teste::escreve_arquivo(ex.pasta() / "T.gnu",
                              le_arquivo(fs::path(VS_EXAMPLES_DIR) / "T.gnu") +
                                  "set terminal unknown\nprint $T\n");
    const std::string saida = ex.pasta() / "saida.txt";
    const std::string cmd = "cd '" + ex.pasta().string() +
                            "' && gnuplot -e 'set terminal unknown' T.gnu 2>'" + saida + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << le_arquivo(saida);
    std::vector<long> registros;
    std::istringstream in(le_arquivo(saida));
    for (std::string linha; std::getline(in, linha);) {
      double x, y;
      if (std::istringstream(linha) >> x >> y) registros.push_back(std::lround(x));
    }
    ASSERT_FALSE(registros.empty()) << n;
    EXPECT_EQ(registros.front(), 0) << n;
    EXPECT_EQ(registros.back(), n - 1) << n;
    EXPECT_LE(registros.size(), 260u) << n;
    EXPECT_TRUE(std::adjacent_find(registros.begin(), registros.end(), std::greater_equal<>()) ==
                registros.end())
        << n;  // each record once, in order
    if (n <= 400) {
      EXPECT_EQ(registros.size(), static_cast<std::size_t>(n)) << n;  // every record
      continue;
    }
    // The first and last twenty all; between them one odd step.
    for (int k = 0; k < 20; ++k) {
      EXPECT_EQ(registros[k], k) << n;
      EXPECT_EQ(registros[registros.size() - 20 + k], n - 20 + k) << n;
    }
    const long passo = registros[21] - registros[20];
    EXPECT_EQ(passo % 2, 1) << n;
    EXPECT_GE(registros.size(), 150u) << n;
  }
}

TEST(Ferramentas, TitleCannotSlipACommandIntoThePlotScript) {
  if (!tem_gnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  Exemplo e("\"Caso'; system 'touch HACKED'; #\"");
  ASSERT_EQ(e.r.status, 0) << e.r.stderr_texto;
  EXPECT_TRUE(le_png(le_arquivo(e.ex.pasta() / "T.png")).valido);
  EXPECT_FALSE(fs::exists(e.ex.pasta() / "HACKED"));
}

TEST(Ferramentas, EditorShowsTheListingAsUtf8WhenNotInteractive) {
  vs_teste::Execucao ex;
  vs_teste::escreve_arquivo(ex.pasta() / "r", "t\xEDtulo = x\r\nSOLU\xC7\xD5" "ES\r\n");
  const std::string saida = ex.pasta().parent_path() / "saida.txt";
  const std::string cmd = "cd '" + ex.pasta().string() + "' && '" VS_HELPERS_DIR "/notepad' r </dev/null >'" +
                          saida + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(le_arquivo(saida), "t\xC3\xADtulo = x\nSOLU\xC3\x87\xC3\x95" "ES\n");
}

TEST(Ferramentas, EditorTakesANameThatLooksLikeAnOptionAsAFile) {
  // Interactive, the helper hands the name to the editor; vi would run the
  // shell command of "+!cmd", and "-c" would be an option.  A pseudo-terminal
  // from script(1) makes the helper interactive; the editor is a stub that
  // logs its words.
  if (std::system("command -v script >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "script(1) is not installed";
  struct Caso {
    const char* nome;
    const char* recebido;
  } casos[] = {
      {"+!touch canary", "./+!touch canary"},
      {"-c", "./-c"},
      {"--help", "./--help"},
      {"r", "r"},
      {"./+x", "./+x"},
  };
  // In a UTF-8 locale the editor gets a copy in a folder of its own, by its
  // full path.
  for (const char* local : {"C", "C.UTF-8"}) {
    for (const auto& c : casos) {
      vs_teste::Execucao ex;
      const fs::path log = ex.pasta().parent_path() / "editor.log";
      const fs::path editor = ex.pasta().parent_path() / "editor";
      vs_teste::escreve_arquivo(editor,
                                "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log.string() + "'\n");
      fs::permissions(editor, fs::perms(0755));
      const std::string cmd = "cd '" + ex.pasta().string() + "' && LC_ALL=" + local + " VISUAL='" +
                              editor.string() + "' script -qec \"'" VS_HELPERS_DIR "/notepad' '" +
                              c.nome + "'\" /dev/null </dev/null >/dev/null 2>&1";
      ASSERT_EQ(std::system(cmd.c_str()), 0) << c.nome;
      const std::string recebido = le_arquivo(log);
      if (std::string(local) == "C") {
        EXPECT_EQ(recebido, std::string(c.recebido) + "\n") << c.nome;
      } else {
        EXPECT_EQ(recebido.front(), '/') << recebido;
        EXPECT_TRUE(recebido.ends_with("/" + fs::path(c.nome).filename().string() + "\n"))
            << recebido;
      }
      EXPECT_FALSE(fs::exists(ex.pasta() / "canary"));
    }
  }
}

// Interactive in a UTF-8 locale, the helper hands the editor a UTF-8 copy
// with LF line ends and writes what was saved back in Latin-1 with CR LF; a
// character Latin-1 cannot hold is refused with its line named, and the
// user edits again or keeps the file.  The editor is a script that keeps
// each copy it gets and saves the next of 'salvos' (empty: saves nothing).
TEST(Ferramentas, EditorConvertsBetweenLatin1AndUtf8) {
  if (std::system("command -v script >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "script(1) is not installed";
  const std::string kLatin1 = "t\xEDtulo = x\r\nSOLU\xC7\xD5" "ES\r\n";
  const std::string kUtf8 = "t\xC3\xADtulo = x\nSOLU\xC3\x87\xC3\x95" "ES\n";
  const std::string kEuro = "a\n\xE2\x82\xAC 5\nb\n";  // the euro sign: not in Latin-1
  struct Caso {
    const char* nome;
    std::string antes;                 // the file before ("" and !existe: missing)
    bool existe;
    std::vector<std::string> salvos;   // what the editor saves at each call
    std::string respostas;             // typed at the helper's question
    std::string depois;                // the file afterwards
    std::vector<std::string> recebidos;  // the copy the editor got at each call
    std::string relato;                // a fragment of what the helper says
  } casos[] = {
      {"both directions", kLatin1, true, {"t\xC3\xADtulo = y\nA\xC3\xA7\xC3\xA3o\n"}, "",
       "t\xEDtulo = y\r\nA\xE7\xE3o\r\n", {kUtf8}, ""},
      {"last line without a line end", "a\r\nb", true, {"a\nc"}, "", "a\r\nc", {"a\nb"}, ""},
      {"nothing saved: the file untouched", "a\nb\r\n", true, {""}, "", "a\nb\r\n", {"a\nb\n"},
       ""},
      {"a new file", "", false, {"caso\n"}, "", "caso\r\n", {""}, ""},
      {"refused, then edited again", kLatin1, true, {kEuro, "a\n5 EUR\nb\n"}, "e\n",
       "a\r\n5 EUR\r\nb\r\n", {kUtf8, kEuro}, "notepad: line 2 holds a character that Latin-1 cannot hold"},
      {"refused, then kept as it was", kLatin1, true, {kEuro}, "k\n", kLatin1, {kUtf8},
       "notepad: line 2 holds a character that Latin-1 cannot hold"},
      {"not UTF-8 at all", kLatin1, true, {"a\n\xE9\n"}, "k\n", kLatin1, {kUtf8},
       "notepad: line 2 holds a character"},
  };
  for (const auto& c : casos) {
    vs_teste::Execucao ex;
    const fs::path d = ex.pasta().parent_path();
    if (c.existe) vs_teste::escreve_arquivo(ex.pasta() / "r", c.antes);
    std::string editor = "#!/bin/sh\nn=$(cat '" + (d / "n").string() +
                         "' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '" + (d / "n").string() +
                         "'\ncp \"$1\" '" + (d / "recebido").string() + "'.$n\n";
    for (std::size_t k = 0; k < c.salvos.size(); ++k) {
      if (c.salvos[k].empty()) continue;
      const fs::path salvo = d / ("salvo." + std::to_string(k + 1));
      vs_teste::escreve_arquivo(salvo, c.salvos[k]);
      editor += "[ $n = " + std::to_string(k + 1) + " ] && cat '" + salvo.string() + "' > \"$1\"\n";
    }
    editor += "exit 0\n";
    vs_teste::escreve_arquivo(d / "editor", editor);
    fs::permissions(d / "editor", fs::perms(0755));
    vs_teste::escreve_arquivo(d / "respostas", c.respostas);
    const fs::path saida = d / "saida.txt";
    const std::string cmd = "cd '" + ex.pasta().string() + "' && LC_ALL=C.UTF-8 VISUAL='" +
                            (d / "editor").string() + "' script -qec \"'" VS_HELPERS_DIR
                            "/notepad' r\" /dev/null <'" + (d / "respostas").string() + "' >'" +
                            saida.string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << c.nome;
    if (c.existe || !c.depois.empty()) {
      EXPECT_EQ(le_arquivo(ex.pasta() / "r"), c.depois) << c.nome;
    } else {
      EXPECT_FALSE(fs::exists(ex.pasta() / "r")) << c.nome;
    }
    for (std::size_t k = 0; k < c.recebidos.size(); ++k)
      EXPECT_EQ(le_arquivo(d / ("recebido." + std::to_string(k + 1))), c.recebidos[k]) << c.nome;
    EXPECT_FALSE(fs::exists(d / ("recebido." + std::to_string(c.recebidos.size() + 1)))) << c.nome;
    if (!c.relato.empty()) {
      EXPECT_NE(le_arquivo(saida).find(c.relato), std::string::npos) << le_arquivo(saida);
    }
  }
}

TEST(Ferramentas, ProgramFindsItsHelpersAfterTheUsersPath) {
  if (!tem_gnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  // The example holds the seven values of reference case 900-exemplo (only
  // its comments and plot script differ), so it writes that case's listing
  // and T.dat.
  const fs::path esperado = fs::path(VS_CASES_DIR) / "900-exemplo" / "after";
  struct Caso {
    const char* nome;
    std::vector<std::string> prefixo, ambiente;
    bool stubs_primeiro;  // the logging stand-ins first on PATH
  } casos[] = {
      {"PATH without the helpers", {}, {"PATH=/usr/bin:/bin"}, false},
      {"PATH unset", {"env", "-u", "PATH"}, {}, false},
      {"stand-ins first on PATH", {}, {}, true},
  };
  for (const auto& c : casos) {
    vs_teste::Execucao ex;
    ex.copia_pasta(VS_EXAMPLES_DIR);
    std::vector<std::string> ambiente = c.ambiente;
    ambiente.insert(ambiente.end(), {"DISPLAY=", "WAYLAND_DISPLAY="});
    const auto r = ex.executa("2003-08-08 09:05:03", {}, c.prefixo, ambiente);
    ASSERT_EQ(r.status, 0) << c.nome << ": " << r.stderr_texto;
    EXPECT_EQ(le_arquivo(ex.pasta() / "teste1"), le_arquivo(esperado / "teste1")) << c.nome;
    EXPECT_EQ(le_arquivo(ex.pasta() / "T.dat"), le_arquivo(esperado / "T.dat")) << c.nome;
    if (c.stubs_primeiro) {
      EXPECT_EQ(r.comandos.size(), 3u) << c.nome;
      EXPECT_FALSE(fs::exists(ex.pasta() / "T.png")) << c.nome;
      EXPECT_EQ(r.stdout_texto, "") << c.nome;
    } else {
      EXPECT_TRUE(r.comandos.empty()) << c.nome;
      EXPECT_TRUE(le_png(le_arquivo(ex.pasta() / "T.png")).valido) << c.nome;
      // The editor step showed the input, then the listing.
      EXPECT_NE(r.stdout_texto.find("teste1            nome do caso"), std::string::npos) << c.nome;
      EXPECT_NE(r.stdout_texto.find("     DADOS\n"), std::string::npos) << c.nome;
    }
  }
}

// tools/run-example empties its folder before each run, so it takes only a
// folder that does not exist, an empty one or a scratch copy of its own
// (marked by the file it leaves there): a user's folder is refused before
// anything is done.  A stand-in cmake marks how far the script went.
TEST(Ferramentas, RunExampleEmptiesNoFolderItDidNotMake) {
  enum Forma { kFaltando, kVazia, kDoUsuario, kArquivo, kMarcada, kLinkParaMarcada };
  struct Caso {
    const char* nome;
    Forma forma;
    bool aceita;
  } casos[] = {
      {"a folder not there", kFaltando, true},
      {"an empty folder", kVazia, true},
      {"a scratch copy of its own", kMarcada, true},
      {"a user's folder", kDoUsuario, false},
      {"a file", kArquivo, false},
      {"a link to a scratch copy", kLinkParaMarcada, false},
  };
  for (const auto& c : casos) {
    vs_teste::Execucao ex;
    const fs::path d = ex.pasta().parent_path();
    const fs::path alvo = d / "casos";
    switch (c.forma) {
      case kFaltando: break;
      case kVazia: fs::create_directory(alvo); break;
      case kDoUsuario:
        fs::create_directory(alvo);
        vs_teste::escreve_arquivo(alvo / "meu", "x");
        break;
      case kArquivo: vs_teste::escreve_arquivo(alvo, "x"); break;
      case kMarcada:
      case kLinkParaMarcada: {
        const fs::path marcada = c.forma == kMarcada ? alvo : d / "marcada";
        fs::create_directory(marcada);
        vs_teste::escreve_arquivo(marcada / ".veltrasond-scratch", "");
        vs_teste::escreve_arquivo(marcada / "meu", "x");
        if (c.forma == kLinkParaMarcada) fs::create_directory_symlink(marcada, alvo);
        break;
      }
    }
    const fs::path bin = d / "bin";
    escreve_script(bin, "dpkg-query", "echo 'install ok installed'\n");
    escreve_script(bin, "cmake", "touch '" + (d / "cmake-ran").string() + "'; exit 3\n");
    const std::string cmd = "PATH='" + bin.string() + ":/usr/bin:/bin' '" VS_SOURCE_DIR
                            "/tools/run-example' '" + alvo.string() + "' >/dev/null 2>'" +
                            (d / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    const std::string err = le_arquivo(d / "err");
    if (c.aceita) {
      EXPECT_TRUE(fs::exists(d / "cmake-ran")) << c.nome << ": " << err;
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 2) << c.nome;
      EXPECT_FALSE(fs::exists(d / "cmake-ran")) << c.nome;
      // The refusal alone: no line of a command that failed on the way.
      EXPECT_EQ(err, "run-example: " + alvo.string() +
                         " exists and is not a scratch copy of this script's (no .veltrasond-scratch"
                         " in it): not touching it; name a new folder\n")
          << c.nome;
      EXPECT_TRUE(fs::exists(alvo)) << c.nome;
      if (c.forma != kArquivo) {
        EXPECT_TRUE(fs::exists(alvo / "meu")) << c.nome;
      }
    }
  }
}

// The sections of tools/debian-packages.txt: for each, the package of each
// line that tools/install-deps installs when none of its alternatives
// ("a | b") is there, the first; under "" those of every section in order.
std::map<std::string, std::vector<std::string>> secoes_da_lista() {
  std::map<std::string, std::vector<std::string>> secoes;
  std::istringstream in(le_arquivo(VS_SOURCE_DIR "/tools/debian-packages.txt"));
  std::string secao;
  for (std::string linha; std::getline(in, linha);) {
    linha = linha.substr(0, linha.find('#'));
    std::istringstream palavras(linha);
    std::string primeira;
    if (!(palavras >> primeira)) continue;
    if (primeira.front() == '[') {
      secao = primeira.substr(1, primeira.size() - 2);
      secoes[secao];
    } else {
      secoes[secao].push_back(primeira);
      secoes[""].push_back(primeira);
    }
  }
  return secoes;
}

// tools/install-deps with stand-ins for id, dpkg-query and apt-get first on
// PATH: dpkg-query knows as installed the packages of a list, apt-get logs
// what it is asked.
TEST(Ferramentas, InstallDepsInstallsTheSectionsNamedAndNothingElse) {
  auto secoes = secoes_da_lista();
  ASSERT_TRUE(secoes.count("run") && secoes.count("test")) << "no [run] or [test] section";
  std::vector<std::string> run_sem_gnuplot = secoes["run"];
  std::erase(run_sem_gnuplot, "gnuplot-x11");
  struct Caso {
    const char* nome;
    std::string argumentos;
    int uid;
    std::vector<std::string> instalados;
    int status;
    std::vector<std::string> pedidos;  // the packages apt-get is asked to install
    std::vector<std::string> relato;   // fragments of stderr
  } casos[] = {
      {"[run]", "run", 0, {}, 0, secoes["run"], {}},
      {"[test]", "test", 0, {}, 0, secoes["test"], {}},
      {"every section", "", 0, {}, 0, secoes[""], {}},
      {"an alternative there", "run", 0, {"gnuplot-nox"}, 0, run_sem_gnuplot, {}},
      {"all there", "run", 0, secoes["run"], 0, {}, {}},
      {"an unknown section", "run nosuch", 0, {}, 2, {}, {"no section [nosuch]"}},
      {"not root", "run", 1000, {"gnuplot-qt"}, 1, {},
       {"missing Debian packages (install them as root): cmake ", " g++"}},
  };
  for (const auto& c : casos) {
    vs_teste::Execucao ex;
    const fs::path d = ex.pasta().parent_path();
    const fs::path bin = d / "bin", log = d / "apt-get.log", instalados = d / "instalados";
    std::string lista;
    for (const auto& p : c.instalados) lista += p + "\n";
    vs_teste::escreve_arquivo(instalados, lista);
    escreve_script(bin, "id", "echo " + std::to_string(c.uid) + "\n");
    escreve_script(bin, "dpkg-query",
                   "for p; do :; done\ngrep -qx \"$p\" '" + instalados.string() +
                       "' && printf 'install ok installed' || exit 1\n");
    escreve_script(bin, "apt-get", "echo \"$*\" >> '" + log.string() + "'\n");
    const std::string cmd = "PATH='" + bin.string() + ":/usr/bin:/bin' '" VS_SOURCE_DIR
                            "/tools/install-deps' " + c.argumentos + " >/dev/null 2>'" +
                            (d / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    const std::string err = le_arquivo(d / "err");
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.nome << ": " << err;
    std::vector<std::string> pedidos;
    std::istringstream apt(le_arquivo(log));
    for (std::string linha; std::getline(apt, linha);) {
      std::istringstream palavras(linha);
      std::string p;
      palavras >> p;
      if (p != "install") continue;
      while (palavras >> p)
        if (p.front() != '-') pedidos.push_back(p);
    }
    EXPECT_EQ(pedidos, c.pedidos) << c.nome;
    for (const auto& r : c.relato) EXPECT_NE(err.find(r), std::string::npos) << c.nome << ": " << err;
    if (c.relato.empty()) {
      EXPECT_EQ(err, "") << c.nome;
    }
  }
}

// tools/test-install installs and purges the package, so it leaves alone a
// machine where one is installed: dpkg's status says so by "ok installed",
// and a package dpkg knows but has not installed ("not-installed",
// "config-files") is none.  Stand-ins for id (root), dpkg-query and cmake
// (which marks that the script went on to build) first on PATH.
TEST(Ferramentas, TestInstallStopsOnlyWhereThePackageIsInstalled) {
  struct Caso {
    const char* estado;  // dpkg's status of veltrasond ("": unknown to dpkg)
    bool segue;
  } casos[] = {
      {"", true},
      {"unknown ok not-installed", true},
      {"deinstall ok config-files", true},
      {"install ok installed", false},
  };
  for (const auto& c : casos) {
    vs_teste::Execucao ex;
    const fs::path d = ex.pasta().parent_path();
    const fs::path bin = d / "bin";
    escreve_script(bin, "id", "echo 0\n");
    escreve_script(bin, "dpkg-query",
                   "for p; do :; done\nif [ \"$p\" != veltrasond ]; then printf 'install ok installed';"
                   " elif [ -n '" + std::string(c.estado) + "' ]; then printf '" + c.estado +
                       "'; else exit 1; fi\n");
    escreve_script(bin, "cmake", "touch '" + (d / "cmake-ran").string() + "'; exit 3\n");
    const std::string cmd = "PATH='" + bin.string() + ":/usr/bin:/bin' BUILD_DIR='" + (d / "b").string() +
                            "' '" VS_SOURCE_DIR "/tools/test-install' >/dev/null 2>'" +
                            (d / "err").string() + "'";
    std::system(cmd.c_str());
    const std::string err = le_arquivo(d / "err");
    EXPECT_EQ(fs::exists(d / "cmake-ran"), c.segue) << c.estado << ": " << err;
    EXPECT_EQ(err.find("already installed") != std::string::npos, !c.segue) << c.estado << ": " << err;
  }
}

}  // namespace
