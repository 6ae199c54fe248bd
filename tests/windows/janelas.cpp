// janelas: the tests' hand on the Windows desktop.  A test of the Windows
// program runs it in a console window, as a student does, and drives it
// through this helper, which finds the program's windows through the
// Windows API, reads what they say and presses their buttons, so that no
// test depends on where anything is drawn:
//
//   janelas caixa TITLE           waits for a dialog box titled TITLE and
//                                 prints its text and its buttons
//   janelas aperta TITLE BUTTON   presses BUTTON (its text without the &)
//                                 of the dialog box titled TITLE and waits
//                                 until the box is gone
//   janelas fecha TITLE           asks the window titled TITLE to close
//                                 (as its close box does) and waits until
//                                 it is gone
//   janelas console PROGRAM TEXT  waits until the console of the running
//                                 PROGRAM (veltrasond.exe) shows TEXT, and
//                                 prints the console window's title and
//                                 what the console shows
//   janelas digita PROGRAM TEXT   types TEXT and Enter at that console
//   janelas lista                 prints every visible top-level window
//
// What it prints is UTF-8, one item a line: the title, the text's lines,
// then the buttons, the default one (the one Enter presses) marked:
//   title: VELTRASOND
//   text: Program Terminated with exit code 1
//   text: Exit Window?
//   button: Yes
//   button: No (default)
// The console's text is its screen's rows down to the cursor, without
// trailing blanks or empty rows at the end.
//
// Each wait lasts at most VS_JANELAS_ESPERA seconds (30 when unset).
// Exit status: 0 done; 1 what was waited for never came (the visible
// windows are then listed on stderr); 2 a wrong command line.
#include <cstdlib>
#include <string>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: tlhelp32.h builds on its types.
#include <tlhelp32.h>

namespace {

HANDLE g_saida;  // stdout as it was before any console was attached

void escreve_em(HANDLE h, const std::wstring& w) {
  std::string u8(static_cast<std::size_t>(w.size()) * 3 + 1, '\0');
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()),
                                      u8.data(), static_cast<int>(u8.size()), nullptr, nullptr);
  DWORD k = 0;
  ::WriteFile(h, u8.data(), static_cast<DWORD>(n), &k, nullptr);
}

void escreve(const std::wstring& w) { escreve_em(g_saida, w); }
void erro(const std::wstring& w) { escreve_em(::GetStdHandle(STD_ERROR_HANDLE), w); }

// A window's text, also of another process's window (WM_GETTEXT is carried
// across processes); empty when the window does not answer within a second.
std::wstring texto(HWND w) {
  DWORD_PTR n = 0;
  if (!::SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &n)) return {};
  std::wstring t(n + 1, L'\0');
  DWORD_PTR k = 0;
  if (!::SendMessageTimeoutW(w, WM_GETTEXT, t.size(), reinterpret_cast<LPARAM>(t.data()),
                             SMTO_ABORTIFHUNG, 1000, &k))
    return {};
  t.resize(k);
  return t;
}

std::wstring classe(HWND w) {
  wchar_t c[256];
  const int n = ::GetClassNameW(w, c, 256);
  return std::wstring(c, n > 0 ? n : 0);
}

std::vector<HWND> janelas_visiveis() {
  std::vector<HWND> r;
  ::EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        if (::IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&r));
  return r;
}

