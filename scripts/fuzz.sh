#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs every target for the given number
# of seconds (default 5), all at once, each over a scratch copy of its seed
# corpus in fuzz/corpus/ (the committed corpus never grows). Exits non-zero
# when any target finds something; the input that did it is kept in
# build/fuzz/findings/.
#
#   scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-5}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2
  exit 2
fi

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

bin=build/fuzz/fuzz
findings=build/fuzz/findings
mkdir -p "$findings"
scratch=$(mktemp -d)
declare -A running=()  # pid -> target

cleanup() {
  for pid in "${!running[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Longest input per target: the profile reader needs room to reach its
# 8,192-byte name blocks.
max_len() {
  case "$1" in
    fuzz_ini_file) echo 16384 ;;
    *) echo 4096 ;;
  esac
}

for exe in "$bin"/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  target=$(basename "$exe")
  mkdir -p "$scratch/$target"
  if [ -d "fuzz/corpus/$target" ]; then cp -R "fuzz/corpus/$target/." "$scratch/$target/"; fi
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$target")" \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" "$scratch/$target" \
    >"$scratch/$target.log" 2>&1 &
  running[$!]=$target
done

if [ ${#running[@]} -eq 0 ]; then
  echo "no fuzz targets in $bin" >&2
  exit 1
fi

failed=0
for pid in "${!running[@]}"; do
  target=${running[$pid]}
  log="$scratch/$target.log"
  if wait "$pid"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
    echo "ok    $target: ${runs:-?} runs, ${cov:-cov: ?}"
  else
    failed=1
    echo "FAIL  $target; the input is kept in $findings/. The end of its log:"
    tail -n 40 "$log"
  fi
  unset "running[$pid]"
done
exit "$failed"
