#!/bin/sh
# Runs a test program on an X server of its own (Xvfb on the first free display) under the openbox
# window manager, as an operator's desk runs the station: SuOpenbox.sh PROGRAM [ARGUMENTS...].
# The program finds the window manager ready by itself (it waits for it on the root window).
set -eu
dir=$(mktemp -d)
xvfb=""
wm=""
fine() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$dir"
}
trap fine EXIT INT TERM
# Xvfb writes the number of the display it took on descriptor 3 once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
n=0
while ! grep -q . "$dir/display" 2>/dev/null; do
    n=$((n + 1))
    if [ "$n" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm=$!
export CORVEL_TEST_WM=openbox
set +e
"$@"
codice=$?
set -e
exit "$codice"
