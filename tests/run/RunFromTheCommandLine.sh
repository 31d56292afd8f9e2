#!/bin/sh
# --run from the command line: floor 1 played by the autoplay, the same for the
# same seed, the loadout kept in records.json for the next --run, and a bad
# --loadout refused with exit 2.
# sh RunFromTheCommandLine.sh GAME
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAIL: $1"
    [ -f "$dir/out" ] && cat "$dir/out"
    exit 1
}

"$game" --headless --run --autoplay --seed 3 --frames 3600 --prefs "$dir/a" --dump "$dir/a.json" >"$dir/out" 2>&1 </dev/null ||
    fail "--run --autoplay exited with $?"
tr -d ' \n' <"$dir/a.json" >"$dir/a.flat"
grep -q '"scene":2' "$dir/a.flat" || fail "the run did not start in the cave"
grep -q '"run":{"seed":3,"floor":1,' "$dir/a.flat" || fail "no run on floor 1 in the dump"
grep -q '"killed":[1-9]' "$dir/a.flat" || fail "the autoplay killed nothing on floor 1"
[ -s "$dir/a/records.json" ] || fail "no records.json"
# The same seed, the same run, byte for byte.
"$game" --headless --run --autoplay --seed 3 --frames 3600 --prefs "$dir/a2" --dump "$dir/a2.json" >"$dir/out" 2>&1 </dev/null ||
    fail "the second --run --autoplay exited with $?"
cmp -s "$dir/a.json" "$dir/a2.json" || fail "two runs of one seed differ"

"$game" --headless --run --loadout 1,3 --frames 5 --prefs "$dir/b" >"$dir/out" 2>&1 </dev/null || fail "--loadout 1,3 exited with $?"
tr -d ' \n' <"$dir/b/records.json" | grep -q '"lastLoadout":\[1,3\]' || fail "records.json keeps no loadout 1,3"
# The next --run, without --loadout, takes the last run's.
"$game" --headless --run --frames 5 --prefs "$dir/b" --dump "$dir/b.json" >"$dir/out" 2>&1 </dev/null || fail "--run exited with $?"
grep -q 'Weapon 1 Loaded!' "$dir/b.json" && grep -q 'Weapon 3 Loaded!' "$dir/b.json" || fail "the last run's weapons were not carried"
grep -q 'Weapon 2 Loaded!' "$dir/b.json" && fail "a weapon of no loadout was carried"

"$game" --headless --run --loadout 1,99 --frames 5 --prefs "$dir/c" >"$dir/out" 2>&1 </dev/null
rc=$?
[ "$rc" -eq 2 ] || fail "--loadout 1,99 exited with $rc, not 2"
grep -q -- "--loadout expects weapon numbers from 1 to 8" "$dir/out" || fail "--loadout 1,99 was not named"
exit 0
