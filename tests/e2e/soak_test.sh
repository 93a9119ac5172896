#!/usr/bin/env bash
# A long session in the real editor: a script saved through the Save As
# dialog, a large paste, then many cycles of typing, backspaces, pastes, a
# paste undone, selections typed over, select-all, page and wheel scrolls,
# saves with the Save button and reopens of the same file from the recent
# list or the open dialog. After every save the file on disk holds exactly
# the text the session built; afterwards the program holds about what a fresh
# one holds that opens the same text.
# Usage: soak_test.sh PATH_TO_QUILLET [CYCLES]
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"
command -v xclip >/dev/null || fail "xclip is not installed (scripts/install-deps.sh installs it)"

save_as_btn=(117 17)
save_btn=(89 17)
dropdown_btn=(66 17)
text_point=(300 250)
# Memory, in kB of resident set: the soaked program's once the session is
# over (the procedure list rescanned, the program idle) against that of a
# fresh program that opens the saved text, in the same run. The session
# keeps beyond it, bounded: the undo list's room for the large paste (1 MB,
# kept when the list is cleared), the Save As dialog's state, free blocks of
# the heap, the stacks of the file dialog's worker threads: 2.3 to 3.7 MB
# over 30 to 90 cycles, 4.2 MB after 350. Free memory the allocator kept
# grew with the session before the program set it up (app/HeapReturn.cpp,
# whose own test shows it at once): 2.3 to 8.9 MB after 40 to 90 cycles,
# 10.6 MB after 350. A copy of the text leaked at each reopen (800 kB as
# UTF-16, 12 in 60 cycles) is far beyond the margin.
memory_margin=5120
# Under the address sanitizer the resident size is mostly its quarantine of
# freed blocks: there its leak check at the exit, which the exit status
# reports, judges leaks instead, and a shorter session is enough.
memory_judged=1
if grep -q libasan <<<"$(ldd "$quillet" 2>/dev/null)"; then memory_judged=0; fi
default_cycles=$((memory_judged ? 60 : 30))
cycles=${2:-$default_cycles}

mkdir -p "$work/docs"
doc="$work/docs/soak.js"
# The text the session builds, as the file must hold it: UTF-8, LF breaks.
expected="$work/expected.js"
: >"$expected"

# --- what the user does, and what it does to the text -------------------------------

keystrokes=0

