#!/usr/bin/env bash
# Builds the program and the tests in both configurations and runs every test:
#   build/release  optimised (-O2, asserts off)
#   build/checked  debug with AddressSanitizer, UndefinedBehaviorSanitizer and array bounds checks
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)
bash "$top/scripts/ensure-tools.sh"

cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release
cmake --build "$top/build/release" -j "$jobs"
ctest --test-dir "$top/build/release" --output-on-failure -j "$jobs"

cmake -S "$top" -B "$top/build/checked" -DCMAKE_BUILD_TYPE=Debug -DQ5_SANITIZE=ON -DQ5_BOUNDS_CHECK=ON -DQ5_BENCHMARKS=OFF
cmake --build "$top/build/checked" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$top/build/checked" --output-on-failure -j "$jobs"
