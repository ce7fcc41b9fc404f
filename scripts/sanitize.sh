#!/usr/bin/env bash
# Builds a Debug configuration with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs the whole test suite in it (the real-window tests included). Any report fails the run.
# Arguments go to ctest (-R NAME, -L LABEL). PN_JOBS: build and test jobs (default all cores); PN_ASAN_DIR:
# another build folder, e.g. `CC=clang CXX=clang++ PN_ASAN_DIR=build-asan-clang scripts/sanitize.sh` for Clang's
# sanitizers (the compiler is chosen when the folder is first configured).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/common.sh"
BUILD="${PN_ASAN_DIR:-$ROOT/build-asan}"
JOBS="${PN_JOBS:-$(nproc)}"
install_missing

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
start=$(date +%s)
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPN_WERROR=ON "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$BUILD" -j "$JOBS"
built=$(date +%s)

# The first report ends the test with an error; leaks count as reports.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
status=0
ctest --output-on-failure -j "$JOBS" "$@" || status=$?
done_at=$(date +%s)
echo "sanitizers: build $((built - start)) s, tests $((done_at - built)) s"
exit $status
