#!/usr/bin/env bash
# Runs the tests of a GoogleTest program that only mean something for a user
# whom permission bits bind: root reads and writes any file, so as root these
# tests would skip. Run as root (as CI is), it makes an unprivileged user of
# its own and runs a copy of the program as that user; otherwise it runs the
# program as it is. Either way a test that skips, or a filter that selects no
# test, fails the run.
#   run_unprivileged.sh PROGRAM GTEST_FILTER
set -euo pipefail
program=$1
filter=$2
user=quillet-test

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

command=("$program" "--gtest_filter=$filter")
if [ "$(id -u)" -eq 0 ]; then
  if ! id "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
  fi
  # The build folder may sit below a home only root can enter.
  cp "$program" "$work/program"
  if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]]; then
    cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}
    export LSAN_OPTIONS
  fi
  chmod -R a+rX "$work"
  mkdir "$work/home"
  chown "$user:" "$work/home"
  chmod 700 "$work/home"
  command=(setpriv "--reuid=$user" "--regid=$user" --clear-groups
    env "HOME=$work/home" "TMPDIR=$work/home" "XDG_RUNTIME_DIR=$work/home"
    "$work/program" "--gtest_filter=$filter")
fi

status=0
(cd "$work" && "${command[@]}") >"$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || exit "$status"
if grep -q '^\[  SKIPPED \]' "$work/out.txt"; then
  echo "FAIL: a permission test skipped" >&2
  exit 1
fi
grep -Eq '^\[  PASSED  \] [1-9][0-9]* test' "$work/out.txt" || {
  echo "FAIL: no test matched $filter" >&2
  exit 1
}
