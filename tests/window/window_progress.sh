#!/usr/bin/env bash
# A player's progress survives the end of a run: level 1 entered by mouse clicks in the window, the
# steel taken, then the run ended by a close request of the window, SIGTERM or SIGINT (and headless
# by SIGTERM or SIGINT in the middle of a long `wait`, or while the driver waits for its next
# command); a restart finds the steel in the inventory and the level's title offers Continue.
#
#   window_progress.sh BRINDLECOVE BC-XWIN WORKDIR
#
# Every step waits for a condition with a generous bound (the window showing what the headless
# reference run showed at that step, a line of output, the process ending), never for a set time.
# Exit 77 (skipped) only where no virtual X server can be started.
set -uo pipefail

bin=$1 xwin=$2 work=$3
bound=90   # seconds any one condition may take, on the slowest machine

if [ "${1:-}" != --inner ]; then
  if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
    echo "SKIP: no Xvfb (scripts/install-deps.sh installs it)"; exit 77
  fi
  rm -rf "$work" && mkdir -p "$work"
  # -noreset: the server keeps going when its last client leaves (between two runs of the game), as
  # a desktop session does, instead of resetting and dropping whoever connects meanwhile.
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" --inner "$@"
  status=$?
  if [ ! -e "$work/x-started" ]; then echo "SKIP: Xvfb could not be started"; exit 77; fi
  exit $status
fi
shift
bin=$1 xwin=$2 work=$3
touch "$work/x-started"
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (scripts/install-deps.sh installs it)"; exit 1; }
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*"; exit 1; }

# Under the sanitizer build, leaks of the window process are not checked: what the X and GL
# libraries keep until exit shows only frames of the sanitizer runtime and cannot be told from
# the game's. The headless runs here and the unit tests keep the leak check.
window_env=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")

# Waits until the command succeeds, at most `bound` seconds.
await() {
  local what=$1; shift
  local end=$((SECONDS + bound))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || fail "$what: not within $bound s"
    sleep 0.1
  done
}

# Waits for the process to end and checks its exit code.
await_exit() {
  local pid=$1 want=$2 what=$3
  await "$what: the run ends" bash -c "! kill -0 $pid"
  wait "$pid"; local rc=$?
  [ "$rc" -eq "$want" ] || fail "$what: exit code $rc, expected $want"
}

# The way into level 1 and its steel: the stage point of each click (clear of the animated
# pointers that show where to tap). The headless reference run proves that they reach the steel.
steps=(
  "400 250"   # the title's Play
  "720 442"   # Skip the story
  "60 125"    # Control room
  "200 210"   # Map 1
  "90 150"    # Section 1
  "100 185"   # Level 1
  "360 345"   # the level's Play
  "160 120"   # the workbench
  "380 250"   # the steel
)
taken="50 70"  # where the steel lands: the first inventory cell

# The reference: the same clicks headless, a picture of the stage before each, and after the last.
ref=$work/reference
mkdir -p "$ref"
{
  echo "permission granted"
  echo "until root label preloader 10000"
  echo "sync"                     # the packages load in the background
  echo "until root label title1 20000"
  echo "wait 1000"
  i=0
  for s in "${steps[@]}"; do
    point=$s
    echo "shot $ref/step$i.png"
    echo "tapxy $point"
    echo "wait 1500"
    [ $i -eq 5 ] && { echo "sync"; echo "wait 1500"; }
    i=$((i + 1))
  done
  echo "flag obj_taken1"
  echo "shot $ref/step$i.png"
} > "$ref/script.txt"
"$bin" --headless --data "$ref/data" --script "$ref/script.txt" > "$ref/out.txt" 2> "$ref/err.txt" \
  || fail "the headless reference run: $(grep error: "$ref/out.txt")"
grep -qx true "$ref/out.txt" || fail "the headless reference run did not take the steel"

# The exit panel over the title, for the quit case.
cat > "$ref/quit.txt" <<QUIT
permission granted
until root label preloader 10000
sync
until root label title1 20000
wait 1000
tapxy 74 311
wait 1000
shot $ref/exit-panel.png
QUIT
"$bin" --headless --data "$ref/quit-data" --script "$ref/quit.txt" > "$ref/quit-out.txt" 2>&1 \
  || fail "the headless reference of the exit panel: $(grep error: "$ref/quit-out.txt")"

# The restart's check: the level's title offers Continue, and continuing shows the steel in cell 1.
cat > "$work/check.txt" <<'CHECK'
permission granted
until root label preloader 10000
sync
until root label title1 20000
tap root.titlemc.*.start_mc
wait 1500
tap root.TGame1.levelmc.gallery_items2.cntrlRoom
wait 500
tap root.TGame1.**.map1
wait 1000
tap root.TGame1.levelmc1.gallery_items1.s1
wait 1000
tap root.TGame1.lPanel.LevelPanel.a1
wait 1200
sync
wait 100
expect root.MC.*.gameMc label start
expect root.MC.*.gameMc.loadbt.* visible true
tap root.MC.*.gameMc.playbt.*
wait 300
tap root.MC.*.gameMc.*.btnContinue
wait 500
flag obj_taken1
expect root.MC.*.gameMc.mcContent.mcContainer.i1 frame 1
CHECK

check_restart() {
  local data=$1 what=$2
  "$bin" --headless --data "$data" --script "$work/check.txt" > "$data.check.txt" 2>&1 \
    || fail "$what: after a restart: $(grep error: "$data.check.txt")"
  grep -qx true "$data.check.txt" || fail "$what: after a restart the steel is not taken"
}

