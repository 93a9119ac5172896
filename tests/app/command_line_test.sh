#!/usr/bin/env bash
# quillet's command line as read before any window: --help and --version
# answer without a display and exit 0; a command line it cannot read says why
# on standard error and exits 2, also without a display.
# Usage: command_line_test.sh PATH_TO_QUILLET VERSION
set -euo pipefail

quillet=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the program with no display at all, or on Qt's offscreen platform
# when $platform says so.
run() {
  if [ "$platform" = none ]; then
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$quillet" "$@"
  else
    timeout 20 env QT_QPA_PLATFORM=offscreen "$quillet" "$@"
  fi
}

# Runs ARGS expecting STATUS; standard output in $work/out, error in $work/err.
expect_status() {
  local status=$1 got=0
  shift
  run "$@" >"$work/out" 2>"$work/err" || got=$?
  [ "$got" = "$status" ] || fail "($platform) $* exited $got, not $status: $(cat "$work/err")"
}

for platform in none offscreen; do
  for option in --help -h; do
    expect_status 0 "$option"
    grep -qF 'Usage: quillet [options] [FILE[:LINE[:COLUMN]] | +LINE FILE]...' "$work/out" ||
      fail "($platform) $option shows no usage line: $(cat "$work/out")"
    grep -qF -- '--export-html <FILE>' "$work/out" || fail "($platform) $option omits the export"
    [ ! -s "$work/err" ] || fail "($platform) $option said on standard error: $(cat "$work/err")"
  done
  for option in --version -v; do
    expect_status 0 "$option"
    [ "$(cat "$work/out")" = "Quillet $version" ] || fail "($platform) $option said '$(cat "$work/out")'"
  done

  # The toolkit's own options are left to it, with their values.
  expect_status 0 -style fusion -reverse -platform=offscreen --version
  [ "$(cat "$work/out")" = "Quillet $version" ] || fail "($platform) the toolkit's options hid --version"

  expect_status 2 --no-such-option a.js
  grep -qxF "Unknown option 'no-such-option'." "$work/err" || fail "an unknown option said: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "an unknown option wrote to standard output"
  expect_status 2 a.js +5
  [ "$(cat "$work/err")" = "Usage: quillet +LINE FILE (+5 names no file)" ] ||
    fail "+LINE last said: $(cat "$work/err")"
  # The export is the first argument or nothing.
  expect_status 2 a.js --export-html b.js
  [ "$(cat "$work/err")" = "Usage: quillet --export-html FILE" ] ||
    fail "a late --export-html said: $(cat "$work/err")"
done

echo "command line test passed"
