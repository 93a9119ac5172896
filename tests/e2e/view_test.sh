#!/usr/bin/env bash
# The text area's view in the real editor: line numbers left of the text;
# Ctrl+plus, Ctrl+=, Ctrl+minus, Ctrl+0 and Ctrl+wheel zoom the text; the
# zoom is kept for the next start, and so are line numbers switched off.
# Usage: view_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

gutter="20x28+79+48"        # the two rows of line numbers
text_rows="380x110+101+49"  # right of them, room for the first line zoomed
whole_rows="420x110+77+49"  # from the text area's left edge
line='var abcdef = 1;'

# The width of the ink in rectangle $2 of image $1 (0 when there is none);
# the caret's line band counts as paper.
ink_width() {
  local box
  box=$(convert "$1" -crop "$2" +repage -fuzz 20% -format '%@' info: 2>/dev/null)
  [[ $box =~ ^([0-9]+)x ]] && echo "${BASH_REMATCH[1]}" || echo 0
}

text_width() {
  sleep 0.4
  screenshot "$work/shot.png"
  ink_width "$work/shot.png" "$text_rows"
}

type_lines() {
  click_at 300 250
  type_text "$line
x"
}

start_display
start_quillet "$quillet"
type_lines
screenshot "$work/numbers.png"
n=$(count_ink "$work/numbers.png" "$gutter")
[ "$n" -ge 10 ] || fail "no line numbers left of the text ($n pixels)"

normal=$(text_width)
[ "$normal" -gt 80 ] || fail "the text is not where it should be (width $normal)"
xdotool key --clearmodifiers ctrl+plus
bigger=$(text_width)
[ "$bigger" -gt "$normal" ] || fail "Ctrl+plus did not zoom in ($bigger, $normal before)"
xdotool key --clearmodifiers ctrl+equal
biggest=$(text_width)
[ "$biggest" -gt "$bigger" ] || fail "Ctrl+= did not zoom in ($biggest, $bigger before)"
xdotool key --clearmodifiers ctrl+0
[ "$(text_width)" -eq "$normal" ] || fail "Ctrl+0 did not bring the text back to its size"
xdotool key --clearmodifiers ctrl+minus
smaller=$(text_width)
[ "$smaller" -lt "$normal" ] || fail "Ctrl+minus did not zoom out ($smaller, $normal before)"
xdotool key --clearmodifiers ctrl+0
xdotool mousemove --window "$window" 300 250 keydown ctrl click 4 keyup ctrl
wheeled=$(text_width)
[ "$wheeled" -eq "$bigger" ] || fail "Ctrl+wheel up did not zoom in a step ($wheeled, not $bigger)"

close_without_saving
grep -q '^TextZoom=110' "$settings" || fail "the zoom was not kept: $(grep Text "$settings")"
start_quillet "$quillet"
type_lines
[ "$(text_width)" -eq "$bigger" ] || fail "the zoom did not come back at the next start"
close_without_saving

sed -i 's/^LineNumbers=on/LineNumbers=off/' "$settings"
start_quillet "$quillet"
type_lines
sleep 0.4
screenshot "$work/plain.png"
n=$(count_ink "$work/plain.png" "$gutter")
left=$(ink_left "$work/plain.png" "$whole_rows")
[ -n "$left" ] && [ "$left" -lt 90 ] || fail "without line numbers the text starts at ${left:-none}"
close_without_saving
echo "view test passed"
