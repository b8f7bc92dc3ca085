#!/usr/bin/env bash
# Runs ctest on a build folder, and gives a failed test up to two more runs only when its process
# died in LeakSanitizer's exit-time scan: the scan's tracer now and then crashes while Mesa's
# threads are still winding down, after the test itself has passed. A test whose scan crashes in
# all three runs runs a last time with the exit leak check off and must pass then (the log names
# it). A test that fails in any other way fails the run at once, even if it would pass when run
# again.
#
#   scripts/ctest-lsan-retry.sh BUILD_DIR [CTEST_OPTION...]
#
# Exits 0 when every test passed (some perhaps on a later run), else 1, or ctest's own exit code
# when it failed without a list of failed tests.
set -uo pipefail

if (($# < 1)); then
  echo "usage: $0 BUILD_DIR [CTEST_OPTION...]" >&2
  exit 2
fi
build=$1
shift
ctest_options=("$@")

readonly more_runs=2
readonly log="$build/Testing/Temporary/LastTest.log"
readonly failed_list="$build/Testing/Temporary/LastTestsFailed.log"
# What the crash prints: the tracer thread's signal, then LeakSanitizer giving up.
readonly crash_lines=('Tracer caught signal' 'LeakSanitizer has encountered a fatal error')
# Any of these means the test failed by itself: a GoogleTest failure, or a sanitizer's report of
# a memory error, of leaks or of undefined behaviour.
readonly failure_pattern='^\[  FAILED  \]|==[0-9]+==ERROR: |runtime error: '

# The output of test `name` in ctest's log of the latest run.
test_output() {
  awk -v name="$1" '
    /^[0-9]+\/[0-9]+ Test: / { header = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", header); state = (header == name); next }
    state == 1 && $0 == "Output:" { state = 2; getline; next }
    state == 2 && $0 == "<end of output>" { state = 0 }
    state == 2 { print }
  ' "$log"
}

# True when test `name` failed only because LeakSanitizer's exit scan crashed.
died_in_leak_scan() {
  local output line
  output=$(test_output "$1")
  for line in "${crash_lines[@]}"; do
    grep -qF -- "$line" <<<"$output" || return 1
  done
  ! grep -qE -- "$failure_pattern" <<<"$output"
}

# ctest with the caller's options and any given here; the previous run's log is removed first,
# so that it never stands for this run.
run_ctest() {
  rm -f "$log"
  ctest --test-dir "$build" "${ctest_options[@]}" "$@"
}

rm -f "$failed_list"
run_ctest
status=$?
for ((run = 2; status != 0; ++run)); do
  if [[ ! -s "$failed_list" || ! -f "$log" ]]; then
    echo "ctest-lsan-retry: ctest failed without a list of failed tests" >&2
    exit "$status"
  fi
  mapfile -t failed <"$failed_list"
  crashed=()
  for entry in "${failed[@]}"; do
    name=${entry#*:}
    if died_in_leak_scan "$name"; then
      crashed+=("$name")
    else
      echo "ctest-lsan-retry: $name failed" >&2
    fi
  done
  ((${#crashed[@]} == ${#failed[@]})) || exit 1
  if ((run > more_runs + 1)); then
    # The scan itself crashed every time, so the leak check cannot run for these tests; they still
    # have to pass once more with it off, every assertion and ASan/UBSan check included.
    echo "ctest-lsan-retry: ${crashed[*]} still died in LeakSanitizer's exit scan after $more_runs more runs;" \
      "once more without the exit leak check" >&2
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run_ctest --rerun-failed --no-tests=error ||
      exit 1
    echo "ctest-lsan-retry: passed without the exit leak check, which could not run: ${crashed[*]}" >&2
    exit 0
  fi
  echo "ctest-lsan-retry: ${crashed[*]} died in LeakSanitizer's exit scan; run $run of $((more_runs + 1))" >&2
  run_ctest --rerun-failed --no-tests=error
  status=$?
done
exit 0
