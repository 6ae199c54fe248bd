// A stand-in for notepad.exe and wgnuplot.exe in the tests of the Windows
// build under wine: built under both names, it appends its own name (no
// folder, no .exe) and its arguments, as Windows splits a command line, to
// the log that the environment variable VS_STANDIN_LOG names, in the format
// of the Linux stubs (each argument after 0x1F, the command ended by 0x1E;
// Latin-1, a character beyond it as '?'), and exits 0.
//
// Called as "holder FILE", it holds FILE open for writing without letting
// others write it, as a spreadsheet holds a listing, creates FILE.held to
// say so and waits until FILE.held is gone.
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: shellapi.h builds on its types.
#include <shellapi.h>

namespace {

std::string para_latin1(const wchar_t* w) {
  std::string r;
  for (; *w; ++w) r.push_back(*w <= 0xFF ? static_cast<char>(*w) : '?');
  return r;
}

std::wstring nome_proprio() {
  wchar_t caminho[MAX_PATH];
  const DWORD n = ::GetModuleFileNameW(nullptr, caminho, MAX_PATH);
  std::wstring s(caminho, n);
  s = s.substr(s.find_last_of(L"\\/") + 1);
  if (s.size() > 4 && _wcsicmp(s.c_str() + s.size() - 4, L".exe") == 0) s.resize(s.size() - 4);
  return s;
}

int segura(const wchar_t* arquivo) {
  HANDLE h = ::CreateFileW(arquivo, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 2;
  const std::wstring marca = std::wstring(arquivo) + L".held";
  HANDLE m = ::CreateFileW(marca.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m == INVALID_HANDLE_VALUE) return 2;
  ::CloseHandle(m);
  while (::GetFileAttributesW(marca.c_str()) != INVALID_FILE_ATTRIBUTES) ::Sleep(20);
  ::CloseHandle(h);
  return 0;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr) return 2;
  const std::wstring eu = nome_proprio();
  if (eu == L"holder") return argc == 2 ? segura(argv[1]) : 2;

  std::string registro = para_latin1(eu.c_str());
  for (int i = 1; i < argc; ++i) registro += "\x1f" + para_latin1(argv[i]);
  registro += "\x1e";
  wchar_t log[4096];
  const DWORD n = ::GetEnvironmentVariableW(L"VS_STANDIN_LOG", log, 4096);
  if (n == 0 || n >= 4096) return 2;
  HANDLE h = ::CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 2;
  DWORD escritos = 0;
  ::WriteFile(h, registro.data(), static_cast<DWORD>(registro.size()), &escritos, nullptr);
  ::CloseHandle(h);
  return 0;
}
