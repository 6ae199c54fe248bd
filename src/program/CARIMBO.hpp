// The run's date and time stamps and the plot title built from them.
#pragma once

#include <string>

#include "schemes/VARIA.hpp"

namespace vs {

// carimbo_de_data_e_hora: the state's dia = "(d/m/yyyy)" and hora = "h:m:s" from the
// local clock, each number by its decimal digits (no leading zeros), the
// year cut to four characters:  2003-08-08 09:05:03 -> "(8/8/2003)", "9:5:3".
void carimbo_de_data_e_hora(Estado& e);

// The run title up to its last non-blank character, a blank and the date
// stamp, with every apostrophe of the title doubled, ready to stand inside a
// plotter's single-quoted string: Caso d'agua -> "Caso d''agua (8/8/2003)".
std::string titulo_com_data(const Estado& e);

// monta_titulo_grafico: the state's titulo_grafico = titulo_com_data() and the closing
// apostrophe of the quoted title, cut to 62 characters.  Apostrophes are
// doubled so that no title can end the quoted text and add commands to the
// plot script.
void monta_titulo_grafico(Estado& e);

}  // namespace vs
