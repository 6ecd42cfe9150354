#!/usr/bin/env bash
# A long shift on the demo station, driven by xdotool under Xvfb with openbox, ended by a confirmed
# Exit (Uscita > Continua), as many times as asked: each run logs in and out, switches the language
# to English and back, raises and acknowledges alarms (the warehouse's open a camera window), opens
# and closes the main map and the camera panel, and leaves the map, the reception window and a
# camera window open for the Exit. A run fails when the station does not end by itself with status
# 0 within 60 s of the Exit, or leaves a sanitizer report or a crash behind.
#   BUILD=DIR      the build whose station and tools run (default build-asan: the sanitizer build;
#                  it needs the targets corvel corvel-demo corvel-simpanel corvel-telecamera)
#   RUNS=N         runs (default 4)
#   ROUNDS=N       rounds of logout, login, alarms and windows in a run (default 10)
#   ALARMS=N       alarms acknowledged in each round (default 2)
#   SCREEN=N       the Xvfb display number (default 99); the camera server listens on 28000 + N
#                  (on the demo's 8089 when the sqlite3 program is missing to move it)
#   GDB=1          the station runs under gdb, which prints every thread's stack on a crash
#   KEEP=1         the station folders and logs are kept (their folder is printed)
#   SHOTS=1        a screenshot of each step in the run's folder (needs corvel-schermata); implies KEEP
# Usage: scripts/stress-uscita.sh      Not part of CI: a run of the defaults takes some minutes.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build-asan}"
RUNS="${RUNS:-4}"
ROUNDS="${ROUNDS:-10}"
ALARMS="${ALARMS:-2}"
SCREEN="${SCREEN:-99}"
CAMPORT=$((28000 + SCREEN))
export DISPLAY=":$SCREEN"
unset WAYLAND_DISPLAY
for p in corvel tools/demo/corvel-demo tools/simpanel/corvel-simpanel tools/telecamera/corvel-telecamera; do
  if [ ! -x "$BUILD/$p" ]; then
    echo "missing $BUILD/$p: build the targets corvel corvel-demo corvel-simpanel corvel-telecamera" >&2
    exit 2
  fi
done
# Debian packages: xvfb, openbox, xdotool, x11-utils (xwininfo); sqlite3 optional.
for t in Xvfb openbox xdotool xwininfo; do
  command -v "$t" >/dev/null || { echo "missing $t (packages xvfb openbox xdotool x11-utils)" >&2; exit 2; }
done
command -v sqlite3 >/dev/null || CAMPORT=8089

WORK="$(mktemp -d)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=0}:log_path=$WORK/asan"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}:log_path=$WORK/ubsan"

XVFB_PID="" OB_PID="" SIM_PID="" CAM_PID="" ST_PID=""
stop_all() {
  for pid in "$ST_PID" "$CAM_PID" "$SIM_PID" "$OB_PID" "$XVFB_PID"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  done
  if [ "${KEEP:-0}" = 1 ]; then echo "kept: $WORK"; else rm -rf "$WORK"; fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 1 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$WORK/openbox.log" 2>&1 &
OB_PID=$!
"$BUILD/tools/telecamera/corvel-telecamera" --port "$CAMPORT" 2>"$WORK/telecamera.log" &
CAM_PID=$!

[ "${SHOTS:-0}" = 1 ] && KEEP=1
step=0
shot() {
  [ "${SHOTS:-0}" = 1 ] || return 0
  step=$((step + 1))
  "$BUILD/tools/schermata/corvel-schermata" "$ST/$(printf %03d $step)-$1.png" >/dev/null 2>&1
}

PORT=""
# One instruction on the simulator's control port.
send() {
  { printf '%s\n' "$1" >&3 && read -r -t 2 _ <&3; } 2>/dev/null 3<>"/dev/tcp/127.0.0.1/$PORT"
}

# "w h x y id" of a shown station window whose title is exactly $1 (its client's place on the screen).
geom() {
  local id
  id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1)"
  [ -n "$id" ] || return 0
  xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } /Map State: IsViewable/ { v = 1 }
    END { if (v) print w, h, x, y, id }'
}
# Waits up to $2 seconds (default 10) for a window titled $1.
wait_window() {
  local n=$(( ${2:-10} * 10 ))
  for _ in $(seq 1 "$n"); do [ -n "$(geom "$1")" ] && return 0; sleep 0.1; done
  return 1
}
gone_window() {
  for _ in $(seq 1 50); do [ -z "$(geom "$1")" ] && return 0; sleep 0.1; done
  return 1
}
# A click at ($2, $3) inside the window titled $1 (from its bottom right corner when negative).
click_in() {
  local g w h x y cx cy
  g="$(geom "$1")" || return 1
  [ -n "$g" ] || return 1
  read -r w h x y _ <<<"$g"
  cx=$2 cy=$3
  [ "$cx" -lt 0 ] && cx=$((w + cx))
  [ "$cy" -lt 0 ] && cy=$((h + cy))
  xdotool mousemove $((x + cx)) $((y + cy)) click 1
}
close_window() {
  local g
  g="$(geom "$1")"
  [ -n "$g" ] || return 0
  xdotool windowactivate --sync "${g##* }" 2>/dev/null
  xdotool key alt+F4 # openbox asks the window to close
  gone_window "$1"
}

