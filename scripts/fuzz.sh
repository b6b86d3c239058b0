#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer,
# CP932 literals) and runs each for FUZZ_SECONDS (default 60) from its seed corpus, into a
# scratch folder so the seeds stay as they are. FUZZ_JOBS targets run at once (default:
# half the cores, at most 4), niced, so that the whole step stays short on a shared machine.
# FUZZ_TARGETS (names without "_fuzz") picks some of them. Prints how long each ran and
# how many inputs it tried; fails on the first target that finds something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(( $(nproc) / 2 ))}
[ "$jobs" -ge 1 ] || jobs=1
[ "$jobs" -le 4 ] || jobs=4
targets=${FUZZ_TARGETS:-"data_parsers cache_reader data_loader pref_files menu_file key_text term_text news_file help_files savefile_reader bones_reader score_reader"}

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTARNWELKIN_FUZZ=ON -DTARNWELKIN_TESTS=OFF -DTARNWELKIN_TERM=OFF >/dev/null
nice -n 10 cmake --build build/fuzz --target fuzz_targets -j "$(nproc)"

# The longest input each target is given: a cache of the word list is 40 KB.
max_len_of() {
  case "$1" in
    cache_reader|data_loader) echo 65536 ;;
    pref_files|menu_file|help_files) echo 16384 ;;
    savefile_reader) echo 32768 ;;
    key_text|term_text) echo 4096 ;;
    *) echo 8192 ;;
  esac
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export scratch seconds
run_one() {
  local target=$1 max_len=$2
  mkdir -p "$scratch/$target"
  # A target without seeds of its own starts from nothing.
  local seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  if ! nice -n 15 "build/fuzz/fuzz/${target}_fuzz" "$scratch/$target" "${seeds[@]}" \
      -max_total_time="$seconds" -timeout=10 -max_len="$max_len" -print_final_stats=1 \
      -artifact_prefix="$scratch/$target-" >"$scratch/$target.log" 2>&1; then
    echo "== $target found something:"
    tail -n 60 "$scratch/$target.log"
    return 1
  fi
  local runs
  runs=$(grep -E "stat::number_of_executed_units" "$scratch/$target.log" | awk '{print $2}')
  echo "fuzzed $target for ${seconds}s: ${runs:-?} inputs"
}
export -f run_one

echo "fuzzing each target for ${seconds}s, $jobs at a time"
for target in $targets; do echo "$target $(max_len_of "$target")"; done |
  xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _
