#!/usr/bin/env bash
# The object browser in the real editor, started from another folder: the
# first object is highlighted and no member is listed; clicking an object lists
# its members; double-clicking one puts its reference into the text. Then the
# installed layout (P/bin/quillet with P/share/quillet/Jobjs.dat) finds the
# catalogue as well.
# Usage: objects_test.sh PATH_TO_QUILLET BUILD_FOLDER
set -euo pipefail

quillet=$1
build=$2
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

highlight="#308CC6"            # the chosen row
first_row="30x12+78+37"         # after "document"
second_row="30x12+78+55"        # after "window"
members="370x125+136+36"        # the member list
alert_member=(175 61)           # "alert", the second member of window

start_display
# The object browser dragged open.
preset_options ObjectPanel_Height=150
cd /
start_quillet "$quillet"

screenshot "$work/start.png"
n=$(count_colour "$work/start.png" "$first_row" "$highlight")
[ "$n" -gt 200 ] || fail "the first object is not highlighted ($n pixels)"
n=$(count_colour "$work/start.png" "$second_row" "$highlight")
[ "$n" -eq 0 ] || fail "the second object is highlighted at start ($n pixels)"
n=$(count_ink "$work/start.png" "$members")
[ "$n" -eq 0 ] || fail "members are listed before an object is chosen ($n pixels)"

click_at 50 61
screenshot "$work/window.png"
n=$(count_colour "$work/window.png" "$second_row" "$highlight")
[ "$n" -gt 200 ] || fail "the clicked object is not highlighted ($n pixels)"
n=$(count_ink "$work/window.png" "$members")
[ "$n" -gt 500 ] || fail "the clicked object lists no members ($n pixels)"

double_click_at "${alert_member[@]}"
copy_as_html "$work/html.txt"
grep -q '^window\.alert();' "$work/html.txt" || fail "no reference in the text: $(cat "$work/html.txt")"
# The text is modified; the program is ended without its closing questions.
kill "$app"
wait "$app" 2>/dev/null || true
# Its unsaved text would be offered back at the next start.
rm -rf "$work/data/Quillet/recovery"

# The installed layout, started from yet another folder.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install failed"
[ -f "$work/prefix/share/quillet/Jobjs.dat" ] || fail "the catalogue is not installed"
[ ! -e "$work/prefix/bin/Jobjs.dat" ] || fail "the catalogue is installed beside the program"
cd "$work"
start_quillet "$work/prefix/bin/quillet"
screenshot "$work/installed.png"
n=$(count_colour "$work/installed.png" "$first_row" "$highlight")
[ "$n" -gt 200 ] || fail "the installed program shows no objects ($n pixels)"
click_at 50 43
screenshot "$work/installed-members.png"
n=$(count_ink "$work/installed-members.png" "$members")
[ "$n" -gt 500 ] || fail "the installed program lists no members ($n pixels)"
echo "objects test passed"
