#!/usr/bin/env bash
# Installs what is missing, builds the debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; then builds the browser build and plays it in
# headless Chromium (tests/web/browser_test.py), and builds the fuzz targets and runs each briefly
# from its seeds, failing on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
JOBS=$jobs bash scripts/web.sh --build-only
/usr/bin/python3 tests/web/browser_test.py --program build/debug/src/app/ampfield
bash scripts/fuzz.sh -o build/fuzz/ci "${FUZZ_SECONDS:-20}"
