// The operating system behind one small interface.
//
// The rest of the program never calls the system directly: the main window,
// the command interpreter, the clock, the files and the end-of-run report all
// go through here, and only this unit changes when the program is ported.
// One implementation per system, chosen when the program is built: on POSIX
// systems one file per concern, processo_posix.cpp (the program's own path,
// /bin/sh the command interpreter), terminal_posix.cpp (the terminal is the
// window; the error report goes to stderr), relogio_posix.cpp (the clock)
// and memoria_posix.cpp (memory advice), with comum_posix.cpp (the process's
// signals, files through descriptors), which the web build shares with them
// beside its own web.cpp; on Windows windows.cpp (the console, the
// interpreter COMSPEC names, message boxes when a person is at the
// console).  comum.cpp holds what every system shares.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/erro.hpp"

namespace vs {

namespace plataforma {

// ---- The process ---------------------------------------------------------

// Readies the process for runs, before it writes anything; once is enough
// (executa_com_relatorio calls it at every run).  POSIX: a write beyond the
// file-size limit (ulimit -f) fails like any other ("writing r: File too
// large") and the run ends with the error report, instead of the signal
// SIGXFSZ killing the program with nothing said; the commands the program
// runs get the signal's default back, unless the program was started with
// it ignored (executa_comando).  Windows: nothing.
void prepara_processo();

// ---- Command line and terminal ------------------------------------------

// Keeps the program's arguments for blank file names (Windows reads its
// own command line instead, as UTF-16).
void guarda_argumentos(int argc, char** argv);

// True when stdin and stderr are both terminals (on Windows: consoles):
// only then does the program ask anything (a file name; on Windows also the
// end-of-program question).
bool interativo();

// ---- Main window ----------------------------------------------------------

// Sets the window title (Latin-1 text).  On a terminal stderr this is the
// terminal-title escape sequence, the text converted to UTF-8; on Windows the
// console's title; otherwise nothing is written.
void titulo_janela(std::string_view latin1);

// What happens to the window when the program ends.
enum class FimExecucao : int { pergunta = 1, fecha = 2, deixa_aberta = 3 };
void define_fim_execucao(FimExecucao f);
FimExecucao fim_execucao();

// Ends the run after a failure: one line "run-time error: " + descricao on
// stderr, then, when 'dica' is not empty, one line "hint: " + dica (bytes
// outside printable ASCII escaped in both); exit code codigo_de_saida (1;
// 130 for a run the user interrupted).  On Windows, when interactive, the
// same text also in a message box titled "run-time error "; and since a
// failed run's console would close at once there (a console started from
// the desktop), the end-of-program question follows ("Program Terminated
// with exit code 1", "Exit Window?", Yes or No, No the default) while the
// run-end behaviour is still "ask", whatever the answer ending with that
// exit code.  A terminal stays open by itself: on POSIX systems it is never
// asked.
[[noreturn]] void relata_erro_e_termina(std::string_view descricao, std::string_view dica = {},
                                        int codigo_de_saida = 1);

// ---- Command runner -------------------------------------------------------

// What became of a command.
enum class FimComando {
  nao_iniciado,  // it could not be started
  terminou,      // it ended, whatever its exit status
  interrompido,  // it ended by the user's Ctrl-C: the user asked to stop
};

// Runs the command with its trailing blanks dropped through the command
// interpreter and waits until it has ended, the C streams (stdout, stderr)
// written out before it starts.  While it runs, the program ignores Ctrl-C
// (and, on POSIX, Ctrl-\), which the terminal or console delivers to the
// command as well: only the command decides whether it ends by it.  POSIX:
// /bin/sh -c, the signals the program did not already ignore when it
// started (SIGINT, SIGQUIT, SIGXFSZ) reset to their defaults in the command; the command finds the helpers that came with the
// program (notepad, wgnuplot) without the user's help: its PATH is the
// user's (unset: the system's default) with their folder appended, so that
// the user's own commands of those names still come first; interrompido
// when it ended by SIGINT.  Windows: the program COMSPEC names with "/c",
// else cmd.exe from the search path; interrompido when it ended with
// STATUS_CONTROL_C_EXIT.
FimComando executa_comando(std::string_view comando);

// Quotes a file name so that the command interpreter takes it as one word
// and runs nothing of it.  POSIX: single quotes when the name holds anything
// other than ASCII letters, digits and . _ - /:  teste1 -> teste1,
// a;b -> 'a;b',  it's -> 'it'\''s'.  Windows: double quotes when it holds
// anything other than ASCII and Latin-1 letters, digits and . _ - \ / :
// (saída -> saída,  a&b -> "a&b");  a name that no quoting makes safe there
// (motivo_para_recusar_nome) throws ErroExecucao.
std::string cita_para_shell(std::string_view nome);

// ---- Names of files -------------------------------------------------------

// Why this system cannot take 'nome' as the name of the results file, which
// is also passed to the command interpreter; empty when it can.  POSIX
// takes every name.  Windows refuses the characters no quoting protects
// from cmd.exe (% ! " and control characters), those Windows does not allow
// in names (< > | ? *), device names (CON, NUL, COM1, LPT1, ... also with an
// extension or as the last component of a path) and a colon in the last
// component (an alternate data stream), e.g.
//   "a%b"     -> "the name holds %, which the command interpreter expands even in quotes"
//   "sub\con" -> "CON is a device on Windows: the listing would go to it and be lost"
std::string motivo_para_recusar_nome(const std::string& nome);

// The names of the program's own files in the working folder, which the
// results file must never take: the input, the plot data and the plot
// script, and on POSIX systems also T.png, the picture the plotter
// stand-in writes beside them.
const std::vector<std::string_view>& arquivos_do_programa();

// Which of arquivos_do_programa() 'nome' names, compared as this system
// compares names, or by identity on disk when both exist; empty when it
// names none of them.  POSIX: byte for byte after dropping leading "./".
// Windows: without letter case, after dropping leading ".\" or "./" and
// trailing dots and blanks:  "./T.gnu" -> "T.gnu";  on Windows
// "t.GNU. " -> "T.gnu".
std::string_view arquivo_proprio(const std::string& nome);

// ---- Local date and time --------------------------------------------------

// year, month, day, offset from universal time in minutes, hour, minutes,
// seconds, milliseconds (local time, TZ honoured).
std::array<int32_t, 8> data_hora_local();

// ---- Files ----------------------------------------------------------------

// An open file: raw bytes, no buffering.  Every failure throws ErroExecucao
// naming the operation and the file.
class Arquivo {
 public:
  virtual ~Arquivo() = default;
  // Reads up to n bytes at the file position; 0 at the end of the file.
  virtual std::size_t le(char* destino, std::size_t n) = 0;
  // Writes all n bytes at the file position.
  virtual void escreve(const char* origem, std::size_t n) = 0;
  // Cuts the file at byte pos and puts the file position there.
  virtual void corta_em(std::uint64_t pos) = 0;
  virtual void fecha() = 0;
  virtual const std::string& nome() const = 0;
};

// Opens the file by name relative to the current directory; a missing file
// is created empty, an existing one is left as it is.  A file that can only
// be read is opened for reading: its first write (or cut) then fails, before
// anything of it changes, with the reason the file could not be opened for
// writing ("writing r: Permission denied").  A folder, a named pipe or a
// socket is refused: reading one would fail or wait for ever.
std::unique_ptr<Arquivo> abre_arquivo(const std::string& nome);

// True when both names lead to the same existing file on disk.
bool mesmo_arquivo(const std::string& a, const std::string& b);

// The name for a channel opened with a blank file name: the first
// command-line argument if there is one; otherwise, when interactive, the
// name asked on the terminal ("Open: Select File for Unit " + canal); an
// empty answer asks "A File Must be Selected" / "Terminate Program?", where
// Yes ends the run.  Not interactive and no argument: ErroExecucao.
std::string nome_para_nome_em_branco(int canal);

// The folder holding the example input (veltrasond.ent) and plot script
// (T.gnu) for this copy of the program, for hints: the installed examples
// beside the executable (<prefix>/share/veltrasond/examples for
// <prefix>/bin/veltrasond; on Windows examples\ beside veltrasond.exe, as
// the zip has it), else, for a program run where it was built, the source
// tree's examples/, which the build tree names where the install has the
// examples.  Empty when neither holds them.
std::string pasta_dos_exemplos();

// ---- Memory ---------------------------------------------------------------

// Large pages (Linux's transparent huge pages) come in 2 MiB; a block of
// less than two of them, 4 MiB, gains too little from them to be placed
// and advised for them.
inline constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;
inline constexpr std::size_t kBlocoParaPaginasGrandes = 2 * kPaginaGrande;

// Advice for a large block that is about to be filled: back it with large
// pages where the system can, so that touching it for the first time takes
// a few hundred page faults instead of one per 4 KiB.  Changes neither the
// contents nor the size; does nothing for blocks under
// kBlocoParaPaginasGrandes or where the system has no such pages.
void prefere_paginas_grandes(void* inicio, std::size_t bytes) noexcept;

// Has the system map every page of a block that is about to be written, as
// its first writes would, without changing a byte of it: called from a
// helper thread, so that the system's zeroing of fresh pages runs beside
// the run's own work instead of inside it.  Does nothing where the system
// has no such request (Windows; Linux before 5.14).
void prepara_paginas(void* inicio, std::size_t bytes) noexcept;

}  // namespace plataforma
}  // namespace vs
