# Shared steps of the real-window tests: an X server and window manager of
# the test's own, the real program in it, and what a user does and sees.
# Every process started here is stopped by its process id when the test ends.
# Source it, then call start_display and start_quillet.

e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
pids=()
app=""
window=""
# The main window's title, as a pattern: the document's name, "*" after it
# for unsaved changes, then " - Quillet". Message boxes are titled "Quillet".
main_title=' - Quillet$'

# Whether process $1 is a child of this shell. Once a process of ours has
# ended, its id is free, and on a busy machine ids wrap within seconds: the id
# may by then name another test's X server.
is_our_child() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "$(cut -d' ' -f2 <<<"$stat")" = "$$" ]
}

cleanup() {
  local pid i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    if is_our_child "$pid"; then kill "$pid" 2>/dev/null || true; fi
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Says which of the processes started here (in the order they were started)
# have already ended, and how.
report_ended() {
  local i status
  for i in "${!pids[@]}"; do
    is_our_child "${pids[i]}" && continue
    status=0
    wait "${pids[i]}" 2>/dev/null || status=$?
    echo "started process $i (id ${pids[i]}) had ended, status $status" >&2
  done
}

fail() {
  echo "FAIL: $*" >&2
  report_ended
  # What the screen showed: a box the program raised says more than any log.
  local shot
  shot="${TMPDIR:-/tmp}/quillet-e2e-$(basename "$0" .sh)-$$.png"
  if [ -n "${DISPLAY:-}" ] && import -window root "$shot" 2>/dev/null; then
    echo "the screen at the failure: $shot" >&2
  fi
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries=$1 n
  shift
  for ((n = 0; n < tries; n++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

require_tools() {
  local tool
  for tool in Xvfb openbox xdotool xprop xwininfo import identify convert "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
  done
}

# Xvfb chooses a free display itself and reports it once it accepts clients.
# The screen is $1 (WIDTHxHEIGHT, default 1024x768).
start_display() {
  require_tools
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$work/display")"
  # On a loaded machine the display just reported can still refuse a client
  # for a moment; a window manager refused once gives up for good.
  local tries=0
  until xprop -root >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "Xvfb does not accept clients on $DISPLAY"
    sleep 0.1
  done
  [ "$tries" -eq 0 ] || echo "display $DISPLAY accepted a client after $tries refusals" >>"$work/xvfb.log"
  openbox --sm-disable --config-file "$e2e_here/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start"
  mkdir -p "$work/config" "$work/data" "$work/runtime"
  chmod 700 "$work/runtime"
  settings="$work/config/Tarnwick/Quillet.conf"
}

# Stores option values (name=value arguments) as a remembered layout, before
# the program starts.
preset_options() {
  mkdir -p "$(dirname "$settings")"
  { echo "[Options]"; printf '%s\n' "$@"; } >"$settings"
}

# Starts the program ($1, given the further arguments) with the test's own
# settings and data folders; sets app (the process id). No desktop theme is named, so
# the file dialogs are Qt's own.
launch_quillet() {
  env -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
    QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" \
    "$@" >>"$work/quillet.log" 2>&1 &
  app=$!
  pids+=("$app")
  window=""
}

# Waits for the window of the program just launched; sets window (the X
# window id).
wait_main_window() {
  local n
  for ((n = 0; n < 200; n++)); do
    # Its own window: another Quillet of the test may be running beside it.
    window=$(xdotool search --all --onlyvisible --pid "$app" --name "$main_title" 2>/dev/null |
      head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled NAME - Quillet"
}

# Starts the program ($1, given the further arguments) with the test's own
# settings folder and waits for its window; sets app (the process id) and
# window (the X window id).
start_quillet() {
  launch_quillet "$@"
  wait_main_window
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.5 # let the first paint land
}

# A click at a point of the window (window coordinates).
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"
  sleep 0.2
}

# A double click at a point of the window (window coordinates), with the
# modifier keys held that follow the point (for example shift).
double_click_at() {
  local x=$1 y=$2 key
  shift 2
  for key in "$@"; do xdotool keydown "$key"; done
  xdotool mousemove --window "$window" "$x" "$y" click --repeat 2 --delay 60 1
  for key in "$@"; do xdotool keyup "$key"; done
  sleep 0.2
}

# What the clipboard holds as text, written to file $1; fails when nothing
# answers in time.
read_clipboard() {
  timeout 5 xclip -selection clipboard -o >"$1" 2>"$work/xclip.log" || fail "the clipboard holds no text"
}

# The window's text through its "Copy as HTML" button, written to file $1.
copy_as_html() {
  click_at 153 16
  read_clipboard "$1"
}

# The window's text (the lines of its HTML copy between the wrapper lines),
# written to file $1.
window_text() {
  copy_as_html "$work/html.txt"
  sed -e '1,2d' -e '$d' "$work/html.txt" | sed -e '$d' | tr -d '\r' >"$1"
}

# Types text; a line break in it is typed as the Return key.
type_text() {
  local first=1 line
  while IFS= read -r line || [ -n "$line" ]; do
    [ $first -eq 1 ] || xdotool key --clearmodifiers Return
    first=0
    [ -n "$line" ] && xdotool type --delay 5 --clearmodifiers -- "$line"
  done <<<"$1"
  sleep 0.3
}

# Waits up to $2 tenths of a second (default 100) for a visible window whose
# title is $1 exactly and prints its id.
wait_window() {
  local n found
  for ((n = 0; n < ${2:-100}; n++)); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# Processor time the program has used so far, in clock ticks.
cpu_ticks() {
  sed 's/.*) //' "/proc/$app/stat" | awk '{print $12 + $13}'
}

# Waits up to $1 seconds (default 60) for the program to go idle: less than a
# tenth of a second of processor time over half a second. A window busy with
# a long command paints nothing, and the screen still shows what was there.
wait_idle() {
  local n before after hz
  hz=$(getconf CLK_TCK)
  for ((n = 0; n < ${1:-60} * 2; n++)); do
    before=$(cpu_ticks)
    sleep 0.5
    after=$(cpu_ticks)
    [ $((after - before)) -lt $((hz / 10)) ] && { sleep 0.2; return 0; }
  done
  fail "the program is still busy after ${1:-60} seconds"
}

# Types path $1 into the file dialog titled $2, which the command before opened.
name_in_dialog() {
  local dialog
  dialog=$(wait_window "$2") || fail "no $2 dialog"
  wait_active "$dialog"
  # Offers of the keyboard still queued in a busy program would take it back
  # to the main window for a moment while the name is typed.
  wait_idle 60
  # The dialog reads a folder's entries in the background; entries that
  # arrive while the name is still being typed can put the bare name of a
  # matching file in place of the typed path ("…/wide" became "wide.js", and
  # the ".js" still to come followed it). So the folder goes first, and the
  # name once the dialog has read that folder.
  xdotool key --clearmodifiers ctrl+a
  local folder
  folder=$(dirname -- "$1")
  xdotool type --delay 2 --clearmodifiers -- "${folder%/}/"
  wait_idle 60
  xdotool type --delay 2 --clearmodifiers -- "$(basename -- "$1")"
}

# Waits until window $1 (default the program's) has the keyboard, as the
# window manager gives it to a new dialog or back after one: keys sent
# before then are lost. The program takes the keyboard itself when the window
# manager offers it (WM_TAKE_FOCUS), so a program still busy opening a large
# file in a loaded sanitizer build takes it only once it is done: half a
# minute leaves room for that. The request is repeated only every two
# seconds: each one is an offer the program answers later, maybe once
# another window should have the keyboard.
wait_active() {
  local target=${1:-$window} n active
  for ((n = 0; n < 300; n++)); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$target" ] && return 0
    ((n % 20 == 0)) && { xdotool windowactivate "$target" >/dev/null 2>&1 || true; }
    sleep 0.1
  done
  active=$(xdotool getactivewindow 2>&1 || true)
  fail "window $target does not get the keyboard (the active window is $active," \
    "\"$(xdotool getwindowname "$active" 2>&1 || true)\")"
}

# Answers the file dialog titled $1 with Return until it closes: a Return
# may only take the file name's completion. A dialog still closing gets no
# second Return, which would reach the text.
accept_dialog() {
  local n m
  sleep 0.3 # the completion list shows, if it will
  for ((n = 0; n < 4; n++)); do
    xdotool key --clearmodifiers Return
    for ((m = 0; m < 20; m++)); do
      sleep 0.1
      wait_window "$1" 1 >/dev/null || return 0
    done
  done
  fail "Return does not close the $1 dialog"
}

# Chooses path $1 in the program's open dialog, opened with the Open button.
open_through_dialog() {
  click_at 45 17
  name_in_dialog "$1" "Open"
  accept_dialog "Open"
  wait_active
}

# Closes the dialog titled $1 with Escape: the first may only close the file
# name's completion list.
escape_dialog() {
  local n
  for ((n = 0; n < 5; n++)); do
    wait_window "$1" 1 >/dev/null || return 0
    xdotool key --clearmodifiers Escape
    sleep 0.3
  done
  fail "Escape does not close the $1 dialog"
}

# Waits up to $1 tenths of a second (default 50) for a message box of the
# program $app (titled Quillet, the main window being "NAME - Quillet") and
# prints its id.
wait_message_box() {
  local n found
  for ((n = 0; n < ${1:-50}; n++)); do
    found=$(xdotool search --all --onlyvisible --pid "$app" --name '^Quillet$' 2>/dev/null |
      grep -vx "$window" | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# The window's inner width and height, in that order.
window_size() {
  xwininfo -id "$window" | awk '/^  Width:/ {w = $NF} /^  Height:/ {h = $NF} END {print w, h}'
}

# Saves a screenshot of the window to $1.
screenshot() {
  import -window "$window" "$1" || fail "no screenshot"
}

# Pixels of image $1 within the rectangle $2 (WxH+X+Y) close to colour $3
# (for example "#0000FF"), within $4 (default 25%; dark text is within 25% of
# green). The others turn white first, so that dark ones are not counted.
count_colour() {
  convert "$1" -crop "$2" +repage -fuzz "${4:-25%}" -fill white +opaque "$3" -fill black -opaque "$3" \
    -negate -format '%[fx:round(w*h*mean)]' info:
}

# Pixels of image $1 within the rectangle $2 (WxH+X+Y) that are not white.
count_ink() {
  convert "$1" -crop "$2" +repage -fuzz 10% -fill black +opaque white \
    -negate -format '%[fx:round(w*h*mean)]' info:
}

# The left edge (x in the window) of what is not white in image $1 within the
# rectangle $2 (WxH+X+Y); empty when all of it is white.
ink_left() {
  local box x0
  x0=$(cut -d+ -f2 <<<"$2")
  box=$(convert "$1" -crop "$2" +repage -fuzz 10% -format '%@' info: 2>/dev/null)
  [[ $box =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] || return 0
  echo $((x0 + BASH_REMATCH[2]))
}

# Asks the window to close as a user would (the window manager's close key).
request_close() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || fail "the window cannot be activated"
  xdotool key --clearmodifiers alt+F4
  sleep 0.3
}

# Closes the window, answers No to the unsaved-changes prompt and waits for
# the program to end.
close_without_saving() {
  local box
  request_close
  box=$(wait_window "Warning") || fail "no unsaved-changes prompt"
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+n
  wait_exit
}

# Waits for the program to end and checks it ended well.
# A minute is plenty: closing frees the whole document, which takes a while for
# a large one in the sanitizer build.
wait_exit() {
  local n status=0
  for ((n = 0; n < 600; n++)); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app" 2>/dev/null && fail "the program is still running after the close request"
  wait "$app" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
