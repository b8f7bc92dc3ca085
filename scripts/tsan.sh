#!/usr/bin/env bash
# Builds the test programs that use threads with clang's ThreadSanitizer and runs their threaded
# tests: prompts and languages switched from other threads while frames render, beat information
# and parameter reads from other threads, the spectrum written from another thread, two instances
# drawing on two threads, instances removed while other threads call them, and the shared lexicon,
# parser, loader and event queue.
# Usage: scripts/tsan.sh [BUILD_DIR]   (default build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tsan}
bash scripts/install-deps.sh
bash scripts/apt-install.sh clang-14 libclang-rt-14-dev

flags="-fsanitize=thread -fno-omit-frame-pointer -g -O1"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
  -DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=thread \
  -DQUELVO_BUILD_BENCH=OFF -DQUELVO_BUILD_TOOLS=OFF
threaded_programs=(quelvo_integration_tests quelvo_plugin_tests quelvo_ffgl_tests quelvo_prompt_tests)
cmake --build "$build" -j "$(nproc)" --target "${threaded_programs[@]}"

# Mesa's shader cache thread is kept out; what TSan may not report is listed in .ci/tsan-mesa.supp.
export MESA_SHADER_CACHE_DISABLE=true
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/.ci/tsan-mesa.supp"
threaded_tests='*Thread*:*Concurrent*:*WhileAnother*'
for program in "${threaded_programs[@]}"; do
  path=$(find "$build" -name "$program" -type f -perm -u+x | head -n1)
  echo "== $program"
  "$path" --gtest_filter="$threaded_tests" --gtest_brief=1
done
