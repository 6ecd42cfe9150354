#!/usr/bin/env bash
# Runs the line-noise test of the real station many times, with several noises, in the builds given.
# Without arguments it first builds what the test runs (the station, the simulator, the demo maker
# and test_tools) in build/ and build-asan/ as scripts/test.sh makes them, installing what is
# missing; builds named as arguments must have them built. A run fails when the station stops
# polling, stores the alarm after the noise late or does not stop in order on SIGTERM; a stopped
# station's threads are printed with gdb when it is installed.
#   RUNS=N       runs of each noise in each build (default 10)
#   WATCHDOG=S   each noise's runs are stopped after S seconds a run (default 300), should the
#                test itself no longer answer
# Usage: scripts/stress-noise.sh [BUILD_DIR ...]   (the noises: the list below)
# Not part of CI: a run of the defaults takes some minutes.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${RUNS:-10}"
WATCHDOG="${WATCHDOG:-300}"
builds=("$@")
if [ "${#builds[@]}" -eq 0 ]; then
  builds=("$ROOT/build" "$ROOT/build-asan")
  CORVEL_SETUP_BUILD=0
  source "$ROOT/scripts/setup.sh" || exit 2
  set +e
  CORVEL_TARGETS=test_tools corvel_build "$ROOT/build" || exit 2
  CORVEL_TARGETS=test_tools corvel_build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCORVEL_SANITIZE=ON || exit 2
fi
export QT_QPA_PLATFORM=offscreen
# A sanitizer's report goes to a file: the station's stderr is a pipe nobody reads in this test.
reports="$(mktemp -d)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=0:detect_stack_use_after_return=1}:log_path=$reports/asan"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}:log_path=$reports/ubsan"

# bytes piece raw (serial line); "board" is 10 MB of raw noise on an interface board's connection
noises=(
  "board"
  "10000000 4096 1"
  "10000000 4096 0"
  "10000000 65536 1"
  "10000000 1 1"
  "10000000 61 1"
  "50000000 16384 1"
)
fails=0
total=0
for b in "${builds[@]}"; do
  t="$b/tests/test_tools"
  [ -x "$t" ] || { echo "no $t: build test_tools there first" >&2; exit 2; }
  for n in "${noises[@]}"; do
    log="$(mktemp)"
    if [ "$n" = board ]; then
      bytes=10000000 piece=board raw=1
      timeout -k 10 $((WATCHDOG * RUNS)) "$t" --gtest_filter='RumoreLinea.*Board*' --gtest_repeat="$RUNS" >"$log" 2>&1
    else
      read -r bytes piece raw <<<"$n"
      # one byte a write is slow through the simulator: fewer bytes
      [ "$piece" -lt 16 ] && bytes=$((bytes / 20))
      CORVEL_RUMORE_BYTE=$bytes CORVEL_RUMORE_PEZZO=$piece CORVEL_RUMORE_GREZZO=$raw \
        timeout -k 10 $((WATCHDOG * RUNS)) "$t" --gtest_filter='RumoreLinea.*Line*' --gtest_repeat="$RUNS" >"$log" 2>&1
    fi
    passed=$(grep -c '^\[       OK \] RumoreLinea' "$log")
    failed=$(grep -c '^\[  FAILED  \] RumoreLinea.*ms)$' "$log")
    total=$((total + passed + failed))
    fails=$((fails + RUNS - passed))
    echo "$(basename "$b"): $bytes bytes in pieces of $piece raw=$raw: $passed of $RUNS passed"
    grep "noise " "$log" | awk '{
        for (i = 1; i < NF; ++i) {
          if ($i == "stored" && $(i + 2) + 0 > alarm) alarm = $(i + 2) + 0
          if ($i == "gap") { linea = 1; if ($(i + 1) + 0 > gap) gap = $(i + 1) + 0 }
        }
      } END {
        if (NR) printf "  longest alarm delay %d ms", alarm
        if (linea) printf ", longest poll gap %d ms", gap
        if (NR) printf "\n"
      }'
    if [ "$passed" -ne "$RUNS" ]; then
      keep="$b/stress-noise-$bytes-$piece-$raw.log"
      cp "$log" "$keep"
      echo "  failures kept in $keep"
    fi
    rm -f "$log"
  done
done
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizer reports:"
  cat "$reports"/*
  fails=$((fails + 1))
fi
rm -rf "$reports"
echo "$total runs, $fails failed"
[ "$fails" -eq 0 ]
