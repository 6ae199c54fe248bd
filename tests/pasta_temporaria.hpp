// A scratch folder for a test: made fresh under the system's temporary
// folder, gone with everything in it when the test is done.  The one such
// folder of the tests: the whole-run harness runs the program in one, the
// unit tests that need real files make one.  Standard library only, so that
// the Windows build's tests have it too.
#pragma once

#include <filesystem>
#include <string>

namespace vs_teste {

// A new folder (mode 0755) named 'prefixo' and a random suffix.  It goes
// with everything in it when the object goes, files and folders a test made
// read-only or unreadable too, unless the environment sets
// VS_KEEP_SCRATCH.  Throws std::runtime_error when no folder can be made.
class PastaTemporaria {
 public:
  explicit PastaTemporaria(const std::string& prefixo = "vs-");
  ~PastaTemporaria();
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  const std::filesystem::path& caminho() const { return caminho_; }

 private:
  std::filesystem::path caminho_;
};

}  // namespace vs_teste
