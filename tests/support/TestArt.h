#pragma once
// Neutral art for engine tests, so they need none of the game's: flat sprites
// and tiles named test_*, painted in colours a test can tell apart in a picture.
//   test_ground_0..3   dark, opaque 16 x 16 cells (the tile "test_ground")
//   test_stone_0..1    warm, opaque 16 x 16 cells (the solid tile "test_stone")
//   test_marker        hard-edged pixels with clear margins of a different width on each side
//   test_walker_idle_0..1, test_walker_walk_0..5   a sprite set for animators
#include <string>

#include "platform/Sprites.h"
#include "platform/Tile.h"
#include "platform/paint/PaintedSprite.h"

namespace tvxtest {

inline void paintTestSprites(tvx::paint::SpriteSink& out) {
    using namespace tvx::paint;
    for (int v = 0; v < 4; ++v) {
        PixelCanvas c(16, 16);
        c.fill(hex(0x1c1e26));
        c.rect(2 + 3 * v, 5, 2, 2, hex(0x2a2d38)); // where the variants differ
        add(out, "test_ground_" + std::to_string(v), std::move(c));
    }
    for (int v = 0; v < 2; ++v) {
        PixelCanvas c(16, 16);
        c.fill(hex(0xa8643c));
        c.rect(4, 4 + 6 * v, 3, 2, hex(0xc07a4a));
        add(out, "test_stone_" + std::to_string(v), std::move(c));
    }
    PixelCanvas marker(14, 12); // margins: 1 left, 4 right, 3 top, 2 bottom
    marker.rect(1, 3, 9, 7, hex(0xf0d020));
    marker.rect(2, 4, 3, 2, hex(0x2040e0));
    marker.rect(6, 7, 3, 2, hex(0xe02060));
    marker.set(9, 9, hex(0x20e0a0));
    add(out, "test_marker", std::move(marker));
    for (const char* clip : {"idle", "walk"})
        for (int f = 0; f < (clip[0] == 'i' ? 2 : 6); ++f) {
            PixelCanvas c(2, 2);
            c.fill(hex(0x8080ff));
            add(out, std::string("test_walker_") + clip + "_" + std::to_string(f), std::move(c));
        }
}

// Adds the painter and defines the tiles; safe to call in every test.
inline void registerTestArt() {
    tvx::Sprites::addPainter(paintTestSprites);
    tvx::Tiles::define(tvx::Tile{.name = "test_ground", .sprite = "test_ground"});
    tvx::Tiles::define(tvx::Tile{.name = "test_stone", .sprite = "test_stone", .solid = true});
}

} // namespace tvxtest
