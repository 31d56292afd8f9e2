#!/usr/bin/env bash
# Fuzzes every reader of outside data with libFuzzer: scripts/fuzz.sh [SECONDS]
# runs each target for SECONDS (default 20), two at a time, and exits 1 when any
# found a crash, a hang (over 5 s on one input) or a memory blow-up (over 1 GiB).
# The input that did it is left in build-fuzz/crashes/<reader>/, the target's
# output in build-fuzz/logs/<reader>.log. Seeds are the project's own files from
# assets/ and the tests' fixtures, plus the inputs kept from earlier faults
# (tests/data/fuzz/<reader>/); what the fuzzers learn stays in build-fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
exec </dev/null

seconds=${1:-20}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]  (seconds per target, default 20)" >&2
  exit 2
fi

bash scripts/deps.sh

build=build-fuzz
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVEX_FUZZ=ON -DTOLVEX_TESTS=OFF -DTOLVEX_BENCH=OFF "${launcher[@]}" >/dev/null
ninja -C "$build" -j3

# The same names as fuzz/CMakeLists.txt and tvxfuzz::readers().
readers=(scene prefab world replay settings adunit preferences)

seed_files() {
  case $1 in
  scene) find assets/scenes -name '*.json' ;;
  prefab) find assets/prefabs -name '*.json' ;;
  world) find assets/worlds -name '*.json' ;;
  replay) find tests/player/replays -name '*.json' ;;
  settings | preferences) ;; # neither file ships; the seeds are written below
  adunit) find assets/ads tests/ads/documents -name '*.json' ;;
  esac
  if [[ -d tests/data/fuzz/$1 ]]; then find "tests/data/fuzz/$1" -type f; fi
}

make_seeds() {
  local reader=$1 dir=$build/seeds/$1
  rm -rf "$dir"
  mkdir -p "$dir" "$build/corpus/$reader" "$build/crashes/$reader" "$build/logs"
  local f
  while IFS= read -r f; do
    [[ -n "$f" ]] && cp "$f" "$dir/$(echo "$f" | tr / _)"
  done < <(seed_files "$reader")
  if [[ $reader == settings ]]; then
    printf '{"HighScore": 120, "mobile": 1, "music": 0}\n' >"$dir/settings.json"
  fi
  if [[ $reader == preferences ]]; then
    printf '{"bestScore": 120, "musicVolume": 80, "screenShake": 0}\n' >"$dir/preferences.json"
  fi
}

run_target() {
  local reader=$1
  local status=0
  "$build/fuzz/fuzz_$reader" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
    -dict=fuzz/json.dict -print_final_stats=1 -artifact_prefix="$build/crashes/$reader/" \
    "$build/corpus/$reader" "$build/seeds/$reader" >"$build/logs/$reader.log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$reader.status"
}

# The targets' scratch folders, and what a crashed target could not clean up.
export TMPDIR=$PWD/$build/tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

for reader in "${readers[@]}"; do
  make_seeds "$reader"
  rm -f "$build/logs/$reader.status"
done

echo "== Fuzzing ${#readers[@]} readers, ${seconds} s each, two at a time"
running=0
for reader in "${readers[@]}"; do
  if ((running >= 2)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$reader" &
  running=$((running + 1))
done
wait || true

failed=0
for reader in "${readers[@]}"; do
  log=$build/logs/$reader.log
  status=$(cat "$build/logs/$reader.status" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
  [[ -n "$runs" ]] || runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  if [[ "$status" == 0 ]]; then
    printf 'fuzz: %-8s %10s runs, nothing found\n' "$reader" "${runs:-?}"
    continue
  fi
  failed=1
  artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
  printf 'fuzz: %-8s %10s runs, FOUND A FAULT (exit %s)\n' "$reader" "${runs:-?}" "$status"
  grep -m 1 -E '^==[0-9]+==ERROR|^fuzz: |runtime error|ALARM|out-of-memory|deadly signal' "$log" | sed 's/^/  /' || true
  echo "  input: ${artifact:-none written; see $log}"
  echo "  replay: $build/fuzz/fuzz_$reader ${artifact:-INPUT}   (full output: $log)"
done
if ((failed)); then
  echo "fuzz: once mended, keep each input as tests/data/fuzz/<reader>/<what-it-found>.json" >&2
fi
exit "$failed"
