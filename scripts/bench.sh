#!/usr/bin/env bash
# Builds Release and runs the benchmarks; extra arguments go to Google
# Benchmark: bash scripts/bench.sh --benchmark_filter=Level
# Without a display the frame-drawing benchmarks run in a virtual frame buffer,
# so they measure the same OpenGL renderer a desktop uses.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/deps.sh"
bash "$here/build.sh" build -DTOLVEX_BENCH=ON
bench="$here/../build/bench/tolvex_bench"
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$bench" "$@"
fi
exec "$bench" "$@"
