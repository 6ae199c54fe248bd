// The tests' scratch folders (pasta_temporaria.hpp).
#include "pasta_temporaria.hpp"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace vs_teste {

PastaTemporaria::PastaTemporaria(const std::string& prefixo) {
  std::random_device aleatorio;
  std::mt19937_64 g((static_cast<std::uint64_t>(aleatorio()) << 32) ^ aleatorio());
  const fs::path base = fs::temp_directory_path();
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    static const char kDigitos[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string nome = prefixo;
    for (std::uint64_t v = g(), k = 0; k < 10; ++k, v /= 36) nome.push_back(kDigitos[v % 36]);
    std::error_code ec;
    // create_directory is false, without an error, when the name is taken.
    if (fs::create_directory(base / nome, ec)) {
      caminho_ = base / nome;
      fs::permissions(caminho_, fs::perms(0755), ec);
      return;
    }
    if (ec) throw std::runtime_error("making a scratch folder in " + base.string() + ": " + ec.message());
  }
  throw std::runtime_error("making a scratch folder in " + base.string() + ": every name taken");
}

PastaTemporaria::~PastaTemporaria() {
  if (std::getenv("VS_KEEP_SCRATCH")) return;
  std::error_code ec;
  fs::permissions(caminho_, fs::perms(0755), ec);
  // Files and folders a test made read-only or unreadable must still go: each
  // is opened up as it is reached, before the walk descends into it.
  // Links are left alone: opening up their targets could reach outside.
  for (auto f = fs::recursive_directory_iterator(caminho_, ec); !ec && f != fs::end(f);
       f.increment(ec)) {
    std::error_code ec_entrada;  // a failure here ends no walk
    const fs::file_type tipo = f->symlink_status(ec_entrada).type();
    if (tipo == fs::file_type::directory) fs::permissions(f->path(), fs::perms(0755), ec_entrada);
    if (tipo == fs::file_type::regular) fs::permissions(f->path(), fs::perms(0644), ec_entrada);
  }
  fs::remove_all(caminho_, ec);
}

}  // namespace vs_teste
