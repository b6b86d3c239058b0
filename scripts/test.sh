#!/usr/bin/env bash
# Builds and runs every test: first the check that no include points up the layers,
# then a plain build (its tests one by one, then each test program whole), the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the 32-bit Windows
# program and the tests as Windows programs under Wine, then the fuzzers. A test that
# fails or does not run (a skip) fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== layers: no include points up"
scripts/check-layers.sh

scripts/install-deps.sh
jobs=$(nproc)

# Runs the tests of a build folder (further arguments go to ctest). ctest counts a
# skipped test as no failure, so any test that did not run (skipped, disabled, or its
# program missing) fails the pass here. The tests that need a condition of another
# step are left out by their label instead (tests/CMakeLists.txt): the soaks run in the
# sanitizer pass, the cache exchange with the Windows program in the Wine run.
run_tests() {
  local build=$1
  shift
  local log="$build/ctest-output.txt"
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error "$@" | tee "$log"
  if grep -q '^The following tests did not run:' "$log"; then
    echo "== FAILED: these tests did not run, and none may be skipped:" >&2
    sed -n '/^The following tests did not run:/,/^$/p' "$log" | tail -n +2 >&2
    return 1
  fi
}

echo "== plain build and tests"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test -j "$jobs"
run_tests build/test --label-exclude 'soak|wine'

echo "== each test program whole in one process, as under Wine"
scripts/whole-test-programs.sh build/test "$jobs"

echo "== sanitizer build and tests"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWELKIN_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
# Here the soaks run too (the level-generation soak: 10,000 levels at depths 1 to 100).
TARNWELKIN_SOAK=1 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests build/asan --label-exclude wine

echo "== 32-bit Windows program and tests"
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake >/dev/null
cmake --build build/win32 -j "$jobs"
scripts/check-pe32.sh build/win32
scripts/wine-test.sh build/win32 build/test

echo "== fuzzing every reader of outside input"
scripts/fuzz.sh
