#!/usr/bin/env bash
# Builds Release and runs the benchmarks; extra arguments go to Google
# Benchmark: bash scripts/bench.sh --benchmark_filter=Level
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/deps.sh"
bash "$here/build.sh" build -DTOLVEX_BENCH=ON
exec "$here/../build/bench/tolvex_bench" "$@"
