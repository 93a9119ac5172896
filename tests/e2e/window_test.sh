#!/usr/bin/env bash
# Runs the real editor in an X server and window manager of its own: finds the
# window titled "Untitled - Quillet", takes a screenshot, closes the window as a user
# would (the window manager's close key) and checks the layout it remembered.
# Then starts it again over a layout stored from a large window: the window
# comes back where it was, the text area keeps most of it, and it comes back
# maximized when it closed so.
# Usage: window_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

start_display
start_quillet "$quillet"
# The first show has restored the layout, which creates the settings entry.
wait_for 50 test -e "$settings" || fail "no settings entry after the first show"

sleep 0.5
screenshot "$work/screen.png"
colours=$(identify -format '%k' "$work/screen.png")
[ "$colours" -gt 16 ] || fail "the screenshot is blank ($colours colours)"

# The window carries the program's icon, for the window manager and task bar.
# Read whole before grep: a grep that stops at its match would kill xprop
# with SIGPIPE, and pipefail would count that as a missing icon.
grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$(xprop -id "$window" _NET_WM_ICON)" || fail "the window has no icon"

request_close
wait_exit

[ -s "$settings" ] || fail "nothing was stored"
grep -qx '\[Options\]' "$settings" || fail "no Options section in $(cat "$settings")"
for value in Flags=0 ShowCmd=1 Visible=0 ProcedurePanel_Width=69 Objects_Width=129 \
  ObjectPanel_Height=10; do
  grep -qx "$value" "$settings" || fail "$value is not stored: $(cat "$settings")"
done
# The normal rectangle is the window's outer one, at its design size.
normpos=$(grep '^NormPos=' "$settings" | tr -d '"' | cut -d= -f2)
IFS=, read -r left top right bottom <<<"$normpos"
[ $((right - left)) -eq 518 ] && [ $((bottom - top)) -eq 428 ] ||
  fail "the window was not 518 x 428 outside: NormPos=$normpos"
grep -q '^NormPos%281024x768%29=' "$settings" || fail "no NormPos for the screen size"
grep -q '^MinMaxPos%281024x768%29=' "$settings" || fail "no MinMaxPos for the screen size"

# --- the second start ------------------------------------------------------------------
# Panes sized in a large window, which is stored too.
sed -i -e 's/^NormPos=.*/NormPos="40,30,940,730"/' -e '/^NormPos%28/d' \
  -e 's/^ProcedurePanel_Width=.*/ProcedurePanel_Width=600/' \
  -e 's/^ObjectPanel_Height=.*/ObjectPanel_Height=500/' "$settings"
start_quillet "$quillet"
wait_idle 10
read -r inner_w inner_h <<<"$(window_size)"
[ "$inner_w" -gt 850 ] && [ "$inner_h" -gt 600 ] ||
  fail "the window came back at ${inner_w}x${inner_h}, not 900 x 700 outside"
# The text area holds the middle of the window: what is typed there shows.
click_at $((inner_w / 2)) $((inner_h / 2))
type_text 'var middle = 1;'
screenshot "$work/second.png"
n=$(count_colour "$work/second.png" "$((inner_w / 2))x$((inner_h / 2))+$((inner_w / 2 - 60))+60" "#0000FF")
[ "$n" -ge 8 ] || fail "the text area does not hold the window's middle ($n keyword pixels)"
close_without_saving
normpos=$(grep '^NormPos=' "$settings" | tr -d '"' | cut -d= -f2)
[ "$normpos" = "40,30,940,730" ] || fail "the window did not come back where it was: NormPos=$normpos"

# --- the window manager frames the window before the program hears of it ----------------
# As on a loaded machine: the window manager is held while the program asks
# for its window, then the program while the window manager frames and shows
# it, so that the program learns of the frame with the window already on
# screen. Every stop is undone before a check can fail.
wm=${pids[1]}
kill -STOP "$wm"
launch_quillet "$quillet"
asked=""
for ((n = 0; n < 200 && ${#asked} == 0; n++)); do
  sleep 0.1
  asked=$(xdotool search --name "$main_title" 2>/dev/null | head -n 1 || true)
done
[ -n "$asked" ] && wait_idle 10 # the window is asked for before the program goes idle
kill -STOP "$app"
kill -CONT "$wm"
wait_for 100 sh -c 'xdotool search --onlyvisible --name "$1"' _ "$main_title" || true
sleep 0.5 # the window manager's focus and configure notes are sent too
kill -CONT "$app"
[ -n "$asked" ] || fail "no Quillet window while the window manager was held"
window=$(wait_window "Untitled - Quillet") || fail "the window manager does not show the window"
wait_idle 10
# Where the window really is: its client area inside the frame at 40,30.
read -r frame_left _ frame_top _ <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | tr -dc '0-9 ')"
at=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x "," y}')
[ "$at" = "$((40 + frame_left)),$((30 + frame_top))" ] ||
  fail "the window's client area is at $at inside a frame of $frame_left,$frame_top, not at 40,30 outside"
request_close
wait_exit
normpos=$(grep '^NormPos=' "$settings" | tr -d '"' | cut -d= -f2)
[ "$normpos" = "40,30,940,730" ] ||
  fail "the window framed before the program knew did not come back where it was: NormPos=$normpos"

# --- closed maximized, it comes back maximized -----------------------------------------
sed -i -e 's/^ShowCmd=.*/ShowCmd=3/' "$settings"
start_quillet "$quillet"
wait_for 50 sh -c "xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED_HORZ" ||
  fail "the window is not maximized: $(xprop -id "$window" _NET_WM_STATE)"
request_close
wait_exit
grep -qx 'ShowCmd=3' "$settings" || fail "ShowCmd is not 3 after closing maximized"
normpos=$(grep '^NormPos=' "$settings" | tr -d '"' | cut -d= -f2)
[ "$normpos" = "40,30,940,730" ] || fail "the normal rectangle was lost while maximized: NormPos=$normpos"
echo "window test passed: NormPos=$normpos, $colours colours on screen"
