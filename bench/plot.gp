# Cost against document size, ours and the bare QPlainTextEdit's, from the
# .dat files bench/report.py writes. Call with -e "data='FOLDER'; out='FILE.png'".
set terminal pngcairo size 1200,900 font "Liberation Sans,11"
set output out
set multiplot layout 2,2 title "Quillet against a bare QPlainTextEdit (offscreen, Qt 6.4)"
set logscale x
set logscale y
set grid
set key top left
set xlabel "document size (MB)"
set xtics ("10 KB" 0.009765625, "1 MB" 1, "9 MB" 9, "50 MB" 50)
set style data linespoints

set title "Keystroke to repaint, middle of the document"
set ylabel "ms"
plot data."/keystroke.dat" using 1:2 title "ours" lw 2 pt 7, \
     data."/keystroke.dat" using 1:3 title "bare" lw 2 pt 5

set title "One full pass (repaint of the view), middle"
plot data."/pass.dat" using 1:2 title "ours" lw 2 pt 7, \
     data."/pass.dat" using 1:3 title "bare" lw 2 pt 5

set title "Opening a file to its first paint"
plot data."/open.dat" using 1:2 title "ours" lw 2 pt 7, \
     data."/open.dat" using 1:3 title "bare" lw 2 pt 5

set title "Peak memory with the document open"
set ylabel "MB"
plot data."/memory.dat" using 1:2 title "ours" lw 2 pt 7, \
     data."/memory.dat" using 1:3 title "bare" lw 2 pt 5

unset multiplot
