#!/usr/bin/env bash
# The second configuration of CI: the core, command and GUI tests built with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in ./build-asan and run
# (every report fails the run), then the core tests built with
# ThreadSanitizer in ./build-tsan and run (the sheet sums run on threads),
# then each libFuzzer target in fuzz/ run briefly from its seeds. Installs
# what is missing first (scripts/setup.sh).
#   LODO_FUZZ_SECONDS  seconds per fuzz target (default 30)
#   LODO_FUZZ_SEED     the fuzzers' random seed (default 1, so that a run can
#                      be repeated; 0 lets each run choose its own)
#   LODO_ASAN_BUILD_DIR  build directory (default build-asan)
#   LODO_TSAN_BUILD_DIR  build directory of the ThreadSanitizer run (default build-tsan)
#   LODO_WERROR=ON     a compiler warning fails the builds (CI)
set -euo pipefail
cd "$(dirname "$0")/.."

stage() { echo "== $1: $(( SECONDS - stage_start ))s"; stage_start=$SECONDS; }
stage_start=$SECONDS

LODO_SETUP_PACKAGES_ONLY=1 ./scripts/setup.sh

BUILD_DIR="${LODO_ASAN_BUILD_DIR:-build-asan}"
JOBS="$(nproc)"
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLODO_SANITIZE=ON -DLODO_FUZZ=ON -DLODO_BENCH=OFF -DLODO_WERROR="${LODO_WERROR:-OFF}" > /dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target core_tests cli_tests gui_tests fuzzers
stage "sanitizer build"

# Leaks are looked for in the core's own tests; the GUI toolkit keeps
# caches until the process ends, so the GUI tests look for everything else.
# gui_a11y starts the program itself, which this build does not make (the
# README's test command runs it).
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(
    cd "$BUILD_DIR"
    ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1" \
        ctest --output-on-failure -j "$JOBS" -E '^(gui_tests|gui_tests_german|gui_a11y|package)$'
    ASAN_OPTIONS="abort_on_error=1:detect_leaks=0:strict_string_checks=1" \
        ctest --output-on-failure -R '^gui_tests(_german)?$'
)
stage "sanitizer tests"

# Data races: the core tests, one process, every report fails the run.
TSAN_DIR="${LODO_TSAN_BUILD_DIR:-build-tsan}"
CC=clang CXX=clang++ cmake -S . -B "$TSAN_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLODO_TSAN=ON -DLODO_BENCH=OFF -DLODO_WERROR="${LODO_WERROR:-OFF}" > /dev/null
cmake --build "$TSAN_DIR" -j "$JOBS" --target core_tests
(
    cd "$TSAN_DIR/tests"
    LC_ALL=C.UTF-8 TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1" ./core_tests
)
stage "thread sanitizer tests"

FUZZ_SECONDS="${LODO_FUZZ_SECONDS:-30}"
FUZZ_SEED="${LODO_FUZZ_SEED:-1}"
work="$BUILD_DIR/fuzz-run"
rm -rf "$work"
mkdir -p "$work"
for seeds in fuzz/corpus/*/; do
    name="$(basename "$seeds")"
    mkdir -p "$work/$name"
    cp "$seeds"* "$work/$name/"
    echo "-- fuzz_$name for ${FUZZ_SECONDS}s"
    ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" \
        "$BUILD_DIR/fuzz/fuzz_$name" -max_total_time="$FUZZ_SECONDS" -seed="$FUZZ_SEED" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/crash-$name-" "$work/$name" 2>&1 | tail -n 12
    if [ "${PIPESTATUS[0]}" -ne 0 ]; then
        echo "fuzz_$name found a fault; its input is in $work/crash-$name-*" >&2
        exit 1
    fi
done
stage "fuzzing"
