#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer) and runs each fuzz target for the
# given time, one after the other or, with -j N, N at once. Each target starts from its seeds:
# fuzz/corpus/<target>/ (committed: small seeds and the reproducers of past findings) and seeds
# made here from assets/ and the test scripts. What a target finds (crash-*, leak-*, timeout-*,
# oom-*) is saved into the findings folder, and the script then exits with status 1.
#
#   bash scripts/fuzz.sh [-j N] [-o FINDINGS] [SECONDS [TARGET...]]
#       SECONDS   how long each target runs (default 60); 0 runs each once over its seeds only
#       TARGET    data_loader, script_parser, store_open (default: all three)
#       -o DIR    where findings and logs go (default build/fuzz/findings)
#       -j N      how many targets run at once (default 1)
# The corpus each target grows is kept in build/fuzz/corpus/<target>/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."

parallel=1
findings=build/fuzz/findings
while getopts "j:o:" option; do
  case $option in
    j) parallel=$OPTARG ;;
    o) findings=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(data_loader script_parser store_open)

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"

root=$(pwd)
mkdir -p "$findings"
findings=$(cd "$findings" && pwd)

# Seeds made from the project's own files, fresh each run.
seeds=build/fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{data_loader,script_parser,store_open}
(cd assets && find . -type f -name '*.json' | sed 's|^\./||') | while read -r file; do
  { printf '%s\n' "$file"; cat "assets/$file"; } >"$seeds/data_loader/$(echo "$file" | tr / _)"
done
for script in tests/scripts/*.script tests/support/*.script; do
  cp "$script" "$seeds/script_parser/"
done

# Dictionaries: the words of each kind of input, so that mutations make whole keys, names and
# numbers at the edges of their types.
{
  grep -ohE '"[A-Za-z_][A-Za-z0-9_]*"' assets -r | sort -u | sed 's/"/\\"/g; s/.*/"&"/'
  for token in true false null '[]' '{}' 0 -1 1e38 3.5e38 -3.5e38 2147483647 2147483648 \
    -2147483649 4294967296 1e-45 0.5; do
    echo "\"$token\""
  done
} >"$seeds/data_loader.dict"
{
  for token in stick walk-to wait wait-until dump expect '==' '!=' '<' '<=' '>' '>=' '#' '-' \
    levelState coins storage.content 'plants[' 'stations[' '].built' register.queue \
    player.position 1e9 1e10 -1 nan inf 0x10 18446744073709551616 '"text"' true null; do
    echo "\"$token\""
  done
} >"$seeds/script_parser.dict"

# Per target: the largest input, the time one input may take, and the memory the process may use.
declare -A max_len=([data_loader]=65536 [script_parser]=16384 [store_open]=65536)
declare -A timeout=([data_loader]=30 [script_parser]=10 [store_open]=10)

run_target() {
  local name=$1 binary="$root/build/fuzz/fuzz/${1}_fuzzer"
  local corpus="$root/build/fuzz/corpus/$name" out="$findings/$name"
  mkdir -p "$corpus" "$out"
  local mode=(-max_total_time="$seconds") dict=()
  [ -f "$root/$seeds/$name.dict" ] && dict=(-dict="$root/$seeds/$name.dict")
  [ "$seconds" = 0 ] && mode=(-runs=0)
  echo "fuzz: $name for ${seconds} s (log: $out/fuzz.log)"
  local status=0
  # The game's working folder stays the project's, as when the program runs from it.
  "$binary" "$corpus" "$root/fuzz/corpus/$name" "$root/$seeds/$name" \
    "${mode[@]}" "${dict[@]}" -max_len="${max_len[$name]}" -timeout="${timeout[$name]}" -rss_limit_mb=4096 \
    -artifact_prefix="$out/" -print_final_stats=1 >"$out/fuzz.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$out/fuzz.log" |
    sed "s/^/fuzz: $name: /" || true
  if [ "$status" -ne 0 ] || compgen -G "$out/[clot][a-z]*-*" >/dev/null; then
    echo "fuzz: $name FOUND A FAULT (status $status); its input and log are in $out" >&2
    tail -n 40 "$out/fuzz.log" >&2
    return 1
  fi
}

failed=0
pids=()
for name in "${targets[@]}"; do
  run_target "$name" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || failed=$((failed + 1))
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
