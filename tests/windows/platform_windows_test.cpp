// The Windows platform's decisions about names, as tables: how a name is
// quoted for cmd.exe or refused (w1), the names Windows would turn into
// something else (w2), the program's own files compared as Windows compares
// names (w3); and files opened in binary mode.  Runs under wine in a
// scratch folder of its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.hpp"

#include <windows.h>

namespace vs::plataforma {
namespace {

struct Citacao {
  const char* nome;
  const char* citado;
};

// Letters (Latin-1 ones too), digits and . _ - \ / : go as they are;
// anything else in double quotes, inside which cmd.exe takes & | < > ^ ( )
// and blanks literally.
TEST(CitaParaShell, QuotesOnlyWhatNeedsIt) {
  const Citacao tabela[] = {
      {"teste1", "teste1"},
      {"sa\xED" "da", "sa\xED" "da"},
      {"A\xC7\xC3O.lis", "A\xC7\xC3O.lis"},
      {"sub\\run-1_a.txt", "sub\\run-1_a.txt"},
      {"D:caso/x", "D:caso/x"},
      {"meu caso", "\"meu caso\""},
      {"a&b", "\"a&b\""},
      {"x^&mkdir CANARY", "\"x^&mkdir CANARY\""},
      {"p(1)", "\"p(1)\""},
      {"it's", "\"it's\""},
      {"a;touch HACKED", "\"a;touch HACKED\""},
      {"x$y;z", "\"x$y;z\""},
      {"2\xD7" "3", "\"2\xD7" "3\""},  // the multiplication sign is no letter
  };
  for (const auto& c : tabela) EXPECT_EQ(cita_para_shell(c.nome), c.citado) << c.nome;
}

struct Recusa {
  const char* nome;
  const char* motivo;  // empty: the name is taken
};

TEST(MotivoParaRecusarNome, RefusesWhatNoQuotingOrWindowsCanHold) {
  const Recusa tabela[] = {
      // w1: cmd.exe expands these even inside double quotes.
      {"a%PATH%b", "the name holds %, which the command interpreter expands even in quotes"},
      {"a!x!", "the name holds !, which the command interpreter expands even in quotes"},
      {"a\"b", "the name holds a double quote, which would end the quoted name"},
      {"a\tb", "the name holds a control character"},
      {"a\x7F", "the name holds a control character"},
      {"a\x85", "the name holds a control character"},
      // Characters Windows does not allow in names.
      {"a<b", "Windows does not allow < in file names"},
      {"a>b", "Windows does not allow > in file names"},
      {"a|b", "Windows does not allow | in file names"},
      {"a?b", "Windows does not allow ? in file names"},
      {"a*b", "Windows does not allow * in file names"},
      // w2: devices, in any letter case, with an extension, as a last component.
      {"con", "CON is a device on Windows: the listing would go to it and be lost"},
      {"Nul.txt", "NUL is a device on Windows: the listing would go to it and be lost"},
      {"sub\\aux", "AUX is a device on Windows: the listing would go to it and be lost"},
      {"sub/prn.lis", "PRN is a device on Windows: the listing would go to it and be lost"},
      {"com1", "COM1 is a device on Windows: the listing would go to it and be lost"},
      {"LPT9.a.b", "LPT9 is a device on Windows: the listing would go to it and be lost"},
      {"com\xB3", "COM\xB3 is a device on Windows: the listing would go to it and be lost"},
      {"lpt\xB9.x", "LPT\xB9 is a device on Windows: the listing would go to it and be lost"},
      {"conin$", "CONIN$ is a device on Windows: the listing would go to it and be lost"},
      {"CONOUT$", "CONOUT$ is a device on Windows: the listing would go to it and be lost"},
      {"con .txt", "CON is a device on Windows: the listing would go to it and be lost"},
      // w2: an alternate data stream of another file.
      {"caso:fluxo", "a colon in a file name would write a hidden stream of another file"},
      {"sub\\T.gnu:x", "a colon in a file name would write a hidden stream of another file"},
      {"D:caso:x", "a colon in a file name would write a hidden stream of another file"},
      // Taken.
      {"D:caso", ""},
      {"conta", ""},
      {"com10", ""},
      {"lpt0", ""},
      {"console.lis", ""},
      {"con\\caso", ""},
      {"meu caso (2) & mais", ""},
      {"sa\xED" "da", ""},
  };
  for (const auto& r : tabela) EXPECT_EQ(motivo_para_recusar_nome(r.nome), r.motivo) << r.nome;
}

TEST(CitaParaShell, NeverQuotesWhatNoQuotingMakesSafe) {
  for (const char* nome : {"a%b", "a!b", "a\"b", "a\nb"})
    EXPECT_THROW(cita_para_shell(nome), ErroExecucao) << nome;
}

// A scratch folder as the current folder, removed afterwards.
class Pasta : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t tmp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, tmp);
    ::GetCurrentDirectoryW(MAX_PATH, antes_);
    pasta_ = std::wstring(tmp) + L"vs-plataforma-" + std::to_wstring(::GetCurrentProcessId()) +
             L"-" + std::to_wstring(::GetTickCount64());
    ASSERT_TRUE(::CreateDirectoryW(pasta_.c_str(), nullptr));
    ASSERT_TRUE(::SetCurrentDirectoryW(pasta_.c_str()));
  }
  void TearDown() override {
    ::SetCurrentDirectoryW(antes_);
    WIN32_FIND_DATAW f;
    HANDLE h = ::FindFirstFileW((pasta_ + L"\\*").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring n = pasta_ + L"\\" + f.cFileName;
        ::SetFileAttributesW(n.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          ::RemoveDirectoryW(n.c_str());
        else
          ::DeleteFileW(n.c_str());
      } while (::FindNextFileW(h, &f));
      ::FindClose(h);
    }
    ::RemoveDirectoryW(pasta_.c_str());
  }
  static void cria(const std::string& nome, const std::string& bytes) {
    auto a = abre_arquivo(nome);
    a->escreve(bytes.data(), bytes.size());
    a->fecha();
  }
  static std::string le_tudo(const std::string& nome) {
    auto a = abre_arquivo(nome);
    std::string r;
    char b[64];
    while (std::size_t k = a->le(b, sizeof b)) r.append(b, k);
    return r;
  }
  std::wstring pasta_;
  wchar_t antes_[MAX_PATH];
};

