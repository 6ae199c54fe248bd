// The command line of the studies (veltrasond-convergencia,
// veltrasond-varredura): the words split into options, and the items of a
// comma-separated list.
//
//   --help, -h or --version as the only word    informativa()
//   --nome VALOR, --nome=VALOR                  an option that takes a value
//   --nome                                      an option that takes none
//
// Each study knows its own names; what it cannot take is ErroUso, which its
// main routine reports with the usage and exit code 2.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vs::estudos {

// A wrong command line: the reason, naming the word, e.g. "unknown option --x".
struct ErroUso {
  std::string motivo;
};

// --help or -h: the usage; --version: the version; each only as the one
// word of the command line.
enum class Informativa { nenhuma, uso, versao };
Informativa informativa(int argc, const char* const* argv);

struct Argumento {
  std::string_view nome;   // "--n"
  std::string_view valor;  // "20,40" (empty for an option that takes none)
};

// argv[1..argc-1] as options, in order.  Throws ErroUso for a word that is
// not one of the names ("unknown option --x"), a name of com_valor last on
// the line ("--n needs a value") and "--nome=..." for a name of sem_valor
// ("--negativo takes no value").
//   {"--n", "5,8", "--negativo"} -> {--n "5,8"}, {--negativo ""}
std::vector<Argumento> argumentos(int argc, const char* const* argv,
                                  std::initializer_list<std::string_view> com_valor,
                                  std::initializer_list<std::string_view> sem_valor = {});

// The items of a comma-separated list, empty ones kept (the caller refuses
// them as it refuses any other item it cannot read); no items for an empty
// value.  A list that ends with a comma throws ErroUso:
//   "20,,40" -> {"20", "", "40"};  "" -> {};  "20," -> "--n 20,: ends with a comma"
std::vector<std::string_view> itens(const Argumento& a);

// An item as a whole number: decimal digits with an optional sign, all of
// the item.  Beyond 64 bits it saturates to INT64_MAX or INT64_MIN (beyond
// any count a study takes, so refused with the others):
//   "20" -> 20;  "+3" -> 3;  "99999999999999999999" -> INT64_MAX;  "2.5", "" -> false
bool inteiro(std::string_view s, std::int64_t& v);

// An item as a finite real number, all of the item (an optional sign, the
// decimal forms of from_chars):
//   "0.1" -> 0.1;  "-1e3" -> -1000;  "1e999", "inf", "nan", "0,5", "" -> false
bool real(std::string_view s, double& v);

}  // namespace vs::estudos
