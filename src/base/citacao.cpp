// Input text shown in reports (citacao.hpp).
#include "base/citacao.hpp"

#include <cstddef>

namespace vs {
namespace {

// Writes one byte as four characters, high nibble first: 0xED becomes \xED.
void acrescenta_escapado(std::string& r, unsigned char c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  r += "\\x";
  r.push_back(kHex[c >> 4]);
  r.push_back(kHex[c & 0xF]);
}

bool imprimivel(unsigned char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

std::string escapado(std::string_view bytes) {
  std::string r;
  r.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (imprimivel(c))
      r.push_back(static_cast<char>(c));
    else
      acrescenta_escapado(r, c);
  }
  return r;
}

std::string texto_citado(std::string_view bytes) {
  constexpr std::size_t kMax = 60;
  std::string r = "\"";
  std::size_t n = 0;
  for (unsigned char c : bytes) {
    // Checked before taking a byte, so "..." appears only when a 61st byte exists; n counts input
    // bytes, so an escaped byte counts once.
    if (n == kMax) {
      r += "...";
      break;
    }
    // Quote and backslash are printable, so they must be tested before imprimivel.
    if (c == '"' || c == '\\') {
      r.push_back('\\');
      r.push_back(static_cast<char>(c));
    } else if (imprimivel(c)) {
      r.push_back(static_cast<char>(c));
    } else {
      acrescenta_escapado(r, c);
    }
    ++n;
  }
  r += "\"";
  return r;
}

}  // namespace vs
