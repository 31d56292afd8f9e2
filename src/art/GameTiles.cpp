/*
 * Defines the game's tiles one by one, each under the same name as the sprite family it is drawn
 * with. Only "wall" sets the solid flag; the others leave it at the engine's default.
 */
#include "art/GameTiles.h"

#include "platform/Tile.h"

namespace Tolvex::art {

void defineTiles() {
    using tvx::Tile, tvx::Tiles;
    Tiles::define(Tile{.name = "floor", .sprite = "floor"});
    Tiles::define(Tile{.name = "wall", .sprite = "wall", .solid = true});
    Tiles::define(Tile{.name = "burned", .sprite = "burned"});
    Tiles::define(Tile{.name = "moss", .sprite = "moss"});
    Tiles::define(Tile{.name = "crystal", .sprite = "crystal"});
    // Drawn over other tiles: transparent around the detail.
    Tiles::define(Tile{.name = "vein", .sprite = "vein"});
    Tiles::define(Tile{.name = "bones", .sprite = "bones"});
    Tiles::define(Tile{.name = "mushrooms", .sprite = "mushrooms"});
}

} // namespace Tolvex::art
