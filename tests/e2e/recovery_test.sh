#!/usr/bin/env bash
# Unsaved text survives a program that did not close properly: killed (new
# document and opened file), or ended by SIGTERM, the next start offers it
# back and Recover puts it in the window; the file on disk changes only at
# Save. A normal close and Discard leave nothing to offer, Escape leaves the
# offer for the next start, a running program's journal is offered to no
# other program, and one that cannot be read is kept aside.
# Usage: recovery_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

text_point=(300 250)
recovery="$work/data/Quillet/recovery"
new_text='var kept = 1;
kept += 2; // typed'

journal_count() {
  find "$recovery" -maxdepth 1 -name '*.journal' 2>/dev/null | wc -l
}

has_journals() {
  [ "$(journal_count)" -eq "$1" ]
}

# Waits for the number of journals in the folder to become $1.
wait_journals() {
  wait_for 150 has_journals "$1" ||
    fail "$(journal_count) recovery journals instead of $1: $(ls -A "$recovery" 2>&1)"
}

# Starts the program where it will ask at once: its window never gets the
# keyboard while the question is up, so it is not waited for.
start_asked() {
  launch_quillet "$quillet"
  wait_main_window
}

# The program's recovery question is showing and has the keyboard, on its
# default button; sets box (its id).
wait_offer() {
  box=$(wait_message_box 100) || fail "no message box"
  wait_active "$box"
}

# A box of the program is showing, has the keyboard and says $1; sets box
# (its id). A triple click on the box's words selects them, which puts them
# in the primary selection (and takes the keyboard off the buttons).
expect_box_saying() {
  wait_offer
  xdotool mousemove --window "$box" 120 36 click --repeat 3 --delay 80 1
  sleep 0.2
  timeout 5 xclip -selection primary -o >"$work/box.txt" 2>"$work/xclip.log" ||
    fail "the box's words cannot be selected"
  grep -qFx "$1" <(tr -d '\r' <"$work/box.txt") || fail "the box reads: $(cat "$work/box.txt")"
}

# The program's recovery question about $1 is showing and has the keyboard;
# sets box (its id).
expect_offer() {
  expect_box_saying "Quillet was not closed properly. Recover the unsaved changes to $1?"
}

# The program asks nothing at its start.
expect_no_offer() {
  wait_message_box 20 >/dev/null && fail "a start with nothing to recover asks something"
  return 0
}

offer_closed() {
  ! xdotool search --onlyvisible --name '^Quillet$' | grep -qx "$box"
}

# Presses keys $@ in the box and waits for it to close.
answer_offer() {
  xdotool key --clearmodifiers "$@"
  wait_for 50 offer_closed ||
    fail "$* does not close the box"
  wait_active
}

titled() {
  [ "$(xdotool getwindowname "$window")" = "$1" ]
}

expect_title() {
  wait_for 30 titled "$1" ||
    fail "the window is titled '$(xdotool getwindowname "$window")', not '$1'"
}

expect_text() {
  window_text "$work/text.txt"
  [ "$(cat "$work/text.txt")" = "$1" ] || fail "the text is now: $(cat -A "$work/text.txt")"
}

# Kills the program with signal $1 and checks it ended with status $2.
kill_quillet() {
  local status=0
  kill "-$1" "$app"
  wait "$app" || status=$?
  [ "$status" -eq "$2" ] || fail "after SIG$1 the program ended with status $status, not $2"
}

# The next start offers the new document's text back, and Recover puts it in
# the window as unsaved changes.
recover_new_text() {
  start_asked
  expect_offer "a new document"
  answer_offer Return
  expect_title "Untitled* - Quillet"
  expect_text "$new_text"
}

start_display

# A new document, killed: Recover gives back the typed text, unsaved.
start_quillet "$quillet"
click_at "${text_point[@]}"
type_text "$new_text"
wait_journals 1
kill_quillet KILL 137
recover_new_text
# Closed normally without saving: nothing is left to offer.
close_without_saving
wait_journals 0

# An opened file, killed: recovered under its name; the file on disk is
# untouched until Save, which writes the recovered text and ends the journal.
mkdir -p "$work/docs"
file="$work/docs/kept.js"
printf 'var onDisk = 0;\n' >"$file"
cp "$file" "$work/kept.orig"
start_quillet "$quillet" "$file"
expect_no_offer
wait_active
xdotool key --clearmodifiers ctrl+End
type_text "var added = 1;"
wait_journals 1
kill_quillet KILL 137
start_asked
expect_offer "kept.js"
answer_offer Return
expect_title "kept.js* - Quillet"
expect_text 'var onDisk = 0;
var added = 1;'
cmp -s "$file" "$work/kept.orig" || fail "recovering changed the file: $(cat -A "$file")"
xdotool key --clearmodifiers ctrl+s
wait_for 50 sh -c '[ "$(cat -A "$1")" = "$2" ]' _ "$file" 'var onDisk = 0;$
var added = 1;' || fail "Save wrote: $(cat -A "$file")"
wait_journals 0
expect_title "kept.js - Quillet"
request_close
wait_exit

# Two programs at once: B is not offered A's journal while A runs; once A is
# killed, a new start C is offered it and B, already running, is not.
start_quillet "$quillet"
expect_no_offer
a_app=$app
click_at "${text_point[@]}"
type_text "$new_text"
wait_journals 1
start_quillet "$quillet"
expect_no_offer
b_app=$app b_window=$window
app=$a_app
kill_quillet KILL 137
start_asked
expect_offer "a new document"
c_app=$app
app=$b_app
wait_message_box 10 >/dev/null && fail "the running program was offered the journal too"
app=$c_app
# Escape leaves the journal for the next start.
answer_offer Escape
expect_title "Untitled - Quillet"
request_close
wait_exit
wait_journals 1

# Discard removes it: the start after asks nothing.
start_asked
wait_offer
# From the default Recover to Discard.
answer_offer Tab space
has_journals 0 || fail "Discard left the journal: $(ls -A "$recovery")"
expect_title "Untitled - Quillet"
request_close
wait_exit
app=$b_app window=$b_window
request_close
wait_exit
start_quillet "$quillet"
expect_no_offer

# SIGTERM: the journal is written as the program ends, and offered back.
click_at "${text_point[@]}"
type_text "$new_text"
# The text has reached the window before the signal does.
expect_text "$new_text"
has_journals 0 || echo "(the journal was written before SIGTERM came)"
kill_quillet TERM 143
has_journals 1 || fail "SIGTERM left no journal"
recover_new_text
close_without_saving
wait_journals 0

# A journal that cannot be read is kept aside under another name and said
# so, never offered again.
printf 'not a journal\n' >"$recovery/1-1-1.journal"
start_asked
expect_box_saying "A recovery file that could not be read was kept as $recovery/1-1-1.damaged."
answer_offer Return
wait_journals 0
[ "$(cat "$recovery/1-1-1.damaged" 2>&1)" = "not a journal" ] ||
  fail "the unreadable journal was not kept: $(ls -A "$recovery")"
request_close
wait_exit
start_quillet "$quillet"
expect_no_offer

echo "recovery test passed"
