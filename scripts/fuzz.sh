#!/usr/bin/env bash
# Builds the libFuzzer harnesses (build-fuzz/, clang, -DCORVEL_FUZZ=ON) and runs each one for the
# given number of seconds (20 by default) on a copy of its seed corpus from tests/fuzz/<harness>/
# in build-fuzz/corpus/<harness>/ (what a run finds stays there for the next one; tests/ is
# never written). Exits non-zero when any harness reports a crash, a leak, a timeout, too much
# memory or a sanitizer report; the input that caused it is kept in build-fuzz/artifacts/.
#   scripts/fuzz.sh [seconds] [harness ...]
# Environment: CORVEL_FUZZ_JOBS build jobs (default: every core).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
SECONDI="${1:-20}"
shift || true

if ! command -v clang++ >/dev/null 2>&1 ||
   ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ and libFuzzer are needed (Debian packages clang, libclang-rt-14-dev): run scripts/setup.sh" >&2
  exit 2
fi

if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCORVEL_FUZZ=ON
fi
cmake --build "$BUILD" --parallel "${CORVEL_FUZZ_JOBS:-$(nproc)}"

if [ "$#" -gt 0 ]; then
  HARNESS=("$@")
else
  HARNESS=()
  for f in "$ROOT"/fuzz/*.cpp; do HARNESS+=("$(basename "$f" .cpp)"); done
fi

mkdir -p "$BUILD/corpus" "$BUILD/artifacts" "$BUILD/log" "$BUILD/tmp"
export TMPDIR="$BUILD/tmp" # the harnesses' station folders; a crashed run leaves its own there
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

falliti=()
inizio=$SECONDS
for h in "${HARNESS[@]}"; do
  corpus="$BUILD/corpus/$h"
  mkdir -p "$corpus"
  if [ -d "$ROOT/tests/fuzz/$h" ]; then cp -f "$ROOT/tests/fuzz/$h"/* "$corpus/"; fi
  log="$BUILD/log/$h.log"
  t0=$SECONDS
  if "$BUILD/fuzz/fuzz_$h" -max_total_time="$SECONDI" -timeout=5 -rss_limit_mb=2048 \
      -artifact_prefix="$BUILD/artifacts/$h-" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    esecuzioni=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $h: ok, ${esecuzioni:-?} inputs in $((SECONDS - t0)) s"
  else
    echo "fuzz $h: FAILED (log $log)"
    grep -E "ERROR|SUMMARY|does not hold|Test unit written|runtime error" "$log" | head -20 || true
    falliti+=("$h")
  fi
done
echo "fuzz: ${#HARNESS[@]} harnesses, $((SECONDS - inizio)) s"
if [ "${#falliti[@]}" -gt 0 ]; then
  echo "fuzz: failed: ${falliti[*]}" >&2
  exit 1
fi
