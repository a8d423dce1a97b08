#!/usr/bin/env bash
# Installs what is missing, builds the debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; then builds the fuzz targets and runs each
# briefly from its seeds, failing on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
bash scripts/fuzz.sh -o build/fuzz/ci "${FUZZ_SECONDS:-20}"
