#!/usr/bin/env bash
# Installs what the build, the tests and the demo need (Debian 12), then
# configures and builds into build/. Sourced by run-demo.sh and test.sh;
# with CORVEL_SETUP_BUILD=0 it installs the packages and only defines corvel_build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${CORVEL_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-multimedia-dev qt6-svg-dev
  libqt6sql6-sqlite libsqlite3-dev sqlite3 libgl-dev libglib2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  socat xvfb xauth openbox libxcb1-dev xdotool x11-utils
  clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing packages and no sudo here: as root run  apt-get install -y ${missing[*]}  then run this again." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi

# corvel_build DIR [-DNAME=VALUE ...]: configures DIR when it is new or a cached value differs, then builds it:
# everything, or only the targets named in CORVEL_TARGETS (space separated).
# A new folder builds RelWithDebInfo (CMakeLists.txt's default), Debug with CORVEL_SANITIZE.
corvel_build() {
  local dir="$1"; shift
  local configure=0 kv
  [ -f "$dir/build.ninja" ] || configure=1
  for kv in "$@"; do
    kv="${kv#-D}"
    grep -qxF -e "${kv%%=*}:BOOL=${kv#*=}" -e "${kv%%=*}:STRING=${kv#*=}" -e "${kv%%=*}:UNINITIALIZED=${kv#*=}" \
      "$dir/CMakeCache.txt" 2>/dev/null || configure=1
  done
  if [ "$configure" -eq 1 ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  fi
  local targets=()
  if [ -n "${CORVEL_TARGETS:-}" ]; then
    read -r -a targets <<<"$CORVEL_TARGETS"
    targets=(--target "${targets[@]}")
  fi
  cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

if [ "${CORVEL_SETUP_BUILD:-1}" != 0 ]; then
  corvel_build "$BUILD"
fi
