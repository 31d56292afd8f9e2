#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the game. Extra
# arguments go to the game: bash scripts/play.sh --scene 3 --mobile
# Without arguments the game starts at the loader, which opens the weapon menu;
# without a display it plays the cave level (scene 2) instead.
# bash scripts/play.sh --autoplay: the game plays itself (in the cave unless --scene says).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/deps.sh"
bash "$here/build.sh" build
root=$(cd "$here/.." && pwd)
game="$root/build/src/tolvex"
# The autoplay plays the levels, not the menus: without a scene it starts in the cave.
if [[ " $* " == *" --autoplay "* && " $* " != *" --scene"* ]]; then set -- --scene 2 "$@"; fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # No screen to show a window on (a server, CI): play ten seconds in a virtual
  # frame buffer and keep the last picture, so the run still shows something.
  shot="$root/build/play.png"
  if (($# == 0)); then set -- --scene 2; fi
  echo "play: no display; running 600 frames under xvfb-run, picture in $shot" >&2
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$game" "$@" --frames 600 --fixed-dt 0.0166667 --screenshot "$shot" </dev/null
fi
exec "$game" "$@"