login() {
  wait_window Corvel 20 || return 1
  click_in Corvel 150 81
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 "$1"
  xdotool key Tab
  xdotool type --delay 20 "$2"
  shot login
  xdotool key Return
  gone_window Corvel
}
logout() { xdotool mousemove 390 44 click 1; sleep 0.5; }
toolbar_map() { xdotool mousemove 121 44 click 1; sleep 1; }
toolbar_cameras() { xdotool mousemove 280 44 click 1; sleep 1; }

# The language menu's entry k (1 Italiano, 2 English) of the first menu of the main window.
language() {
  xdotool mousemove 50 8 click 1
  sleep 0.5
  xdotool mousemove 53 319
  sleep 0.8
  local g w h x y
  g="$(xwininfo -root -children | awk '$2 == "\"corvel\":" && $3 ~ /corvel/ { print $5; exit }')"
  IFS='x+' read -r w h x y <<<"$g"
  xdotool mousemove $((x + 40)) $((y + 11 + 22 * ($1 - 1))) click 1
  sleep 1.5
}

# An alarm of panel $1 zone $3 (area $2 armed), acknowledged as soon as the guard lets it.
alarm() {
  send "arm $1 $2" || return 1
  sleep 0.5
  send "alarm $1 $3" || return 1
  if wait_window "Riconoscimento allarme" 15; then
    sleep 1.2 # the acknowledgement guard of the shown alarm
    shot alarm; [ "${SHOTS:-0}" = 1 ] && echo "  acknowledgement window: $(geom "Riconoscimento allarme")"
    click_in "Riconoscimento allarme" -53 -29
    sleep 0.5
  else
    echo "  no acknowledgement window for panel $1 zone $3" >&2
  fi
  send "restore $1 $3"
  sleep 0.3
  send "disarm $1 $2"
  sleep 0.5
}

