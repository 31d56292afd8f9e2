#!/usr/bin/env bash
# Cross-builds the engine, the game and the tests for arm64 (a phone's
# processor) with Debian's cross toolchain and multiarch packages, runs the
# headless tests under qemu-user, and plays a headless fight in the cave on
# both processors, failing unless the state dumps match byte for byte. Not part
# of CI: it installs a few hundred packages the first time and the tests run
# emulated.
#   bash scripts/cross-arm64.sh [BUILD_DIR]     (default build-arm64)
# Needs root or sudo for the packages on the first run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build_dir=${1:-build-arm64}
cd "$root"

if [[ $(id -u) -eq 0 ]]; then as_root=(); else as_root=(sudo); fi
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)

# Everything the host build needs first: its headers serve both processors.
bash "$here/deps.sh"

# libsdl2-mixer-dev:arm64 is left out: in Debian 12 it pulls fluidsynth's JACK
# development packages, whose arm64 build cannot sit beside the host's JACK 1
# (apt would remove it). The mixer's header is the host package's; the arm64
# library comes alone and a pkg-config file below points at it.
PACKAGES=(
  g++-aarch64-linux-gnu qemu-user
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-2.0-0:arm64
  libbox2d-dev:arm64 libcurl4-openssl-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libboost1.81-dev:arm64
  libcpp-httplib-dev:arm64
)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "cross-arm64: adding the arm64 architecture to dpkg" >&2
  "${as_root[@]}" dpkg --add-architecture arm64
  "${apt[@]}" update </dev/null
fi
missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null || true)
  [[ "$status" == ii* ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  # Never at the cost of the host's own packages.
  if "${apt[@]}" install -s --no-install-recommends "${missing[@]}" </dev/null | grep -q '^Remv'; then
    echo "cross-arm64: installing ${missing[*]} would remove host packages; stopping" >&2
    exit 1
  fi
  echo "cross-arm64: installing ${missing[*]}" >&2
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}" </dev/null
fi

shim="$root/$build_dir/pkgconfig"
mkdir -p "$shim"
cat >"$shim/SDL2_mixer.pc" <<'PC'
prefix=/usr
libdir=/usr/lib/aarch64-linux-gnu
includedir=/usr/include
Name: SDL2_mixer
Description: the arm64 mixer library beside the host's header
Version: 2.6.2
Requires: sdl2
Libs: -L${libdir} -l:libSDL2_mixer-2.0.so.0
Cflags: -I${includedir}/SDL2
PC
export PKG_CONFIG_PATH="$shim"

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DTOLVEX_BENCH=OFF "${launcher[@]}" </dev/null
ninja -C "$build_dir" -j3 </dev/null
file "$build_dir/src/tolvex"

# The tests that start the game through cmake or sh scripts run it directly,
# which needs the kernel to hand arm64 programs to qemu (binfmt_misc); the
# window tests need an arm64 X and Mesa. Every other test runs emulated.
status=0
ctest --test-dir "$build_dir" -j3 --timeout 1800 --output-on-failure -E '^(app|window)\.' </dev/null || status=$?

# The same headless fight on both processors: the dumps should match byte for byte.
out="$root/$build_dir/fight"
mkdir -p "$out"
fight=(--scene 2 --seed 5 --headless --frames 900 --fixed-dt 0.0166667 --input tests/enemies/replays/stand_still.json)
if [[ -x build/src/tolvex ]]; then
  build/src/tolvex "${fight[@]}" --prefs "$out/p-host" --dump "$out/host.json" >/dev/null 2>&1
  qemu-aarch64 -L / "$build_dir/src/tolvex" "${fight[@]}" --prefs "$out/p-arm64" --dump "$out/arm64.json" >/dev/null 2>&1
  if cmp -s "$out/host.json" "$out/arm64.json"; then
    echo "cross-arm64: the cave fight dumps the same state on x86-64 and arm64"
  else
    echo "cross-arm64: the cave fight's dumps differ between x86-64 and arm64:"
    diff <(tr ',' '\n' <"$out/host.json") <(tr ',' '\n' <"$out/arm64.json") | head -20 || true
    status=1
  fi
else
  echo "cross-arm64: no host build in build/ to compare the fight with (bash scripts/test.sh makes one)"
fi
exit $status
