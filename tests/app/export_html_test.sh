#!/usr/bin/env bash
# quillet --export-html FILE without a display: the page of a script on
# standard output, Open's refusals on standard error, the usage and a failed
# write, each with its exit status.
# Usage: export_html_test.sh PATH_TO_QUILLET
set -euo pipefail

quillet=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the export with no display at all: a window could not be shown.
export_html() { timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$quillet" "$@"; }

# Runs the export of ARGS, expecting STATUS, nothing on standard output and
# MESSAGE (a whole line) on standard error.
expect_refusal() {
  local status=$1 message=$2
  shift 2
  local got=0
  export_html "$@" >"$work/out" 2>"$work/err" || got=$?
  [ "$got" = "$status" ] || fail "$* exited $got, not $status"
  [ ! -s "$work/out" ] || fail "$* wrote to standard output"
  [ "$(cat "$work/err")" = "$message" ] || fail "$* said '$(cat "$work/err")', not '$message'"
}

# A script of CR LF and LF lines with non-ASCII text (a character outside the
# BMP among them), a string, comments, a template and brackets; its name
# needs escaping in the title.
script="$work/a&b.js"
# shellcheck disable=SC2016 # the ${s} is the template's own
printf '// \xc3\xa9 comment\r\nvar s = "a<b & c";\r\nlet t = `\xcf\x80 ${s}`;\n/* \xf0\x9f\x98\x80 */ if (window) {}\n' >"$script"
cat >"$work/expected" <<'EOF'
<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>a&amp;b.js</title>
</head>
<body>
<pre><span style="color:#008000">// é comment</span>
<span style="color:#0000ff">var</span> s = <span style="color:#ff00ff">&quot;a&lt;b &amp; c&quot;</span>;
<span style="color:#0000ff">let</span> t = <span style="color:#ff00ff">`π ${</span>s<span style="color:#ff00ff">}`</span>;
<span style="color:#008000">/* 😀 */</span> <span style="color:#0000ff">if</span> <span style="color:#800080">(</span><span style="color:#000080">window</span><span style="color:#800080">)</span> <span style="color:#800080">{}</span>
</pre>
</body>
</html>
EOF
export_html --export-html "$script" >"$work/page" 2>"$work/err" || fail "the export exited $?: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "the export said: $(cat "$work/err")"
diff -u "$work/expected" "$work/page" || fail "the page differs"

# Read as Open reads it: bytes that are no UTF-8 are Latin-1, and come out UTF-8.
printf 'x = "\xe9";\n' >"$work/latin1.js"
export_html --export-html "$work/latin1.js" >"$work/page"
grep -qxF '<pre>x = <span style="color:#ff00ff">&quot;é&quot;</span>;' "$work/page" ||
  fail "a Latin-1 file is not written as UTF-8"

# What Open refuses, with Open's message.
expect_refusal 1 "Cannot open file $work/missing.js: No such file or directory" \
  --export-html "$work/missing.js"
expect_refusal 1 "Cannot open file $work: Is a directory" --export-html "$work"
mkfifo "$work/fifo"
expect_refusal 1 "Cannot open file $work/fifo: it is not a regular file" --export-html "$work/fifo"
printf 'a\0b' >"$work/zero.js"
expect_refusal 1 "Cannot open file $work/zero.js: it holds a zero byte, which the editor cannot keep" \
  --export-html "$work/zero.js"

# No file, or more than one.
expect_refusal 2 "Usage: quillet --export-html FILE" --export-html
expect_refusal 2 "Usage: quillet --export-html FILE" --export-html "$script" "$script"

# A page that cannot be written is a failure, not a success.
got=0
export_html --export-html "$script" >/dev/full 2>"$work/err" || got=$?
[ "$got" = 1 ] || fail "a write to a full device exited $got"
[ "$(cat "$work/err")" = "Cannot write to standard output: No space left on device" ] ||
  fail "a write to a full device said '$(cat "$work/err")'"

echo "export html test passed"