struct Proprio {
  const char* nome;
  const char* proprio;  // nullptr: none of the program's files
};

// w3: without letter case, after dropping leading .\ or ./ and trailing
// dots and blanks; and by identity on disk when both exist.
TEST_F(Pasta, OwnFilesComparedAsWindowsComparesNames) {
  cria("T.gnu", "x");
  ::CreateDirectoryW(L"sub", nullptr);
  const Proprio tabela[] = {
      {"veltrasond.ent", "veltrasond.ent"},
      {"VELTRASOND.ENT", "veltrasond.ent"},
      {"t.dat", "T.dat"},
      {".\\T.Dat.", "T.dat"},
      {"./.\\t.gnu . .", "T.gnu"},
      {"sub\\..\\T.gnu", "T.gnu"},  // the same file on disk
      {"sub\\..\\T.dat", nullptr},  // T.dat does not exist yet: names differ
      {"T.gnu2", nullptr},
      {"sub\\T.gnu", nullptr},
      {"caso", nullptr},
  };
  for (const auto& p : tabela)
    EXPECT_EQ(arquivo_proprio(p.nome), p.proprio ? p.proprio : "") << p.nome;
}

// Latin-1 names widened one to one; bytes written and read as they are.
TEST_F(Pasta, FilesAreBinaryUnderLatin1Names) {
  const std::string bytes = "a\r\nb\nc\x1A\xFF\r\n";
  cria("sa\xED" "da", bytes);
  EXPECT_EQ(le_tudo("sa\xED" "da"), bytes);
  EXPECT_NE(::GetFileAttributesW(L"sa\u00EDda"), INVALID_FILE_ATTRIBUTES);
  auto a = abre_arquivo("sa\xED" "da");
  a->corta_em(2);
  a->escreve("Z", 1);
  a->fecha();
  EXPECT_EQ(le_tudo("sa\xED" "da"), "a\rZ");
}

TEST_F(Pasta, FolderDeviceAndBadNameAreRefusedNamingTheFile) {
  ::CreateDirectoryW(L"resultado", nullptr);
  const std::pair<const char*, const char*> tabela[] = {
      {"resultado", "opening resultado: Is a directory"},
      {"nada\\x", "opening nada\\x: No such file or directory"},
      {"a<b", "opening a<b: Windows does not allow this name"},
  };
  for (const auto& [nome, relato] : tabela) {
    try {
      abre_arquivo(nome);
      ADD_FAILURE() << nome << " was opened";
    } catch (const ErroExecucao& e) {
      EXPECT_STREQ(e.what(), relato);
    }
  }
}

// A file another program holds without letting others write it is still
// read; its first write fails before the file changes.
TEST_F(Pasta, FileHeldByAnotherProgramIsReadButNotWritten) {
  cria("caso", "antes");
  HANDLE h = ::CreateFileW(L"caso", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  auto a = abre_arquivo("caso");
  char b[16];
  EXPECT_EQ(a->le(b, sizeof b), 5u);
  try {
    a->escreve("x", 1);
    ADD_FAILURE() << "written";
  } catch (const ErroExecucao& e) {
    EXPECT_STREQ(e.what(), "writing caso: the file is in use by another program");
  }
  a->fecha();
  ::CloseHandle(h);
  EXPECT_EQ(le_tudo("caso"), "antes");
}

}  // namespace
}  // namespace vs::plataforma
