#!/usr/bin/env bash
# The language colouring in the real editor, wherever the view starts: a view
# scrolled into the middle of a three-line block comment, and into the middle
# of a three-line template literal, shows the construct's colour on every
# visible line of it and code after it, the same colours the HTML export
# gives those lines.
# Usage: language_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

# The text area's first three rows (15 pixels apart), without the pixels that
# the glyphs of a neighbouring row reach into.
rows=("420x11+76+48" "420x11+76+63" "420x11+76+78")
green="#008000"
fuchsia="#FF00FF"
blue="#0000FF"
navy="#000080"

# Writes file $1: 59 lines of code, lines 60 to 62 (1-based) from the further
# arguments, then code again.
write_script() {
  local file=$1 i
  shift
  : >"$file"
  for ((i = 1; i <= 59; i++)); do echo "var a$i = $i;" >>"$file"; done
  printf '%s\n' "$@" >>"$file"
  for ((i = 63; i <= 120; i++)); do echo "var b$i = $i;" >>"$file"; done
}

mkdir -p "$work/docs"
comment="$work/docs/comment.js"
write_script "$comment" "/* the comment starts here" "its middle line, where the view starts" \
  "and its end */"
template="$work/docs/template.js"
write_script "$template" 'var t = `the template starts here' \
  'its middle ${ document.title } where the view starts' 'and its end`;'

# The export's colours of line $2 (1-based) of file $1, one per line.
export_colours() {
  "$quillet" --export-html "$1" >"$work/page.html" || fail "the export of $1 failed"
  awk -v want="$2" '/<pre>/ {on = 1; sub(/.*<pre>/, "")} on {n++; if (n == want) print}' \
    "$work/page.html" | grep -io 'color:#[0-9a-f]\{6\}' | cut -d'#' -f2 | tr 'a-f' 'A-F' | sort -u
}

start_display
start_quillet "$quillet"

# Opens file $1 and scrolls the view 60 lines down (20 wheel steps of 3
# lines), so that its first row shows line 61, the middle of the construct.
open_and_scroll() {
  open_through_dialog "$1"
  wait_idle 60
  xdotool mousemove --window "$window" 300 250
  xdotool click --repeat 20 --delay 30 5
  wait_idle 60
  sleep 0.5
}

open_and_scroll "$comment"
screenshot "$work/comment.png"
for row in 0 1; do
  n=$(count_colour "$work/comment.png" "${rows[row]}" "$green" 10%)
  [ "$n" -ge 20 ] || fail "row $row of the scrolled comment is not comment coloured ($n pixels)"
  n=$(count_colour "$work/comment.png" "${rows[row]}" "#000000" 10%)
  [ "$n" -eq 0 ] || fail "row $row of the scrolled comment has plain text ($n pixels)"
done
n=$(count_colour "$work/comment.png" "${rows[2]}" "$blue")
[ "$n" -ge 8 ] || fail "the code after the comment has no keyword colour ($n pixels)"
[ "$(count_colour "$work/comment.png" "${rows[2]}" "$green" 10%)" -eq 0 ] ||
  fail "the code after the comment is comment coloured"
[ "$(export_colours "$comment" 61)" = "008000" ] || fail "the export colours line 61 otherwise"
[ "$(export_colours "$comment" 62)" = "008000" ] || fail "the export colours line 62 otherwise"

open_and_scroll "$template"
screenshot "$work/template.png"
n=$(count_colour "$work/template.png" "${rows[0]}" "$fuchsia")
[ "$n" -ge 20 ] || fail "the template's middle line is not string coloured ($n pixels)"
n=$(count_colour "$work/template.png" "${rows[0]}" "$navy" 10%)
[ "$n" -ge 8 ] || fail "the code inside the substitution is not coloured as code ($n pixels)"
n=$(count_colour "$work/template.png" "${rows[1]}" "$fuchsia")
[ "$n" -ge 20 ] || fail "the template's last line is not string coloured ($n pixels)"
n=$(count_colour "$work/template.png" "${rows[2]}" "$blue")
[ "$n" -ge 8 ] || fail "the code after the template has no keyword colour ($n pixels)"
[ "$(count_colour "$work/template.png" "${rows[2]}" "$fuchsia")" -eq 0 ] ||
  fail "the code after the template is string coloured"
[ "$(export_colours "$template" 61 | tr '\n' ' ')" = "000080 FF00FF " ] ||
  fail "the export colours line 61 otherwise: $(export_colours "$template" 61 | tr '\n' ' ')"
[ "$(export_colours "$template" 62 | tr '\n' ' ')" = "FF00FF " ] ||
  fail "the export colours line 62 otherwise"
echo "language colouring test passed"
