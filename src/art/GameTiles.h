#pragma once
// The game's tile set: the tiles that tile maps and world files name, each
// drawn with one of the tile families painted in TileArt.cpp.
namespace Tolvex::art {

// Defines (or redefines) every tile with tvx::Tiles::define.
void defineTiles();

} // namespace Tolvex::art
