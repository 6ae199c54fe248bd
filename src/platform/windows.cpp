// The platform layer on Windows: the console is the window, the command
// interpreter is the program COMSPEC names, files go through the Win32 API
// in binary mode with their Latin-1 names widened one byte to one UTF-16
// unit, and when a person is at the console the error report and the
// end-of-program question also come as message boxes.
//
// "Interactive" means that stdin and stderr are both consoles.  A message
// box that cannot be shown (no desktop) answers neither Yes nor No: the run
// then goes on as a redirected one would.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/comum.hpp"
#include "platform/platform.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: shellapi.h builds on its types.
#include <shellapi.h>

namespace vs::plataforma {
namespace {

std::wstring g_argumento;  // the first command-line argument, if any
bool g_tem_argumento = false;

std::wstring largo(std::string_view latin1) {
  std::wstring r;
  r.reserve(latin1.size());
  for (unsigned char c : latin1) r.push_back(static_cast<wchar_t>(c));
  return r;
}

// False when a character lies outside Latin-1.
bool para_latin1(std::wstring_view w, std::string& latin1) {
  latin1.clear();
  for (wchar_t c : w) {
    if (c > 0xFF) return false;
    latin1.push_back(static_cast<char>(c));
  }
  return true;
}

// A failure of the system in the words the POSIX build uses for the same
// failure, so that a report reads the same on both systems.
std::string motivo_do_erro(DWORD err) {
  switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return "Permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "the file is in use by another program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return "Windows does not allow this name";
    case ERROR_FILENAME_EXCED_RANGE:
      return "File name too long";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "Cannot allocate memory";
    default:
      return "Windows error " + std::to_string(err);
  }
}

std::string erro_sistema(const char* operacao, const std::string& nome, DWORD err) {
  return std::string(operacao) + " " + nome + ": " + motivo_do_erro(err);
}

bool escreve_tudo(HANDLE h, const char* p, std::size_t n) {
  while (n > 0) {
    const DWORD pedaco = n > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(n);
    DWORD k = 0;
    if (!::WriteFile(h, p, pedaco, &k, nullptr) || k == 0) return false;
    p += k;
    n -= k;
  }
  return true;
}

void escreve_stderr(std::string_view s) {
  HANDLE h = ::GetStdHandle(STD_ERROR_HANDLE);
  if (h != nullptr && h != INVALID_HANDLE_VALUE) escreve_tudo(h, s.data(), s.size());
}

bool e_console(DWORD qual) {
  DWORD modo = 0;
  HANDLE h = ::GetStdHandle(qual);
  return h != nullptr && h != INVALID_HANDLE_VALUE && ::GetConsoleMode(h, &modo);
}

// ---- Files on disk ----------------------------------------------------------

class ArquivoDisco final : public Arquivo {
 public:
  // erro_escrita: why the file could only be opened for reading (0: it
  // was opened for writing too).  Every write then fails with that reason
  // before touching the file.
  ArquivoDisco(HANDLE h, std::string nome, DWORD erro_escrita)
      : h_(h), nome_(std::move(nome)), erro_escrita_(erro_escrita) {}
  ~ArquivoDisco() override {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }
  std::size_t le(char* destino, std::size_t n) override {
    const DWORD pedaco = n > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(n);
    DWORD k = 0;
    if (!::ReadFile(h_, destino, pedaco, &k, nullptr)) {
      const DWORD err = ::GetLastError();
      if (err == ERROR_HANDLE_EOF || err == ERROR_BROKEN_PIPE) return 0;
      throw ErroExecucao(erro_sistema("reading", nome_, err));
    }
    return k;
  }
  void escreve(const char* origem, std::size_t n) override {
    if (erro_escrita_ != 0) throw ErroExecucao(erro_sistema("writing", nome_, erro_escrita_));
    if (!escreve_tudo(h_, origem, n))
      throw ErroExecucao(erro_sistema("writing", nome_, ::GetLastError()));
  }
  void corta_em(std::uint64_t pos) override {
    if (erro_escrita_ != 0) throw ErroExecucao(erro_sistema("writing", nome_, erro_escrita_));
    LARGE_INTEGER tamanho{}, alvo{};
    alvo.QuadPart = static_cast<LONGLONG>(pos);
    if (!::SetFilePointerEx(h_, alvo, nullptr, FILE_BEGIN))
      throw ErroExecucao(erro_sistema("writing", nome_, ::GetLastError()));
    if (::GetFileSizeEx(h_, &tamanho) && static_cast<std::uint64_t>(tamanho.QuadPart) > pos &&
        !::SetEndOfFile(h_))
      throw ErroExecucao(erro_sistema("writing", nome_, ::GetLastError()));
  }
  void fecha() override {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    if (h != INVALID_HANDLE_VALUE && !::CloseHandle(h))
      throw ErroExecucao(erro_sistema("closing", nome_, ::GetLastError()));
  }
  const std::string& nome() const override { return nome_; }

