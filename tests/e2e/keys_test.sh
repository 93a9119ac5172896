#!/usr/bin/env bash
# The window's keys in the real editor: the title names the document and
# marks unsaved changes; Ctrl+S after an edit writes the file; Ctrl+F, the
# word typed and Enter select the match; Ctrl+E in the text area exports and
# leaves the caret where it was; Ctrl+Q closes the window.
# Usage: keys_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

line1="420x13+76+50"
highlight="#308CC6"
doc="$work/keys.js"

title_is() {
  wait_for 30 sh -c '[ "$(xdotool getwindowname "$1")" = "$2" ]' _ "$window" "$1" ||
    fail "the title is '$(xdotool getwindowname "$window")', not '$1'"
}

start_display
start_quillet "$quillet"
title_is "Untitled - Quillet"

click_at 300 250
type_text 'var word = 1;'
title_is "Untitled* - Quillet"

# The first save of a new document asks for its name.
xdotool key --clearmodifiers ctrl+s
name_in_dialog "$doc" "Save As"
accept_dialog "Save As"
wait_active
wait_for 30 test -s "$doc" || fail "Ctrl+S did not write the new document"
[ "$(cat "$doc")" = "var word = 1;" ] || fail "the saved file holds $(cat -A "$doc")"
title_is "keys.js - Quillet"

# Find the word from the keyboard alone, then type over the selected match.
screenshot "$work/before.png"
before=$(count_colour "$work/before.png" "$line1" "$highlight")
xdotool key --clearmodifiers ctrl+f
sleep 0.3
type_text 'word'
xdotool key --clearmodifiers Return
sleep 0.3
screenshot "$work/found.png"
n=$(count_colour "$work/found.png" "$line1" "$highlight")
[ "$n" -gt $((before + 30)) ] || fail "no selected match on the line ($n pixels, $before before)"
type_text 'X'
title_is "keys.js* - Quillet"

# The document has its name now: Ctrl+S writes without asking.
xdotool key --clearmodifiers ctrl+s
wait_for 30 sh -c '[ "$(cat "$1")" = "var X = 1;" ]' _ "$doc" ||
  fail "Ctrl+S did not write the edit: $(cat -A "$doc")"
wait_window "Save As" 5 >/dev/null && fail "Ctrl+S asked for a name again"
title_is "keys.js - Quillet"

# Ctrl+E in the text area is the export (the end of the line on some desktops).
xdotool key --clearmodifiers Home ctrl+e
wait_window "Save As" >/dev/null || fail "Ctrl+E in the text area did not ask where to export"
escape_dialog "Save As"
wait_active
# Nor both: the caret stayed at the start of the line.
type_text 'Y'
xdotool key --clearmodifiers ctrl+s
wait_for 30 sh -c '[ "$(cat "$1")" = "Yvar X = 1;" ]' _ "$doc" ||
  fail "Ctrl+E moved the caret: $(cat -A "$doc")"
title_is "keys.js - Quillet"

xdotool key --clearmodifiers ctrl+q
wait_exit
echo "keys test passed"
