#!/usr/bin/env bash
# Builds and runs every test: first the check that no include points up the layers,
# then a plain build (its tests one by one, then each test program whole), the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the 32-bit Windows
# program and the tests as Windows programs under Wine, then the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== layers: no include points up"
scripts/check-layers.sh

scripts/install-deps.sh
jobs=$(nproc)

echo "== plain build and tests"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test -j "$jobs" --output-on-failure

echo "== each test program whole in one process, as under Wine"
scripts/whole-test-programs.sh build/test "$jobs"

echo "== sanitizer build and tests"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWELKIN_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
# Here the level-generation soak (10,000 levels at depths 1 to 100) runs too.
TARNWELKIN_SOAK=1 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan -j "$jobs" --output-on-failure

echo "== 32-bit Windows program and tests"
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake >/dev/null
cmake --build build/win32 -j "$jobs"
scripts/check-pe32.sh build/win32
scripts/wine-test.sh build/win32 build/test

echo "== fuzzing the data-file parsers and the cache reader"
scripts/fuzz.sh
