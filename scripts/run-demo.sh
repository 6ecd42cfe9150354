#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo station folder (once), starts the panel
# simulator on the station's RVX line with a small alarm scenario, and starts the station in it;
# under Xvfb when there is no display. The simulator and the scenario stop with the station.
set -euo pipefail
CORVEL_SETUP_BUILD=0
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# The station and the demo's tools only; the test command builds the tests.
CORVEL_TARGETS="corvel corvel-demo corvel-simpanel corvel-telecamera corvel-schermata" corvel_build "$BUILD"

STATION="${CORVEL_STATION:-$ROOT/demo}"
"$BUILD/corvel" --create-station "$STATION"
# One RVX line on port 1 (corvel.ini: serial/COM1=$STATION/linea1), three panels, simpanel.cfg.
"$BUILD/tools/demo/corvel-demo" "$STATION"

LINK="$STATION/linea1"
SIMLOG="$STATION/simpanel.log"
SIM_PID=""
SCENARIO_PID=""

CAMERA_PID=""
TAPE_PID=""
TAPE_READER_PID=""

stop_all() {
  if [ -n "$SCENARIO_PID" ]; then kill "$SCENARIO_PID" 2>/dev/null || true; fi
  for pid in "$TAPE_READER_PID" "$TAPE_PID" "$CAMERA_PID"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  # The simulator stops its socat, which removes the link.
  if [ -n "$SIM_PID" ]; then kill "$SIM_PID" 2>/dev/null || true; wait "$SIM_PID" 2>/dev/null || true; fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A link left by a simulator that did not stop: the simulator refuses an existing path.
if [ -L "$LINK" ]; then rm -f "$LINK"; fi
"$BUILD/tools/simpanel/corvel-simpanel" --pty-link "$LINK" --config "$STATION/simpanel.cfg" \
  --control-port 0 </dev/null >/dev/null 2>"$SIMLOG" &
SIM_PID=$!

PORT=""
for _ in $(seq 1 100); do
  PORT="$(sed -n 's/.*control on 127\.0\.0\.1:\([0-9][0-9]*\).*/\1/p' "$SIMLOG")"
  if [ -n "$PORT" ] && [ -e "$LINK" ]; then break; fi
  if ! kill -0 "$SIM_PID" 2>/dev/null; then
    echo "The panel simulator did not start:" >&2
    cat "$SIMLOG" >&2
    exit 1
  fi
  PORT=""
  sleep 0.1
done
if [ -z "$PORT" ]; then
  echo "The panel simulator made no line in 10 s (see $SIMLOG)." >&2
  exit 1
fi

# The demo's camera server answers snapshots on a free port of 127.0.0.1, which the demo's camera
# address is set to (a fixed port another program holds would show that program's pictures); its
# tape device is a pseudo-terminal pair: the station writes on $STATION/nastro, what reaches the
# device end is kept in $STATION/nastro.log. The simulated relay card writes its calls to
# relay-simulato.log.
CAMLOG="$STATION/telecamera.log"
"$BUILD/tools/telecamera/corvel-telecamera" --port 0 2>"$CAMLOG" &
CAMERA_PID=$!
CAMERA_PORT=""
for _ in $(seq 1 50); do
  CAMERA_PORT="$(sed -n 's/^snapshots on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$CAMLOG")"
  if [ -n "$CAMERA_PORT" ] || ! kill -0 "$CAMERA_PID" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ -n "$CAMERA_PORT" ]; then
  # Only the demo's own stand-in address (127.0.0.1, a snapshot with the channel) is moved.
  sqlite3 "$STATION/VideoCamera.MDB" "UPDATE Camera SET Indirizzo='http://127.0.0.1:$CAMERA_PORT/snapshot.jpg?channel={canale}'
    WHERE idCamera=1 AND Indirizzo LIKE 'http://127.0.0.1:%/snapshot.jpg?channel={canale}'"
  echo "The demo's camera stand-in answers on 127.0.0.1:$CAMERA_PORT (camera server 1)."
else
  echo "The demo's camera stand-in did not start (see $CAMLOG): camera channel 1 will show no picture." >&2
  CAMERA_PID=""
