#!/usr/bin/env bash
# Types JavaScript into the real editor and finds its colours on the screen:
# keywords blue, page objects navy, strings fuchsia, comments green, brackets
# purple.
# Usage: typing_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

start_display
start_quillet "$quillet"

text_area="395x300+105+55" # the text area, right of the procedure list and the line numbers
click_at 300 250
screenshot "$work/before.png"
declare -A colours=([keyword]="#0000FF" [object]="#000080" [string]="#FF00FF" [comment]="#008000"
  [bracket]="#800080")
for kind in "${!colours[@]}"; do
  n=$(count_colour "$work/before.png" "$text_area" "${colours[$kind]}")
  [ "$n" -eq 0 ] || fail "$kind colour on screen before typing ($n pixels)"
done

type_text 'function f(a) { var s = "text"; // note
if (a) { return document.title; } /* done */ }'
screenshot "$work/after.png"
for kind in "${!colours[@]}"; do
  n=$(count_colour "$work/after.png" "$text_area" "${colours[$kind]}")
  [ "$n" -ge 8 ] || fail "too little $kind colour on screen after typing ($n pixels)"
  echo "$kind: $n pixels"
done

# Closing a comment by typing its last character recolours the lines after it
# too: the "if" below, inside the comment before, turns blue.
xdotool key --clearmodifiers ctrl+a
type_text '/* a
b *
c if
d */'
third_line="395x13+101+80"
screenshot "$work/open.png"
[ "$(count_colour "$work/open.png" "$third_line" "${colours[keyword]}")" -eq 0 ] ||
  fail "the third line has keyword colour inside the comment"
# A tight tolerance for green: the edges of black glyphs come near it.
[ "$(count_colour "$work/open.png" "$third_line" "${colours[comment]}" 10%)" -ge 8 ] ||
  fail "the third line is not comment coloured"
xdotool key --clearmodifiers Up Up End
xdotool type --clearmodifiers /
sleep 0.5
screenshot "$work/closed.png"
n=$(count_colour "$work/closed.png" "$third_line" "${colours[keyword]}")
[ "$n" -ge 8 ] || fail "the third line's if is not blue once the comment is closed ($n pixels)"
n=$(count_colour "$work/closed.png" "$third_line" "${colours[comment]}" 10%)
[ "$n" -eq 0 ] || fail "the third line still has comment colour ($n pixels)"
echo "typing test passed"
