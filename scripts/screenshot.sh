#!/usr/bin/env bash
# Takes the README's picture of the window: the real program in an X server
# and window manager of its own (stopped by process id when done), a script
# of the repository open in it, the caret on one of its lines.
# Usage: scripts/screenshot.sh [PROGRAM] [OUTPUT]; by default the debug
# build's program and docs/screenshot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/debug/app/quillet}")
output=$(realpath -m "${2:-$root/docs/screenshot.png}")
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 1; }
# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"

start_display 1024x768
cp "$root/tests/jslex/fixtures/todo-app.js" "$work/todo-app.js"
# The object browser shut, the procedure list narrow: the text takes the window.
preset_options "ObjectPanel_Height=0" "ProcedurePanel_Width=160" "NormPos=\"112,84,912,684\"" "ShowCmd=1"
start_quillet "$program" "$work/todo-app.js"
xdotool key --window "$window" ctrl+g
sleep 0.5
xdotool type --delay 20 "26:20"
xdotool key Return
sleep 1
import -window "$window" "$output"
echo "wrote $output"
