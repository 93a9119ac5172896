#!/usr/bin/env bash
# Files that are not plain text in the real editor. A named pipe, chosen in
# the open dialog and then from the recent-file drop-down: the window shows
# why it cannot open it, stays responsive, and the typed text stays as it was.
# A UTF-16 file opens and saves back byte for byte; saving a file with mixed
# line breaks says so first.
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
wide="$docs/wide.js"
printf '\xff\xfev\0a\0r\0 \0w\0;\0\r\0\n\0w\0+\0+\0;\0' >"$wide"
cp "$wide" "$work/wide.orig"
mixed="$docs/mixed.js"
printf 'a;\nb;\r\nc;\n' >"$mixed"
save_btn=(89 17)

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
  window_text "$work/text.txt"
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

# UTF-16: the typed text is dropped at the prompt; the file shows and saves as it was.
click_at 45 17
name_in_dialog "$wide" "Open"
accept_dialog "Open"
box=$(wait_window "Warning") || fail "no unsaved-changes prompt before the UTF-16 file"
wait_active "$box"
xdotool key --clearmodifiers alt+n
wait_message_box 10 >/dev/null && fail "opening the UTF-16 file showed a message"
wait_active
expect_text $'var w;\nw++;'
click_at "${save_btn[@]}"
sleep 0.5
cmp -s "$wide" "$work/wide.orig" || fail "the UTF-16 file was saved as: $(od -An -tx1 "$wide")"

# Mixed line breaks: a box first, then the file has one kind, its first.
open_through_dialog "$mixed"
click_at "${save_btn[@]}"
box=$(wait_message_box) || fail "no message about the mixed line breaks"
wait_active "$box"
xdotool key --clearmodifiers Return
wait_active
wait_for 30 sh -c '[ "$(od -An -tx1 <"$1")" = "$(printf "a;\nb;\nc;\n" | od -An -tx1)" ]' _ "$mixed" ||
  fail "the file with mixed line breaks was saved as: $(od -c "$mixed")"
click_at "${save_btn[@]}"
wait_message_box 10 >/dev/null && fail "the second save told the mixed line breaks again"

# Nothing is modified: the close asks nothing and the program ends well.
request_close
wait_exit
echo "files test passed"
