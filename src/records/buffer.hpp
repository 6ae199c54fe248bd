// BufferDeBytes: the bytes of records being built.
//
// A growable byte buffer whose appends are a bounds check and a copy
// written in line, with no library call per field (a run at a million
// volumes renders twenty million fields).  Its interface is the part of
// std::string's that the field renderers use, so that they can write into
// either.  Growing throws std::bad_alloc and leaves the buffer as it was.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace vs {

class BufferDeBytes {
 public:
  BufferDeBytes() = default;
  ~BufferDeBytes() { std::free(p_); }
  BufferDeBytes(const BufferDeBytes&) = delete;
  BufferDeBytes& operator=(const BufferDeBytes&) = delete;

  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  char* data() { return p_; }
  const char* data() const { return p_; }
  std::string_view vista() const { return {p_, n_}; }
  void clear() { n_ = 0; }

  // Room for k more bytes after the end: where they go.  Writing them does
  // not change size(); avanca(j), j <= k, then takes j of them.
  char* espaco(std::size_t k) {
    if (k > cap_ - n_) cresce(k);
    return p_ + n_;
  }
  void avanca(std::size_t j) { n_ += j; }

  // s must not point into this buffer (growing moves it).
  void append(const char* s, std::size_t k) {
    if (k != 0) std::memcpy(espaco(k), s, k);
    n_ += k;
  }
  void append(std::string_view s) { append(s.data(), s.size()); }
  void append(std::size_t k, char c) {
    if (k != 0) std::memset(espaco(k), c, k);
    n_ += k;
  }
  void operator+=(std::string_view s) { append(s); }
  // Shrinks to k bytes, or grows to k filling with c.
  void resize(std::size_t k, char c = '\0') {
    if (k > n_) {
      append(k - n_, c);
    } else {
      n_ = k;
    }
  }

 private:
  // Capacity for n_ + k bytes at least, doubling.
  [[gnu::noinline]] void cresce(std::size_t k) {
    if (k > SIZE_MAX / 2 - n_) throw std::bad_alloc();
    std::size_t nova = std::max<std::size_t>(2 * cap_, 4096);
    if (nova < n_ + k) nova = n_ + k;
    char* p = static_cast<char*>(std::realloc(p_, nova));
    if (p == nullptr) throw std::bad_alloc();
    p_ = p;
    cap_ = nova;
  }

  char* p_ = nullptr;
  std::size_t n_ = 0, cap_ = 0;
};

}  // namespace vs
