// The failure that ends a run, and the user's interruption, which ends it
// the same way.
//
// Thrown wherever the run cannot go on; the main routine catches it, flushes
// the channels and ends the run with the run-time error report.  what() is
// the report's description: the failed operation, the file and, for input,
// the record number and the offending text, e.g.
//   reading N: veltrasond.ent, record 2: "10.0" is not an integer
// dica() is empty, or what to do about a cause that is a common mistake;
// the report shows it on a second line after "hint: ", e.g.
//   Pe in veltrasond.ent, record 3: write 0.5, not 0,5: a comma ends the value
// Code that knows the context adds it on the way out (catch, dica, rethrow).
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace vs {

class ErroExecucao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // The run's exit code: 1, or 130 for a run the user interrupted
  // (ErroInterrupcao), as a shell reports a program that SIGINT ended.
  int codigo_de_saida() const { return codigo_; }
  const std::string& dica() const { return dica_; }
  // Sets the hint unless one is already there: the code nearest the cause
  // knows best.
  void dica(std::string texto) {
    if (dica_.empty()) dica_ = std::move(texto);
  }

 protected:
  int codigo_ = 1;

 private:
  std::string dica_;
};

// The user stopped the run (Ctrl-C while a command ran): reported as a
// failure is, naming what was running, with exit code 130.
class ErroInterrupcao : public ErroExecucao {
 public:
  explicit ErroInterrupcao(const std::string& descricao) : ErroExecucao(descricao) {
    codigo_ = 130;
  }
};

}  // namespace vs