# Types $1 as it stands; the text model is the caller's.
type_raw() {
  xdotool type --delay 2 --clearmodifiers -- "$1"
  keystrokes=$((keystrokes + ${#1}))
}

keys() {
  xdotool key --clearmodifiers --delay 4 "$@"
  keystrokes=$((keystrokes + $#))
}

# A line typed at the caret, which stands at the start of an empty line.
type_line() {
  type_raw "$1"
  keys Return
  printf '%s\n' "$1" >>"$expected"
}

# Puts the bytes of file $1 on the clipboard, served by an xclip of our own.
clipboard_pid=""
set_clipboard() {
  if [ -n "$clipboard_pid" ]; then
    kill "$clipboard_pid" 2>/dev/null || true
    wait "$clipboard_pid" 2>/dev/null || true
  fi
  xclip -quiet -selection clipboard -i "$1" >>"$work/xclip.log" 2>&1 &
  clipboard_pid=$!
  pids+=("$clipboard_pid")
  wait_for 50 sh -c 'xclip -selection clipboard -o | cmp -s - "$1"' _ "$1" ||
    fail "the clipboard does not hold $1"
}

paste_kept() {
  keys ctrl+v
  cat "$snippet" >>"$expected"
}

# The undo takes back the paste alone, not the line typed before it.
paste_undone() {
  keys ctrl+v ctrl+z
}

# Saves with the Save button and waits for the file to hold the expected text.
save_and_compare() {
  click_at "${save_btn[@]}"
  wait_for 100 cmp -s "$doc" "$expected" ||
    fail "after $1 the file differs from the text built (< file, > built):
$(diff <(tail -n 12 "$doc") <(tail -n 12 "$expected"))"
}

# Opens the same file again, from the recent-file drop-down or the open
# dialog. A line another program adds to the file first shows that the text
# is read again: the next save must keep it.
reopen() {
  local n
  printf '// added beside the editor before reopen %d\n' "$cycle" | tee -a "$expected" >>"$doc"
  if [ "$1" = "recent" ]; then
    click_at "${dropdown_btn[@]}"
    # The menu is a window of its own: the keys go to it only once it shows.
    for ((n = 0; n < 50; n++)); do
      [ "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" -ge 2 ] && break
      sleep 0.1
    done
    [ "$n" -lt 50 ] || fail "the recent-file menu did not open"
    keys Down Return
  else
    open_through_dialog "$doc"
  fi
  wait_idle 30
}

# Waits for the procedure list's rescan, which follows the last change by
# about a second, and for the program to go idle after it.
settle() {
  sleep 1.3
  wait_idle 30
}

rss_kb() {
  awk '/^VmRSS:/ {print $2}' "/proc/$app/status"
}

# --- the session ---------------------------------------------------------------------

# About 400 kB of script for the paste, and a short snippet pasted in every cycle.
base="$work/base.js"
block='function total(values) {
var sum = 0; // "strings" and /* comments */ on the way
for (var i = 0; i < values.length; i++) { sum += values[i]; }
return sum;
}'
head -c 409600 < <(yes "$block") >"$base"
printf '\n' >>"$base"
snippet="$work/snippet.js"
printf 'if (window.ready) { document.title = "pasted"; }\n' >"$snippet"

start_display

# QUILLET_SOAK_WRAPPER, when set, names a command that runs the program it
# is given in its own process (by exec, so the process id stays the
# program's), for a heap profiler; the normal run leaves it unset. For
# heaptrack: LD_PRELOAD=/usr/lib/heaptrack/libheaptrack_preload.so
# DUMP_HEAPTRACK_OUTPUT=/tmp/raw.$$ exec "$@", then heaptrack_interpret.
launch=$quillet
if [ -n "${QUILLET_SOAK_WRAPPER:-}" ]; then
  launch="$work/launch.sh"
  printf '#!/bin/sh\nexec %q %q "$@"\n' "$QUILLET_SOAK_WRAPPER" "$(realpath "$quillet")" >"$launch"
  chmod +x "$launch"
fi

start_quillet "$launch"
started=$(date +%s)
click_at "${text_point[@]}"
type_line '// a long session'
click_at "${save_as_btn[@]}"
name_in_dialog "$doc" "Save As"
accept_dialog "Save As"
wait_active
wait_for 50 cmp -s "$doc" "$expected" || fail "Save As did not write the typed text"

set_clipboard "$base"
click_at "${text_point[@]}"
keys ctrl+End ctrl+v
cat "$base" >>"$expected"
save_and_compare "the large paste"
set_clipboard "$snippet"

declare -a rss
for ((cycle = 1; cycle <= cycles; cycle++)); do
  click_at "${text_point[@]}"
  keys ctrl+End
  line="var v$cycle = $cycle * 2; // cycle $cycle of the session"
  type_line "$line"
  oops="oops $cycle"
  type_raw "$oops"
  for ((n = 0; n < ${#oops}; n++)); do keys BackSpace; done
  paste_kept
  type_line "window.status = \"after the paste $cycle\";"
  paste_undone
  # Over the last line: the caret stands at the start of the empty line after it.
  keys shift+Up
  sed -i '$d' "$expected"
  type_line "// typed over in cycle $cycle"
  keys ctrl+a ctrl+End Page_Up Page_Up Page_Up Page_Down Page_Down
  xdotool mousemove --window "$window" "${text_point[@]}" click --repeat 5 --delay 20 4 \
    click --repeat 3 --delay 20 5
  keys ctrl+End shift+Left shift+Left shift+Left shift+Home Right
  save_and_compare "cycle $cycle"
  rss[cycle]=$(rss_kb)
  if ((cycle % 5 == 0)); then
    if ((cycle % 10 == 0)); then reopen dialog; else reopen recent; fi
  fi
done

settle
soaked=$(rss_kb)
# Everything was saved: the close asks nothing.
request_close
wait_exit
cmp -s "$doc" "$expected" || fail "the file differs from the text built after the close"

# A fresh program opens the saved text: what the soaked one holds beyond it
# is what the session left behind.
start_quillet "$launch"
open_through_dialog "$doc"
settle
fresh=$(rss_kb)
request_close
wait_exit
echo "soak: $cycles cycles, about $keystrokes keystrokes, $(($(date +%s) - started)) s"
echo "soak: resident kB per cycle: ${rss[*]}"
echo "soak: resident kB after the session: $soaked; a fresh program with its text: $fresh;" \
  "difference: $((soaked - fresh)) (allowed $memory_margin)"
if [ "$memory_judged" -eq 0 ]; then
  echo "soak test passed (memory judged by the sanitizer's leak check at the exit)"
  exit 0
fi
[ $((soaked - fresh)) -le "$memory_margin" ] ||
  fail "after the session the program holds $((soaked - fresh)) kB more than a fresh one with the same text (allowed $memory_margin)"
echo "soak test passed"
