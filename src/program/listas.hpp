// The edit-descriptor lists of every record the program writes (the
// syntax is in records/formato.hpp), in the order a run writes them.
// Their texts are Latin-1.
#pragma once

#include <string_view>

namespace vs::listas {

// The listing's first records: the date and time stamps.
//   -> "\r\n     Dia = (8/8/2003)       Hora = 9:5:3   \r\n"
inline constexpr std::string_view kCarimbo = "(/,5X,'Dia = ',A12,5X,'Hora = ',A8)";

// The data echo, 16 records: the title, the case name, N, itmax, tol, Pe,
// Pe_malha, dx, alfa and the four exact-scheme coefficients.
inline constexpr std::string_view kDados =
    "(/,'t\xEDtulo = ',A50,/,/,5X,'DADOS',/,A20,'   = caso',/,I6,22X,'   = n\xFAmero de volumes "
    "de controle',/,I6,22X,'   = n\xFAmero de itera\xE7\xF5" "es para os esquemas TVD, ADS e "
    "Quick',/,1P,E30.19,' = toler\xE2ncia para os esquemas TVD, ADS e Quick',/,1P,E30.19,' = "
    "n\xFAmero de Peclet',/,1P,E30.19,' = n\xFAmero de Peclet de malha',/,1P,E30.19,' = "
    "comprimento dos volumes de controle',/,1P,E30.19,' = coeficiente alfa do esquema "
    "Alfa',/,1P,E30.19,' = coeficiente advectivo do esquema exato',/,1P,E30.19,' = "
    "coeficiente difusivo geral do esquema exato',/,1P,E30.19,' = coeficiente difusivo do "
    "esquema exato em x=0',/,1P,E30.19,' = coeficiente difusivo do esquema exato em x=1')";

// The convergence report of each iterative scheme: the count and the last
// change of T(N).
inline constexpr std::string_view kIteracoesTVD =
    "(/,5X,'N\xFAmero de itera\xE7\xF5" "es para o TVD = ',I6,/,5X,'Varia\xE7\xE3o final em T(N) "
    "entre itera\xE7\xF5" "es',' sucessivas = ',1P,E10.2,/)";
inline constexpr std::string_view kIteracoesADS =
    "(/,5X,'N\xFAmero de itera\xE7\xF5" "es para o ADS = ',I6,/,5X,'Varia\xE7\xE3o final em T(N) "
    "entre itera\xE7\xF5" "es',' sucessivas = ',1P,E10.2,/)";
inline constexpr std::string_view kIteracoesQuick =
    "(/,5X,'N\xFAmero de itera\xE7\xF5" "es para o Quick = ',I6,/,5X,'Varia\xE7\xE3o final em "
    "T(N) entre itera\xE7\xF5" "es',' sucessivas = ',1P,E10.2,/)";

// The table of the TVD and ADS face weights: its heading, then one record
// per volume.
inline constexpr std::string_view kCabecalhoAlfa = "(/,'volume',2X,'alfa-TVD',2X,'alfa-ADS')";
inline constexpr std::string_view kLinhaAlfa = "(I6,2(1P,E10.2))";

// The solutions table: its heading, then one record of nine fields per
// volume (x and the eight solutions), which T.dat receives too.
inline constexpr std::string_view kCabecalhoSolucoes =
    "(/,5X,'SOLU\xC7\xD5" "ES DE T',/,/,T3,'x',T13,'Anal\xEDtico',T23,'UDS',T33,'CDS',T43,'Exato',"
    "T53,'Alfa',T63,'TVD',T73,'ADS',T83,'Quick',/)";
inline constexpr std::string_view kLinhaSolucao = "(9(1P,E10.2))";

// The last lines of T.gnu: the plot title, then "replot".
inline constexpr std::string_view kTituloGrafico = "('set title ''',A62,/,'replot')";

// The mean temperatures, the listing's last section.
inline constexpr std::string_view kTemperaturaMedia =
    "(/,5X,'Temperatura M\xE9" "dia',/,/,1P,E26.15,' = anal\xEDtico',/,1P,E26.15,' = num\xE9rico - "
    "UDS',/,1P,E26.15,' = num\xE9rico - CDS',/,1P,E26.15,' = num\xE9rico - Exato',/,1P,E26.15,' "
    "= num\xE9rico - Alfa',/,1P,E26.15,' = num\xE9rico - TVD',/,1P,E26.15,' = num\xE9rico - "
    "ADS',/,1P,E26.15,' = num\xE9rico - Quick')";

}  // namespace vs::listas
