#!/usr/bin/env bash
# Levels 1 to 5 played in one data folder, as one player would over five sittings: each level's
# own scenario from the title (its `# file:` lines are comments to the driver, so it starts from
# what the levels before it saved), each run ending with the game. After level 4 the first chest
# is won, after level 5 the rating prompt is answered; at the end the five completions are saved
# and level 6 is open.
#   levels_1_to_5.sh BINARY SCENARIO_DIR WORK_DIR
set -euo pipefail
bin=$1 scenarios=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data"
for level in play_level1_full level2_play_full level3_play level4_play level5_play; do
  if ! "$bin" --headless --data "$work/data" --script "$scenarios/$level.txt" > "$work/$level.out" 2> "$work/$level.err"; then
    echo "FAIL: $level:"
    grep '^error' "$work/$level.out" | head -20
    exit 1
  fi
  echo "ok: $level"
done
printf '%s\n' 'record brindlecove.conf completed' 'record brindlecove.conf isWaitingTimeRemove_level_6' \
  'record brindlecove.conf TreasureCount' 'record brindlecove.conf NotRated' > "$work/check.txt"
expected=$'{Game1: true, Game2: true, Game3: true, Game4: true, Game5: true}\ntrue\n1\ntrue'
got=$("$bin" --headless --data "$work/data" --script "$work/check.txt" 2> "$work/check.err")
if [ "$got" != "$expected" ]; then
  echo "FAIL: the saved progress after five levels:"
  echo "$got"
  exit 1
fi
echo "ok: five completions saved, the first chest won, the rating answered, level 6 open"