# Sets `wid` to the game's window once it shows the title. Every window of the game's name is
# tried, and they are looked for again until one shows it: a window the video layer makes while
# the game starts, and replaces, has that name for a moment, so the first one found may go away.
await_title() {
  local pid=$1 what=$2 log=$3 seen=$4
  local end=$((SECONDS + bound)) w
  wid=
  while :; do
    for w in $(xdotool search --name '^Brindlecove$' 2>/dev/null); do
      if "$xwin" await "$w" "$ref/step0.png" ${steps[0]} 1 2>/dev/null; then
        wid=$w
        return 0
      fi
    done
    kill -0 "$pid" 2>/dev/null || fail "$what: the game ended: $(tail -3 "$log")"
    if [ $SECONDS -ge $end ]; then
      w=$(xdotool search --name '^Brindlecove$' 2>/dev/null | tail -1)
      [ -z "$w" ] && fail "$what: no window within $bound s"
      [ -n "$seen" ] && "$xwin" shot "$w" "$seen"
      fail "$what: the title never showed${seen:+ (seen: $seen)}"
    fi
    sleep 0.1
  done
}

# In the window: click through, take the steel, end the run as `how` says.
window_case() {
  local how=$1 data=$work/window-$1
  "${window_env[@]}" "$bin" --data "$data" > "$data.log" 2>&1 &
  local pid=$!
  local wid=
  await_title $pid "window ($how)" "$data.log" "$data.step0.png"
  # Each click goes to what the reference showed at that step. A click the game was not ready for
  # (a screen takes taps a moment after it shows) changes nothing: while the window still shows the
  # step, the click is made again, as a player would tap again.
  local i=0 last=${#steps[@]}
  while [ $i -lt $last ]; do
    local point=${steps[$i]} next=${steps[$((i + 1))]:-$taken}
    local end=$((SECONDS + bound))
    xdotool mousemove --window "$wid" $point click 1
    until "$xwin" await "$wid" "$ref/step$((i + 1)).png" $next 2 2>/dev/null; do
      [ $SECONDS -lt $end ] ||
        { "$xwin" shot "$wid" "$data.step$i.png"; fail "window ($how): step $((i + 1)) never showed (seen: $data.step$i.png)"; }
      if "$xwin" await "$wid" "$ref/step$i.png" $point 1 2>/dev/null; then
        xdotool mousemove --window "$wid" $point click 1
      fi
    done
    i=$((i + 1))
  done
  # The hand cursor over an inventory cell, the arrow over the room's background.
  if [ "$how" = close ]; then
    xdotool mousemove --window "$wid" 600 330
    local plain hand
    plain=$("$xwin" cursor) || fail "window: the cursor cannot be read"
    xdotool mousemove --window "$wid" 50 130
    await "window: the hand cursor over an inventory cell" bash -c "[ \"\$('$xwin' cursor)\" != '$plain' ]"
    hand=$("$xwin" cursor)
    xdotool mousemove --window "$wid" 600 330
    await "window: the arrow again off the cell" bash -c "[ \"\$('$xwin' cursor)\" = '$plain' ]"
    echo "ok: window, hand cursor ($hand) over a cell, arrow ($plain) elsewhere"
  fi
  case $how in
    close) "$xwin" close "$wid" || fail "window: the close request could not be sent" ;;
    TERM|INT) kill -$how $pid ;;
  esac
  await_exit $pid 0 "window ($how)"
  check_restart "$data" "window ($how)"
  echo "ok: window, ended by $how"
}

# The exit panel's quit (its "Leave" on the title) ends the run as a close does.
quit_case() {
  local data=$work/window-quit
  "${window_env[@]}" "$bin" --data "$data" > "$data.log" 2>&1 &
  local pid=$! wid=
  await_title $pid "window (quit)" "$data.log" ""
  # The title's Exit opens the panel and a second press would close it: one click, then the wait.
  xdotool mousemove --window "$wid" 74 311 click 1
  "$xwin" await "$wid" "$ref/exit-panel.png" 300 335 $bound || fail "window (quit): the exit panel never showed"
  xdotool mousemove --window "$wid" 300 335 click 1
  await_exit $pid 0 "window (quit)"
  echo "ok: window, ended by the exit panel's quit"
}

# Headless: the same way in by the driver's taps, then the signal while a long `wait` runs (from a
# script file) or while the driver waits for its next command (a pipe that stays open).
headless_case() {
  local sig=$1 input=$2 data=$work/headless-$1-$2
  grep -v '^shot ' "$ref/script.txt" > "$data.script"
  local pid
  if [ "$input" = wait ]; then
    # Hours of virtual time, an hour (the longest a command may take) a line: the signal comes first.
    for _ in $(seq 24); do echo "wait 3600000"; done >> "$data.script"
    "$bin" --headless --data "$data" --script "$data.script" > "$data.out" 2> "$data.err" &
    pid=$!
  else
    mkfifo "$data.fifo"
    "$bin" --headless --data "$data" < "$data.fifo" > "$data.out" 2> "$data.err" &
    pid=$!
    exec 9> "$data.fifo"
    cat "$data.script" >&9
  fi
  await "headless ($sig, $input): the steel taken" grep -qx true "$data.out"
  kill -$sig $pid
  await_exit $pid 0 "headless ($sig, $input)"
  [ "$input" = wait ] || exec 9>&-
  check_restart "$data" "headless ($sig, $input)"
  echo "ok: headless, $sig during $input"
}

window_case close
window_case TERM
window_case INT
quit_case
headless_case TERM wait
headless_case INT wait
headless_case TERM read
headless_case INT read
echo "all passed"
