#!/usr/bin/env bash
# Saves a typed script through the real save dialog, checks its bytes on disk,
# restarts the editor and reopens the file from the recent-file drop-down, and
# answers Cancel to the unsaved-changes prompt at closing.
# Usage: document_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

# Toolbar buttons, in window coordinates (centres).
save_as_btn=(117 17)
save_btn=(89 17)
dropdown_btn=(66 17)
text_point=(300 250)

mkdir -p "$work/docs"
doc="$work/docs/first script.js"

start_display
start_quillet "$quillet"

click_at "${text_point[@]}"
type_text 'var a = 1;
var b = 2;'
click_at "${save_as_btn[@]}"
dialog=$(wait_window "Save As") || fail "no save dialog"
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 --clearmodifiers -- "$doc"
xdotool key --clearmodifiers Return
wait_for 50 test -e "$doc" || fail "the save dialog did not save $doc"
expected=$(printf 'var a = 1;\nvar b = 2;' | od -An -tx1)
actual=$(od -An -tx1 <"$doc")
[ "$actual" = "$expected" ] || fail "saved bytes differ:$actual"

request_close
wait_exit
grep -qx '\[TJSEditor.RecentMenuStore\]' "$settings" || fail "no recent files stored: $(cat "$settings")"
grep -q "^Item_0=.*first script.js" "$settings" || fail "the saved file is not listed: $(cat "$settings")"

# Next start: the drop-down lists the file; choosing it opens it, so Save
# writes there without asking for a name.
start_quillet "$quillet"
click_at "${dropdown_btn[@]}"
sleep 0.5 # the menu paints
# The menu is a window of its own over the editor: the screen shows it.
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $NF}')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $NF}')
import -window root "$work/dropdown.png" || fail "no screenshot"
n=$(count_colour "$work/dropdown.png" "280x18+$((left + 60))+$((top + 31))" "#000000")
if [ "$n" -lt 40 ] || [ "$n" -ge 2000 ]; then
  fail "the drop-down shows no entry ($n text pixels)"
fi
xdotool key --clearmodifiers Down Return
sleep 0.3
click_at "${text_point[@]}"
type_text '
// end'
click_at "${save_btn[@]}"
wait_window "Save As" 20 >/dev/null && fail "Save asked for a name: the file was not opened"
expected=$(printf 'var a = 1;\nvar b = 2;\n// end' | od -An -tx1)
wait_for 30 sh -c '[ "$(od -An -tx1 <"$1")" = "$2" ]' _ "$doc" "$expected" ||
  fail "the reopened file was not saved in place: $(od -c <"$doc")"

# Unsaved changes: Cancel at the close keeps the window open.
type_text ' changed'
request_close
box=$(wait_window "Warning") || fail "no unsaved-changes prompt"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Escape
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "the program ended after Cancel"
xdotool search --onlyvisible --name "$main_title" >/dev/null || fail "the window closed after Cancel"

# No closes without saving.
request_close
box=$(wait_window "Warning") || fail "no unsaved-changes prompt at the second close"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+n
wait_exit
wait_for 1 sh -c '[ "$(od -An -tx1 <"$1")" = "$2" ]' _ "$doc" "$expected" || fail "No saved the file"
echo "document test passed"
