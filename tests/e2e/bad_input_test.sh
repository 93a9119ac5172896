#!/usr/bin/env bash
# Bad input in the real editor. Stored pane sizes far beyond the window: the
# panes come up at their design sizes, and the text area takes what is typed.
# A settings file of random bytes: the window opens
# with its design layout and the close writes a settings file that reads,
# without an error. Files through the open dialog: a folder, a file deleted
# once named, the open file deleted (its text then unsaved), a recent entry whose
# file is gone (greyed out), a 1 MB line and a 50 MB file; no file changes.
# Usage: bad_input_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

keyword="#0000FF"
comment="#008000"
string="#FF00FF"
dropdown_btn=(66 17)

start_display

# --- pane sizes beyond the window ---------------------------------------------------
preset_options ObjectPanel_Height=99999 ProcedurePanel_Width=2147483647 Objects_Width=100000
start_quillet "$quillet"
read -r w h < <(window_size)
# Sizes no window has give the design sizes: the text area is in sight at once,
# below the object browser's 10 pixels and right of the procedure list's 69.
click_at 300 300
type_text 'var reached = 1;'
screenshot "$work/reached.png"
n=$(count_colour "$work/reached.png" "380x40+70+40" "$keyword")
[ "$n" -ge 8 ] || fail "the text area is not reachable: no typed keyword on screen ($n pixels)"
close_without_saving
# The close stores the sizes shown, no longer the ones read.
for name in ObjectPanel_Height ProcedurePanel_Width Objects_Width; do
  value=$(sed -n "s/^$name=//p" "$settings")
  [ -n "$value" ] && [ "$value" -ge 0 ] && [ "$value" -lt "$w" ] ||
    fail "$name stored as '$value' after the close"
done

# --- a settings file of random bytes, then files through the open dialog ------------
head -c 4096 /dev/urandom >"$settings"
docs="$work/docs"
mkdir -p "$docs/folder.js"
printf 'var gone;\n' >"$docs/gone.js"
printf 'var named;\n' >"$docs/named.js"
{ printf 'var s = "'; head -c 1048576 /dev/zero | tr '\0' x; printf '"; // end'; } >"$docs/line.js"
# 50 MB of script, three declarations in every 164 bytes, a comment only at the end.
block='function step(values, index) {
    var total = 0;
    for (var i = 0; i < index; i++) total += values[i] * 2 + (i % 3);
    return total > 100 ? "big" : "small";
}'
{ head -c 52428800 < <(yes "$block"); printf '\n// end\n'; } >"$docs/big.js"
(cd "$docs" && find . -type f -exec md5sum {} + | sort -k 2) >"$work/before.md5"

start_quillet "$quillet"
text_area="420x335+78+48" # the whole text area

# A folder: the dialog goes into it and stays open.
click_at 45 17
name_in_dialog "$docs/folder.js" "Open"
xdotool key --clearmodifiers Return
sleep 0.3
xdotool key --clearmodifiers Return
sleep 0.5
wait_window "Open" 10 >/dev/null || fail "a folder closed the open dialog"
escape_dialog "Open"

# A file in the recent list, then gone.
open_through_dialog "$docs/gone.js"
wait_idle
screenshot "$work/gone.png"
n=$(count_colour "$work/gone.png" "$text_area" "$keyword")
[ "$n" -ge 8 ] || fail "gone.js did not open ($n keyword pixels)"

# Named in the dialog, deleted before the dialog answers.
click_at 45 17
name_in_dialog "$docs/named.js" "Open"
rm "$docs/named.js"
sed -i '/named.js/d' "$work/before.md5"
accept_dialog "Open"
box=$(wait_message_box) || fail "no message for a file deleted once named"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Return
sleep 0.3

# The open file deleted: its text is all that is left of it, unsaved.
rm "$docs/gone.js"
sed -i '/gone.js/d' "$work/before.md5"
wait_for 100 sh -c 'xdotool getwindowname "$1" | grep -q "^gone\.js\* - Quillet$"' _ "$window" ||
  fail "the deleted file's text is not marked unsaved: $(xdotool getwindowname "$window")"

# The recent entry of the gone file is greyed out: the keys pass it by and
# nothing is opened.
click_at "${dropdown_btn[@]}"
sleep 0.5
xdotool key --clearmodifiers Down Return
if box=$(wait_message_box 10); then fail "the greyed entry of a gone file was chosen"; fi
xdotool key --clearmodifiers Escape
wait_idle
screenshot "$work/kept.png"
n=$(count_colour "$work/kept.png" "$text_area" "$keyword")
[ "$n" -ge 8 ] || fail "the failed opens did not keep the text ($n keyword pixels)"
# New, dropping the deleted file's text.
click_at 17 17
box=$(wait_window "Warning") || fail "no unsaved-changes prompt for the deleted file's text"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+n
wait_active

# Whether a fresh screenshot ($1) shows at least 8 pixels of colour $2 in the
# text area, within 10%.
shows_colour() {
  screenshot "$1"
  [ "$(count_colour "$1" "$text_area" "$2" 10%)" -ge 8 ]
}

# Opens $1 and shows its start in colour $3, then after the keys $2 its end,
# which holds the only comment.
expect_end_shown() {
  local name=$1 keys=$2 colour=$3 n
  open_through_dialog "$docs/$name"
  wait_idle
  shows_colour "$work/$name-start.png" "$colour" || fail "$name is not shown"
  n=$(count_colour "$work/$name-start.png" "$text_area" "$comment" 10%)
  [ "$n" -eq 0 ] || fail "$name shows its end too early ($n comment pixels)"
  click_at 300 250
  xdotool key --clearmodifiers "$keys"
  # The caret blinking on a 1 MB line keeps the program busy: no idle wait.
  wait_for 600 shows_colour "$work/$name-end.png" "$comment" || fail "the end of $name is not shown"
  # The find box takes the focus, and with it the blinking caret.
  click_at 240 18
}
# The string runs a megabyte past the screen and is coloured as one.
expect_end_shown line.js End "$string"
expect_end_shown big.js ctrl+End "$keyword"

# Nothing was edited: the close asks nothing and raises no error.
request_close
wait_exit
grep -qx '\[Options\]' "$settings" || fail "the close left no settings: $(head -c 200 "$settings" | od -c | head)"
(cd "$docs" && find . -type f -exec md5sum {} + | sort -k 2) >"$work/after.md5"
diff "$work/before.md5" "$work/after.md5" >&2 || fail "a file changed"
echo "bad input test passed"
