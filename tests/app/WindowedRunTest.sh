#!/bin/sh
# A windowed run plays exactly like a headless one with the same seed and
# frame time, and --screenshot FILE --at-frame N writes that frame as PNG.
# Needs a display (CI runs ctest under xvfb-run); skipped (77) without one, except under CI.
# usage: WindowedRunTest.sh path/to/tolvex
game="$1"
# Under CI a missing display is a failure, so the test never passes by not running.
if [ -z "$DISPLAY" ]; then
    [ -z "$CI" ] || { echo "no display under CI: run the tests inside xvfb-run"; exit 1; }
    echo "no display: skipped"; exit 77
fi
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
# The replay owns the input, so the pointer Xvfb rests over the window plays no part.
here=$(dirname "$0")
run="--scene 2 --seed 11 --frames 90 --fixed-dt 0.016666666666666666 --input $here/../player/replays/walk_keyboard.json"

"$game" $run --headless --prefs "$dir/p1" --dump "$dir/headless.json" >"$dir/h.log" 2>&1 ||
    { cat "$dir/h.log"; echo "headless run failed"; exit 1; }
"$game" $run --prefs "$dir/p2" --dump "$dir/window.json" --screenshot "$dir/shot.png" --at-frame 45 \
    >"$dir/w.log" 2>&1 || { cat "$dir/w.log"; echo "windowed run failed"; exit 1; }

cmp -s "$dir/headless.json" "$dir/window.json" ||
    { diff "$dir/headless.json" "$dir/window.json" | head -20; echo "the window changed the game"; exit 1; }
# PNG signature, then the IHDR chunk's width and height (big-endian).
sig=$(od -An -tx1 -N8 "$dir/shot.png" | tr -d ' \n')
[ "$sig" = "89504e470d0a1a0a" ] || { echo "the screenshot is not a PNG"; exit 1; }
size=$(od -An -tu1 -j16 -N8 "$dir/shot.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
[ "$size" = "1280x720" ] || { echo "the screenshot is $size, not 1280x720"; exit 1; }
echo "same game with and without a window; screenshot $size"
