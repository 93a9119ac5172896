#!/usr/bin/env bash
# Installs what is missing, checks the code's format, builds Quillet with its
# tests and runs every test: once in a debug build, once under the address
# and undefined-behaviour sanitizers; then builds the optimised program that
# scripts/run.sh starts, and runs every fuzz target for a few seconds over its
# seeds. Exits non-zero when the format is off, any build or test fails or a
# fuzzer finds anything.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
echo "== format"
# Every C++ file as clang-format writes it (.clang-format holds the style).
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
for preset in debug asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== release"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
echo "== fuzz"
scripts/fuzz.sh "${QUILLET_FUZZ_SECONDS:-5}"
