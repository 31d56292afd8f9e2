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
expect 2 "--fixed-dt expects seconds from 0.0001 to 0.25, got '0.5'" --fixed-dt 0.5
# Positive as a double but zero as the engine's float clock: time would stand still.
expect 2 "--fixed-dt expects seconds from 0.0001 to 0.25, got '1e-300'" --fixed-dt 1e-300 --headless --frames 1
expect 2 "--scene 99: the build list has scenes 0 to 3" --scene 99 --headless --frames 1

printf '{"events": [{"frame": 1, "key": "D", "down": true},\n {"frame": "2", "key": "D", "down": false}]}\n' \
    >"$dir/input.json"
expect 2 "input.json: events[1].frame: expected" --scene 2 --headless --frames 1 --input "$dir/input.json"
printf '{"events": [{"frame": 1, "key": "D"' >"$dir/cut.json"
expect 2 "cut.json: not valid JSON" --scene 2 --headless --frames 1 --input "$dir/cut.json"
printf '{"events": [{"frame": 1, "pointer": 1, "phase": "down", "x": 1e999, "y": 5}]}' >"$dir/huge.json"
expect 2 "huge.json: not valid JSON: parse error at line 1, column 62: number overflow parsing '1e999'" \
    --scene 2 --headless --frames 1 --input "$dir/huge.json"
expect 2 "--input: $dir: is a folder, not a file" --scene 2 --headless --frames 1 --input "$dir"

# Paths that are not files: refused by their kind before they are opened (a FIFO
# without a writer would hold the run before its first frame, a device would be
# read without end), and files over their cap by their size.
mkfifo "$dir/fifo"
expect 2 "--input: $dir/fifo: is a FIFO, not a file" --scene 2 --headless --frames 1 --input "$dir/fifo"
expect 2 "--input: /dev/zero: is a character device, not a file" --scene 2 --headless --frames 1 --input /dev/zero
truncate -s 65M "$dir/long.json"
expect 2 "--input: $dir/long.json: is 68157440 bytes, more than a replay holds (at most 64 MiB)" \
    --scene 2 --headless --frames 1 --input "$dir/long.json"
expect 0 "[AdmobServer] Error: $dir/fifo: is a FIFO, not a file" --headless --frames 3 --prefs "$dir/empty" \
    --ad-url "file://$dir/fifo"
# The dump is not written over what is not a file; the FIFO stays a FIFO.
expect 1 "cannot write the dump $dir/fifo: is a FIFO, not a file; not written" \
    --scene 2 --headless --frames 1 --prefs "$dir/empty" --dump "$dir/fifo"
[ -p "$dir/fifo" ] || { echo "FAIL: the dump replaced the FIFO"; fail=1; }
# A device node (a copy of /dev/null), where this system lets us make one.
if mknod "$dir/null" c 1 3 2>/dev/null; then
    expect 1 "cannot write the dump $dir/null: is a character device, not a file; not written" \
        --scene 2 --headless --frames 1 --prefs "$dir/empty" --dump "$dir/null"
    [ -c "$dir/null" ] || { echo "FAIL: the dump replaced the device node"; fail=1; }
else
    echo "note: mknod is not allowed here; the device-node dump case was skipped"
fi
# A dump through a symbolic link lands in the file it leads to; the link stays.
ln -s "$dir/dump-target.json" "$dir/dump-link.json"
expect 0 "" --scene 2 --headless --frames 1 --prefs "$dir/empty" --dump "$dir/dump-link.json"
{ [ -L "$dir/dump-link.json" ] && [ -s "$dir/dump-target.json" ]; } ||
    { echo "FAIL: the dump was not written through the link"; fail=1; }

mkdir "$dir/prefs"
printf '{"Score": 3, "mobile": "yes"}\n' >"$dir/prefs/settings.json"
expect 0 "settings.json: /mobile: expected an integer, got a string; kept aside as settings.json.corrupt-1" \
    --scene 2 --headless --frames 5 --prefs "$dir/prefs"
