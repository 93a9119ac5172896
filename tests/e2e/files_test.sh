#!/usr/bin/env bash
# Files that are not plain text in the real editor. A named pipe, chosen in
# the open dialog and then from the recent-file drop-down: the window shows
# why it cannot open it, stays responsive, and the typed text stays as it was.
# Usage: files_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

dropdown_btn=(66 17)
text_point=(300 250)
docs="$work/docs"
mkdir -p "$docs"
fifo="$docs/pipe.js"
mkfifo "$fifo"

# Answers No to the unsaved-changes prompt, waits for the error box that
# follows (the window would wait on the pipe instead and show nothing) and
# closes it. The box's words are checked by the program's own tests.
expect_error_box() {
  local box
  box=$(wait_window "Warning") || fail "no unsaved-changes prompt"
  wait_active "$box"
  xdotool key --clearmodifiers alt+n
  box=$(wait_message_box) || fail "no message: the window waits on the pipe"
  wait_active "$box"
  xdotool key --clearmodifiers Return
  wait_active
}

# The window's text is $1 (lines of the HTML copy between its wrapper lines).
expect_text() {
  copy_as_html "$work/html.txt"
  sed -e '1,2d' -e '$d' "$work/html.txt" | sed -e '$d' | tr -d '\r' >"$work/text.txt"
  [ "$(cat "$work/text.txt")" = "$1" ] || fail "the text is now: $(cat -A "$work/text.txt")"
}

start_display
# The pipe in the recent list, as a file once opened and then replaced by one.
preset_options
printf '[TJSEditor.RecentMenuStore]\nItem_0=%s\n' "$fifo" >>"$settings"
start_quillet "$quillet"

click_at "${text_point[@]}"
type_text 'var typed = 1;'
click_at 45 17
name_in_dialog "$fifo" "Open"
accept_dialog "Open"
expect_error_box

click_at "${text_point[@]}"
xdotool key --clearmodifiers ctrl+End
type_text ' // more'
click_at "${dropdown_btn[@]}"
sleep 0.5 # the menu paints
xdotool key --clearmodifiers Down Return
expect_error_box
expect_text 'var typed = 1; // more'
[ -p "$fifo" ] || fail "the pipe was replaced"

# Still modified: the close asks, and No ends the program well.
request_close
box=$(wait_window "Warning") || fail "no unsaved-changes prompt at the close"
wait_active "$box"
xdotool key --clearmodifiers alt+n
wait_exit
echo "files test passed"
