#!/usr/bin/env bash
# Types at a human pace in the real window under Xvfb and prints the
# processor time each key costs, everything it causes until the program is
# idle again included (all its threads): the bare QPlainTextEdit
# (bench_bare_window) beside Quillet with the language colouring (language)
# and with the classic rules (classic), and the same on Qt's text control
# (qt-language, qt-classic: TextControl=qt), in one run, on the 9 MB
# benchmark script, with the caret at its end, its start and its middle, one
# key every 150 ms and every 30 ms.
# A few warm-up keys go first, then the program is left to go idle: the
# first key after opening also has the recovery journal copy the file as its
# base on a thread of its own, once, when the journal's pause (1 s) has
# passed, so the wait starts after that pause; the figure is the steady cost.
#   bench/typing_pace.sh [KEYS] [PROGRAMS]
# (default 100 keys per figure; PROGRAMS a list such as "bare language", by
# default "bare language classic qt-language")
set -euo pipefail
cd "$(dirname "$0")/.."
keys=${1:-100}
programs=${2:-bare language classic qt-language}
warm_up=3
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target quillet bench_bare_window bench_corpusfiles >/dev/null
root=$PWD
. tests/e2e/lib.sh
mapfile -t files < <("$root/build/bench/bench/bench_corpusfiles" "$work/corpus")
script=""
for file in "${files[@]}"; do [[ $file == */9MB.js ]] && script=$file; done
[ -n "$script" ] || fail "no 9 MB script"
lines=$(wc -l <"$script")

# Processor time of the program so far, all its threads, in nanoseconds.
cpu_ns() {
  local total=0 task
  for task in /proc/"$app"/task/*/schedstat; do
    read -r run _ <"$task" 2>/dev/null || continue
    total=$((total + run))
  done
  echo "$total"
}

start_display 1280x1024
printf '| program | caret | ms between keys | CPU ms per key |\n|---|---|---:|---:|\n'
for program in $programs; do
  for place in end start middle; do
    case $place in
      end) line=$lines ;; start) line=1 ;; middle) line=$((lines / 2)) ;;
    esac
    for interval in 150 30; do
      rm -rf "$work/config" "$work/data"
      mkdir -p "$work/config" "$work/data"
      case $program in
        classic) preset_options "Colouring=classic" ;;
        qt-language) preset_options "TextControl=qt" ;;
        qt-classic) preset_options "TextControl=qt" "Colouring=classic" ;;
      esac
      if [ "$program" = bare ]; then
        start_quillet "$root/build/bench/bench/bench_bare_window" "+$line" "$script"
      else
        start_quillet "$root/build/bench/app/quillet" "+$line" "$script"
      fi
      wait_idle 120
      xdotool key --clearmodifiers --delay "$interval" $(printf 'x %.0s' $(seq "$warm_up"))
      sleep 1.5
      wait_idle 120
      before=$(cpu_ns)
      xdotool key --clearmodifiers --delay "$interval" $(printf 'x %.0s' $(seq "$keys"))
      wait_idle 120
      after=$(cpu_ns)
      # The quiet half-second wait_idle ends with is idle time: a program
      # that is idle spends nothing in it.
      awk -v p="$program" -v c="$place" -v i="$interval" -v d=$((after - before)) -v k="$keys" \
        'BEGIN { printf "| %s | %s | %d | %.2f |\n", p, c, i, d / k / 1e6 }'
      kill "$app"
      wait "$app" 2>/dev/null || true
    done
  done
done
