#!/usr/bin/env bash
# Makes the pictures at the top of the README with the program's own picture mode: each plays a
# whole-game script of tests/scripts on a fresh data folder, then takes the frame at a game time.
# Usage: pictures.sh [PROGRAM] [OUT_DIR]   (default: build/release/src/app/ampfield, docs/)
# Without a display it runs under xvfb-run with Mesa's software GL.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program=${1:-"$root/build/release/src/app/ampfield"}
out=${2:-"$root/docs"}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# picture name, script, game time of the picture
pictures='
farm-start first_minutes 4
farm-busy charge_a_car 60
farm-shop shop_opens 40
farm-dirty first_minutes 420
'

while read -r name script at; do
  [ -n "$name" ] || continue
  file="$root/tests/scripts/$script.script"
  args=$(sed -n '1s/^# args: //p' "$file")
  mkdir -p "$scratch/$name"
  # shellcheck disable=SC2086  # the script's arguments are words
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$program" --data-dir "$scratch/$name" $args --script "$file" \
    --screenshot "$out/$name.png" --at "$at" > "$scratch/$name.log" 2>&1 ||
    { cat "$scratch/$name.log" >&2; exit 1; }
  echo "$out/$name.png"
done <<< "$pictures"
