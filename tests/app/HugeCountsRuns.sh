#!/bin/sh
# Pool sizes and per-shot counts far beyond any shipped value: each run
# finishes promptly, plays on, and says which file, object and field it
# refused or brought down.
# sh HugeCountsRuns.sh GAME ASSET_DIR SOURCE_TESTS_DIR
game=$1
assets=$2
tests=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
mkdir "$dir/prefs"

# edited FILE SCRIPT: fresh assets with FILE (inside them) edited by the sed SCRIPT.
edited() {
    rm -rf "$dir/assets"
    cp -r "$assets" "$dir/assets"
    sed -i "$2" "$dir/assets/$1"
    cmp -s "$assets/$1" "$dir/assets/$1" && { echo "FAIL: sed '$2' changed nothing in $1"; fail=1; }
}

# plays SETTINGS REPLAY TEXT: 900 frames of the cave with these stored settings
# and this replay exit 0 well inside 60 seconds, saying TEXT.
plays() {
    printf '%s\n' "$1" >"$dir/prefs/settings.json"
    TOLVEX_ASSETS="$dir/assets" timeout 60 "$game" --headless --scene 2 --seed 5 --prefs "$dir/prefs" \
        --input "$tests/$2.json" --frames 900 >"$dir/out" 2>&1 </dev/null
    rc=$?
    if [ "$rc" -ne 0 ] || ! grep -qF -- "$3" "$dir/out"; then
        echo "FAIL: $2 with the edited assets exited with $rc (wanted 0) and said:"
        head -20 "$dir/out"
        echo "(wanted it to say: $3)"
        fail=1
    fi
}

grenades='{"weaponNumber5": 1, "weaponNumber6": 1}'
for n in 10000 2147483647; do
    edited prefabs/weapons/grenade.json "s/\"amountOfChildren\": 6,/\"amountOfChildren\": $n,/"
    plays "$grenades" weapons/replays/explosives_wall \
        "prefabs/weapons/grenade.json: Grenade: Grenade.amountOfChildren of $n is more than 100; 100 used."
done

# The machine gun every loadout carries (its record is always carried).
gun=''
edited prefabs/weapons/mount/machine_gun.json "s/\"amount\": 20,/\"amount\": 2147483647,/"
plays '{}' weapons/replays/fire_keyboard \
    "prefabs/player/player.json: Machine Gun: MachineGun.bullets.amount of 2147483647 is more than 1000; the pool stays empty."
edited prefabs/weapons/mount/machine_gun.json "s/\(shell.json\", \"amount\"\): 16,/\1: 2147483647,/"
plays '{}' weapons/replays/fire_keyboard \
    "prefabs/player/player.json: Machine Gun: MachineGun.shells.amount of 2147483647 is more than 1000; the pool stays empty."
edited prefabs/weapons/mount/machine_gun.json "s/\"amountOfGuns\": 1,/\"amountOfGuns\": 2147483647,/"
plays '{}' weapons/replays/fire_keyboard \
    "prefabs/player/player.json: Machine Gun: MachineGun.amountOfGuns of 2147483647 is more than 64; 64 used."

exit $fail
