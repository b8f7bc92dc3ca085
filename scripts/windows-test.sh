#!/usr/bin/env bash
# Runs the integration tests against the Windows Quelvo.dll for real: the test host, built
# with mingw-w64 too, makes a WGL OpenGL 4.1 core context on a hidden window and loads the DLL
# with LoadLibrary, under Wine on an Xvfb display (Mesa's llvmpipe draws). Run
# scripts/windows-build.sh first; both use the same build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}

bash scripts/install-windows-deps.sh --test
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake -DQUELVO_BUILD_TESTS=ON
cmake --build "$build" -j "$(nproc)" --target quelvo_integration_tests

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The first start makes the Wine prefix; it is kept for later runs.
timeout 300 xvfb-run -a "$wine" wineboot -i
timeout 900 xvfb-run -a "$wine" "$build/tests/integration/quelvo_integration_tests.exe"
