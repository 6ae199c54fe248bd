// Runs the real program in a scratch folder, as a user would: stub notepad
// and wgnuplot first on PATH (they log their words and exit 0), the clock
// fixed by faketime, TZ=UTC, stdin from /dev/null, stdout and stderr kept;
// of the tests' environment only HOME, VELTRASOND_THREADS and the
// sanitizers' settings reach it.
// No name goes through a shell.  Built for a Windows build (VS_WINE_RUN), it
// runs that build's program under wine with the build's stand-ins
// (tools/wine-run).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pasta_temporaria.hpp"

namespace vs_teste {

// Whether the tests (and so the program beside them) are built with
// AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAsan = true;
#else
inline constexpr bool kAsan = false;
#endif
#else
inline constexpr bool kAsan = false;
#endif

// Whether the tests (and so the program beside them) are built with
// ThreadSanitizer.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kTsan = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool kTsan = true;
#else
inline constexpr bool kTsan = false;
#endif
#else
inline constexpr bool kTsan = false;
#endif
// Whether a sanitizer's runtime is in the program.
inline constexpr bool kSanitizado = kAsan || kTsan;

// Whether the program under test is the web build's, run by node.
#if defined(VS_WEB_BUILD)
inline constexpr bool kWeb = true;
#else
inline constexpr bool kWeb = false;
#endif

std::string le_arquivo(const std::filesystem::path& p);
void escreve_arquivo(const std::filesystem::path& p, const std::string& bytes);
// The first line where two texts differ, both versions shown, for messages.
std::string primeira_diferenca(const std::string& obtido, const std::string& esperado);
// A name for a parameterised test: letters and digits kept, anything else
// '_' ("T.gnu missing" -> "T_gnu_missing").
std::string nome_de_teste(const std::string& texto);

struct Resultado {
  int status = -1;                               // exit code, or 128 + signal
  std::string stdout_texto;
  std::string stderr_texto;
  std::vector<std::vector<std::string>> comandos;  // the words of each command run
};

class Execucao {
 public:
  Execucao();  // a fresh scratch folder with the stubs beside it (PastaTemporaria)
  const std::filesystem::path& pasta() const { return pasta_; }
  void copia_pasta(const std::filesystem::path& origem);  // files only, made writable
  // Puts 'dir' first on PATH in place of the logging stubs (the real
  // helpers in helpers/, say); no command is logged then.
  void usa_no_path(const std::filesystem::path& dir) { primeiro_no_path_ = dir; }
  // Replaces the logging stub 'nome' (notepad or wgnuplot) by a shell
  // script of the test's own; the other stub still logs.
  void substitui_stub(const std::string& nome, const std::string& script) const;
  // Runs 'programa' in place of the program built beside the tests.
  void usa_programa(const std::filesystem::path& programa) { programa_ = programa; }
  // Runs with stdin and stderr on a pseudo-terminal (no echo, no output
  // processing) to which 'teclado' is typed at the start (^D, "\x04", at
  // the start of a line ends the input once); stderr_texto is then all the
  // terminal received.
  void usa_terminal(std::string teclado) {
    terminal_ = true;
    teclado_ = std::move(teclado);
  }

  // Runs the program with the clock at 'agora' ("YYYY-MM-DD HH:MM:SS").
  // 'prefixo' is put before the program (e.g. prlimit or setpriv words);
  // 'ambiente' adds NAME=value entries (replacing inherited ones).
  Resultado executa(const std::string& agora, const std::vector<std::string>& args,
                    const std::vector<std::string>& prefixo = {},
                    const std::vector<std::string>& ambiente = {}) const;

 private:
  PastaTemporaria raiz_{"vs-caso-"};
  std::filesystem::path pasta_, stubs_, log_, primeiro_no_path_;
  std::filesystem::path programa_ = VS_BINARY;
  bool terminal_ = false;
  std::string teclado_;
};

// The names of the files in a folder.
std::set<std::string> arquivos(const std::filesystem::path& d);

// A study (veltrasond-convergencia, veltrasond-varredura) in a scratch
// folder that holds veltrasond.ent with the bytes 'entrada', run with the
// clock at 2026-12-12 21:05:03.
struct Estudo {
  Execucao ex;
  Estudo(const std::filesystem::path& programa, const std::string& entrada);
  Resultado roda(const std::vector<std::string>& args = {},
                 const std::vector<std::string>& prefixo = {}) const {
    return ex.executa("2026-12-12 21:05:03", args, prefixo);
  }
};

}  // namespace vs_teste
