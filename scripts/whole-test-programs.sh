#!/usr/bin/env bash
# Runs each test program of a Linux build whole, in one process, as Wine runs the
# Windows ones (ctest starts one process per test): once in the order of the program and
# once shuffled, so that a test leaning on what an earlier one left shows here first.
# Usage: scripts/whole-test-programs.sh LINUX_BUILD [JOBS]
set -euo pipefail
tests=$(realpath "$1")/tests
jobs=${2:-4}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# The shuffle's seed is fixed, so that a failure comes back on the next run.
run_one() {
  local program=$1 order=$2 flags=()
  [ "$order" = shuffled ] && flags=(--gtest_shuffle --gtest_random_seed=20261227)
  if (cd "$tests" && "./$program" "${flags[@]}" >"$logs/$program.$order.log" 2>&1); then
    echo "  ok: $program, $order"
  else
    local log=$logs/$program.$order.log failed
    # The failed tests, or the end of the log when the program itself broke off.
    failed=$(grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | sort -u || true)
    [ -n "$failed" ] || failed=$(tail -20 "$log")
    # One write, so that the lines of programs failing together do not mix.
    printf '  FAILED: %s, %s\n%s\n' "$program" "$order" "$failed"
    return 1
  fi
}
export -f run_one
export tests logs

programs=$(cd "$tests" && ls -- *_tests)
[ -n "$programs" ] || { echo "no test programs in $tests"; exit 1; }
for program in $programs; do printf '%s in-order\n%s shuffled\n' "$program" "$program"; done |
  xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"'
