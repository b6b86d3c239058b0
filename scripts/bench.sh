#!/usr/bin/env bash
# Builds the benchmarks (Release, -DTARNWELKIN_BENCH=ON, in build/bench), runs every
# program of bench/ and prints all their figures in one table beside the targets the
# game was built to: CPU time per run (the median where a benchmark repeats), the
# target where there is one, and whether the figure meets it. Also the peak memory of
# the start-up benchmark's whole process. Usage: scripts/bench.sh [FILTER] (a regular
# expression of benchmark names, as --benchmark_filter takes it).
set -euo pipefail
cd "$(dirname "$0")/.."
filter=${1:-.}

scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWELKIN_BENCH=ON -DTARNWELKIN_TESTS=OFF >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null

# The targets: benchmark name (before any aggregate suffix) or a prefix ending in "/"
# for all its arguments; the limit in microseconds; what the figure is.
targets=$(cat <<'EOF'
BM_StartUpFromCaches|10000|start-up from the caches to the first screen
BM_ParseAllDataFilesFromText|100000|every data file parsed from its text
BM_LoadAllDataFilesFromCache|5000|every data file loaded from its cache
BM_ClassicLevel/|2000|a classic level (at the depth given)
BM_LevelWithVaultsAndNests|3000|a level at depth 60 with vaults and nests
BM_RecomputeViewInLitRoom|20|view and light in a lit 20x10 room
BM_RecomputeViewInDarkCorridor|20|view and light in a corridor
BM_RecomputeViewWalkingTheCorridor|20|view and light, a step along a corridor
BM_SoundFlowUpdate|100|the sound-flow update after a step
refresh_every_cell/|50|a refresh of all 80x24 cells changed
format_bounded_message|1|a 60-byte message with three conversions
BM_MonsterGameTurnAtDepth40|100|a game turn of 100 awake monsters at depth 40
BM_BallOfRadiusTenAmongFiftyMonsters|50|a radius-10 ball among 50 monsters
BM_FillPackInOrder|50|a full pack added and sorted
BM_SortBackwardsPack|50|a full pack sorted from the wrong order
BM_ArtifactInformationText|50|the information text of an artifact
BM_SpellChoiceWithEverySpell|5|a spell chosen by a monster with every spell
BM_RandomArtifactSet|20000|the random artifact set from a seed
BM_UpkeepGameTurn|20|one game turn of world upkeep
BM_UpkeepTenthGameTurn|20|a tenth game turn of world upkeep (the clockwork)
BM_SaveAndLoadFullLevel|10000|save and load in the middle of a full level
EOF
)
memory_target_kb=$((16 * 1024))

results=$(mktemp)
trap 'rm -f "$results"' EXIT
peak_kb=""
for program in build/bench/bench/*_bench; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  # The console table (the CSV reporter refuses counters that not every row has).
  run=("$program" --benchmark_color=false --benchmark_filter="$filter")
  if [ "$name" = startup_bench ]; then
    /usr/bin/time -f '%M' -o "$results.peak" "${run[@]}" >"$results.$name" 2>/dev/null
    peak_kb=$(tail -1 "$results.peak")
    rm -f "$results.peak"
  else
    "${run[@]}" >"$results.$name" 2>/dev/null
  fi
  # Each row: name, time, unit, CPU time, unit, iterations, counters. The median of a
  # repeated benchmark stands for it; the other aggregates are left out.
  awk -v program="$name" '
    NF < 6 || $1 ~ /^-+$/ || $1 == "Benchmark" { next }
    {
      n = $1
      if (n ~ /_(mean|stddev|cv)$/) next
      sub(/_median$/, "", n)
      sub(/\/repeats:[0-9]+$/, "", n)
      print program "," n "," $4 "," $5
    }' "$results.$name" >>"$results"
  rm -f "$results.$name"
done

# Microseconds from a figure and its unit.
to_microseconds() {
  awk -v v="$1" -v u="$2" 'BEGIN {
    f = (u == "ns") ? 0.001 : (u == "us") ? 1 : (u == "ms") ? 1000 : (u == "s") ? 1000000 : 1
    printf "%.6f", v * f }'
}

# A figure in the unit that reads best.
show_time() {
  awk -v us="$1" 'BEGIN {
    if (us < 1) printf "%.3f µs", us
    else if (us < 1000) printf "%.2f µs", us
    else printf "%.2f ms", us / 1000 }'
}

printf '%-22s %-46s %12s %12s  %s\n' program benchmark "CPU time" target verdict
printf '%-22s %-46s %12s %12s  %s\n' ---------------------- ---------------------------------------------- \
  ------------ ------------ -------
missed=0
while IFS=, read -r program benchmark cpu unit; do
  us=$(to_microseconds "$cpu" "$unit")
  target="" verdict="" what=""
  while IFS='|' read -r key limit description; do
    if [ "$benchmark" = "$key" ] || { [ "${key%/}" != "$key" ] && [ "${benchmark#"$key"}" != "$benchmark" ]; }; then
      target=$(show_time "$limit")
      what=$description
      if awk -v a="$us" -v b="$limit" 'BEGIN { exit !(a < b) }'; then verdict=meets; else verdict=MISSES; missed=$((missed + 1)); fi
      break
    fi
  done <<<"$targets"
  printf '%-22s %-46s %12s %12s  %s\n' "$program" "$benchmark" "$(show_time "$us")" "${target:--}" \
    "${verdict}${what:+ ($what)}"
done <"$results"

if [ -n "$peak_kb" ]; then
  if [ "$peak_kb" -lt "$memory_target_kb" ]; then verdict=meets; else verdict=MISSES; missed=$((missed + 1)); fi
  printf '%-22s %-46s %12s %12s  %s\n' startup_bench "peak memory of the whole process" \
    "$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f MB", k / 1024 }')" "16.0 MB" "$verdict (start-up, with the benchmark's own)"
fi
echo
echo "CPU times on this machine, Release build; $missed figure(s) miss their target."
