#!/usr/bin/env bash
# Builds the Android app (an APK) from this repository: fetches the pinned
# sources of SDL 2.26.5 (with its Android Java), SDL_image 2.6.3, SDL_ttf
# 2.20.1, SDL_mixer 2.6.2, Box2D 2.4.1 and curl 7.88.1 (Debian 12's versions),
# gathers the header-only libraries and the shipped fonts from the Debian
# packages the desktop build uses, and runs the Gradle project in android/.
#   bash scripts/android.sh [--abi arm64-v8a[,x86_64...]] [--release] [--deps DIR]
# Needs: the Android SDK (ANDROID_HOME or ANDROID_SDK_ROOT), the Android NDK
# (ANDROID_NDK_HOME, ANDROID_NDK_ROOT, or one under $ANDROID_HOME/ndk/), a JDK
# 11 or newer, CMake 3.25 or newer with Ninja, and internet for the sources and
# Gradle. It stops before doing anything when one of them is missing, naming
# each. The APK's path is printed at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

abis=arm64-v8a
variant=Debug
deps=${TOLVEX_ANDROID_DEPS:-$root/build-android/deps}
while (($#)); do
  case "$1" in
    --abi) abis=${2:?--abi needs a list such as arm64-v8a,x86_64}; shift 2 ;;
    --release) variant=Release; shift ;;
    --deps) deps=${2:?--deps needs a folder}; shift 2 ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "android: unknown argument \"$1\" (see --help)" >&2; exit 2 ;;
  esac
done

# Name of the folder each archive unpacks to, and where it comes from.
SOURCES=(
  "SDL2-2.26.5 https://github.com/libsdl-org/SDL/releases/download/release-2.26.5/SDL2-2.26.5.tar.gz"
  "SDL2_image-2.6.3 https://github.com/libsdl-org/SDL_image/releases/download/release-2.6.3/SDL2_image-2.6.3.tar.gz"
  "SDL2_ttf-2.20.1 https://github.com/libsdl-org/SDL_ttf/releases/download/release-2.20.1/SDL2_ttf-2.20.1.tar.gz"
  "SDL2_mixer-2.6.2 https://github.com/libsdl-org/SDL_mixer/releases/download/release-2.6.2/SDL2_mixer-2.6.2.tar.gz"
  "box2d-2.4.1 https://github.com/erincatto/box2d/archive/refs/tags/v2.4.1.tar.gz"
  "curl-7.88.1 https://curl.se/download/curl-7.88.1.tar.gz"
)
# Header-only libraries, from the same Debian packages the desktop compiles with.
HEADERS=(
  "nlohmann /usr/include/nlohmann/json.hpp nlohmann-json3-dev"
  "glm /usr/include/glm/glm.hpp libglm-dev"
  "boost /usr/include/boost/describe.hpp libboost1.81-dev"
)
font_dir=/usr/share/fonts/truetype/dejavu
font_licence=/usr/share/doc/fonts-dejavu-core/copyright
# The fonts the game names: the list the desktop build copies (top-level CMakeLists.txt).
read -r -a fonts < <(sed -n 's/^set(TOLVEX_FONTS \(.*\))$/\1/p' "$root/CMakeLists.txt") || true

# --- What the machine must have; every missing piece is named at once. ---
missing=()
sdk=${ANDROID_HOME:-${ANDROID_SDK_ROOT:-}}
if [[ -z "$sdk" ]]; then
  missing+=("the Android SDK: set ANDROID_HOME (or ANDROID_SDK_ROOT) to its folder")
elif [[ ! -d "$sdk" ]]; then
  missing+=("the Android SDK: ANDROID_HOME is \"$sdk\", which is not a folder")
fi
ndk=${ANDROID_NDK_HOME:-${ANDROID_NDK_ROOT:-}}
if [[ -z "$ndk" && -n "$sdk" && -d "$sdk/ndk" ]]; then
  ndk=$(find "$sdk/ndk" -mindepth 1 -maxdepth 1 -type d | sort -V | tail -n 1)
fi
if [[ -z "$ndk" ]]; then
  missing+=("the Android NDK: set ANDROID_NDK_HOME, or install one under \$ANDROID_HOME/ndk/ (sdkmanager \"ndk;25.2.9519653\")")
elif [[ ! -f "$ndk/build/cmake/android.toolchain.cmake" ]]; then
  missing+=("the Android NDK: \"$ndk\" has no build/cmake/android.toolchain.cmake")
fi
if ! command -v java >/dev/null 2>&1; then
  missing+=("a JDK 11 or newer (java; apt-get install openjdk-17-jdk-headless)")
else
  java_major=$(java -version 2>&1 | sed -n 's/.*version "\([0-9]*\)[."].*/\1/p' | head -n 1)
  ((${java_major:-0} >= 11)) || missing+=("a JDK 11 or newer (java is version ${java_major:-unknown})")
fi
if ! command -v cmake >/dev/null 2>&1; then
  missing+=("CMake 3.25 or newer (cmake)")
else
  cmake_version=$(cmake --version | sed -n 's/^cmake version \([0-9.]*\).*/\1/p')
  [[ "$(printf '%s\n' 3.25 "$cmake_version" | sort -V | head -n 1)" == 3.25 ]] ||
    missing+=("CMake 3.25 or newer (cmake is $cmake_version)")
