// Channels: numbered open files with buffered records.
//
// A Canal is an open file (platform.hpp) with a write buffer, a read buffer
// and the position rule: the first write after opening, or after reads,
// cuts the file at the current position and writes from there.  Records
// are gathered and written in pieces of 1 MiB: a write statement that
// brings the buffer to 1 MiB or more writes it out; the rest goes out when
// the channel is read again, closed, or flushed at the end of a failed run.
// Ready-made records of 256 KiB or more (escreve_bytes: the blocks of a
// table) are not copied into the buffer: what it holds goes out first, then
// they go out from where they are, each in one write.
//   file "a\nb\nc\n", one read of a record, then writing "X\r\n"
//     -> "a\nX\r\n"
// Every failure of the file throws ErroExecucao ("writing r: No space left
// on device"), whenever it surfaces: at a 1 MiB write, at a read that
// writes out what was written, at closing, at reopening the channel's
// number.  A write the file failed is never offered again, since the file
// may hold any first part of it: the bytes it refused are dropped, and
// nothing reaches the file twice.
//   1 MiB buffered, the disk full after its first 4 KiB
//     -> the write throws; the file keeps those 4 KiB, once
//
// The numbered channels are a run's own table (Canais), which the run owns
// and hands to the routines that open or write files: in the program 10 is
// the results listing, 7 in turn the input file, T.dat and T.gnu.  When the
// table goes, so do its channels: written out and closed, failures ignored,
// so that a failed run keeps on disk what it wrote and leaves no file open
// for the next run in the same process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.hpp"
#include "records/buffer.hpp"
#include "records/formato.hpp"

namespace vs {

class Canal {
 public:
  // Records are written in pieces of this size at least.
  static constexpr std::size_t kBufEscrita = 1024 * 1024;
  // escreve_bytes writes records of this size or more straight to the file.
  static constexpr std::size_t kEscritaDireta = kBufEscrita / 4;

  // Opens the file by name (missing: created empty).
  static std::unique_ptr<Canal> abre(const std::string& nome);

  explicit Canal(std::unique_ptr<plataforma::Arquivo> arquivo);
  // Writes out and closes as fecha does, ignoring failures (a channel is
  // destroyed without fecha only when the run already fails).
  ~Canal();

  // One write statement.
  void escreve(const Formato& f, std::initializer_list<Valor> valores);
  void escreve(const Formato& f, std::span<const Valor> valores);
  // Appends ready-made record bytes (CR LF included) as one write statement.
  void escreve_bytes(std::string_view registros);

  // Input side: the next byte, or -1 at the end of the file.  Consuming a
  // line feed moves on to the next record.
  int le_byte() {
    if (lido_ == disponivel_ && !recarrega()) return -1;
    unsigned char c = static_cast<unsigned char>(buf_leitura_[lido_++]);
    ++posicao_lida_;
    if (c == '\n') ++registro_;
    return c;
  }
  // The next byte without consuming it, or -1 at the end of the file.
  int espia() {
    if (lido_ == disponivel_ && !recarrega()) return -1;
    return static_cast<unsigned char>(buf_leitura_[lido_]);
  }
  // Number of the record the next byte belongs to (1-based).
  std::int64_t registro() const { return registro_; }

  // Writes out the buffered records and closes the file.
  void fecha();
  // Writes out the buffered records; failures are ignored.  Used when a run
  // ends with an error, so that what was written stays on disk.
  void descarrega_sem_erro() noexcept;

  const std::string& nome() const;

 private:
  friend class Canais;  // writes out its channels (Canais::descarrega_abertos)
  bool recarrega();  // refills the read buffer; false at the end of the file
  void comeca_escrita();
  void descarrega();

  std::unique_ptr<plataforma::Arquivo> arq_;
  BufferDeBytes buf_escrita_;
  std::unique_ptr<char[]> buf_leitura_;
  std::size_t lido_ = 0, disponivel_ = 0;
  std::uint64_t posicao_lida_ = 0;  // bytes handed out by le_byte
  bool escrito_ = false;            // written since opening or reading
  bool aberto_ = true;
  std::int64_t registro_ = 1;
};

// The numbered channels of a run, 0..99, each closed or open on a file.
// Destroyed, it writes out and closes every channel still open, ignoring
// failures (a run that fails leaves them open).
class Canais {
 public:
  Canais() = default;
  Canais(const Canais&) = delete;
  Canais& operator=(const Canais&) = delete;

  // Opens the file on channel numero, closing first the file open on it, if
  // any (its failures thrown like any write error).
  Canal& abre(int numero, const std::string& nome);
  Canal& operator[](int numero);  // an open channel
  void fecha(int numero);
  // Writes out every open channel's buffer; a failure throws as the
  // channel's next write would, what its file refused dropped.
  void descarrega_abertos();

 private:
  static constexpr int kCanais = 100;
  std::unique_ptr<Canal>& numero(int n);
  std::unique_ptr<Canal> c_[kCanais];
};

}  // namespace vs
