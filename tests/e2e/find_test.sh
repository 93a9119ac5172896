#!/usr/bin/env bash
# Find and replace in the real editor: Ctrl+H, the Replace field and Replace
# all (Alt+A) change every match, and one Ctrl+Z takes them all back; Find
# and Go to line bring a far line in view with lines above it, about a third
# of the view down.
# Usage: find_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

# Closes the window, discarding unsaved changes if it asks about any.
close_any_changes() {
  local box
  request_close
  if box=$(wait_window "Warning" 20); then
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+n
  fi
  wait_exit
}

# Fails unless the window's text is $1 (a printf format); $2 says when.
text_is() {
  window_text "$work/shown.txt"
  # shellcheck disable=SC2059
  printf "$1" >"$work/expected.txt"
  cmp -s "$work/shown.txt" "$work/expected.txt" || fail "$2 the text is $(cat -A "$work/shown.txt")"
}

start_display

# --- Replace all, one undo step ---
printf 'let a = 1;\nlet b = 2;\nconst c = 3;\n' >"$work/replace.js"
start_quillet "$quillet" "$work/replace.js"
wait_active
xdotool key --clearmodifiers ctrl+f
sleep 0.3
type_text 'let'
xdotool key --clearmodifiers ctrl+h
sleep 0.3
type_text 'var'
xdotool key --clearmodifiers alt+a
sleep 0.5
text_is 'var a = 1;\nvar b = 2;\nconst c = 3;\n\n' "after Replace all"
click_at 300 200
xdotool key --clearmodifiers ctrl+z
sleep 0.3
text_is 'let a = 1;\nlet b = 2;\nconst c = 3;\n\n' "after one Ctrl+Z"
# The undo may have brought the document back to its saved state: no prompt then.
close_any_changes

# --- a far line with context above it ---
{
  for ((n = 1; n <= 600; n++)); do
    if [ "$n" -eq 300 ] || [ "$n" -eq 450 ]; then
      echo "var needle$n = '################################################################';"
    else
      echo "x;"
    fi
  done
} >"$work/far.js"
start_quillet "$quillet" "$work/far.js"
wait_active
# The text area's lines from y 47, 14 pixels apart, the view about nineteen
# lines high with the find bar shown; right of x 250 only the two long lines
# have ink.
long_line_area="240x262+250+48"
# The y in the window of the top long line in view; fails when none is.
long_line_top() {
  screenshot "$work/view.png"
  local box
  box=$(convert "$work/view.png" -crop "$long_line_area" +repage -fuzz 10% -format '%@' info: 2>/dev/null)
  [[ $box =~ ^([0-9]+)x[0-9]+\+[0-9]+\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 1 ] || return 1
  echo $((48 + BASH_REMATCH[2]))
}
long_line_y() {
  long_line_top || fail "no long line in view"
}
# A line landed on with at least four lines above it and no more than half
# the view: about a third down.
landed_with_context() {
  local y=$1 what=$2
  [ "$y" -ge $((47 + 4 * 14)) ] || fail "$what: the line is at y $y, too near the top"
  [ "$y" -le $((47 + 266 / 2)) ] || fail "$what: the line is at y $y, too far down"
}
! long_line_top >/dev/null || fail "a long line is in view at the start"

xdotool key --clearmodifiers ctrl+f
sleep 0.3
type_text 'needle'
xdotool key --clearmodifiers Return
sleep 0.5
found=$(long_line_y)
landed_with_context "$found" "Find"

go_to_line() {
  xdotool key --clearmodifiers ctrl+g
  local box
  box=$(wait_window "Go to line") || fail "no Go to line dialog"
  wait_active "$box"
  xdotool type --delay 5 --clearmodifiers -- "$1"
  xdotool key --clearmodifiers Return
  wait_active
  sleep 0.5
}
go_to_line 450
far=$(long_line_y)
landed_with_context "$far" "Go to line"
# A line in view already: the view stays where it is.
go_to_line 445
[ "$(long_line_y)" -eq "$far" ] || fail "Go to a line in view moved the view"

close_any_changes
echo "find test passed: Find landed at y $found, Go to line at y $far"