[ -f "$dir/prefs/settings.json.corrupt-1" ] || { echo "FAIL: the corrupt settings file was not kept aside"; fail=1; }

# kept_aside N TEXT: settings.json.corrupt-N holds exactly TEXT's file, and no settings.json is left.
kept_aside() {
    if ! cmp -s "$dir/prefs/settings.json.corrupt-$1" "$2" || [ -e "$dir/prefs/settings.json" ]; then
        echo "FAIL: the bad settings file was not kept aside as settings.json.corrupt-$1"
        fail=1
    fi
}
printf '{"Score": 1e999}\n' >"$dir/prefs/settings.json"
cp "$dir/prefs/settings.json" "$dir/overflow.json"
expect 0 "settings.json: parse error at line 1, column 11: number overflow parsing '1e999'; kept aside as settings.json.corrupt-2" \
    --scene 2 --headless --frames 5 --prefs "$dir/prefs"
kept_aside 2 "$dir/overflow.json"
# Hundreds of megabytes are not read whole; two are enough to show it.
head -c 2097152 /dev/zero | tr '\0' ' ' >"$dir/prefs/settings.json"
cp "$dir/prefs/settings.json" "$dir/oversized.json"
expect 0 "settings.json: is 2097152 bytes, more than a settings file holds (at most 1 MiB); kept aside as settings.json.corrupt-3" \
    --scene 2 --headless --frames 5 --prefs "$dir/prefs"
kept_aside 3 "$dir/oversized.json"

# Stored files and an ad-unit document holding bytes that are not UTF-8 (a lone
# continuation byte, an overlong form, Latin-1, a UTF-16 byte-order mark, a
# sequence cut short): the run goes on and its dump, log file and log lines are
# UTF-8, each stray byte shown as U+FFFD.
for bytes in '\200' '\300\257' '\351' '\377\376' '\342\202'; do
    rm -rf "$dir/prefs" && mkdir "$dir/prefs"
    printf "{\"Score\": 1, \"na${bytes}me\": 2}\n" >"$dir/prefs/settings.json"
    printf "{\"bestScore\": 1, \"na${bytes}me\": 2}\n" >"$dir/prefs/preferences.json"
    printf "{\"sdk_key\": \"k${bytes}y\"}\n" >"$dir/adunits.json"
    for args in "--prefs $dir/prefs" "--prefs $dir/empty --ad-url file://$dir/adunits.json"; do
        rm -f "$dir/utf8.dump" "$dir/utf8.log"
        # shellcheck disable=SC2086 # the flags and their values are split on purpose
        "$game" --headless --frames 3 --dump "$dir/utf8.dump" --log "$dir/utf8.log" $args >"$dir/out" 2>&1 </dev/null
        rc=$?
        if [ "$rc" -ne 0 ] || ! [ -s "$dir/utf8.dump" ] || ! iconv -f UTF-8 -t UTF-8 "$dir/utf8.dump" >/dev/null 2>&1 ||
            ! iconv -f UTF-8 -t UTF-8 "$dir/utf8.log" >/dev/null 2>&1 ||
            ! iconv -f UTF-8 -t UTF-8 "$dir/out" >/dev/null 2>&1 || ! grep -q "$(printf '\357\277\275')" "$dir/utf8.dump"; then
            echo "FAIL: bytes $bytes in a stored file or the ad-unit document ($args): exit $rc, and the dump,"
            echo "the log file and the output must be UTF-8 with U+FFFD for the stray bytes; it said:"
            cat "$dir/out"
            fail=1
        fi
    done
done
rm -rf "$dir/prefs" && mkdir "$dir/prefs"

