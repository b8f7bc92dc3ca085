#!/usr/bin/env bash
# The main job: installs what is missing, builds everything, shows what a host sees of the
# plug-in, renders a preset (default "Beat Zoom"; give a name or number 1-30) on the built-in test
# card to the contact sheet out/quelvo_sheet.png and the looping animation out/quelvo.gif, and
# prints its AI Read.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
mkdir -p out
./build/tools/quelvo/quelvo info
echo
./build/tools/quelvo/quelvo render --preset "${1:-Beat Zoom}" --out out/quelvo_sheet.png
./build/tools/quelvo/quelvo render --preset "${1:-Beat Zoom}" --beats 4 --beat-counter --quiet --out out/quelvo.gif
echo "Plug-in file: $(pwd)/build/src/Quelvo.so"