std::vector<HWND> filhas(HWND pai) {
  std::vector<HWND> r;
  ::EnumChildWindows(
      pai,
      [](HWND w, LPARAM p) -> BOOL {
        if (::IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&r));
  return r;
}

DWORD g_prazo_ms = 30000;

// Asks `achou` every 100 ms until it answers true or the time is up.
template <class F>
bool espera(F achou) {
  for (DWORD t0 = ::GetTickCount(); ::GetTickCount() - t0 < g_prazo_ms; ::Sleep(100))
    if (achou()) return true;
  return achou();
}

void lista(bool no_erro) {
  for (HWND w : janelas_visiveis()) {
    const std::wstring linha = L"window: " + texto(w) + L" [" + classe(w) + L"]\n";
    no_erro ? erro(linha) : escreve(linha);
  }
}

int nao_veio(const std::wstring& o_que) {
  erro(L"janelas: no " + o_que + L" came within the time allowed; the visible windows:\n");
  lista(true);
  return 1;
}

// A dialog box (class #32770) titled exactly `titulo`.
HWND caixa(const std::wstring& titulo) {
  for (HWND w : janelas_visiveis())
    if (classe(w) == L"#32770" && texto(w) == titulo) return w;
  return nullptr;
}

// A button's text as read: "&Yes" is "Yes".
std::wstring sem_acelerador(std::wstring t) {
  std::wstring r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == L'&' && i + 1 < t.size()) ++i;
    r.push_back(t[i]);
  }
  return r;
}

bool e_botao(HWND w) { return _wcsicmp(classe(w).c_str(), L"Button") == 0; }

void escreve_linhas(const std::wstring& t) {
  std::size_t i = 0;
  while (i <= t.size()) {
    std::size_t fim = t.find(L'\n', i);
    if (fim == std::wstring::npos) fim = t.size();
    std::wstring linha = t.substr(i, fim - i);
    if (!linha.empty() && linha.back() == L'\r') linha.pop_back();
    escreve(L"text: " + linha + L"\n");
    i = fim + 1;
  }
}

