#!/usr/bin/env bash
# The procedure browser in the real editor: two declarations typed, and about a
# second later the list shows them; a double-click on one puts the caret there.
# Usage: procedures_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

row_height=18
list_top=47
list_left=3
row() { echo "110x$((row_height - 2))+$list_left+$((list_top + $1 * row_height))"; }

start_display
# The procedure list dragged wider, so that its names show.
preset_options ProcedurePanel_Width=120
start_quillet "$quillet"

click_at 300 250
type_text 'var alpha = 1;
function beta() {}'
sleep 1.5
screenshot "$work/list.png"
for entry in 0 1; do
  n=$(count_ink "$work/list.png" "$(row $entry)")
  [ "$n" -gt 40 ] || fail "entry $entry is not listed ($n pixels)"
done
n=$(count_ink "$work/list.png" "$(row 2)")
[ "$n" -eq 0 ] || fail "a third entry is listed ($n pixels)"

# "beta", then a mark typed where the caret landed.
double_click_at 40 $((list_top + row_height + row_height / 2))
type_text 'Z'
copy_as_html "$work/html.txt"
grep -q $'^function Zbeta() {}\r$' "$work/html.txt" ||
  fail "the caret did not land at the declaration: $(cat -A "$work/html.txt")"
echo "procedures test passed"
