#!/usr/bin/env bash
# Headless runs reach the same state on the same virtual millisecond however busy the machine is:
# many runs of each script at once, beside a CPU load, must all print exactly the expected lines.
# The verdict depends only on what the runs print, never on how long they took.
#   virtual_time.sh BIN WORKDIR
set -u
bin=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"

# The load: one busy loop per two processors (at least two), for as long as the runs last. Each
# loop also ends by itself after 90 s, so a run killed from outside leaves no load behind.
load=()
cpus=$(nproc 2>/dev/null || echo 4)
for ((i = 0; i < (cpus / 2 > 2 ? cpus / 2 : 2); ++i)); do
  (end=$((SECONDS + 90)); while ((SECONDS < end)); do :; done) &
  load+=($!)
done
stop_load() { for pid in "${load[@]}"; do kill "$pid" 2>/dev/null; done; }
trap stop_load EXIT

# script, expected standard output, number of runs
checks=(
  "title_on_time.txt|preloader
title1|24"
  "level1_first_room_on_time.txt|0
start|12"
)
pids=()
names=()
for check in "${checks[@]}"; do
  IFS='|' read -r script expected runs <<<"$(printf '%s' "$check" | tr '\n' '\a')"
  for ((r = 1; r <= runs; ++r)); do
    name="${script%.txt}-$r"
    "$bin" --headless --data "$work/$name" --script "$here/$script" >"$work/$name.out" 2>"$work/$name.log" &
    pids+=($!)
    names+=("$name|$(printf '%s' "$expected" | tr '\a' '\n')")
  done
done

failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}"
  code=$?
  name=${names[$i]%%|*}
  expected="${names[$i]#*|}"
  actual=$(cat "$work/$name.out")
  if [[ $code -ne 0 || "$actual" != "$expected" ]]; then
    echo "$name: exit $code, printed:"
    cat "$work/$name.out"
    echo "--- expected:"
    echo "$expected"
    failed=$((failed + 1))
  fi
done
echo "${#pids[@]} runs, $failed differed"
[[ $failed -eq 0 ]]
