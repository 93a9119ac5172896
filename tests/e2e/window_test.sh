#!/usr/bin/env bash
# Runs the real editor in an X server and window manager of its own: finds the
# window titled "Quillet", takes a screenshot, closes the window as a user
# would (the window manager's close key) and checks the layout it remembered.
# Usage: window_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()

cleanup() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries=$1
  shift
  for ((n = 0; n < tries; n++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

for tool in Xvfb openbox xdotool xprop import identify; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
[ -x "$quillet" ] || fail "no program at $quillet"

# Xvfb chooses a free display itself and reports it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable --config-file "$here/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "openbox did not start"

mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
settings="$work/config/Tarnwick/Quillet.conf"
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  "$quillet" >"$work/quillet.log" 2>&1 &
app=$!
pids+=($app)

window=""
for ((n = 0; n < 200; n++)); do
  window=$(xdotool search --onlyvisible --name '^Quillet$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$app" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled Quillet"
# The first show has restored the layout, which creates the settings entry.
wait_for 50 test -e "$settings" || fail "no settings entry after the first show"

sleep 1 # let the first paint land
import -window root "$work/screen.png" || fail "no screenshot"
colours=$(identify -format '%k' "$work/screen.png")
[ "$colours" -gt 16 ] || fail "the screenshot is blank ($colours colours)"

xdotool windowactivate --sync "$window" || fail "the window cannot be activated"
xdotool key --clearmodifiers alt+F4
for ((n = 0; n < 100; n++)); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "the program is still running after the close request"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

[ -s "$settings" ] || fail "nothing was stored"
grep -qx '\[Options\]' "$settings" || fail "no Options section in $(cat "$settings")"
for value in Flags=0 ShowCmd=1 Visible=0 ProcedurePanel_Width=69 Objects_Width=129 \
  ObjectPanel_Height=10; do
  grep -qx "$value" "$settings" || fail "$value is not stored: $(cat "$settings")"
done
# The normal rectangle is the window's outer one, at its design size.
normpos=$(grep '^NormPos=' "$settings" | tr -d '"' | cut -d= -f2)
IFS=, read -r left top right bottom <<<"$normpos"
[ $((right - left)) -eq 518 ] && [ $((bottom - top)) -eq 428 ] ||
  fail "the window was not 518 x 428 outside: NormPos=$normpos"
grep -q '^NormPos%281024x768%29=' "$settings" || fail "no NormPos for the screen size"
grep -q '^MinMaxPos%281024x768%29=' "$settings" || fail "no MinMaxPos for the screen size"
echo "window test passed: NormPos=$normpos, $colours colours on screen"
