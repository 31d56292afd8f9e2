#!/bin/sh
# scripts/android.sh on a machine without the Android SDK or NDK stops before
# fetching or writing anything, exits 1 and names each missing piece.
# usage: AndroidWithoutSdk.sh path/to/scripts/android.sh
script="$1"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/sdk"
clean="env -u ANDROID_HOME -u ANDROID_SDK_ROOT -u ANDROID_NDK_HOME -u ANDROID_NDK_ROOT -u TOLVEX_ANDROID_DEPS"

# case: what the environment gives | what the message must name | what it must not
check() {
    name="$1" env_given="$2" must="$3" mustnot="$4"
    # shellcheck disable=SC2086
    $clean $env_given bash "$script" --deps "$dir/deps" >"$dir/out" 2>&1
    rc=$?
    [ "$rc" -eq 1 ] || { cat "$dir/out"; echo "$name: exit $rc, not 1"; exit 1; }
    for word in $must; do
        grep -q -- "$word" "$dir/out" || { cat "$dir/out"; echo "$name: the message does not name $word"; exit 1; }
    done
    for word in $mustnot; do
        ! grep -q -- "$word" "$dir/out" || { cat "$dir/out"; echo "$name: the message names $word"; exit 1; }
    done
    [ ! -e "$dir/deps" ] || { echo "$name: it wrote $dir/deps before refusing"; exit 1; }
}

check "neither" "" "ANDROID_HOME ANDROID_NDK_HOME" ""
check "an SDK, no NDK" "ANDROID_HOME=$dir/sdk" "ANDROID_NDK_HOME" "Android.SDK"
check "an SDK that is not there" "ANDROID_HOME=$dir/nothing ANDROID_NDK_HOME=$dir/sdk" \
    "$dir/nothing android.toolchain.cmake" ""
echo "android.sh names what is missing and writes nothing"
