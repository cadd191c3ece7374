#!/usr/bin/env bash
# Runs each fuzz target in BUILD_DIR for SECONDS, starting from its seed corpus in fuzz/corpus/<name>/.
set -euo pipefail
build_dir=${1:-build-fuzz}
seconds=${2:-45}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build_dir"/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build_dir"
  exit 0
fi
for t in "${targets[@]}"; do
  name=$(basename "$t"); name=${name#fuzz_}
  work=$(mktemp -d)
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  echo "== fuzzing $name for ${seconds}s"
  "$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
       "$work" "${seeds[@]}" 2>&1 | tail -n 12
  rm -rf "$work"
done
