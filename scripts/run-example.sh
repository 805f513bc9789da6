#!/usr/bin/env bash
# Builds the optimised program and runs it on the project's example case in a
# fresh copy of the case directory (build/example-run), so the case stays clean.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)
bash "$top/scripts/ensure-tools.sh"
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release
cmake --build "$top/build/release" -j "$jobs" --target q5
run="$top/build/example-run"
rm -rf "$run"
mkdir -p "$run"
cp -r "$top/example/." "$run/"
cd "$run"
"$top/build/release/q5"
