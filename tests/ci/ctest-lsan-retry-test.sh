#!/usr/bin/env bash
# Checks scripts/ctest-lsan-retry.sh with real ctest on a small project of fake tests: a test runs
# again only after LeakSanitizer's exit-scan crash, at most twice, then once without the exit leak
# check, where it must pass; any other failure fails the run without another try, even when the
# test would pass on a second run.
set -euo pipefail
retry="$(cd "$(dirname "$0")/../.." && pwd)/scripts/ctest-lsan-retry.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fake_test.sh COUNTER OUTCOME...: on its n-th run the test does what the n-th outcome says (the
# last one repeats), and counts its runs in the file COUNTER.
cat >"$work/fake_test.sh" <<'EOF'
counter=$1
shift
runs=$(($(cat "$counter" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$counter"
shift $((runs <= $# ? runs - 1 : $# - 1))
leak_scan_crash() {
  echo 'Tracer caught signal 11: addr=0x0 pc=0x7f3a2c1d5e60 sp=0x7f3a1b7fdd10' >&2
  echo '==4242==LeakSanitizer has encountered a fatal error.' >&2
  echo '==4242==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1' >&2
  echo '==4242==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)' >&2
  kill -ABRT $$
}
# With the exit leak check off there is no scan to crash.
leaks_off() { case ${ASAN_OPTIONS:-} in *detect_leaks=0*) return 0 ;; esac; return 1; }
case $1 in
  pass) echo '[  PASSED  ] 1 test.' ;;
  crash) echo '[  PASSED  ] 1 test.'; leaks_off || leak_scan_crash ;;
  crash_hiding_failure) if leaks_off; then echo '[  FAILED  ] Fake.Test'; exit 1; fi; leak_scan_crash ;;
  fail) echo '[  FAILED  ] Fake.Test'; exit 1 ;;
  fail+crash) echo '[  FAILED  ] Fake.Test'; leak_scan_crash ;;
  leak) echo '==4242==ERROR: LeakSanitizer: detected memory leaks' >&2; exit 23 ;;
  ub) echo 'fake.cpp:3:7: runtime error: signed integer overflow' >&2; kill -ABRT $$ ;;
esac
EOF

# Each fake test and what it does on its first, second, ... run.
declare -A behaviour=(
  [passes]="pass"
  [crash_once]="crash pass"
  [crash_twice]="crash crash pass"
  [crash_always]="crash"
  [crash_hiding_failure]="crash_hiding_failure"
  [flaky]="fail pass"
  [crash_then_fail]="crash fail pass"
  [fails_and_crashes]="fail+crash pass"
  [leaks]="leak pass"
  [undefined_behaviour]="ub pass"
)
{
  echo 'cmake_minimum_required(VERSION 3.20)'
  echo 'project(fake_tests NONE)'
  echo 'enable_testing()'
  for name in "${!behaviour[@]}"; do
    echo "add_test(NAME $name COMMAND sh $work/fake_test.sh $work/$name.runs ${behaviour[$name]})"
  done
} >"$work/CMakeLists.txt"
cmake -S "$work" -B "$work/build" >/dev/null

# The tests a case selects, the script's exit code, and how often each test ran.
cases=(
  "passes|0|passes=1"
  "crash_once|0|crash_once=2"
  "crash_twice|0|crash_twice=3"
  "crash_always|0|crash_always=4"
  "crash_hiding_failure|1|crash_hiding_failure=4"
  "flaky|1|flaky=1"
  "crash_then_fail|1|crash_then_fail=2"
  "fails_and_crashes|1|fails_and_crashes=1"
  "leaks|1|leaks=1"
  "undefined_behaviour|1|undefined_behaviour=1"
  "passes|crash_once|crash_twice|0|passes=1 crash_once=2 crash_twice=3"
  "crash_once|flaky|1|crash_once=1 flaky=1"
)
failures=0
for case in "${cases[@]}"; do
  runs=${case##*|}
  rest=${case%|*}
  expected_status=${rest##*|}
  selected=${rest%|*}
  rm -f "$work"/*.runs
  status=0
  bash "$retry" "$work/build" -j 2 -R "^($selected)\$" >"$work/log" 2>&1 || status=$?
  problems=()
  ((status == expected_status)) || problems+=("exit code $status, expected $expected_status")
  for pair in $runs; do
    name=${pair%=*}
    ran=$(cat "$work/$name.runs" 2>/dev/null || echo 0)
    ((ran == ${pair#*=})) || problems+=("$name ran $ran times, expected ${pair#*=}")
  done
  if ((${#problems[@]} > 0)); then
    failures=$((failures + 1))
    echo "FAILED: $selected: ${problems[*]}"
    sed 's/^/    /' "$work/log"
  else
    echo "ok: $selected"
  fi
done
((failures == 0))
