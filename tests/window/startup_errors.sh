#!/usr/bin/env bash
# What the binary says and returns when it cannot start as asked: command-line errors (exit 2), no
# display for the window (exit 1, before the logo), and a data folder it cannot save in (one
# message naming the real folder; the game plays on). Also the data folder used without HOME.
#
#   startup_errors.sh BRINDLECOVE WORKDIR
set -uo pipefail

bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0

# check NAME WANTED_EXIT STDERR_REGEX -- COMMAND...: runs the command (at most 60 s) and checks both.
check() {
  local name=$1 want=$2 pattern=$3; shift 4
  local err=$work/$name.err
  timeout 60 "$@" > "$work/$name.out" 2> "$err" < /dev/null
  local rc=$?
  if [ $rc -ne "$want" ]; then
    echo "FAIL $name: exit code $rc, expected $want"; sed 's/^/  | /' "$err" | grep -v '\[info\]' | tail -5
    failures=$((failures + 1)); return
  fi
  if ! grep -Eq "$pattern" "$err"; then
    echo "FAIL $name: the message does not match /$pattern/:"; sed 's/^/  | /' "$err" | grep -v '\[info\]' | tail -5
    failures=$((failures + 1)); return
  fi
  echo "ok $name"
}

echo quit > "$work/quit.txt"
mkdir -p "$work/a-folder"
echo "not a folder" > "$work/a-file"

check settings-missing 2 "^brindlecove: $work/absent.json: no such file$" -- \
  "$bin" --headless --settings "$work/absent.json" --script "$work/quit.txt"
check settings-folder 2 "^brindlecove: $work/a-folder: not a regular file$" -- \
  "$bin" --headless --settings "$work/a-folder" --script "$work/quit.txt"
check settings-window 2 "absent.json: no such file" -- "$bin" --settings "$work/absent.json"
check unknown-flag 2 "^brindlecove: unknown argument --fullscreen$" -- "$bin" --fullscreen
check script-missing 2 "cannot read script" -- "$bin" --headless --script "$work/absent.txt"

# The window with no display: a clear refusal, not an invisible game, also when SDL would fall back
# to its offscreen driver by itself.
check no-display 1 "^brindlecove: no display: set DISPLAY, or run with --headless$" -- \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data "$work/no-display"
[ -e "$work/no-display" ] && { echo "FAIL no-display: the game started before refusing"; failures=$((failures + 1)); }

# A data folder it cannot save in: told once, by its absolute path; the run goes on (exit 0).
cd "$work"
check data-is-a-file 0 "^brindlecove: cannot save: the data folder $work/a-file is not a folder; the game plays on, but nothing will be saved$" -- \
  "$bin" --headless --data a-file --script quit.txt
check data-under-a-file 0 "^brindlecove: cannot save: the data folder $work/a-file/saves cannot be made \(Not a directory\)" -- \
  "$bin" --headless --data a-file/saves --script quit.txt
for name in data-is-a-file data-under-a-file; do
  n=$(grep -c 'cannot save' "$work/$name.err")
  [ "$n" -eq 1 ] || { echo "FAIL $name: told $n times"; failures=$((failures + 1)); }
done

# No HOME and no usable XDG_DATA_HOME: the folder used is said, as an absolute path, and used.
mkdir -p "$work/no-home" && cd "$work/no-home"
check no-home 0 "^brindlecove: HOME is not set; the game saves in $work/no-home/brindlecove-data$" -- \
  env -u HOME XDG_DATA_HOME=relative/data "$bin" --headless --script ../quit.txt
[ -d "$work/no-home/brindlecove-data" ] || { echo "FAIL no-home: the folder was not made"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))
