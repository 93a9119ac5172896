#!/bin/bash
# Runs the command given on an X server of its own, where the platform has an
# X selection, and stops the server by its process id.
set -euo pipefail
command -v Xvfb >/dev/null || {
  echo "Xvfb is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
}
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for ((n = 0; n < 100; n++)); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb QUILLET_NEEDS_X_SELECTION=1 "$@"
