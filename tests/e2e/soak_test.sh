#!/usr/bin/env bash
# A long session in the real editor: a script saved through the Save As
# dialog, a large paste, then many cycles of typing, backspaces, pastes, a
# paste undone, selections typed over, select-all, page and wheel scrolls,
# saves with the Save button and reopens of the same file from the recent
# list or the open dialog. After every save the file on disk holds exactly
# the text the session built; the program's memory does not keep growing
# from cycle to cycle.
# Usage: soak_test.sh PATH_TO_QUILLET [CYCLES]
set -euo pipefail

quillet=$1
cycles=${2:-30}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"
command -v xclip >/dev/null || fail "xclip is not installed (scripts/install-deps.sh installs it)"

save_as_btn=(117 17)
save_btn=(89 17)
dropdown_btn=(66 17)
text_point=(300 250)
# Memory, in kB of resident set, is compared between the thirds of the
# session: the least of the last five cycles of each, so that a sample taken
# while the procedure list is rescanned (it copies the text) does not count.
# The first third warms up. Reopening the 400 kB script can raise the heap by
# a step of up to 2.5 MB that stays (the old document is freed only after the
# new one is built), and the steps grow smaller as the session goes on: over
# 300 cycles the whole growth after the first 40 is 1.6 MB. The margins
# leave room for two such steps and still catch a copy of the text leaked
# every cycle (800 kB as UTF-16: 8 MB over a third of 30 cycles); smaller
# leaks are the sanitizer build's leak check's to find.
total_margin=10240 # from the end of the first third to the end
last_margin=4096   # over the last third
# Under the address sanitizer the resident size is mostly its quarantine of
# freed blocks: there its leak check at the exit, which the exit status
# reports, judges leaks instead.
memory_judged=1
if grep -q libasan <<<"$(ldd "$quillet" 2>/dev/null)"; then memory_judged=0; fi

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
# Blocks the size of the text come from and go back to the system at once,
# rather than lingering in the heap as the allocator's moving threshold would
# have them: what stays resident is what the program keeps.
export MALLOC_MMAP_THRESHOLD_=131072

start_quillet "$quillet"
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

# Everything was saved: the close asks nothing.
request_close
wait_exit
cmp -s "$doc" "$expected" || fail "the file differs from the text built after the close"
# The least resident size over the five cycles up to cycle $1.
least_up_to() {
  local least=${rss[$1]} c
  for ((c = $1 - 4; c < $1; c++)); do ((rss[c] < least)) && least=${rss[c]}; done
  echo "$least"
}
first=$(least_up_to $((cycles / 3)))
second=$(least_up_to $((2 * cycles / 3)))
last=$(least_up_to "$cycles")
echo "soak: $cycles cycles, about $keystrokes keystrokes, $(($(date +%s) - started)) s;" \
  "resident kB at the thirds: $first, $second, $last"
echo "soak: resident kB per cycle: ${rss[*]}"
if [ "$memory_judged" -eq 0 ]; then
  echo "soak test passed (memory judged by the sanitizer's leak check at the exit)"
  exit 0
fi
[ $((last - first)) -le "$total_margin" ] ||
  fail "memory grew by $((last - first)) kB over the last two thirds (allowed $total_margin)"
[ $((last - second)) -le "$last_margin" ] ||
  fail "memory grew by $((last - second)) kB over the last third (the one before: $((second - first)) kB; allowed $last_margin)"
echo "soak test passed"