fi
rm -f "$STATION/nastro" "$STATION/nastro-dispositivo"
socat PTY,link="$STATION/nastro",raw,echo=0 PTY,link="$STATION/nastro-dispositivo",raw,echo=0 &
TAPE_PID=$!
for _ in $(seq 1 50); do
  if [ -e "$STATION/nastro-dispositivo" ]; then break; fi
  sleep 0.1
done
cat "$STATION/nastro-dispositivo" >>"$STATION/nastro.log" &
TAPE_READER_PID=$!

# One instruction on the control port; false when the simulator is gone.
send() {
  { printf '%s\n' "$1" >&3 && read -r -t 2 _ <&3; } 2>/dev/null 3<>"/dev/tcp/127.0.0.1/$PORT"
}

# True while the scenario is paused on the simulator ("scenario pause" on its control port).
paused() {
  local answer=""
  { printf 'scenario\n' >&3 && read -r -t 2 answer <&3; } 2>/dev/null 3<>"/dev/tcp/127.0.0.1/$PORT" || return 1
  [ "${answer%$'\r'}" = "scenario paused" ]
}

# Every 15 s, on each panel in turn: an area is armed, one of its zones goes into alarm (the
# station shows a zone alarm) and comes back 5 s later (the alarm silenced), and the area is
# disarmed (the panel at rest ends the alarm). A zone of a disarmed area in alarm would only show
# as an open zone. Items are "panel area zone". Its pauses are waited for, so stopping it leaves
# no sleep behind. "scenario pause" on the control port holds it before its next round, "scenario
# resume" lets it go on.
scenario() {
  local nap=""
  trap 'if [ -n "$nap" ]; then kill "$nap" 2>/dev/null; fi; exit 0' TERM
  pause() { sleep "$1" & nap=$!; wait "$nap"; nap=""; }
  local zones=("1 1 3" "2 1 5" "1 2 6" "3 1 2")
  local i=0 p a z
  while pause 6; do
    if paused; then continue; fi
    read -r p a z <<<"${zones[$((i % ${#zones[@]}))]}"
    send "arm $p $a" || return 0
    pause 2
    send "alarm $p $z" || return 0
    pause 5
    send "restore $p $z" || return 0
    pause 2
    send "disarm $p $a" || return 0
    i=$((i + 1))
  done
}
scenario &
SCENARIO_PID=$!

echo "Panels simulated on $LINK: every 15 s one of their areas is armed, a zone goes into alarm and back," \
  "and the area is disarmed; pause it with: echo \"scenario pause\" > /dev/tcp/127.0.0.1/$PORT" \
  "(\"scenario resume\" goes on);" \
  "send your own instructions with e.g.: echo \"arm 1 1\" > /dev/tcp/127.0.0.1/$PORT, then \"alarm 1 3\"" \
  "(grammar: tools/simpanel/README.md)."
echo "Log in with an operator code and password of $STATION/operatori-demo.txt."
echo "A zone alarm of the warehouse's ground floor (panel 1 area 1) switches relay 1 of the simulated card" \
  "($STATION/relay-simulato.log, menu relay panel), saves a frame of camera 1 channel 1 in" \
  "$STATION/dati/loading-bay.jpg (while an operator is logged in) and sends tape command 1" \
  "($STATION/nastro.log); its restore switches the relay off."

echo "The station starts in Italian: Impostazioni > Lingua > English switches it (Settings > Language > Italiano back)." \
  "Ctrl-C stops it in order; the event printer's lines are in $STATION/stampe/canale1_$(date +%Y%m%d).pdf."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # xvfb-run picks a free display: the station's own shell says which, and how to look at it.
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    echo "No display: the station runs under Xvfb on $DISPLAY. To see its screen:"
    echo "  XAUTHORITY=$XAUTHORITY DISPLAY=$DISPLAY $0/tools/schermata/corvel-schermata screen.png"
    exec "$0/corvel" "$@"' "$BUILD" --station "$STATION" "$@"
else
  "$BUILD/corvel" --station "$STATION" "$@"
fi
