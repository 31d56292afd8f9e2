#!/bin/sh
# A run with no frame limit ends on the real clock and still writes its dump:
# the long unattended runs (scripts/soak.sh) rely on it.
# sh SecondsEndTheRun.sh GAME
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --scene 2 --headless --autoplay --seconds 1 --prefs "$dir" --dump "$dir/dump.json" >"$dir/out" 2>&1 </dev/null
rc=$?
if [ "$rc" -ne 0 ] || ! [ -s "$dir/dump.json" ]; then
    echo "FAIL: tolvex --seconds 1 exited with $rc and left no dump; it said:"
    cat "$dir/out"
    exit 1
fi
