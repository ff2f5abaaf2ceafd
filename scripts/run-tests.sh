#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/run-tests.sh              release build in build/
#   scripts/run-tests.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
#   scripts/run-tests.sh --tsan       ThreadSanitizer build in build-tsan/
# BCF_JOBS sets the number of parallel build and test jobs (default: all
# cores).
set -euo pipefail
cd "$(dirname "$0")/.."

"./scripts/install-deps.sh"

build_dir=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
  "") ;;
  --sanitize)
    build_dir=build-asan
    cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DBCF_SANITIZE=ON -DBCF_SANITIZE_THREAD=OFF)
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ;;
  --tsan)
    # Optimised: the tests run many tasks, and a race shows the same
    # with optimisation as without.
    build_dir=build-tsan
    cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBCF_SANITIZE_THREAD=ON -DBCF_SANITIZE=OFF)
    export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
    ;;
  *)
    echo "usage: $0 [--sanitize | --tsan]" >&2
    exit 2
    ;;
esac

jobs=${BCF_JOBS:-$(nproc 2>/dev/null || echo 4)}
cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}"
cmake --build "$build_dir" -j "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