# A save killed between its write and its rename left settings.json.tmp-<pid>
# (of a process now gone) beside the old file: the next run sweeps it and reads the old file.
dead=$(sh -c 'echo $$')
printf '{"Score": 4}\n' >"$dir/prefs/settings.json"
printf '{"Score": 9' >"$dir/prefs/settings.json.tmp-$dead"
expect 0 "" --scene 2 --headless --frames 1 --prefs "$dir/prefs" --dump "$dir/swept.json"
if [ -e "$dir/prefs/settings.json.tmp-$dead" ] || ! grep -q '"Score": 4' "$dir/swept.json"; then
    echo "FAIL: the killed save's temporary file was not swept, or the old settings were not read"
    fail=1
fi
rm -rf "$dir/prefs" && mkdir "$dir/prefs"

# Scene files: each case edits a fresh copy of the game's assets with one sed script.
export TOLVEX_ASSETS="$dir/assets"
# edited FILE SCRIPT: fresh assets with FILE (inside them) edited by the sed SCRIPT.
edited() {
    rm -rf "$dir/assets"
    cp -r "$assets" "$dir/assets"
    sed -i "$2" "$dir/assets/$1"
    cmp -s "$assets/$1" "$dir/assets/$1" && { echo "FAIL: sed '$2' changed nothing in $1"; fail=1; }
}

edited scenes/cave.json 's/"maxPersuitingEnemies": 3/"maxPersuitingEnemies": "three"/'
expect 1 \
    "scenes/cave.json: objects[0].components[0].maxPersuitingEnemies: expected a whole number, got a string" \
    --scene 2 --headless --frames 5
edited scenes/cave.json 's/"maxPersuitingEnemies": 3/"maxPersuitingEnemies": 3e999/'
expect 1 "scenes/cave.json: parse error at line 17, column 35: number overflow parsing '3e999'" \
    --scene 2 --headless --frames 5
edited prefabs/player/main_camera.json 's/"position": \[0, 0, -100\]/"position": [0, 0, -1e999]/'
expect 1 "the prefab \"prefabs/player/main_camera.json\" is not valid JSON: parse error at line 11, column 26: number overflow parsing '-1e999'" \
    --scene 2 --headless --frames 5
# A prefab among its own children, directly and through a second file: refused, not expanded without end.
edited prefabs/player/hud.json '0,/"children": \[/s//"children": [{"prefab": "prefabs\/player\/hud.json"},/'
expect 1 "the prefab contains itself: prefabs/player/hud.json -> prefabs/player/hud.json" \
    --scene 2 --headless --frames 5
edited prefabs/player/hud.json '0,/"children": \[/s//"children": [{"prefab": "prefabs\/player\/touch_controls.json"},/'
sed -i '0,/"children": \[/s//"children": [{"prefab": "prefabs\/player\/hud.json"},/' \
    "$dir/assets/prefabs/player/touch_controls.json"
expect 1 \
    "the prefab contains itself: prefabs/player/hud.json -> prefabs/player/touch_controls.json -> prefabs/player/hud.json" \
    --scene 2 --headless --frames 5

# A prefab that is a FIFO, and one over 16 MiB: refused with the file's name, the scene is not loaded.
rm -rf "$dir/assets"
cp -r "$assets" "$dir/assets"
rm "$dir/assets/prefabs/player/hud.json"
mkfifo "$dir/assets/prefabs/player/hud.json"
expect 1 "\"prefabs/player/hud.json\": is a FIFO, not a file" --scene 2 --headless --frames 5
rm "$dir/assets/prefabs/player/hud.json"
cp "$assets/prefabs/player/hud.json" "$dir/assets/prefabs/player/hud.json"
truncate -s 17M "$dir/assets/prefabs/player/hud.json"
expect 1 "\"prefabs/player/hud.json\": is 17825792 bytes, more than a scene, prefab or world file holds (at most 16 MiB)" \
    --scene 2 --headless --frames 5

