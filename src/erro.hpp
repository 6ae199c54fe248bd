// The failure that ends a run.
//
// Thrown wherever the run cannot go on; the main routine catches it, flushes
// the channels and ends the run with the run-time error report.  what() is
// the report's description: the failed operation, the file and, for input,
// the record number and the offending text, e.g.
//   reading N: veltrasond.ent, record 2: "10.0" is not an integer
#pragma once

#include <stdexcept>

namespace vs {

class ErroExecucao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vs
