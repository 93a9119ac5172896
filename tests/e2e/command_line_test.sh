#!/usr/bin/env bash
# The command line in the real editor: "quillet long.js:40", given relative
# to the caller's folder, opens the file with line 40 in view and the caret
# at its start, where typed text lands; a further file opens in a Quillet of
# its own; a file that is not there is a new document of that name, written
# by the first Save.
# Usage: command_line_test.sh PATH_TO_QUILLET
set -euo pipefail

# Absolute: the program starts from the documents' folder.
quillet=$(readlink -f "$1")
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

# The text area, right of the procedure list and below the toolbar.
text_area="420x330+76+45"
blue="#0000FF"

# 100 comment lines but line 40, the one line with a keyword (blue).
mkdir -p "$work/docs"
long="$work/docs/long.js"
for ((i = 1; i <= 100; i++)); do
  if [ "$i" = 40 ]; then echo "var forty = 40;"; else echo "// note $i"; fi
done >"$long"
echo "// the other file" >"$work/docs/other.js"

# The pid of the visible Quillet window other than ours, once there is one.
other_window() {
  xdotool search --onlyvisible --class '^Quillet$' 2>/dev/null | grep -vx "$window" | head -n 1
}

start_display
cd "$work/docs"
start_quillet "$quillet" long.js:40
wait_idle 60

# Line 40 is on screen: the view shows blue, which only its keyword has.
screenshot "$work/opened.png"
[ "$(count_colour "$work/opened.png" "$text_area" "$blue")" -gt 20 ] ||
  fail "line 40 is not in view"

# Typed text lands at the caret, the start of line 40; Save writes it there.
wait_active
type_text "Z"
click_at 89 17
wait_idle 60
[ "$(sed -n 40p "$long")" = "Zvar forty = 40;" ] ||
  fail "line 40 is '$(sed -n 40p "$long")' after typing Z and saving"
[ "$(sed -n '39p;41p' "$long" | tr '\n' ' ')" = "// note 39 // note 41 " ] ||
  fail "the lines around 40 changed"
request_close
wait_exit

# A missing file: an empty document that Save creates under that name.
start_quillet "$quillet" fresh.js other.js
wait_idle 60
# The further file went to a program of its own, given just that file.
other=""
wait_for 200 other_window && other=$(other_window)
[ -n "$other" ] || fail "no second window for other.js"
other_pid=$(xdotool getwindowpid "$other")
[ "$(tr '\0' ' ' <"/proc/$other_pid/cmdline")" = "$quillet $(pwd -P)/other.js " ] ||
  fail "the second program was given: $(tr '\0' ' ' <"/proc/$other_pid/cmdline")"
kill "$other_pid"

[ ! -e "$work/docs/fresh.js" ] || fail "fresh.js exists before any save"
wait_active
type_text "let fresh = 1;"
click_at 89 17
wait_idle 60
[ "$(cat "$work/docs/fresh.js" 2>/dev/null)" = "let fresh = 1;" ] ||
  fail "Save did not write the new file: '$(cat "$work/docs/fresh.js" 2>/dev/null)'"
request_close
wait_exit

echo "command line test passed"
