// Hints for the run-time error report: what to do about the causes a student
// commonly meets, in the program's own terms.  Each function returns the
// text after "hint: " (ErroExecucao::dica), or an empty text when the
// failure is not the one it knows about.
//
//   derivacao(0, 3, "0,5   Peclet")
//     -> "Pe in veltrasond.ent, record 3: write 0.5, not 0,5: a comma ends the value"
//   derivacao(0, 3, "0.0,5")
//     -> "Pe in veltrasond.ent, record 3: a comma ends the value, so 0.0,5 is read as
//         0.0: write the number with a decimal point and no comma"
//   derivacao(0, 3, "0   Peclet (era 1,5)") -> "Pe must not be 0, ..."
//   pivo_nulo("UDS", -3)
//     -> "the mesh Peclet number Pe/N = -3 is too large for the UDS scheme on this mesh: use a larger N"
//   valores_lidos({{"caso", "\"r\"", 1}, {"N", "10", 2}})
//     -> "values read so far: caso = \"r\" (record 1), N = 10 (record 2); ..."
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vs::dicas {

// The largest Pe for which exp(Pe) - 1 can be stored in a double, rounded
// down: ln of the largest double is 709.7827...
inline constexpr double kPeMaximo = 709.78;

// A failure of the derivation of the mesh data and the exact-scheme
// coefficients, from Pe, the record Pe was read from and that record's
// text: Pe above the limit; a decimal comma (the value, the record's first
// word, ended at a comma that digits follow; the comment after the value is
// not looked at), with the number to write instead when putting a point for
// the comma gives one the reader takes; else Pe zero or so small that
// exp(Pe/N) - 1 rounds to zero.
std::string derivacao(double Pe, std::int64_t registro_Pe, std::string_view texto_registro_Pe);

// The exponential of Pe failed: the limits of Pe on either side.  Above,
// exp(Pe) - 1 overflows past kPeMaximo; below, Pe * log2(e), which the
// exponential forms first, overflows once Pe is below about -1.24607e308.
std::string Pe_acima_do_limite();

// A fault in the solver (a zero pivot) during 'esquema'.
std::string pivo_nulo(std::string_view esquema, double Pe_malha);

// The read of the first value (caso) met the end of the file: the input
// holds no value.  'relato' is the report's description.
std::string entrada_sem_valores(std::string_view relato);

// The first twelve lines of the plot script met the end of the file.
std::string script_curto(std::string_view relato);

// A read after the first failed: the values read before it.
struct Lido {
  std::string nome;   // caso, N, ...
  std::string valor;  // as shown: a text quoted, a number in its shortest form
  std::int64_t registro;
};
std::string valores_lidos(const std::vector<Lido>& lidos);

// Record 'registro' (1-based) of a file, up to its first carriage return or
// line feed and at most 200 bytes; empty when it cannot be read.
std::string texto_do_registro(const std::string& arquivo, std::int64_t registro);

// The shortest text that reads back as v: 1, 0.5, 1e-17.
std::string numero(double v);

}  // namespace vs::dicas
