#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; the exit code is the
# test result. scripts/test.sh [BUILD_DIR [CMAKE_ARGS...]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=${1:-build}
bash "$here/deps.sh"
bash "$here/build.sh" "$@"

cd "$here/.."
jobs=$(nproc 2>/dev/null || echo 2)
if ((jobs > 4)); then jobs=4; fi

run=(ctest --test-dir "$build_dir" -j"$jobs" --output-on-failure --timeout 600)
# The render and screenshot tests need an X display; without one they run
# inside a virtual frame buffer the size of the game's default window.
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null 2>&1; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
"${run[@]}" </dev/null
