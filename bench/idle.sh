#!/usr/bin/env bash
# Opens each document the benchmarks use in the real program under Xvfb, in a
# window enlarged to 1280 x 1000 on a 1280 x 1024 screen, and prints the
# processor time it takes over a quiet spell after each (the real-window idle
# test, given these files as well). Arguments go to the test after the files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target quillet bench_corpusfiles
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mapfile -t files < <(build/bench/bench/bench_corpusfiles "$folder")
tests/e2e/idle_test.sh "$PWD/build/bench/app/quillet" "${files[@]}" "$@"
