#!/usr/bin/env bash
# The long-run check: the game plays itself headless (--autoplay) for MINUTES
# minutes of wall clock in each scene given (default: the cave, 2, then the
# tunnels, 3), twice at once: under AddressSanitizer and
# UndefinedBehaviorSanitizer, for faults and leaks, and in the Release build,
# for memory. Each level is one process of each that ends by itself on the real
# clock (--seconds), so the sanitizers' exit checks, leaks included, run too.
# Deaths reload the level, and a done level is left through the menu, where the
# autoplay starts it again. Both processes' resident memory is sampled every
# few seconds from /proc/PID/status; the sanitizer build's is printed but not
# judged, as its allocator keeps freed blocks apart (the quarantine) and never
# gives a size class's memory back, so its figure ratchets up with the game's
# churn, not with what the game holds.
#
#   bash scripts/soak.sh 2 2        # two minutes in the cave, as CI runs it
#   bash scripts/soak.sh 30         # the hour: half an hour in each level
#   bash scripts/soak.sh 60 3       # an hour in the tunnels
#   SOAK_SEED=7 SOAK_LIMIT_MB=16 bash scripts/soak.sh 10
#
# Prints each level's memory after its first minute, at the end and at its
# highest, and fails when the sanitizer run reports a fault or the Release
# run's own memory (RssAnon: its heap and stacks, not the pages of the program
# and libraries it has run, which the system can drop and read again) grows by
# more than SOAK_LIMIT_MB (default 8) after the first minute. The samples stay
# in build-asan/soak/<level>-rss.tsv (seconds, kB: the sanitizer build's
# VmRSS, the Release build's VmRSS, the Release build's RssAnon).
set -euo pipefail
cd "$(dirname "$0")/.."
exec </dev/null

minutes=${1:-2}
shift || true
scenes=("$@")
if ((${#scenes[@]} == 0)); then scenes=(2 3); fi
seed=${SOAK_SEED:-5}
limit_mb=${SOAK_LIMIT_MB:-8}
every=${SOAK_EVERY:-5}
if ! [[ "$minutes" =~ ^[0-9]+$ ]] || ((minutes < 2)); then
  echo "soak.sh: MINUTES must be a whole number of minutes, at least 2 (got '$minutes')" >&2
  exit 2
fi

bash scripts/deps.sh
# The same trees and flags as CI's builds, so neither rebuilds the other's.
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEX_SANITIZE=ON -DTOLVEX_BENCH=OFF
bash scripts/build.sh build
game=build-asan/src/tolvex
release=build/src/tolvex
out=build-asan/soak
rm -rf "$out"
mkdir -p "$out"

# A small quarantine: freed blocks are still held back (use after free is
# still caught), but the process reaches its steady size within the first
# minute instead of growing toward ASan's default 256 MB of quarantine.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}:quarantine_size_mb=${SOAK_QUARANTINE_MB:-16}"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/.ci/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
share=$((minutes * 60)) # seconds per level
for scene in "${scenes[@]}"; do
  case "$scene" in
  2) name=cave ;;
  3) name=tunnels ;;
  *) echo "soak.sh: scene '$scene' is not a level (2 the cave, 3 the tunnels)" >&2; exit 2 ;;
  esac
  echo "== $name (seed $seed): $share s"
  rss="$out/$name-rss.tsv"
  "$game" --scene "$scene" --headless --autoplay --seed "$seed" --seconds "$share" --prefs "$out/prefs-$name" \
    --dump "$out/$name-dump.json" >"$out/$name.log" 2>&1 &
  pid=$!
  "$release" --scene "$scene" --headless --autoplay --seed "$seed" --seconds "$share" --prefs "$out/prefs-$name-release" \
    --dump "$out/$name-release-dump.json" >"$out/$name-release.log" 2>&1 &
  rpid=$!
  began=$(date +%s)
  rss_of() { awk -v k="${2:-VmRSS}:" '$1 == k {print $2}' "/proc/$1/status" 2>/dev/null || true; }
  while kill -0 "$pid" 2>/dev/null || kill -0 "$rpid" 2>/dev/null; do
    kb=$(rss_of "$pid")
    rkb=$(rss_of "$rpid")
    akb=$(rss_of "$rpid" RssAnon)
    echo -e "$(($(date +%s) - began))\t${kb:-0}\t${rkb:-0}\t${akb:-0}" >>"$rss"
    sleep "$every"
  done
  took=$(($(date +%s) - began))
  if ! wait "$pid"; then
    echo "soak: $name: the sanitizer run failed (see $out/$name.log)"
    tail -20 "$out/$name.log"
    status=1
    continue
  fi
  if ! wait "$rpid"; then
    echo "soak: $name: the Release run failed (see $out/$name-release.log)"
    tail -20 "$out/$name-release.log"
    status=1
    continue
  fi
  if command -v python3 >/dev/null 2>&1; then
    python3 - "$out/$name-dump.json" "$took" <<'PY' || true
import json, sys
d = json.load(open(sys.argv[1]))
a = d.get("autoplay") or {}
e = d.get("enemies") or {}
print(f"   {sys.argv[2]} s: {d['frame']} frames, {d['time']:.0f} s of game time, ending in scene {d['scene']}; "
      f"{e.get('alive')} enemies left, {e.get('killed')} killed since the last load; {a.get('deaths')} deaths, "
      f"{a.get('menuStarts')} starts from the menu, {a.get('switches')} weapon switches, "
      f"fired with {', '.join(a.get('firedWith') or [])}")
PY
  fi
  # Memory after the first minute, at the end and at the highest after it
  # (column 2 the sanitizer build, 3 the Release build, 4 its own part).
  memory() {
    awk -F'\t' -v c="$1" '$1 >= 60 && $c > 0 && !f {f = $c} $c > 0 {l = $c} $1 >= 60 && $c > m {m = $c}
                          END {print f + 0, l + 0, m + 0}' "$rss"
  }
  read -r first last top < <(memory 2)
  read -r rfirst rlast rtop < <(memory 3)
  read -r afirst alast atop < <(memory 4)
  if ((first == 0 || rfirst == 0 || afirst == 0)); then
    echo "   (shorter than a minute: no growth to measure)"
    continue
  fi
  mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
  echo "   Release, its own memory: $(mb "$afirst") MB after the first minute, $(mb "$alast") MB at the end" \
    "(highest $(mb "$atop") MB): growth $(mb $((alast - afirst))) MB, at most $(mb $((atop - afirst))) MB"
  echo "   Release, resident in all: $(mb "$rfirst") MB after the first minute, $(mb "$rlast") MB at the end" \
    "(highest $(mb "$rtop") MB): growth $(mb $((rlast - rfirst))) MB"
  echo "   sanitizers (not judged): $(mb "$first") MB after the first minute, $(mb "$last") MB at the end" \
    "(highest $(mb "$top") MB): growth $(mb $((last - first))) MB"
  if (((atop - afirst) / 1024 > limit_mb)); then
    echo "soak: $name: the Release run's own memory grew by $(mb $((atop - afirst))) MB after the first minute (limit $limit_mb MB)"
    status=1
  fi
done
exit $status
