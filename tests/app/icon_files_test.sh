#!/usr/bin/env bash
# The icon files the build writes for the desktop: one PNG a size, each the
# size its folder says, with something drawn on it.
# Usage: icon_files_test.sh PATH_TO_QUILLET_ICONS
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" "$work/icons"
count=0
for file in "$work"/icons/*/apps/quillet.png; do
  folder=$(basename "$(dirname "$(dirname "$file")")")
  size=$(identify -format '%wx%h' "$file")
  [ "$size" = "$folder" ] || { echo "FAIL: $file is $size" >&2; exit 1; }
  # The mean opacity: neither an empty picture nor a filled square.
  opacity=$(convert "$file" -alpha extract -format '%[fx:mean]' info:)
  awk -v o="$opacity" 'BEGIN { exit !(o > 0.2 && o < 0.95) }' ||
    { echo "FAIL: $file has mean opacity $opacity" >&2; exit 1; }
  count=$((count + 1))
done
[ "$count" -ge 6 ] || { echo "FAIL: only $count icon sizes" >&2; exit 1; }
echo "icon files test passed: $count sizes"
