#!/usr/bin/env bash
# Editing aids in the real editor: Enter after an indented line keeps the
# indentation on screen, one level deeper after a "{", and a "}" typed first on
# a line goes back out, marked with its partner while the caret is beside it;
# "Copy as HTML" puts the script block on the X clipboard; "Find next" selects
# the match; Ctrl+/ comments a line out and back in.
# Usage: aids_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

# The rows right of the line numbers (25 pixels wide for two digits).
line1="395x13+101+50"
line2="395x13+101+65"
line3="395x13+101+80"
highlight="#308CC6"
bracket_mark="#B0D8F0"

start_display
start_quillet "$quillet"

click_at 300 250
xdotool key --clearmodifiers Tab
type_text 'if (a) {
b;
}'
screenshot "$work/indent.png"
left1=$(ink_left "$work/indent.png" "$line1")
left2=$(ink_left "$work/indent.png" "$line2")
left3=$(ink_left "$work/indent.png" "$line3")
[ -n "$left1" ] && [ -n "$left2" ] && [ -n "$left3" ] || fail "the three lines are not on screen"
[ "$left1" -gt 120 ] || fail "the first line is not indented (it starts at $left1)"
[ "$left2" -gt "$left1" ] || fail "the line after the brace starts at $left2, the first at $left1"
[ "$left3" -eq "$left1" ] || fail "the closing brace starts at $left3, the first line at $left1"

# The caret after the closing brace: it and the opening one are marked; on
# the line above, away from the brackets, neither is.
for line in "$line1" "$line3"; do
  n=$(count_colour "$work/indent.png" "$line" "$bracket_mark" 3%)
  [ "$n" -gt 20 ] || fail "no bracket mark on line $line ($n pixels)"
done
xdotool key --clearmodifiers Up
sleep 0.3
screenshot "$work/unmarked.png"
n=$(count_colour "$work/unmarked.png" "$line1" "$bracket_mark" 3%)
[ "$n" -eq 0 ] || fail "a bracket mark stays with the caret away ($n pixels)"

copy_as_html "$work/html.txt"
printf '<SCRIPT LANGUAGE="JAVASCRIPT">\r\n<!--\r\n\tif (a) {\r\n\t\tb;\r\n\t}\r\n-->\r\n</SCRIPT>' >"$work/expected.txt"
cmp -s "$work/html.txt" "$work/expected.txt" ||
  fail "the clipboard holds $(cat -A "$work/html.txt")"

# Find "b;", then replace the selected match by typing over it.
click_at 240 18
type_text 'b;'
click_at 364 17
screenshot "$work/found.png"
n=$(count_colour "$work/found.png" "$line2" "$highlight")
[ "$n" -gt 30 ] || fail "no selected match on the second line ($n pixels)"
# The keyword's blue is near the highlight: the first line only must not change.
before=$(count_colour "$work/unmarked.png" "$line1" "$highlight")
n=$(count_colour "$work/found.png" "$line1" "$highlight")
[ "$n" -eq "$before" ] || fail "a selection on the first line ($n pixels, $before before)"
type_text 'X'
copy_as_html "$work/found.txt"
grep -q $'^\t\tX\r$' "$work/found.txt" || fail "the match was not selected: $(cat -A "$work/found.txt")"
# A double click on the edge between a word and a delimiter selects the word
# under the pointer, and a middle click would paste that same word.
xdotool key --clearmodifiers ctrl+a
type_text 'alpha.beta(gamma)'
# The right half of the last "a" (characters of 7.2 px from x 102), whose
# nearest gap is the one before the ".".
double_click_at 136 56
timeout 5 xclip -selection primary -o >"$work/primary.txt" 2>>"$work/xclip.log" ||
  fail "the X selection holds no text"
[ "$(cat "$work/primary.txt")" = "alpha" ] ||
  fail "the X selection holds '$(cat "$work/primary.txt")', not the selected word"
type_text 'X'
copy_as_html "$work/word.txt"
grep -q $'^X.beta(gamma)\r$' "$work/word.txt" ||
  fail "the double click did not select alpha: $(cat -A "$work/word.txt")"
# Ctrl+/ comments the caret's line out, and again brings it back.
xdotool key --clearmodifiers ctrl+slash
copy_as_html "$work/commented.txt"
grep -q $'^// X.beta(gamma)\r$' "$work/commented.txt" ||
  fail "Ctrl+/ did not comment the line out: $(cat -A "$work/commented.txt")"
xdotool key --clearmodifiers ctrl+slash
copy_as_html "$work/uncommented.txt"
grep -q $'^X.beta(gamma)\r$' "$work/uncommented.txt" ||
  fail "Ctrl+/ did not bring the line back: $(cat -A "$work/uncommented.txt")"
echo "aids test passed: the lines start at x $left1, $left2 and $left3"
