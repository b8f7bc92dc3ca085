#!/usr/bin/env bash
# The main job: installs what is missing, builds the plug-in, loads it in the headless FFGL host,
# prints its information and parameters and renders one frame of a test card to out/quelvo_frame.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
mkdir -p out
./build/tools/demo/quelvo_demo --out out/quelvo_frame.png "$@"
echo "Plug-in file: $(pwd)/build/src/Quelvo.so"
