#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh [BUILD_DIR [CMAKE_ARGS...]].
# Shared by play.sh, test.sh, bench.sh and CI so they all build the same way.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build}
shift || true

# A C++ unit of this game can take close to 1 GB to compile: a modest job count
# keeps a small machine (2 cores, little memory) responsive.
jobs=$(nproc 2>/dev/null || echo 2)
if ((jobs > 4)); then jobs=4; fi
if ((jobs < 1)); then jobs=1; fi

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" </dev/null
ninja -C "$build_dir" -j"$jobs" </dev/null
