# VELTRASOND: as soluções de T.dat (x na coluna 1, T nas colunas 2 a 9)
set encoding iso_8859_1
set xlabel 'x'
set ylabel 'T'
set xrange [0:1]
set key left top box opaque
set grid
plot 'T.dat' using 1:2 title 'Analítico' with lines lw 2 lc rgb 'black', \
     'T.dat' using 1:3 title 'UDS' with points pt 1, 'T.dat' using 1:4 title 'CDS' with points pt 2, \
     'T.dat' using 1:5 title 'Exato' with points pt 4, 'T.dat' using 1:6 title 'Alfa' with points pt 6, \
     'T.dat' using 1:7 title 'TVD' with points pt 8, 'T.dat' using 1:8 title 'ADS' with points pt 10, \
     'T.dat' using 1:9 title 'Quick' with points pt 12
set title 'Caso de teste (8/8/2003)'
replot
