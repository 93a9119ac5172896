#!/usr/bin/env bash
# The colour sets in the real window: started with the dark palette chosen
# (and no desktop theme to give one), the text area shows a dark ground and
# every class of the script in the dark set's colours, none in the light
# set's; with the desktop's palette again (chosen in the text area's menu),
# the light set's colours come back at once.
# Usage: dark_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

script="$work/classes.js"
cat >"$script" <<'JS'
function shown(list) { return document.title + "a string, long enough to see"; }
// a comment on a line of its own, long enough to see
var found = [window.location, "another string"]; if (found) return navigator;
JS

# The text area, below its frame and left of its scroll bar.
area="420x300+76+48"
dark_ground="#1E1E1E"
dark_set=("#9999FF" "#C2C2FF" "#FF66FF" "#5CC85C" "#FFC2FF")
light_set=("#0000FF" "#000080" "#FF00FF" "#008000" "#800080")
names=(keyword "window object" string comment bracket)

start_display
preset_options Palette=dark
start_quillet "$quillet" "$script"
wait_idle 60
screenshot "$work/dark.png"
n=$(count_colour "$work/dark.png" "$area" "$dark_ground" 2%)
[ "$n" -ge 100000 ] || fail "the text area's ground is not dark ($n pixels of $dark_ground)"
for i in "${!names[@]}"; do
  n=$(count_colour "$work/dark.png" "$area" "${dark_set[i]}" 10%)
  [ "$n" -ge 8 ] || fail "no ${names[i]} in the dark set's ${dark_set[i]} ($n pixels)"
  n=$(count_colour "$work/dark.png" "$area" "${light_set[i]}" 8%)
  [ "$n" -eq 0 ] || fail "the dark ground shows the light set's ${names[i]} ${light_set[i]} ($n pixels)"
done

# The menu's Dark palette entry (its key is K) gives the window the
# desktop's palette back.
click_at 300 250 3
sleep 0.5
xdotool key --clearmodifiers k
wait_idle 60
screenshot "$work/light.png"
n=$(count_colour "$work/light.png" "$area" "#FFFFFF" 2%)
[ "$n" -ge 100000 ] || fail "the ground is not white with the desktop's palette ($n white pixels)"
for i in "${!names[@]}"; do
  n=$(count_colour "$work/light.png" "$area" "${light_set[i]}" 10%)
  [ "$n" -ge 8 ] || fail "no ${names[i]} in the light set's ${light_set[i]} ($n pixels)"
done
request_close
wait_exit
grep -qx "Palette=desktop" "$settings" || fail "the desktop's palette was not kept for the next run"
echo "colour sets test passed"
