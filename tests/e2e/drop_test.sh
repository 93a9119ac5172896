#!/usr/bin/env bash
# A file dragged from another program and dropped on the text area over the
# X drag-and-drop protocol opens in the editor, copied rather than moved; the
# file stays as it was.
# Usage: drop_test.sh PATH_TO_QUILLET PATH_TO_DRAG_SOURCE
set -euo pipefail

quillet=$1
source_program=$2
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"
[ -x "$source_program" ] || fail "no drag source at $source_program"

keyword="#0000FF"
text_area="420x300+78+48"

start_display
start_quillet "$quillet"
screenshot "$work/before.png"
n=$(count_colour "$work/before.png" "$text_area" "$keyword")
[ "$n" -lt 8 ] || fail "keywords on screen before the drop ($n pixels)"

dropped="$work/dropped script.js"
for i in 1 2 3 4 5 6; do printf 'var value%s = function () { return %s; };\n' "$i" "$i"; done >"$dropped"
sum=$(md5sum <"$dropped")

QT_QPA_PLATFORM=xcb "$source_program" "$dropped" >"$work/drag.out" 2>"$work/drag.log" &
pids+=($!)
wait_for 100 xdotool search --onlyvisible --name '^Drag source$' || fail "no drag source window"
drag=$(xdotool search --onlyvisible --name '^Drag source$' | head -n 1)
sleep 0.5

# Press in the source, move over the editor's text area in steps (the drop
# protocol follows the pointer), release there.
xdotool mousemove --window "$drag" 50 50
xdotool mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$drag" $((50 + step * 5)) $((50 + step * 5))
  sleep 0.05
done
for step in 1 2 3 4 5; do
  xdotool mousemove --window "$window" $((200 + step * 10)) $((200 + step * 5))
  sleep 0.1
done
xdotool mouseup 1

wait_for 100 test -s "$work/drag.out" || fail "the drag did not end"
[ "$(cat "$work/drag.out")" = "copied" ] || fail "the drop answered '$(cat "$work/drag.out")', not a copy"
# The source has ended: the editor asks it for nothing more at the drop.
opened() {
  screenshot "$work/after.png"
  [ "$(count_colour "$work/after.png" "$text_area" "$keyword")" -ge 8 ]
}
wait_for 20 opened || fail "the dropped file did not open within 2 seconds"
[ "$(md5sum <"$dropped")" = "$sum" ] || fail "the dropped file changed"
request_close
wait_exit
echo "PASS"
