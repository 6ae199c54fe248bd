# VELTRASOND: as soluções de T.dat (x na coluna 1, T nas colunas 2 a 9)
set encoding iso_8859_1
if (GPVAL_TERM eq 'windows') set terminal windows persist
set xlabel 'x'; set ylabel 'T'; set xrange [0:1]; set key left top box opaque; set grid
# cerca de 200 pontos por curva, lidos uma vez: os 20 primeiros, um a cada s (s ímpar), os 20 últimos
stats 'T.dat' using 1 nooutput; n = STATS_records; s = int(n/200); s = s < 1 ? 1 : s + 1 - s%2
u = 'using 1:2:3:4:5:6:7:8:9 every'; a = s > 1 ? 20 : 1; b = s > 1 ? n - 20 : n - 1; set table $T
plot 'T.dat' @u ::0::(a - 1) with table, '' @u s::a::(b - 1) with table, '' @u ::b with table
unset table; nomes = 'UDS CDS Exato Alfa TVD ADS Quick'; pontos = '1 2 4 6 8 10 12'
plot $T using 1:2 title 'Analítico' with lines lw 2 lc rgb 'black', \
  for [c=3:9] $T using 1:c title word(nomes, c-2) with points pt int(word(pontos, c-2)) lc c-2
# cada execução troca o que segue esta linha pelo título do caso e replot
set title 'Caso de teste (8/8/2003)'
replot
