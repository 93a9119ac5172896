#!/usr/bin/env bash
# The program goes idle once a large real-shaped script is open, and again
# after an edit and the procedure list's refresh, in a window enlarged as a
# user enlarges it on a large screen: its processor time stands still over a
# few quiet seconds. The script is a jQuery-shaped one written here; where
# the npm registry answers, jQuery itself is opened as well.
# Usage: idle_test.sh PATH_TO_QUILLET [SCRIPT ...]
# Further scripts are opened too; each quiet spell's processor time is printed.
set -euo pipefail

quillet=$1
shift
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
[ -x "$quillet" ] || fail "no program at $quillet"

quiet_seconds=3
# A caret that blinks costs a little; a layout going round costs a whole core.
limit_ms=60
hz=$(getconf CLK_TCK)

# About 300 KB shaped as jQuery is: one wrapper function holding many
# functions, vars, methods in object literals, comments and strings.
write_jquery_like() {
  python3 - "$1" <<'PY'
import random, sys
rnd = random.Random(7)
words = "data attr each find css html text event queue ajax deferred callbacks offset animate".split()
out = ["/*!", " * A library of many small functions", " */", "( function( global, factory ) {", '\t"use strict";']
n = 0
while sum(len(l) + 1 for l in out) < 300 * 1024:
    w = rnd.choice(words) + str(n)
    n += 1
    kind = n % 3
    if kind == 0:
        out.append("\tfunction %s( elem, name, value ) {" % w)
        out.append("\t\tvar ret, hooks = %sHooks[ name ], i = 0;" % w)
        out.append("\t\tif ( typeof value === \"string\" ) { ret = value.replace( /\\/\\//g, \"\" ); }")
        out.append("\t\treturn ret;")
        out.append("\t}")
    elif kind == 1:
        out.append("\t%s: function( selector, context ) {" % w)
        out.append("\t\t// walk the set once: ( nested ( brackets ) )")
        out.append("\t\tvar self = this, len = self.length;")
        out.append("\t\treturn this.pushStack( jQuery.map( self, function( e, i ) { return e[ i ]; } ) );")
        out.append("\t},")
    else:
        out.append("\tvar %s = /* a short note */ \"value of %s\";" % (w, w))
out.append("} );")
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
}

# jQuery from the registry, when it answers within the time.
fetch_jquery() {
  command -v npm >/dev/null || return 1
  (cd "$work" && timeout 60 npm pack --silent jquery@3.7.1 >"$work/npm.log" 2>&1) || return 1
  tar -xzf "$work"/jquery-3.7.1.tgz -C "$work" package/dist/jquery.js || return 1
  mv "$work/package/dist/jquery.js" "$1"
}

# Processor time over a quiet spell, in milliseconds; fails past the limit.
check_quiet() {
  local before after ms
  before=$(cpu_ticks)
  sleep "$quiet_seconds"
  after=$(cpu_ticks)
  ms=$(((after - before) * 1000 / hz))
  echo "$1: ${ms} ms of processor time in ${quiet_seconds} s"
  [ "$ms" -le "$limit_ms" ] || fail "$1: the program is not idle (${ms} ms in ${quiet_seconds} s)"
}

# Opens the bottom entry of the recent-file drop-down.
open_oldest_recent() {
  local n
  click_at 66 17
  # The menu is a window of its own: the keys go to it only once it shows.
  for ((n = 0; n < 50; n++)); do
    [ "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
  done
  [ "$n" -lt 50 ] || fail "the recent-file menu did not open"
  xdotool key --clearmodifiers Up Return
  wait_active
}

# The scripts given first: the edit comes in the last of the test's own.
scripts=("$@" "$work/jquery-like.js")
write_jquery_like "$work/jquery-like.js"
if fetch_jquery "$work/jquery.js"; then
  scripts+=("$work/jquery.js")
else
  echo "the npm registry did not answer: jQuery itself is not tried"
fi

# The scripts wait in the recent-file list, the first to open at its bottom:
# each is opened from the bottom of the drop-down, and moves to its top. A name
# typed into the open dialog while the program is still busy with the file
# before can lose letters to the dialog's completion.
start_display 1280x1024
preset_options
{
  echo '[TJSEditor.RecentMenuStore]'
  for ((i = ${#scripts[@]} - 1, item = 0; i >= 0; i--, item++)); do
    echo "Item_$item=${scripts[i]}"
  done
} >>"$settings"
start_quillet "$quillet"
xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1280 1000 >/dev/null 2>&1 ||
  fail "the window cannot be enlarged"
read -r width height <<<"$(window_size)"
[ "$height" -gt 900 ] || fail "the window is ${width}x${height}, not enlarged"

for script in "${scripts[@]}"; do
  open_oldest_recent
  # The opening, then the procedure list's refresh a second after it.
  wait_idle 120
  sleep 1.5
  wait_idle 120
  check_quiet "after opening $(basename "$script")"
done

# An edit at the top of the last script, and the refresh it brings.
click_at 300 300
xdotool key --clearmodifiers ctrl+Home
type_text 'var added = 1;'
sleep 1.5
wait_idle 60
check_quiet "after an edit"
echo "idle test passed"
