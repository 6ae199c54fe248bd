// The floating-point watch: the run ends at an invalid operation, a division
// by zero or an overflow, where it happens; underflow and inexact results
// are silent.
//
// The code under watch brackets each step with limpa_excecoes() before it
// and verifica_excecoes() after it.  The interface holds no state of the
// caller's and says nothing of how the faults are seen, so that each target
// supplies its own implementation, chosen when the program is built:
// flags.cpp reads the processor's exception flags through <cfenv> (the
// compiler is told never to move or speculate floating-point operations, so
// the flags raised between the two calls are the step's own).
#pragma once

#include <string_view>

namespace vs::fp {

// Forgets the faults raised so far.
void limpa_excecoes();

// Whether an invalid operation, a division by zero or an overflow was raised
// since limpa_excecoes(); they are not forgotten.
bool ha_excecoes();

// Throws ErroExecucao when an invalid operation, a division by zero or an
// overflow was raised since limpa_excecoes(), naming the first of them in
// that order and 'onde', and forgets them; returns otherwise:
//   invalid operation and overflow, onde "in the solver during the UDS scheme"
//     -> "floating-point invalid operation in the solver during the UDS scheme"
//   division by zero -> "floating-point division by zero " + onde
//   overflow alone   -> "floating-point overflow " + onde
void verifica_excecoes(std::string_view onde);

}  // namespace vs::fp
