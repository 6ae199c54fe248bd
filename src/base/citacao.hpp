// Input text shown in reports: the bytes of a value or a file as a reader
// can see and copy them, whatever they hold.
#pragma once

#include <string>
#include <string_view>

namespace vs {

// The bytes with every byte outside printable ASCII written as \xNN
// (upper-case hex digits):  "t\xEDtulo\r" -> "t\xEDtulo\x0D".
std::string escapado(std::string_view bytes);

// A text taken from input, for an error report: at most 60 characters, in
// double quotes, a quote or backslash inside escaped by a backslash, bytes
// outside printable ASCII as \xNN, and "..." after the quote's 60th
// character when more follow:
//   10.0        -> "10.0"
//   1\xE9       -> "1\xE9"
//   a"b         -> "a\"b"
//   70 x's      -> the quote, 60 x's, ... and the closing quote
std::string texto_citado(std::string_view bytes);

}  // namespace vs