fi
command -v ninja >/dev/null 2>&1 || missing+=("Ninja (ninja; apt-get install ninja-build)")
command -v curl >/dev/null 2>&1 || missing+=("curl, to fetch the sources")
command -v git >/dev/null 2>&1 || missing+=("git, for SDL_ttf's FreeType when its archive lacks it")
for entry in "${HEADERS[@]}"; do
  read -r _ file pkg <<<"$entry"
  [[ -f "$file" ]] || missing+=("$file (apt-get install $pkg)")
done
((${#fonts[@]})) || missing+=("the list of fonts (TOLVEX_FONTS in $root/CMakeLists.txt)")
for f in "${fonts[@]}" ; do
  [[ -f "$font_dir/$f.ttf" ]] || missing+=("$font_dir/$f.ttf (apt-get install fonts-dejavu-core)")
done
[[ -f "$font_licence" ]] || missing+=("$font_licence (apt-get install fonts-dejavu-core)")
if ((${#missing[@]})); then
  echo "android: cannot build the APK; missing:" >&2
  printf '  - %s\n' "${missing[@]}" >&2
  exit 1
fi

# --- The sources, fetched once; their archives' hashes are kept beside them
# on the first fetch and checked on every later build. ---
mkdir -p "$deps/archives"
sums="$deps/archives/SHA256SUMS"
touch "$sums"
for entry in "${SOURCES[@]}"; do
  read -r dir url <<<"$entry"
  archive="$deps/archives/$dir.tar.gz"
  if [[ ! -f "$archive" ]]; then
    echo "android: fetching $dir" >&2
    curl -fL --retry 3 -o "$archive.part" "$url"
    mv "$archive.part" "$archive"
  fi
  sum=$(sha256sum "$archive" | cut -d' ' -f1)
  known=$(awk -v f="$dir.tar.gz" '$2 == f {print $1}' "$sums")
  if [[ -z "$known" ]]; then
    echo "$sum $dir.tar.gz" >>"$sums"
  elif [[ "$known" != "$sum" ]]; then
    echo "android: $archive changed since it was first fetched ($sum, was $known); delete it to fetch again" >&2
    exit 1
  fi
  if [[ ! -d "$deps/$dir" ]]; then
    mkdir -p "$deps/$dir.part"
    tar -xzf "$archive" -C "$deps/$dir.part" --strip-components=1
    mv "$deps/$dir.part" "$deps/$dir"
  fi
done
# SDL_ttf builds FreeType from its external/ folder; its download script fills it.
if [[ ! -f "$deps/SDL2_ttf-2.20.1/external/freetype/CMakeLists.txt" ]]; then
  echo "android: fetching SDL_ttf's FreeType" >&2
  (cd "$deps/SDL2_ttf-2.20.1/external" && sh ./download.sh)
fi
[[ -d "$deps/SDL2-2.26.5/android-project/app/src/main/java/org/libsdl/app" ]] || {
  echo "android: $deps/SDL2-2.26.5 has no android-project/ with SDL's Java sources" >&2
  exit 1
}

# --- Headers and fonts from the Debian packages. ---
mkdir -p "$deps/include" "$deps/assets/fonts"
for entry in "${HEADERS[@]}"; do
  read -r name _ <<<"$entry"
  ln -sfn "/usr/include/$name" "$deps/include/$name"
done
for f in "${fonts[@]}"; do
  cp -f "$font_dir/$f.ttf" "$deps/assets/fonts/"
done
cp -f "$font_licence" "$deps/assets/fonts/DejaVu.copyright"
# The APK's folders cannot be listed through SDL: the game reads this list of its assets instead.
cmake -DASSETS="$root/assets" -DOUT="$deps/assets/asset-index.txt" -P "$root/cmake/AssetIndex.cmake"

# --- Gradle: SDL's own wrapper, with the Android Gradle plugin SDL's project
# pins, so that SDL's Java builds as SDL built it. ---
sdl_project="$deps/SDL2-2.26.5/android-project"
cat >"$root/android/local.properties" <<EOF
sdk.dir=$sdk
cmake.dir=$(dirname "$(dirname "$(command -v cmake)")")
EOF
agp=$(sed -n "s/.*com.android.tools.build:gradle:\([0-9.]*\).*/\1/p" "$sdl_project/build.gradle" | head -n 1)
gradle=("$sdl_project/gradlew")
[[ -x "${gradle[0]}" ]] || gradle=(sh "$sdl_project/gradlew")
export TOLVEX_ANDROID_DEPS="$deps" TOLVEX_ANDROID_ABIS="$abis" ANDROID_NDK_HOME="$ndk"
"${gradle[@]}" -p "$root/android" ${agp:+-Ptolvex.agp="$agp"} "assemble$variant"

apk_dir="$root/android/app/build/outputs/apk/${variant,,}"
apk=$(find "$apk_dir" -name '*.apk' 2>/dev/null | head -n 1)
[[ -n "$apk" ]] || { echo "android: Gradle finished but no APK is in $apk_dir" >&2; exit 1; }
echo "android: $apk"
