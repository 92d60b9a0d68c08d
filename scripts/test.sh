#!/usr/bin/env bash
# The project's one test command: set up, build both trees, run the native
# unit tests, then the Windows tests and end-to-end checks under Wine, side
# by side, each on an Xvfb desktop and in a Wine prefix of its own (the
# harness gives them theirs; ctest runs the one check that needs a quiet
# machine alone). Ends with the line "N passed, N failed" over all runs, and
# fails when anything failed, a build included.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$DESKHOP_ROOT/scripts/lib/build_trees.sh"

# A hung Windows process must not hold the run for ever; tests that need
# longer say so in their own TIMEOUT property.
DEFAULT_TEST_TIMEOUT=300

passed=0
failed=0

# A step that fails before any test can run (set-up, a build) counts as one
# failure, so that the closing line never reads as all clear.
step_failed() {
  note "$1 failed; counted as 1 failure"
  failed=$((failed + 1))
}

# Adds one ctest run to the totals. Passes come from the JUnit report;
# failures from ctest's own summary, which also counts tests that could not
# start (the report files those with the skipped ones).
count_ctest_run() {
  local junit="$1" log="$2" run_status="$3"
  local run_passed=0 run_failed=0 summary
  if [[ -f $junit ]]; then
    run_passed=$(grep -o 'status="run"' "$junit" | wc -l)
  fi
  summary=$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [[ -n $summary ]]; then
    run_failed=${summary%% *}
  elif ((run_status != 0)); then
    run_failed=1
  fi
  passed=$((passed + run_passed))
  failed=$((failed + run_failed))
}

# ctest_run TREE NAME [CTEST_ARG...]
ctest_run() {
  local tree="$1" name="$2"
  shift 2
  local junit="$tree/ctest-junit.xml" log="$tree/ctest.log"
  rm -f "$junit"
  note "running $name tests"
  ctest --test-dir "$tree" --output-on-failure --timeout "$DEFAULT_TEST_TIMEOUT" \
    --output-junit "$junit" "$@" 2>&1 | tee "$log"
  count_ctest_run "$junit" "$log" "${PIPESTATUS[0]}"
}

# Every test of the Windows tree: the test binaries under Wine (through
# scripts/wine-exec), the end-to-end checks on each kind of desktop, the soak
# runs and the release's tests.
# ctest_run_again_on_failure TREE NAME [CTEST_ARG...]
# As ctest_run. The tests that start desktops and drive Wine side by side on
# a loaded machine can lose a race of the desktop's own (a compositor's first
# frame, a hop under a resting pointer): each one that failed runs once more,
# one at a time, and counts as it ends then. Its name is printed here, so
# that a test that needed the second run is seen and mended.
ctest_run_again_on_failure() {
  local tree="$1" name="$2" failed_before=$failed
  ctest_run "$@"
  ((failed > failed_before)) || return 0
  # No list of failed tests (ctest did not run them): the failure stands.
  [[ -s $tree/Testing/Temporary/LastTestsFailed.log ]] || return 0
  note "$name tests that failed at the first run, run once more alone:"
  sed -n '/The following tests FAILED/,$p' "$tree/ctest.log" | grep -E '^[[:space:]]+[0-9]+ - ' >&2
  failed=$failed_before
  ctest_run "$tree" "$name (the failed ones, once more)" --rerun-failed
}

run_windows_tests() {
  ctest_run_again_on_failure "$DESKHOP_WIN32_TREE" Windows -j "$(jobs_count)"
}

# --- fuzzing -----------------------------------------------------------------
# Short, bounded runs of the fuzzers (fuzz/) in a clang tree of their own, one
# test each; only the fuzzers are built there and only their runs are run.
DESKHOP_FUZZ_TREE="$DESKHOP_BUILD/fuzz"

run_fuzz_tests() {
  cmake -S "$DESKHOP_ROOT" -B "$DESKHOP_FUZZ_TREE" -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DDESKHOP_FUZZ=ON -DDESKHOP_SANITIZE=OFF >/dev/null &&
    build_tree "$DESKHOP_FUZZ_TREE" window_definition_fuzzer settings_block_fuzzer picture_fuzzer ||
    return 1
  ctest_run "$DESKHOP_FUZZ_TREE" fuzz -L fuzz -j "$(jobs_count)"
}
# --- end of fuzzing ----------------------------------------------------------

if "$DESKHOP_ROOT/scripts/setup.sh"; then
  if configure_native && build_tree "$DESKHOP_NATIVE_TREE"; then
    ctest_run_again_on_failure "$DESKHOP_NATIVE_TREE" native -j "$(jobs_count)"
  else
    step_failed "native build"
  fi
  run_fuzz_tests || step_failed "fuzz build"
  if configure_win32 && build_tree "$DESKHOP_WIN32_TREE"; then
    run_windows_tests
  else
    step_failed "Windows build"
  fi
else
  step_failed "set-up"
fi

echo "$passed passed, $failed failed"
((failed == 0))
