#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game. Extra arguments go to
# the program (for example --headless --seconds 10 --dump-state -).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release
cmake --build --preset release -j "$jobs" --target ampfield
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display here, so the game window cannot open."
  echo "play: run it headless instead, for example: bash scripts/play.sh --headless --seconds 30 --dump-state -"
  exit 1
fi
exec build/release/src/app/ampfield "$@"