zones=("1 1 3" "2 1 5" "1 2 6" "3 1 2" "1 1 4")
failures=0
for run in $(seq 1 "$RUNS"); do
  ST="$WORK/run$run/"
  mkdir -p "$ST"
  "$BUILD/corvel" --create-station "$ST" >/dev/null || exit 2
  "$BUILD/tools/demo/corvel-demo" "$ST" >/dev/null || exit 2
  if [ "$CAMPORT" != 8089 ]; then
    sqlite3 "$ST/VideoCamera.MDB" "UPDATE Camera SET Indirizzo=replace(Indirizzo,':8089/',':$CAMPORT/')"
  fi
  read -r _ PW1 < <(grep '^0001 ' "$ST/operatori-demo.txt")
  read -r _ PW2 < <(grep '^0002 ' "$ST/operatori-demo.txt")
  "$BUILD/tools/simpanel/corvel-simpanel" --pty-link "$ST/linea1" --config "$ST/simpanel.cfg" \
    --control-port 0 </dev/null >/dev/null 2>"$ST/simpanel.log" &
  SIM_PID=$!
  for _ in $(seq 1 100); do
    PORT="$(sed -n 's/.*control on 127\.0\.0\.1:\([0-9][0-9]*\).*/\1/p' "$ST/simpanel.log")"
    [ -n "$PORT" ] && [ -e "$ST/linea1" ] && break
    sleep 0.1
  done
  if [ "${GDB:-0}" = 1 ]; then
    gdb -q -batch -ex 'set pagination off' -ex 'handle SIGPIPE nostop noprint' -ex run \
      -ex 'thread apply all bt 30' --args "$BUILD/corvel" --station "$ST" >"$ST/station.log" 2>&1 &
  else
    "$BUILD/corvel" --station "$ST" >"$ST/station.log" 2>&1 &
  fi
  ST_PID=$!
  echo "run $run: station $ST_PID on $ST"
  login 0001 "$PW1" || echo "  run $run: no login window" >&2
  a=0
  for round in $(seq 1 "$ROUNDS"); do
    for _ in $(seq 1 "$ALARMS"); do
      read -r p ar z <<<"${zones[$((a % ${#zones[@]}))]}"
      alarm "$p" "$ar" "$z"
      a=$((a + 1))
    done
    toolbar_map
    shot map
    if [ $((round % 2)) = 0 ]; then close_window "Demo site"; fi
    toolbar_cameras
    shot cameras
    close_window "Pannello telecamere"
    if [ $((round % 3)) = 1 ]; then
      language 2
      shot english
      language 1
    fi
    logout
    shot logout
    if [ $((round % 2)) = 1 ]; then
      login 0002 "$PW2" || echo "  run $run: no login window in round $round" >&2
      logout
    fi
    login 0001 "$PW1" || echo "  run $run: no login window in round $round" >&2
  done
  # Windows open at the Exit: the map, the warehouse's camera, the reception window.
  toolbar_map
  alarm 1 1 3
  shot exit
  xdotool mousemove 506 8 click 1 # Uscita
  shot confirm; [ "${SHOTS:-0}" = 1 ] && echo "  confirmation: $(geom Corvel)"
  if wait_window Corvel 10; then click_in Corvel 137 61; else echo "  run $run: no confirmation" >&2; fi
  code=""
  for _ in $(seq 1 600); do
    if ! kill -0 "$ST_PID" 2>/dev/null; then wait "$ST_PID"; code=$?; break; fi
    sleep 0.1
  done
  if [ -z "$code" ]; then
    echo "  run $run: the station did not end after the Exit" >&2
    kill -ABRT "$ST_PID" 2>/dev/null; wait "$ST_PID" 2>/dev/null
    code=timeout
  fi
  ST_PID=""
  kill "$SIM_PID" 2>/dev/null; wait "$SIM_PID" 2>/dev/null; SIM_PID=""
  bad=0
  [ "$code" = 0 ] || bad=1
  grep -q 'signal SIG\|Segmentation\|received signal' "$ST/station.log" && bad=1
  [ "${GDB:-0}" = 1 ] && ! grep -q 'exited normally' "$ST/station.log" && bad=1
  if ls "$WORK"/asan* "$WORK"/ubsan* >/dev/null 2>&1; then bad=1; fi
  if [ "$bad" = 1 ]; then
    failures=$((failures + 1))
    echo "run $run: FAILED (status $code, $a alarms)"
    tail -n 60 "$ST/station.log"
    cat "$WORK"/asan* "$WORK"/ubsan* 2>/dev/null | head -n 120
    rm -f "$WORK"/asan* "$WORK"/ubsan*
  else
    echo "run $run: ended in order ($a alarms)"
  fi
done
echo "$failures of $RUNS runs failed"
[ "$failures" = 0 ]
