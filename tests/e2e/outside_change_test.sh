#!/usr/bin/env bash
# Another program changes the open file: an unchanged document follows it
# without a word, a deleted file leaves the text as unsaved changes that Save
# writes back, a document with unsaved changes asks and "Keep my changes"
# keeps them, and Save over the other program's file asks first, Cancel
# leaving that file as it was written.
# Usage: outside_change_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

save_btn=(89 17)
text_point=(300 250)

mkdir -p "$work/docs"
doc="$work/docs/doc.js"

# Writes $1 to the document as editors and version control save: a new file
# renamed over the old one.
write_outside() {
  printf '%s' "$1" >"$work/docs/.doc.js.new"
  mv -f "$work/docs/.doc.js.new" "$doc"
}

# Whether the window's text is $1 (lines of the HTML copy between its
# wrapper lines).
text_is() {
  copy_as_html "$work/html.txt"
  sed -e '1,2d' -e '$d' "$work/html.txt" | sed -e '$d' | tr -d '\r' >"$work/text.txt"
  [ "$(cat "$work/text.txt")" = "$1" ]
}

expect_text() {
  local n
  for ((n = 0; n < 50; n++)); do
    text_is "$1" && return 0
    sleep 0.2
  done
  fail "the text is not \"$1\" but: $(cat -A "$work/text.txt")"
}

title_marked() { xdotool getwindowname "$window" | grep -q '^doc\.js\* - Quillet$'; }
title_unmarked() { xdotool getwindowname "$window" | grep -q '^doc\.js - Quillet$'; }

# Answers the program's question box with Escape: its Reject button.
escape_box() {
  local box
  box=$(wait_message_box 100) || fail "no question: $1"
  wait_active "$box"
  xdotool key --clearmodifiers Escape
  wait_for 50 sh -c '! xdotool search --onlyvisible --name "^Quillet\$" | grep -vxq "$1"' _ "$window" ||
    fail "Escape did not close the question"
  wait_active
}

no_box() {
  if wait_message_box 15 >/dev/null; then fail "a message box shows: $1"; fi
}

write_outside $'var a;\n'
start_display
start_quillet "$quillet" "$doc"
expect_text 'var a;'

# Unchanged: the text follows the file, no question asked.
write_outside $'var b = 2;\n'
expect_text 'var b = 2;'
no_box "after a change of the unchanged document"
title_unmarked || fail "the title is marked after the reload: $(xdotool getwindowname "$window")"

# Deleted: the text is all that is left, and Save writes it again.
rm "$doc"
wait_for 100 title_marked || fail "the title shows no unsaved mark once the file is gone: $(xdotool getwindowname "$window")"
no_box "after the file was deleted"
click_at "${save_btn[@]}"
no_box "at Save of a deleted file"
wait_for 50 test -e "$doc" || fail "Save did not write the deleted file again"
[ "$(cat "$doc")" = "var b = 2;" ] || fail "Save wrote: $(od -c "$doc")"
wait_for 50 title_unmarked || fail "the title is still marked after Save"

# Unsaved changes: a question; Keep keeps them, and the window coming back
# to the front after the box asks nothing more about that version.
click_at "${text_point[@]}"
xdotool key --clearmodifiers ctrl+End
type_text '// mine'
write_outside $'var c = 3;\n'
escape_box "for a change under unsaved changes"
no_box "again for the version already answered"
expect_text $'var b = 2;\n// mine'
title_marked || fail "the kept changes are not marked as unsaved"

# Save over the other program's version asks; Cancel writes nothing.
click_at "${save_btn[@]}"
escape_box "at Save over the changed file"
[ "$(od -An -tx1 <"$doc")" = "$(printf 'var c = 3;\n' | od -An -tx1)" ] ||
  fail "Cancel left the other program's file as: $(od -c "$doc")"
title_marked || fail "the cancelled save lost the unsaved mark"

close_without_saving
[ "$(cat "$doc")" = "var c = 3;" ] || fail "closing changed the file: $(od -c "$doc")"
echo "outside change test passed"
