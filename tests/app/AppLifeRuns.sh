#!/bin/sh
# The app's life cycle, scripted: each event in a level (and the background in
# the menu) shows in the dump as the pause, the silence and the stored files,
# headless and, under a display, in a window that plays the same; a device
# reset destroys the window's textures and the next frame still looks as it
# would have without it.
# usage: AppLifeRuns.sh path/to/tolvex path/to/tests/ui/replays
game=$1
replays=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail=0
run="--seed 5 --frames 155 --fixed-dt 0.016666666666666666"

# check NAME SCENE REPLAY PAUSED SILENT WRITTEN: PAUSED (yes/no) the level's pause
# panel open and its clock stopped, SILENT the sound paused, WRITTEN the
# preferences file in the --prefs folder.
check() {
    name=$1 scene=$2 replay=$replays/$3
    "$game" --headless --scene "$scene" $run --input "$replay" --prefs "$dir/$name" \
        --dump "$dir/$name.json" >"$dir/$name.log" 2>&1 || { cat "$dir/$name.log"; echo "FAIL: $name did not run"; fail=1; return; }
    dump=$dir/$name.json
    grep -q '"timeScale": 0.0' "$dump" && stopped=yes || stopped=no
    grep -A1 '"openPanels": \[' "$dump" | grep -q '"Pause Menu/Panel"' && panel=yes || panel=no
    grep -q '"paused": true' "$dump" && silent=yes || silent=no
    [ -f "$dir/$name/preferences.json" ] && written=yes || written=no
    got="paused $stopped/$panel, silent $silent, written $written"
    want="paused $4/$4, silent $5, written $6"
    [ "$got" = "$want" ] || { echo "FAIL: $name: $got (wanted $want)"; fail=1; }
    if [ -n "$DISPLAY" ]; then
        "$game" --scene "$scene" $run --input "$replay" --prefs "$dir/$name-w" --dump "$dir/$name-w.json" \
            >"$dir/$name-w.log" 2>&1 || { cat "$dir/$name-w.log"; echo "FAIL: $name in a window did not run"; fail=1; return; }
        cmp -s "$dump" "$dir/$name-w.json" ||
            { diff "$dump" "$dir/$name-w.json" | head -10; echo "FAIL: $name plays otherwise in a window"; fail=1; }
        [ -f "$dir/$name-w/preferences.json" ] && written=yes || written=no
        [ "$written" = "$6" ] || { echo "FAIL: $name in a window: written $written (wanted $6)"; fail=1; }
    fi
}

check background 2 app_background.json yes yes yes
check focusLost 2 app_focus_lost.json yes yes yes
# Coming back plays the sound again and leaves the level paused for the player to resume.
check foreground 2 app_foreground.json yes no yes
check focusGained 2 app_focus_gained.json yes no yes
check deviceReset 2 app_device_reset.json no no no
# The menu has no pause: only the sound pauses and the files are written.
check menuBackground 1 app_background.json no yes yes

if [ -n "$DISPLAY" ]; then
    # The frame after the reset (at 120) against the same frame of a run without it.
    shot="--scene 2 --seed 5 --frames 122 --fixed-dt 0.016666666666666666 --at-frame 121"
    printf '{"events": [{"frame": 120, "key": "D", "down": false}]}\n' >"$dir/no_reset.json"
    "$game" $shot --input "$replays/app_device_reset.json" --prefs "$dir/r1" --screenshot "$dir/reset.png" \
        >"$dir/r1.log" 2>&1 || { cat "$dir/r1.log"; echo "FAIL: the reset run failed"; fail=1; }
    "$game" $shot --input "$dir/no_reset.json" --prefs "$dir/r2" --screenshot "$dir/plain.png" \
        >"$dir/r2.log" 2>&1 || { cat "$dir/r2.log"; echo "FAIL: the plain run failed"; fail=1; }
    cmp -s "$dir/reset.png" "$dir/plain.png" || { echo "FAIL: the picture after a device reset differs"; fail=1; }
    grep -q "rebuilt" "$dir/r1.log" || { cat "$dir/r1.log"; echo "FAIL: the reset run rebuilt no textures"; fail=1; }
else
    echo "no display: the window runs and the picture after a device reset were not checked"
    [ -z "$CI" ] || { echo "no display under CI: run the tests inside xvfb-run"; fail=1; }
fi
[ $fail -eq 0 ] && echo "every life-cycle event paused, silenced and wrote as it should"
exit $fail
