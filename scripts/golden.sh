#!/usr/bin/env bash
# Rewrites the golden read-back (tests/golden/readback.txt) from the reader as it is now. Run it
# when a reading changes on purpose, and commit the file with the change: its diff shows every
# changed reading.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target quelvo_golden -j "$(nproc)"
"$build/tests/golden/quelvo_golden" tests/golden/test_prompts.txt > tests/golden/readback.txt
echo "wrote tests/golden/readback.txt ($(grep -c '^=== ' tests/golden/readback.txt) prompts)"
