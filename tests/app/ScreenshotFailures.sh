#!/bin/sh
# A screenshot that cannot be taken is a failure the exit code tells: one that
# cannot be written ends the run with 1 and one log line; one the run would
# never reach (--at-frame at or past --frames) or one without a window
# (--headless) is refused before the run with 2.
# Needs a display (CI runs ctest under xvfb-run); skipped (77) without one, except under CI.
# usage: ScreenshotFailures.sh path/to/tolvex
game="$1"
if [ -z "$DISPLAY" ]; then
    [ -z "$CI" ] || { echo "no display under CI: run the tests inside xvfb-run"; exit 1; }
    echo "no display: skipped"; exit 77
fi
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail=0
run="--scene 2 --seed 3 --fixed-dt 0.0166667 --prefs $dir/prefs"

# expect CODE TEXT ARGS...: the run exits with CODE and its output holds TEXT.
expect() {
    code=$1
    text=$2
    shift 2
    "$game" "$@" >"$dir/out" 2>&1 </dev/null
    rc=$?
    if [ "$rc" -ne "$code" ] || ! grep -qF -- "$text" "$dir/out"; then
        echo "FAIL: tolvex $* exited with $rc (wanted $code) and said:"
        cat "$dir/out"
        echo "(wanted it to say: $text)"
        fail=1
    fi
}

# A plain file stands where the folder should be: no user, root included, can write there.
: >"$dir/file"
for at in "" "--at-frame 10"; do
    expect 1 "cannot write screenshot" $run --frames 20 $at --screenshot "$dir/file/shot.png" --dump "$dir/d.json"
    lines=$(grep -c "cannot write screenshot" "$dir/out")
    [ "$lines" -eq 1 ] || { cat "$dir/out"; echo "FAIL ($at): $lines log lines for one failed screenshot"; fail=1; }
    [ -f "$dir/d.json" ] || { echo "FAIL ($at): the dump was not written after the failed screenshot"; fail=1; }
    rm -f "$dir/d.json"
done

expect 2 "--at-frame 20 is at or past --frames 20: the run ends before that frame" \
    $run --frames 20 --at-frame 20 --screenshot "$dir/late.png"
expect 2 "--at-frame 99 is at or past --frames 20" $run --frames 20 --at-frame 99 --screenshot "$dir/late.png"
expect 2 "--screenshot needs a window: nothing is drawn with --headless" \
    $run --headless --frames 20 --screenshot "$dir/headless.png"
for shot in late headless; do
    [ ! -e "$dir/$shot.png" ] || { echo "FAIL: a refused run wrote $shot.png"; fail=1; }
done
expect 2 "usage: tolvex" $run --headless --frames 20 --screenshot "$dir/headless.png"

# The last frame a run plays is still a frame to take.
expect 0 "" $run --frames 20 --at-frame 19 --screenshot "$dir/last.png"
[ -s "$dir/last.png" ] || { echo "FAIL: --at-frame 19 of --frames 20 wrote no screenshot"; fail=1; }

[ "$fail" -eq 0 ] && echo "screenshot failures are reported"
exit "$fail"
