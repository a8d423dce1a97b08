#!/usr/bin/env bash
# The include check on small made-up source trees: a sound tree passes, and each kind of fault
# fails the check with a message that names the offending file.
# Usage: check_includes_test.sh PATH/TO/check-includes.sh
set -uo pipefail

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# The reads of the game that app/ outside boot/ may still make, for these trees.
export CHECK_INCLUDES_APP_READS='
app/window/look.cpp production/storage.h
'

# A tree that keeps every rule: the programs on top (the composition root reading the game),
# subsystems in their order, the engine below.
sound_tree() {
  local tree=$1
  mkdir -p "$tree"/{app/boot,app/window,shell,interface,production,player,charging,shop,platform/core}
  echo '#include <vector>' >"$tree/platform/core/engine.h"
  echo '#include "platform/core/engine.h"' >"$tree/shell/level.h"
  echo '#include "shell/level.h"' >"$tree/production/storage.h"
  printf '#include "production/storage.h"\n#include "shell/level.h"\n' >"$tree/charging/till.h"
  echo '#include "charging/till.h"' >"$tree/player/walk.cpp"
  printf '#include "app/boot/game.h"\n#include "app/window/gl.h"\n' >"$tree/app/main.cpp"
  echo '#include "player/walk.h"' >"$tree/app/boot/game.cpp"
  echo '#include <SDL.h>' >"$tree/app/window/window.cpp"
}

# Makes a sound tree, lets FAULT add to it, runs the check and compares the outcome.
# Usage: expect NAME STATUS "TEXT THE OUTPUT MUST HOLD" FAULT-COMMAND...
expect() {
  local name=$1 status=$2 text=$3
  shift 3
  local tree="$work/$name/src"
  sound_tree "$tree"
  (cd "$tree" && eval "$*")
  local output actual
  output=$(bash "$check" "$tree" 2>&1)
  actual=$?
  if [ "$actual" -eq "$status" ] && grep -qF -- "$text" <<<"$output"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED %s: expected status %s and "%s", got status %s:\n%s\n' \
      "$name" "$status" "$text" "$actual" "$output"
  fi
}

expect sound 0 "the layering holds" true
expect pair_cycle 1 'production/storage.h:1: includes "shell/level.h": a folder cycle' \
  'echo "#include \"production/storage.h\"" >shell/level.cpp'
expect longer_cycle 1 'production/storage.h:1: includes "shell/level.h": a folder cycle' \
  'echo "#include \"charging/till.h\"" >shell/level.cpp'
expect not_built_on 1 'shop/price.h:1: includes "charging/till.h": shop/ does not build on charging/' \
  'echo "#include \"charging/till.h\"" >shop/price.h'
expect game_includes_app 1 'shell/level.cpp:1: includes "app/window/gl.h": an upward include' \
  'echo "#include \"app/window/gl.h\"" >shell/level.cpp'
expect platform_includes_game 1 'platform/core/scene.cpp:2: includes "shell/level.h": platform/ knows' \
  'printf "#include <map>\n#include \"shell/level.h\"\n" >platform/core/scene.cpp'
expect game_includes_sdl 1 'player/input.cpp:1: includes <SDL2/SDL.h>: game code' \
  'echo "#include <SDL2/SDL.h>" >player/input.cpp'
expect game_includes_sqlite 1 'shell/save.cpp:1: includes "sqlite3.h": game code' \
  'echo "#include \"sqlite3.h\"" >shell/save.cpp'
expect game_includes_detour 1 'charging/road.cpp:1: includes <DetourNavMesh.h>: game code' \
  'echo "#include <DetourNavMesh.h>" >charging/road.cpp'
expect app_reads_game 1 'app/window/view.cpp:1: includes "production/storage.h": app/ outside boot/' \
  'echo "#include \"production/storage.h\"" >app/window/view.cpp'
expect app_listed_read 0 "the layering holds" \
  'echo "#include \"production/storage.h\"" >app/window/look.cpp'
expect app_listed_file_reads_more 1 'app/window/look.cpp:2: includes "shell/level.h": app/ outside boot/' \
  'printf "#include \"production/storage.h\"\n#include \"shell/level.h\"\n" >app/window/look.cpp'
expect unknown_folder 1 'src/garden/: a folder that is neither' 'mkdir garden'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
