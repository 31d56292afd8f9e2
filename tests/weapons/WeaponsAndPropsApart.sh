#!/bin/sh
# The weapons and the level's props (grenades, rockets, barrels, zones) meet
# only through core/: the damage seam, the pool type and the grenade supply.
# Neither folder includes the other, in headers or sources.
# usage: WeaponsAndPropsApart.sh path/to/src
src="$1"
bad=$(grep -Hn '^#include "hazards/' "$src"/weapons/*.h "$src"/weapons/*.cpp;
      grep -Hn '^#include "weapons/' "$src"/hazards/*.h "$src"/hazards/*.cpp)
[ -z "$bad" ] || { echo "weapons/ and hazards/ include each other:"; echo "$bad"; exit 1; }
echo "weapons/ and hazards/ include neither the other"
