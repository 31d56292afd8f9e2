#pragma once
// TileMap cells in scene files, and in copies of templates. The cells are not
// fields (a level holds thousands), so TileMap gets its own functions on top of
// the generated ones.
//
// "tiles" is a list of layers, one per z:
//   {"z": 0, "origin": [x, y], "palette": {"w": "wall", "g": "ground"},
//    "rows": ["wwww", "wg.w", "wwww"]}
// rows run from the top (highest y) down; character k of a row is x = origin.x + k;
// '.' is an empty cell and a row may stop early. A sparse layer lists its cells instead:
//   {"z": 0, "palette": {...}, "cells": [[x, y, "w"], ...]}
#include "platform/Reflection.h"
#include "platform/TileMap.h"

namespace tvx::tilemapcodec {

void copy(const Component& from, Component& to);
void read(Component& c, const Json& j, ReadContext& ctx);
void write(const Component& c, Json& j, WriteContext& ctx);

} // namespace tvx::tilemapcodec
