#!/bin/sh
# A player's or designer's mistakes: each run says which file and which place
# is wrong, exits with the documented code and never crashes.
# sh BadInputRuns.sh GAME ASSET_DIR
game=$1
assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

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

expect 2 "--frames expects a frame count >= 0, got 'abc'" --frames abc
expect 2 "--fixed-dt expects seconds in (0, 0.25], got '0.5'" --fixed-dt 0.5
expect 2 "--scene 99: the build list has scenes 0 to 3" --scene 99 --headless --frames 1

printf '{"events": [{"frame": 1, "key": "D", "down": true},\n {"frame": "2", "key": "D", "down": false}]}\n' \
    >"$dir/input.json"
expect 2 "input.json: events[1].frame: expected" --scene 2 --headless --frames 1 --input "$dir/input.json"
printf '{"events": [{"frame": 1, "key": "D"' >"$dir/cut.json"
expect 2 "cut.json: not valid JSON" --scene 2 --headless --frames 1 --input "$dir/cut.json"

mkdir "$dir/prefs"
printf '{"Score": 3, "mobile": "yes"}\n' >"$dir/prefs/settings.json"
expect 0 "settings.json: /mobile: expected an integer, got a string; kept aside as settings.json.corrupt-1" \
    --scene 2 --headless --frames 5 --prefs "$dir/prefs"
[ -f "$dir/prefs/settings.json.corrupt-1" ] || { echo "FAIL: the corrupt settings file was not kept aside"; fail=1; }

cp -r "$assets" "$dir/assets"
sed -i 's/"maxPersuitingEnemies": 3/"maxPersuitingEnemies": "three"/' "$dir/assets/scenes/cave.json"
export TOLVEX_ASSETS="$dir/assets"
expect 1 \
    "scenes/cave.json: objects[0].components[0].maxPersuitingEnemies: expected a whole number, got a string" \
    --scene 2 --headless --frames 5

exit $fail