# Weapon records: one missing a piece, two with one number, a sound its behaviour has no event list for.
edited weapons/laser.json '/"look": /d'
expect 1 "weapons/laser.json: look: missing" --scene 2 --headless --frames 5
edited weapons/laser.json 's/"number": 3,/"number": 4,/'
expect 1 "weapons/lightning.json: number: 4 is also the number of weapons/laser.json" --scene 2 --headless --frames 5
expect 1 "weapons/lightning.json: number: 4 is also the number of weapons/laser.json" --scene 1 --headless --frames 5
edited weapons/laser.json 's/"onPlayerShoot"/"onPlayerStartShooting"/'
expect 1 "weapons/laser.json: sounds: no \"onPlayerShoot\", the event list its behaviour prefabs/weapons/mount/laser.json plays sounds from" \
    --scene 2 --headless --frames 5

# A collider the physics solver cannot hold (it aborted as the enemy looked for a place to walk).
edited prefabs/enemies/walker.json 's/"radius": 5, "offset": \[0, -1\]/"radius": 1e30, "offset": [0, -1]/'
expect 1 "prefabs/enemies/walker.json: components[3].radius: the number 1e+30 is out of range here (more than 0, at most 10000)" \
    --scene 2 --headless --frames 5
edited prefabs/enemies/walker.json 's/"radius": 5, "offset": \[0, -1\]/"radius": 5, "offset": [0, 1e10]/'
expect 1 "prefabs/enemies/walker.json: components[3].offset[1]: the number 10000000000.0 is out of range here (-10000 to 10000)" \
    --scene 2 --headless --frames 5

# A bullet of two billion units a second stalled every frame's sweeps: speeds have a ceiling.
edited prefabs/weapons/bullet.json 's/"maxSpeed": 420/"maxSpeed": 2147483647/'
expect 1 "prefabs/weapons/bullet.json: components[3].maxSpeed: the number 2147483647 is out of range here (-100000 to 100000)" \
    --scene 2 --headless --frames 5
# A line of two billion points would not fit in memory.
edited prefabs/weapons/lightning_stroke.json 's/"NumberOfSegments": [0-9]*/"NumberOfSegments": 2147483647/'
expect 1 "NumberOfSegments: the number 2147483647 is out of range here (0 to 1000)" --scene 2 --headless --frames 5

# Level settings that would hang the build or fill the memory: the level is refused, the scene plays on.
edited scenes/cave.json 's/"repeatCount": 5,/"repeatCount": 2000000000,/'
expect 0 "Level Generation : MapProperties.repeatCount: 2000000000 is outside 1 to 100; the level is not built." \
    --scene 2 --headless --frames 5
edited scenes/cave.json 's/"amountOfObjectsToSpawn": 40/"amountOfObjectsToSpawn": 2000000000/'
expect 0 "MapProperties.spawner[1].amountOfObjectsToSpawn: 2000000000 is outside 0 to 100; the level is not built." \
    --scene 2 --headless --frames 5

# The ad flags, and an ad-unit address that cannot be had: the error line, and the loader stays.
expect 2 "--ad-fail-loads expects a count >= 0 or -1, got '-2'" --ad-fail-loads -2
expect 2 "--ad-fail-shows expects a count >= 0 or -1, got 'many'" --ad-fail-shows many
expect 2 "--ad-url needs a value (URL)" --ad-url
expect 0 "[AdmobServer] Error: " --headless --frames 3 --ad-url "file://$dir/no-such-adunits.json"
printf '[1, 2]' >"$dir/list.json"
expect 0 "the ad-unit document is not a JSON object: expected an object, got an array" \
    --headless --frames 3 --ad-url "file://$dir/list.json"

# A splash asking for two billion particles a burst holds at most 10,000, says so and the game plays on.
edited prefabs/weapons/bullet_splash.json 's/"count": 8}/"count": 2000000000}/'
expect 0 "Splashes And Blows/Bullet Splash: ParticleSystem asks for more particles than one system holds (bursts[0].count 2000000000); capped at 10000" \
    --scene 2 --seed 5 --headless --frames 120 --input "$(dirname "$0")/../weapons/replays/fire_keyboard.json"

exit $fail
