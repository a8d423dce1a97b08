#!/usr/bin/env bash
# Checks the layering of the source tree from its #include lines and fails, naming each offending
# file and line, when
#   - two top-level folders include each other, directly or round a longer loop;
#   - an include points up: app/ -> game subsystems -> platform/ is the only direction;
#   - a game subsystem includes one that it does not build on (the table below);
#   - app/ outside boot/ includes a game header: it reads the game through the state registry
#     and the happening queue (boot/ registers and wires the subsystems), except for the reads
#     still listed below;
#   - game code includes SDL, OpenGL, Dear ImGui, SQLite, Recast/Detour or operating-system
#     headers, which it reaches only through platform/.
# Usage: check-includes.sh [SRC_DIR]   (default: the project's src/)
set -euo pipefail

src=${1:-"$(dirname "$0")/../src"}
label=${1:-src}
[ -d "$src" ] || { echo "check-includes: no folder $src" >&2; exit 2; }

# What each game subsystem builds on. A new subsystem folder needs its line here.
builds_on='
shell:
interface: shell utilities
production: shell
shop: shell production
charging: shell interface production shop
player: shell interface production charging shop
staff: shell production player charging shop
skins: shell
utilities: shell skins
generation: shell interface utilities
examples: shell interface utilities
tutorial: shell production player charging staff shop
'

# What app/ outside boot/ still reads of the game by its classes, file and header. A line goes
# when its file reads the game through the registries; none is added. (CHECK_INCLUDES_APP_READS
# replaces the list, for the check's own test.)
app_reads_game=${CHECK_INCLUDES_APP_READS-'
app/headless/level_command.cpp shell/level_manager.h
app/headless/skin_command.cpp skins/skins_manager.h
app/headless/skin_command.cpp skins/skins_serialize_manager.h
app/headless/zone_steering.cpp player/player_interaction_controller.h
app/headless/zone_steering.cpp production/trigger_zone.h
app/window/farm_view.cpp charging/cash_register_controller.h
app/window/farm_view.cpp charging/refueling_controller.h
app/window/farm_view.cpp production/base_power_plant.h
app/window/farm_view.cpp production/storage_controller.h
app/window/farm_view.cpp production/ui_hub_behaviour.h
app/window/focus_pause.cpp shell/level_manager.h
app/window/focus_pause.h utilities/time_controller.h
app/window/haptic_requests.cpp interface/haptic_manager.h
app/window/haptic_requests.h interface/haptic_type.h
app/window/interface_layout.cpp player/player_move_controller.h
app/window/scenery.cpp production/storage_controller.h
app/window/scenery.cpp production/trigger_zone.h
'}

folders=$(cd "$src" && find . -mindepth 1 -maxdepth 1 -type d | sed 's|^\./||' | sort | tr '\n' ' ')

# One record per include line: file, line number, "q" (quoted) or "a" (angle brackets), target.
includes() {
  (cd "$src" && find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \
    -o -name '*.inl' \) -print0 | sort -z | xargs -0 -r awk '
      /^[ \t]*#[ \t]*include[ \t]*["<]/ {
        match($0, /["<][^">]*[">]/)
        target = substr($0, RSTART + 1, RLENGTH - 2)
        kind = substr($0, RSTART, 1) == "\"" ? "q" : "a"
        file = FILENAME
        sub(/^\.\//, "", file)
        printf "%s\t%d\t%s\t%s\n", file, FNR, kind, target
      }')
}

includes | awk -F'\t' -v label="$label" -v folders="$folders" -v table="$builds_on" \
  -v appReads="$app_reads_game" '
  function layer(f) { return f == "app" ? 3 : f == "platform" ? 1 : 2 }
  function report(message) { print message; failures++ }
  function where(i) { return label "/" efile[i] ":" eline[i] ": includes \"" etarget[i] "\"" }
  BEGIN {
    n = split(folders, list, " ")
    for (i = 1; i <= n; i++) isFolder[list[i]] = 1
    lines = split(table, rows, "\n")
    for (i = 1; i <= lines; i++) {
      if (rows[i] !~ /:/) continue
      split(rows[i], parts, ":")
      game = parts[1]
      isGame[game] = 1
      m = split(parts[2], bases, " ")
      for (j = 1; j <= m; j++) buildsOn[game, bases[j]] = 1
    }
    reads = split(appReads, readRows, "\n")
    for (i = 1; i <= reads; i++) {
      if (split(readRows[i], pair, " ") == 2) appMayRead[pair[1], pair[2]] = 1
    }
    libraries = "^(SDL|GL/|GLES|glad/|(backends/)?imgui|sqlite3|Detour|Recast|unistd\\.h|windows\\.h|sys/)"
  }
  {
    file = $1; from = file; sub(/\/.*/, "", from)
    if (from == file) next  # a file at the top of the tree belongs to no folder
    if (!seen[file]++) files++
    if (isGame[from] && $4 ~ libraries)
      report(label "/" file ":" $2 ": includes " ($3 == "q" ? "\"" $4 "\"" : "<" $4 ">") \
             ": game code reaches libraries and the operating system only through platform/")
    if ($3 != "q") next
    to = $4; sub(/\/.*/, "", to)
    if (to == $4 || !isFolder[to] || to == from) next
    edges++
    efile[edges] = file; eline[edges] = $2; etarget[edges] = $4; efrom[edges] = from; eto[edges] = to
    reach[from, to] = 1
  }
  END {
    for (f in isFolder)
      if (f != "app" && f != "platform" && !isGame[f])
        report(label "/" f "/: a folder that is neither app/, platform/ nor a game subsystem of the table in check-includes.sh")
    for (i = 1; i <= edges; i++) {
      from = efrom[i]; to = eto[i]
      if (from == "platform")
        report(where(i) ": platform/ knows nothing of the game or the programs")
      else if (layer(to) > layer(from))
        report(where(i) ": an upward include (" from "/ sits below " to "/)")
      else if (isGame[from] && isGame[to] && !buildsOn[from, to])
        report(where(i) ": " from "/ does not build on " to "/")
      else if (from == "app" && isGame[to] && efile[i] !~ /^app\/boot\// &&
               !appMayRead[efile[i], etarget[i]])
        report(where(i) ": app/ outside boot/ reads the game through the state registry and the happening queue")
    }
    # A folder reached from itself is on a loop; every include along the loop is named.
    for (k in isFolder) for (a in isFolder) if (reach[a, k]) for (b in isFolder)
      if (reach[k, b]) reach[a, b] = 1
    for (i = 1; i <= edges; i++)
      if (reach[eto[i], efrom[i]])
        report(where(i) ": a folder cycle (" eto[i] "/ leads back to " efrom[i] "/)")
    if (failures) {
      print "check-includes: " failures " offending include(s) or folder(s)"
      exit 1
    }
    print "check-includes: " files + 0 " files, " edges + 0 " includes across folders: the layering holds"
  }'
