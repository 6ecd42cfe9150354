#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, runs every test through CTest and each fuzz harness
# briefly; then builds the tests again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and
# runs them there too.
#   CI                    set (not "false"): warnings are errors (CORVEL_WERROR overrides: ON or OFF)
#   CORVEL_FORMAT_CHECK=0 skips the formatting check
#   CORVEL_SANITIZE=0     skips the sanitizer build and its run
#   CORVEL_FUZZ=0         skips the fuzz harnesses (CORVEL_FUZZ_SECONDS each, default 15)
# Arguments go to both ctest runs (e.g. -R CodeComandi).
set -euo pipefail
CORVEL_SETUP_BUILD=0
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ "${CORVEL_FORMAT_CHECK:-1}" != 0 ]; then
  bash "$ROOT/scripts/format-check.sh"
fi

werror="${CORVEL_WERROR:-}"
if [ -z "$werror" ]; then
  case "${CI:-}" in "" | false | 0) werror=OFF ;; *) werror=ON ;; esac
fi

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

corvel_build "$BUILD" -DCORVEL_WERROR="$werror"
(cd "$BUILD" && ctest --output-on-failure --parallel "$jobs" --timeout 300 "$@")

# Every reader of outside bytes under libFuzzer for a short fixed time (build-fuzz/).
if [ "${CORVEL_FUZZ:-1}" != 0 ]; then
  bash "$ROOT/scripts/fuzz.sh" "${CORVEL_FUZZ_SECONDS:-15}"
fi

if [ "${CORVEL_SANITIZE:-1}" != 0 ]; then
  ASAN_BUILD="$ROOT/build-asan"
  corvel_build "$ASAN_BUILD" -DCMAKE_BUILD_TYPE=Debug -DCORVEL_SANITIZE=ON -DCORVEL_WERROR="$werror"
  # A fault ends the program with an error, so the test that met it fails. LeakSanitizer needs ptrace,
  # which some containers refuse: there the run goes on without the leak check.
  leaks=1
  probe="$ASAN_BUILD/tests/test_platform"
  if ASAN_OPTIONS=detect_leaks=1 "$probe" --gtest_list_tests 2>&1 >/dev/null |
    grep -q "LeakSanitizer has encountered a fatal error"; then
    echo "LeakSanitizer cannot run here: leaks are not checked"
    leaks=0
  fi
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=$leaks:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  # LeakSanitizer's tracer can itself crash at a program's exit on a loaded machine, after every
  # check passed: a test that fails is run once more, and fails if it fails again.
  (cd "$ASAN_BUILD" && ctest --output-on-failure --parallel "$jobs" --timeout 600 --repeat until-pass:2 "$@")
fi