int mostra_caixa(const std::wstring& titulo) {
  HWND w = nullptr;
  if (!espera([&] { return (w = caixa(titulo)) != nullptr; }))
    return nao_veio(L"dialog box titled \"" + titulo + L"\"");
  escreve(L"title: " + titulo + L"\n");
  std::wstring botoes;
  for (HWND f : filhas(w)) {
    const std::wstring t = texto(f);
    if (e_botao(f)) {
      // The default button is drawn with a heavy border; Enter presses it.
      const bool e_padrao = (::GetWindowLongW(f, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      botoes += L"button: " + sem_acelerador(t) + (e_padrao ? L" (default)" : L"") + L"\n";
    } else if (_wcsicmp(classe(f).c_str(), L"Static") == 0 && !t.empty()) {
      escreve_linhas(t);
    }
  }
  escreve(botoes);
  return 0;
}

int aperta(const std::wstring& titulo, const std::wstring& qual) {
  HWND w = nullptr;
  if (!espera([&] { return (w = caixa(titulo)) != nullptr; }))
    return nao_veio(L"dialog box titled \"" + titulo + L"\"");
  HWND botao = nullptr;
  for (HWND f : filhas(w))
    if (e_botao(f) && sem_acelerador(texto(f)) == qual) botao = f;
  if (botao == nullptr) return nao_veio(L"button \"" + qual + L"\" in \"" + titulo + L"\"");
  // Posted, not sent: the box's owner may not come back to its messages
  // before it has shown the next box.
  ::PostMessageW(botao, BM_CLICK, 0, 0);
  if (!espera([&] { return !::IsWindow(w); })) return nao_veio(L"closing of \"" + titulo + L"\"");
  return 0;
}

int fecha(const std::wstring& titulo) {
  HWND w = nullptr;
  if (!espera([&] {
        for (HWND j : janelas_visiveis())
          if (texto(j) == titulo) {
            w = j;
            return true;
          }
        return false;
      }))
    return nao_veio(L"window titled \"" + titulo + L"\"");
  ::PostMessageW(w, WM_CLOSE, 0, 0);
  if (!espera([&] { return !::IsWindow(w); })) return nao_veio(L"closing of \"" + titulo + L"\"");
  return 0;
}

// The id of a running process whose program is `nome` (veltrasond.exe), or 0.
DWORD processo(const std::wstring& nome) {
  HANDLE s = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (s == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W p{};
  p.dwSize = sizeof p;
  DWORD id = 0;
  for (BOOL ok = ::Process32FirstW(s, &p); ok && id == 0; ok = ::Process32NextW(s, &p))
    if (_wcsicmp(p.szExeFile, nome.c_str()) == 0) id = p.th32ProcessID;
  ::CloseHandle(s);
  return id;
}

// Joins this process to the console of the running program `nome`.
bool junta_ao_console(const std::wstring& nome) {
  return espera([&] {
    const DWORD id = processo(nome);
    ::FreeConsole();
    return id != 0 && ::AttachConsole(id);
  });
}

// What the console shows, a line for each row of its screen down to the
// cursor's, without trailing blanks or empty rows at the end.  (A line wider than the screen goes on
// in the next row: the tests make the console wide enough for every line.)
std::wstring tela() {
  HANDLE h = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  CONSOLE_SCREEN_BUFFER_INFO info{};
  std::wstring r;
  if (::GetConsoleScreenBufferInfo(h, &info)) {
    std::wstring linha(static_cast<std::size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
      DWORD k = 0;
      ::ReadConsoleOutputCharacterW(h, linha.data(), info.dwSize.X, COORD{0, y}, &k);
      std::wstring t = linha.substr(0, k);
      while (!t.empty() && t.back() == L' ') t.pop_back();
      r += t + L'\n';
    }
  }
  ::CloseHandle(h);
  while (!r.empty() && r.back() == L'\n') r.pop_back();
  return r;
}

int console(const std::wstring& nome, const std::wstring& esperado) {
  if (!junta_ao_console(nome)) return nao_veio(L"console of " + nome);
  std::wstring t;
  if (!espera([&] { return (t = tela()).find(esperado) != std::wstring::npos; })) {
    escreve_linhas(t);
    return nao_veio(L"\"" + esperado + L"\" in the console of " + nome);
  }
  escreve(L"title: " + texto(::GetConsoleWindow()) + L"\n");
  escreve_linhas(t);
  return 0;
}

void tecla(std::vector<INPUT_RECORD>& r, wchar_t c, WORD vk) {
  INPUT_RECORD e{};
  e.EventType = KEY_EVENT;
  e.Event.KeyEvent.wRepeatCount = 1;
  e.Event.KeyEvent.wVirtualKeyCode = vk;
  e.Event.KeyEvent.uChar.UnicodeChar = c;
  e.Event.KeyEvent.bKeyDown = TRUE;
  r.push_back(e);
  e.Event.KeyEvent.bKeyDown = FALSE;
  r.push_back(e);
}

int digita(const std::wstring& nome, const std::wstring& t) {
  if (!junta_ao_console(nome)) return nao_veio(L"console of " + nome);
  HANDLE h = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nao_veio(L"input of the console of " + nome);
  std::vector<INPUT_RECORD> r;
  for (wchar_t c : t) tecla(r, c, LOBYTE(::VkKeyScanW(c)));
  tecla(r, L'\r', VK_RETURN);
  DWORD k = 0;
  const bool ok = ::WriteConsoleInputW(h, r.data(), static_cast<DWORD>(r.size()), &k);
  ::CloseHandle(h);
  return ok && k == r.size() ? 0 : nao_veio(L"typing at the console of " + nome);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  g_saida = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (const wchar_t* s = _wgetenv(L"VS_JANELAS_ESPERA")) g_prazo_ms = std::wcstoul(s, nullptr, 10) * 1000;
  const std::wstring cmd = argc > 1 ? argv[1] : L"";
  if (cmd == L"caixa" && argc == 3) return mostra_caixa(argv[2]);
  if (cmd == L"aperta" && argc == 4) return aperta(argv[2], argv[3]);
  if (cmd == L"fecha" && argc == 3) return fecha(argv[2]);
  if (cmd == L"console" && argc == 4) return console(argv[2], argv[3]);
  if (cmd == L"digita" && argc == 4) return digita(argv[2], argv[3]);
  if (cmd == L"lista" && argc == 2) {
    lista(false);
    return 0;
  }
  erro(L"usage: janelas caixa TITLE | aperta TITLE BUTTON | fecha TITLE |"
       L" console PROGRAM TEXT | digita PROGRAM TEXT | lista\n");
  return 2;
}
