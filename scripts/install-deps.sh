#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Quillet
# needs. Safe to run again: it only touches apt when something is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # toolkit
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the benchmark report and its plot
  python3 gnuplot-nox
  # fonts the editor and its image tests rely on
  fonts-liberation fontconfig
  # real-window tests
  xvfb openbox xdotool xclip imagemagick x11-utils
  # the launcher entry's and the AppStream metainfo's checks
  desktop-file-utils
  appstream
  # fuzzing, sanitizers and formatting
  clang libclang-rt-14-dev clang-format
  # the lexer's oracle test: a real JavaScript parser
  nodejs node-acorn
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
