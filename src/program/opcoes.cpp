// The usage and the version, on stdout (opcoes.hpp).  The version comes from the
// project's version in the build (VS_VERSAO).
#include "program/opcoes.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/erro.hpp"

#ifndef VS_VERSAO
#error "VS_VERSAO (the project's version) must be defined by the build"
#endif

namespace vs {
namespace {

// Returned by uso_do_programa. It already ends in a line feed, so printing it adds none.
constexpr std::string_view kUso =
    "Usage: veltrasond [NAME]\n"
    "       veltrasond --help | -h | --version\n"
    "\n"
    "Solves steady one-dimensional advection-diffusion on [0, 1] with seven\n"
    "finite-volume schemes (UDS, CDS, Exato, Alfa, TVD, ADS, Quick) and compares\n"
    "each with the analytic solution.\n"
    "\n"
    "Run it in a folder holding veltrasond.ent (the case name, N, Pe, alfa, itmax,\n"
    "tol and the title, one per line) and T.gnu (the plot script).  It runs\n"
    "\"notepad veltrasond.ent\", writes the results listing under the case name,\n"
    "T.dat and the end of T.gnu, runs \"wgnuplot T.gnu\" and \"notepad\" with the\n"
    "listing.  NAME names the listing when the case name in veltrasond.ent is\n"
    "blank.  Exit status: 0 after a full run, 1 after a failure, reported on\n"
    "stderr as \"run-time error: ...\".\n"
    "\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "More in veltrasond(1).\n";

void escreve_na_saida(std::string_view texto) {
  // Cleared so that an errno left over from an earlier call is not reported as the cause. When
  // nothing sets it, the report says "write failed".
  errno = 0;
  std::fwrite(texto.data(), 1, texto.size(), stdout);
  // fwrite's count is not checked: a short write sets the stream's error flag, which ferror sees
  // after the flush.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int err = errno;
    throw ErroExecucao(std::string("writing to standard output: ") +
                       (err != 0 ? std::strerror(err) : "write failed"));
  }
}

}  // namespace

std::string_view uso_do_programa() { return kUso; }

void escreve_uso_ou_versao(bool versao, std::string_view programa, std::string_view uso) {
  if (versao) {
    // VS_VERSAO must expand to a string literal, which the compiler joins with the blank before it
    // and the line feed after it.
    escreve_na_saida(std::string(programa) + " " VS_VERSAO "\n");
  } else {
    escreve_na_saida(uso);
  }
}

bool trata_opcao_informativa(int argc, const char* const* argv, std::string_view programa,
                             std::string_view uso) {
  // Only a lone argument counts: "veltrasond --help x", or two options together, falls through to
  // the program.
  if (argc != 2) return false;
  const std::string_view arg = argv[1];
  if (arg == "--help" || arg == "-h" || arg == "--version") {
    // Only "--version" selects the version; both help spellings print the usage.
    escreve_uso_ou_versao(arg == "--version", programa, uso);
    return true;
  }
  return false;
}

}  // namespace vs