 private:
  HANDLE h_;
  std::string nome_;
  DWORD erro_escrita_;
};

// The volume and the file index of an existing file or folder.
bool identidade(const std::string& nome, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE h = ::CreateFileW(largo(nome).c_str(), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = ::GetFileInformationByHandle(h, &info);
  ::CloseHandle(h);
  return ok;
}

bool separador(char c) { return c == '\\' || c == '/'; }

// A name in the form Windows compares it in: leading ".\" or "./" dropped,
// trailing dots and blanks dropped, letters in upper case (Latin-1 too).
std::string forma_comparada(std::string_view s) {
  while (s.size() > 2 && s[0] == '.' && separador(s[1])) {
    s.remove_prefix(2);
    while (!s.empty() && separador(s.front())) s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.remove_suffix(1);
  std::string r;
  for (unsigned char c : s) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 0x20;
    r.push_back(static_cast<char>(c));
  }
  return r;
}

// Why cmd.exe cannot be given the name safely, even in double quotes.
std::string motivo_para_o_interpretador(std::string_view nome) {
  for (unsigned char c : nome) {
    if (c == '%' || c == '!')
      return std::string("the name holds ") + static_cast<char>(c) +
             ", which the command interpreter expands even in quotes";
    if (c == '"') return "the name holds a double quote, which would end the quoted name";
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return "the name holds a control character";
  }
  return {};
}

// The device a name's last component stands for (CON, COM1, ...), or empty.
std::string dispositivo(std::string_view ultimo) {
  std::string_view base = ultimo.substr(0, ultimo.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string b = forma_comparada(base);
  for (const char* d : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (b == d) return b;
  if (b.size() == 4 && (b.substr(0, 3) == "COM" || b.substr(0, 3) == "LPT")) {
    const unsigned char n = static_cast<unsigned char>(b[3]);
    // 1 to 9, and the superscripts one, two and three.
    if ((n >= '1' && n <= '9') || n == 0xB9 || n == 0xB2 || n == 0xB3) return b;
  }
  return {};
}

// Ctrl+C and Ctrl+Break at the console reach every process attached to
// it: while a command runs, the command decides what they mean and the
// program waits for it.  A handler routine, unlike the null one, is not
// inherited by the command.
BOOL WINAPI ignora_ctrl_c(DWORD evento) {
  return evento == CTRL_C_EVENT || evento == CTRL_BREAK_EVENT;
}

// Starts the command line and waits for it.
FimComando inicia_e_espera(std::wstring linha) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessW(nullptr, linha.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
    return FimComando::nao_iniciado;
  ::WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD codigo = 0;
  ::GetExitCodeProcess(pi.hProcess, &codigo);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return codigo == STATUS_CONTROL_C_EXIT ? FimComando::interrompido : FimComando::terminou;
}

}  // namespace

// ---- What the shared half needs -----------------------------------------

bool comum::le_linha_do_terminal(std::string& linha) {
  HANDLE h = ::GetStdHandle(STD_INPUT_HANDLE);
  const bool console = e_console(STD_INPUT_HANDLE);
  std::wstring w;
  for (;;) {
    wchar_t c = 0;
    DWORD k = 0;
    bool ok;
    if (console) {
      ok = ::ReadConsoleW(h, &c, 1, &k, nullptr);
    } else {
      char b = 0;
      ok = ::ReadFile(h, &b, 1, &k, nullptr);
      c = static_cast<unsigned char>(b);
    }
    if (!ok || k == 0) {
      if (w.empty()) return false;
      break;
    }
    if (c == L'\n') break;
    w.push_back(c);
  }
  if (!w.empty() && w.back() == L'\r') w.pop_back();
  if (!para_latin1(w, linha))
    throw ErroExecucao("reading the console: the text typed holds a character outside Latin-1");
  return true;
}

void comum::escreve_no_terminal(std::string_view s) { escreve_stderr(s); }

bool comum::primeiro_argumento(std::string& nome) {
  if (!g_tem_argumento) return false;
  if (!para_latin1(g_argumento, nome))
    throw ErroExecucao(
        "reading the command line: the first argument holds a character outside Latin-1");
  return true;
}

// ---- Command line and terminal ------------------------------------------

// Windows has no signal for a file-size limit.
void prepara_processo() {}

void guarda_argumentos(int, char**) {
  // The arguments as typed (UTF-16), not as the ANSI code page renders them.
  int n = 0;
  LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &n);
  if (args == nullptr) return;
  g_tem_argumento = n > 1;
  if (g_tem_argumento) g_argumento = args[1];
  ::LocalFree(args);
}

bool interativo() { return e_console(STD_INPUT_HANDLE) && e_console(STD_ERROR_HANDLE); }

// ---- Main window ----------------------------------------------------------

void titulo_janela(std::string_view latin1) {
  // Fails harmlessly when no console is attached.
  ::SetConsoleTitleW(largo(latin1).c_str());
}

void relata_erro_e_termina(std::string_view descricao, std::string_view dica,
                           int codigo_de_saida) {
  const std::string relato = comum::relato(descricao, dica);
  escreve_stderr(relato);
  if (interativo()) {
    const std::wstring texto = largo(std::string_view(relato).substr(0, relato.size() - 1));
    const int ok = ::MessageBoxW(nullptr, texto.c_str(), L"run-time error ",
                                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    // No desktop to show it on: as for a redirected run, nothing is asked.
    if (ok == IDOK && fim_execucao() == FimExecucao::pergunta) {
      const std::wstring pergunta = L"Program Terminated with exit code " +
                                    std::to_wstring(codigo_de_saida) + L"\nExit Window?";
      const int resposta = ::MessageBoxW(nullptr, pergunta.c_str(), L"VELTRASOND",
                                         MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
      if (resposta == IDNO) {
        // The console stays until Enter (or until the user closes it).
        escreve_stderr("Press Enter to close this window.\n");
        std::string ignorada;
        try {
          comum::le_linha_do_terminal(ignorada);
        } catch (const ErroExecucao&) {
        }
      }
    }
  }
  std::_Exit(codigo_de_saida);
}

// ---- Command runner -------------------------------------------------------

FimComando executa_comando(std::string_view comando) {
  const std::wstring texto = largo(comum::sem_brancos_finais(comando));
  std::wstring interpretador(MAX_PATH, L'\0');
  DWORD n = ::GetEnvironmentVariableW(L"COMSPEC", interpretador.data(),
                                      static_cast<DWORD>(interpretador.size()));
  if (n >= interpretador.size()) {
    interpretador.resize(n);
    n = ::GetEnvironmentVariableW(L"COMSPEC", interpretador.data(), n);
  }
  interpretador.resize(n < interpretador.size() ? n : 0);
  // Nothing the program wrote may wait in a buffer behind the command's
  // output, or be lost when the run ends while it runs.
  std::fflush(nullptr);
  ::SetConsoleCtrlHandler(ignora_ctrl_c, TRUE);
  // The text after "/c " as it stands: it starts with the editor's or the
  // plotter's name, so cmd.exe's rule that strips a leading and a trailing
  // quote never applies.
  FimComando fim = FimComando::nao_iniciado;
  if (!interpretador.empty()) fim = inicia_e_espera(L"\"" + interpretador + L"\" /c " + texto);
  if (fim == FimComando::nao_iniciado) fim = inicia_e_espera(L"cmd.exe /c " + texto);
  ::SetConsoleCtrlHandler(ignora_ctrl_c, FALSE);
  return fim;
}

std::string cita_para_shell(std::string_view nome) {
  if (const std::string motivo = motivo_para_o_interpretador(nome); !motivo.empty())
    throw ErroExecucao("running the editor on " + std::string(nome) + ": " + motivo);
  bool simples = !nome.empty();
  for (unsigned char c : nome) {
    const bool letra_latin1 = c >= 0xC0 && c != 0xD7 && c != 0xF7;
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    letra_latin1 || c == '.' || c == '_' || c == '-' || c == '\\' || c == '/' ||
                    c == ':';
    if (!ok) simples = false;
  }
  // Inside double quotes cmd.exe takes & | < > ^ ( ) and blanks literally.
  return simples ? std::string(nome) : "\"" + std::string(nome) + "\"";
}

// ---- Names of files -------------------------------------------------------

std::string motivo_para_recusar_nome(const std::string& nome) {
  if (std::string m = motivo_para_o_interpretador(nome); !m.empty()) return m;
  for (char c : {'<', '>', '|', '?', '*'})
    if (nome.find(c) != std::string::npos)
      return std::string("Windows does not allow ") + c + " in file names";
  std::string_view ultimo = nome;
  if (const auto i = ultimo.find_last_of("\\/"); i != std::string_view::npos)
    ultimo.remove_prefix(i + 1);
  else if (ultimo.size() >= 2 && ultimo[1] == ':' &&
           ((ultimo[0] >= 'A' && ultimo[0] <= 'Z') || (ultimo[0] >= 'a' && ultimo[0] <= 'z')))
    ultimo.remove_prefix(2);  // a drive, as in D:caso
  if (ultimo.find(':') != std::string_view::npos)
    return "a colon in a file name would write a hidden stream of another file";
  if (const std::string d = dispositivo(ultimo); !d.empty())
    return d + " is a device on Windows: the listing would go to it and be lost";
  return {};
}

const std::vector<std::string_view>& arquivos_do_programa() {
  static const std::vector<std::string_view> nomes = {"veltrasond.ent", "T.dat", "T.gnu"};
  return nomes;
}

std::string_view arquivo_proprio(const std::string& nome) {
  const std::string forma = forma_comparada(nome);
  for (const std::string_view proprio : arquivos_do_programa())
    if (forma == forma_comparada(proprio) || mesmo_arquivo(nome, std::string(proprio)))
      return proprio;
  return {};
}

std::string pasta_dos_exemplos() {
  // examples\ beside veltrasond.exe, as the zip has it.
  wchar_t caminho[MAX_PATH];
  const DWORD n = ::GetModuleFileNameW(nullptr, caminho, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return comum::pasta_dos_exemplos({});
  return comum::pasta_dos_exemplos(std::filesystem::path(std::wstring(caminho, n)).parent_path() /
                                   "examples");
}

bool mesmo_arquivo(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  return identidade(a, ia) && identidade(b, ib) &&
         ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

// ---- Local date and time --------------------------------------------------

std::array<int32_t, 8> data_hora_local() {
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  TIME_ZONE_INFORMATION z{};
  const DWORD qual = ::GetTimeZoneInformation(&z);
  LONG atraso = z.Bias;
  if (qual == TIME_ZONE_ID_DAYLIGHT) atraso += z.DaylightBias;
  if (qual == TIME_ZONE_ID_STANDARD) atraso += z.StandardBias;
  return {t.wYear, t.wMonth, t.wDay, static_cast<int32_t>(-atraso),
          t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

// ---- Files ----------------------------------------------------------------

std::unique_ptr<Arquivo> abre_arquivo(const std::string& nome) {
  const std::wstring w = largo(nome);
  // Others may read and write it meanwhile, as on POSIX; a program that
  // holds it without sharing (a spreadsheet) makes the open fail.
  constexpr DWORD partilha = FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE h = ::CreateFileW(w.c_str(), GENERIC_READ | GENERIC_WRITE, partilha, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD erro_escrita = 0;
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    const DWORD atributos = ::GetFileAttributesW(w.c_str());
    if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY))
      throw ErroExecucao("opening " + nome + ": Is a directory");
    if (err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION && err != ERROR_WRITE_PROTECT)
      throw ErroExecucao(erro_sistema("opening", nome, err));
    // A file we may only read (read-only, or held by a program that lets
    // others read it) is still read; its first write will fail.
    h = ::CreateFileW(w.c_str(), GENERIC_READ, partilha, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw ErroExecucao(erro_sistema("opening", nome, err));
    erro_escrita = err;
  }
  // A device (a console, a printer port, a pipe) is no file: reading one
  // would wait for ever or write where nothing is kept.
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    ::CloseHandle(h);
    throw ErroExecucao("opening " + nome + ": it is a device, not a file");
  }
  return std::make_unique<ArquivoDisco>(h, nome, erro_escrita);
}

// ---- Memory ---------------------------------------------------------------

// Large pages need a privilege that a student's account does not hold.
void prefere_paginas_grandes(void*, std::size_t) noexcept {}

void prepara_paginas(void*, std::size_t) noexcept {}

}  // namespace vs::plataforma
