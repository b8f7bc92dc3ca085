#!/usr/bin/env bash
# Builds one fuzz target with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs it for as long as asked, starting from its committed seed corpus (tests/fuzz/corpus/
# TARGET; what it learns goes to BUILD_DIR/fuzz-corpus/TARGET). A finding (crash, broken
# promise, leak, timeout) fails the run and prints the reproducer, which is kept in
# BUILD_DIR/findings/TARGET/ and replays with the same program given that file.
# Usage: scripts/fuzz.sh reader|engine|host SECONDS [BUILD_DIR]   (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?"usage: scripts/fuzz.sh reader|engine|host SECONDS [BUILD_DIR]"}
seconds=${2:?"usage: scripts/fuzz.sh reader|engine|host SECONDS [BUILD_DIR]"}
build=${3:-build-fuzz}
case "$target" in reader | engine | host) ;; *) echo "unknown fuzz target: $target" >&2 && exit 2 ;; esac

bash scripts/install-deps.sh
bash scripts/apt-install.sh clang-14 libclang-rt-14-dev xxd

sanitizers="-fsanitize=address,undefined"
flags="$sanitizers,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_MODULE_LINKER_FLAGS="$sanitizers" \
  -DQUELVO_FUZZ=ON -DQUELVO_BUILD_BENCH=OFF -DQUELVO_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "quelvo_fuzz_$target"

program="$build/tests/fuzz/quelvo_fuzz_$target"
learned="$build/fuzz-corpus/$target"
findings="$build/findings/$target"
mkdir -p "$learned" "$findings"
rm -f "$findings"/*
# The host target draws through Mesa, which compiles a shader variant for each new GL state:
# its shader cache (kept in the build folder) makes that run some fifteen times faster. With the
# cache on, LeakSanitizer's exit-time scan may trip over Mesa's cache thread, so that target
# leaves leak finding to the sanitizer test stage; the other two targets never reach Mesa.
leaks=1
[ "$target" = host ] && leaks=0
export MESA_SHADER_CACHE_DIR="$(realpath -m "$build")/mesa-shader-cache"
export ASAN_OPTIONS=detect_leaks=$leaks:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan-driver.supp:print_suppressions=0"
# Prompts may run past the 4000 bytes the plug-in keeps: the reader is promised for any text.
max_len=4096
[ "$target" = reader ] && max_len=8192
options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1
  -detect_leaks="$leaks" -artifact_prefix="$findings/")
[ -f "tests/fuzz/$target.dict" ] && options+=(-dict="tests/fuzz/$target.dict")
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if ! "$program" "${options[@]}" "$learned" "tests/fuzz/corpus/$target"; then
  for finding in "$findings"/*; do
    [ -f "$finding" ] || continue
    echo "== reproducer $finding ($(stat -c %s "$finding") bytes):"
    xxd "$finding" | head -n 64
    echo "== replay: $program $finding"
  done
  exit 1
fi
