#!/usr/bin/env bash
# Runs every fuzz target in BUILD_DIR for SECONDS, in parallel (JOBS at a time, default one per
# core), each starting from its seed corpus in fuzz/corpus/<name>/, then prints one line per target:
# executions, executions a second, and what it found.
#   scripts/run-fuzzers.sh [BUILD_DIR] [SECONDS] [JOBS]
# An input that crashes, trips a sanitizer, leaks, runs out of memory or takes longer than
# TIMEOUT seconds (default 25) is a finding: it is kept as BUILD_DIR/findings/<name>-<kind>-<hash>
# and the script exits 1. Reproduce one with: BUILD_DIR/fuzz_<name> BUILD_DIR/findings/<file>
# fuzz/<name>.options, when present, holds more libFuzzer flags for that target (one line), given
# after the common ones so that they win (-max_len=4096, say).
set -euo pipefail
build_dir=${1:-build-fuzz}
seconds=${2:-45}
jobs=${3:-$(nproc)}
timeout=${TIMEOUT:-25}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build_dir"/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build_dir"
  exit 0
fi
findings=$build_dir/findings
logs=$(mktemp -d)
mkdir -p "$findings"
trap 'rm -rf "$logs"' EXIT

run_one() {  # target
  local t=$1 name work seeds=()
  name=$(basename "$t"); name=${name#fuzz_}
  work=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  local extra=()
  [ -f "$root/fuzz/$name.options" ] && read -r -a extra < "$root/fuzz/$name.options"

  # libFuzzer exits non-zero on a finding; the summary below reads its log.
  "$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout="$timeout" -print_final_stats=1 \
       -artifact_prefix="$findings/$name-" "${extra[@]}" "$work" "${seeds[@]}" > "$logs/$name.log" 2>&1 || echo $? > "$logs/$name.rc"
  rm -rf "$work"
}

echo "== fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$t" &
  running=$((running + 1))
done
wait

status=0
printf '%-14s %14s %10s  %s\n' target executions "execs/s" result
for t in "${targets[@]}"; do
  name=$(basename "$t"); name=${name#fuzz_}
  log=$logs/$name.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  elapsed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
  if [ -n "$artifact" ] || [ -f "$logs/$name.rc" ]; then
    result="FINDING: $(grep -m1 -E 'ERROR: |runtime error:|SUMMARY: ' "$log" || echo "exit code $(cat "$logs/$name.rc" 2>/dev/null)")"
    [ -n "$artifact" ] && result="$result (input: $artifact)"
    status=1
  else
    result="no finding"
  fi
  printf '%-14s %14s %10s  %s\n' "$name" "${execs:-?}" "${elapsed:-?}" "$result"
  if [ "$status" -ne 0 ] && [ -n "$artifact" ]; then
    grep -E -A12 'ERROR: |runtime error:' "$log" | head -n 20 | sed 's/^/    /'
  fi
done
exit $status
