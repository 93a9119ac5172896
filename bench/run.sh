#!/usr/bin/env bash
# Builds the benchmarks, runs every one of them and reports: prints the table
# of figures and ratios, writes the plot. Results go to build/bench/results.
# A run without arguments also refreshes docs/performance.md and its plot;
# arguments (for instance --benchmark_filter=Keystroke) go to every benchmark
# program, and such a partial run leaves the page alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench

results=build/bench/results
rm -rf "$results"
mkdir -p "$results"

ram_gib=$(awk '/MemTotal/ { printf "%.0f", $2 / 1048576 }' /proc/meminfo)
cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
{
  echo "Machine: $cpu, $(nproc) CPUs, $ram_gib GiB RAM; $(. /etc/os-release && echo "$PRETTY_NAME"),"
  echo "Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), offscreen platform; measured $(date -u +%Y-%m-%d)."
} >"$results/machine.md"

# Three repetitions of every figure; the report takes their median.
for program in keystroke pass open search find procedurelist memory; do
  echo "== $program"
  build/bench/bench/bench_$program --benchmark_repetitions=3 \
    --benchmark_out="$results/$program.json" --benchmark_out_format=json "$@"
done

# The procedure scan alone (no window): generated scripts and the worst case
# for a scan that searched both words again after every entry.
echo "== statusline"
build/bench/bench/bench_statusline --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

echo "== outline"
build/bench/bench/bench_outline --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

echo "== declscan"
build/bench/bench/bench_declscan --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

# The JavaScript lexer alone: a whole script, line by line, and one long line.
echo "== jslex"
build/bench/bench/bench_jslex --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

# The recovery journal: the window's share of a keystroke, the writer's, the snapshot.
echo "== journal"
build/bench/bench/bench_journal --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

# The HTML export's page alone (no window), beside the text written as UTF-8.
echo "== export"
build/bench/bench/bench_export --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

# The text store alone (no window): loading, typing, line lookups, a load's memory.
echo "== textstore"
build/bench/bench/bench_textstore --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

# The partner of a bracket on a 1 MB line: near, and none there with and without the bound.
echo "== bracketmatch"
build/bench/bench/bench_bracketmatch --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

# Typing at a human pace, the whole window against the bare control, in
# processor time per key: once, each figure is 80 keys typed in real time.
echo "== pace"
build/bench/bench/bench_pace "$@"

page=()
[ $# -eq 0 ] && page=(docs/performance.md)
python3 bench/report.py "$results" "${page[@]}"
gnuplot -e "data='$results'; out='$results/performance.png'" bench/plot.gp
[ $# -eq 0 ] && cp "$results/performance.png" docs/performance.png
echo "Plot: $results/performance.png"
