#!/usr/bin/env bash
# A soak: the busy loop (tests/support/busy_farm.script, then rounds of carrying, unloading and
# serving at the register) for many hours of game time, played headless by the debug build
# (AddressSanitizer + UndefinedBehaviorSanitizer) on a fresh data folder. The process's resident
# memory is sampled every 10 s into rss.csv; a state dump is written every hour of game time.
# At the end the run must have exited cleanly, the coins must have risen from each hourly dump to
# the next, and memory must have levelled off (the highest sample of the run's second half at most
# 10 % or 16 MiB, whichever is more, above that of its first half).
#
#   bash scripts/soak.sh [GAME_HOURS] [OUT_DIR]     defaults: 12 hours, build/soak
#   bash scripts/soak.sh --check OUT_DIR            checks the figures of a finished run again
set -euo pipefail
cd "$(dirname "$0")/.."

# One round of the loop is about 16.4 s of game time (see tests/charging/busy_register_play_test.cpp).
readonly rounds_per_hour=220
readonly sample_seconds=10
# The busy loop is about the farm, not the first-play guidance: its stages start done.
readonly tutorial_done=(--pref ClearingTutorial=1 --pref StorageTutorial=1 --pref VisitorTutorial=1
  --pref OpenNewPanelTutorial=1 --pref ShopTriggerZoneOpen=1 --pref CashierTutorial=1
  --pref HelperTutorial=1)

check() {
  local out=$1 failed=0
  local status
  status=$(cat "$out/status" 2>/dev/null || echo missing)
  if [ "$status" != 0 ]; then
    echo "soak: the run exited with status $status (see $out/ampfield.log)" >&2
    failed=1
  fi

  # Coins and game time from the hourly dumps, in order.
  local last_coins=-1 hours=0 first_coins="" last_time=0
  : >"$out/checkpoints.csv"
  echo "checkpoint,game_seconds,coins" >"$out/checkpoints.csv"
  for dump in $(ls "$out"/checkpoint*.json 2>/dev/null | sort -V); do
    local coins time
    coins=$(grep -m1 '^  "coins":' "$dump" | tr -dc '0-9-')
    time=$(grep -m1 '^  "gameTime":' "$dump" | sed 's/.*: *//; s/,$//')
    echo "$(basename "$dump" .json),$time,$coins" >>"$out/checkpoints.csv"
    [ -z "$first_coins" ] && first_coins=$coins
    if [ "$coins" -le "$last_coins" ]; then
      echo "soak: coins did not rise by $(basename "$dump"): $last_coins, then $coins at $time s" >&2
      failed=1
    fi
    last_coins=$coins
    last_time=$time
    hours=$((hours + 1))
  done
  if [ "$hours" -eq 0 ]; then
    echo "soak: no checkpoint was written" >&2
    return 1
  fi

  # Resident memory: start, peak, end, and the peaks of the two halves of the run.
  local figures
  # "Start" is the first sample a minute or more into the run, once the farm is up.
  figures=$(awk -F, 'BEGIN { n = 0 } NR > 1 { t[n] = $1; r[n] = $2; n++ }
    END {
      if (n < 2) { print "none"; exit }
      peak = 0; first = 0; second = 0; start = -1
      for (i = 0; i < n; i++) {
        if (start < 0 && t[i] >= 60) start = r[i]
        if (r[i] > peak) peak = r[i]
        if (i < n / 2) { if (r[i] > first) first = r[i] } else if (r[i] > second) second = r[i]
      }
      if (start < 0) start = r[n - 1]
      allowed = first * 1.10; if (first + 16384 > allowed) allowed = first + 16384
      printf "%d %d %d %d %d %d %d %d\n", n, t[n - 1], start, peak, r[n - 1], first, second, allowed
    }' "$out/rss.csv")
  if [ "$figures" = none ]; then
    echo "soak: too few memory samples in $out/rss.csv" >&2
    return 1
  fi
  read -r samples wall start peak end first second allowed <<<"$figures"
  echo "soak: $hours hourly checkpoints, game time $last_time s ($(awk -v s="$last_time" \
    'BEGIN { printf "%.1f", s / 3600 }') h) in $wall s of wall time"
  echo "soak: coins $first_coins at the first checkpoint, $last_coins at the last"
  echo "soak: resident memory (KiB) at one minute $start, peak $peak, end $end over $samples samples;" \
    "peak of the first half $first, of the second half $second (allowed $allowed)"
  if [ "$second" -gt "$allowed" ]; then
    echo "soak: memory kept growing: the second half peaked at $second KiB, above $allowed KiB" >&2
    failed=1
  fi
  return "$failed"
}

if [ "${1:-}" = "--check" ]; then
  check "${2:?name the soak folder}"
  exit
fi

hours=${1:-12}
out=${2:-build/soak}
bash scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug --target ampfield -j "${JOBS:-$(nproc)}"
program=build/debug/src/app/ampfield

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
{
  cat tests/support/busy_farm.script
  echo
  for station in 0 1 2 3; do echo "expect stations[$station].built == true"; done
  for ((hour = 1; hour <= hours; ++hour)); do
    for ((round = 0; round < rounds_per_hour; ++round)); do
      printf 'walk-to SolarField1 60\nwalk-to Storage 60\nwalk-to Windmill1 60\n'
      printf 'walk-to Storage 60\nwalk-to CashRegister 60\nwait 6\n'
    done
    echo "dump $out/checkpoint$hour.json"
  done
} >"$out/soak.script"

echo "wall_seconds,rss_kib" >"$out/rss.csv"
started=$(date +%s)
"$program" --headless --data-dir "$out/data" "${tutorial_done[@]}" --script "$out/soak.script" \
  --dump-state "$out/final.json" >"$out/ampfield.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' INT TERM
echo "soak: playing $hours hours of game time (process $pid); memory samples in $out/rss.csv"
# Until the process has ended (a finished child stays a zombie until waited for).
while state=$(awk '/^State:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) && [ -n "$state" ] &&
  [ "$state" != Z ]; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(($(date +%s) - started)),$rss" >>"$out/rss.csv"
  sleep "$sample_seconds"
done
set +e
wait "$pid"
echo $? >"$out/status"
set -e
trap - INT TERM
check "$out"
