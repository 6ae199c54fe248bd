// The failure that ends a run.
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
  const std::string& dica() const { return dica_; }
  // Sets the hint unless one is already there: the code nearest the cause
  // knows best.
  void dica(std::string texto) {
    if (dica_.empty()) dica_ = std::move(texto);
  }

 private:
  std::string dica_;
};

}  // namespace vs
