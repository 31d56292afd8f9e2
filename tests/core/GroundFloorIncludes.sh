#!/bin/sh
# core/ is the ground floor every game folder stands on: its headers include
# only core/ and the platform, never a level, weapon or other game header.
# usage: GroundFloorIncludes.sh path/to/src
src="$1"
bad=$(grep -Hn '^#include "' "$src"/core/*.h | grep -v '#include "\(core\|platform\)/')
[ -z "$bad" ] || { echo "core headers include headers from above:"; echo "$bad"; exit 1; }
echo "core headers include only core/ and platform/"
