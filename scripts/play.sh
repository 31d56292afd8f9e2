#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the game. Extra
# arguments go to the game: bash scripts/play.sh --scene 2 --mobile
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/deps.sh"
bash "$here/build.sh" build
exec "$here/../build/src/tolvex" "$@"
