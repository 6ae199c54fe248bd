// Free-form input: the reads of the input file and of the plot script.
//
// A read takes its values from whole records: lines ended by LF; a CR
// anywhere in a record ends it for the scanning of values, and the rest of
// the line up to the LF is skipped.  Values are separated by blanks, tabs,
// commas (one comma with the blanks around it is one separator) or a slash,
// which ends the read's values.  A value is plain text, a text in quotes
// ('it''s' -> it's; it may go on in the next record, whose first character
// is then dropped), or in parentheses (kept with them, blanks and record
// ends inside skipped); r*v gives v r times, r* alone r null values.  An
// item given a null value (two commas, a slash, an empty quoted text)
// keeps what it held.  Only the first 520 characters of a value are ever
// kept, so a record of any length is read in bounded memory and in one
// pass; an unquoted value longer than that is an error.  A read ends by
// skipping the rest of the record it ends in.
//
// Each item reader scans one value and converts it (conversao.hpp):
//   texto,  L = 20:  'it''s ok' -> "it's ok" + 13 blanks
//                    Caso de teste -> "Caso" + 16 blanks
//   inteiro:         42 -> 42    -16#1F -> -31
//   real:            1.0D-6 -> 1e-6    10 -> 10.0
// Every error throws ErroExecucao naming the item ('quem'), the file, the
// record where the value began and the offending text (texto_citado):
//   reading N: veltrasond.ent, record 2: "10.0" is not an integer
//   reading Pe: veltrasond.ent, record 3: "1e400" is beyond the range of a real number
//   reading caso: veltrasond.ent, record 1: end of file
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "records/canal.hpp"
#include "base/texto.hpp"

namespace vs {

// One free-form read on a channel, item after item; fim() ends it.
class LeituraLivre {
 public:
  explicit LeituraLivre(Canal& canal);
  ~LeituraLivre();
  // Text item of L characters: a quoted text as it is read, any other value
  // as it stands, its first L characters padded with blanks to L.
  void texto(const char* quem, char* destino, std::size_t L);
  template <std::size_t L>
  void texto(const char* quem, Texto<L>& t) { texto(quem, t.c, L); }
  void inteiro(const char* quem, std::int32_t& v);
  void real(const char* quem, double& v);
  // Ends the read: skips the rest of the current record, unless the last
  // value ended with its record.  A read with no items skips one whole
  // record.  No record left: end of file, reported for 'quem'.
  void fim(const char* quem);

  struct EstadoDaLeitura;

 private:
  Canal& canal_;
  std::unique_ptr<EstadoDaLeitura> e_;
};

// Reads of one item each, as the program uses them.
void le_texto(Canal& c, const char* quem, char* destino, std::size_t L);
template <std::size_t L>
void le_texto(Canal& c, const char* quem, Texto<L>& t) { le_texto(c, quem, t.c, L); }
void le_inteiro(Canal& c, const char* quem, std::int32_t& v);
void le_real(Canal& c, const char* quem, double& v);
// A read with no items: consumes exactly one record.
void pula_registro(Canal& c, const char* quem);

}  // namespace vs
