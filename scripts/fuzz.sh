#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (default 60)
# from the seed corpus, into a scratch folder so the seeds stay small.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTARNWELKIN_FUZZ=ON -DTARNWELKIN_TESTS=OFF -DTARNWELKIN_TERM=OFF >/dev/null
cmake --build build/fuzz --target data_parsers_fuzz cache_reader_fuzz savefile_reader_fuzz bones_reader_fuzz score_reader_fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in data_parsers cache_reader savefile_reader bones_reader score_reader; do
  mkdir -p "$scratch/$target"
  echo "fuzzing $target for ${seconds}s"
  build/fuzz/fuzz/${target}_fuzz "$scratch/$target" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -max_len=8192 -print_final_stats=1 2>"$scratch/$target.log" \
    || { tail -n 60 "$scratch/$target.log"; exit 1; }
  grep -E "stat::number_of_executed_units" "$scratch/$target.log" || true
done
