#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo station folder (once) and
# starts the station in it; under Xvfb when there is no display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

STATION="${CORVEL_STATION:-$ROOT/demo}"
"$BUILD/corvel" --create-station "$STATION"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under Xvfb (screen :99)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/corvel" --station "$STATION" "$@"
fi
exec "$BUILD/corvel" --station "$STATION" "$@"
