/*
 * Hands the sprite catalogue one painter function per family of art, in a fixed order, then
 * defines the tiles, which are drawn with the families that paintTiles paints.
 */
#include "art/GameArt.h"

#include "art/GameTiles.h"
#include "platform/Sprites.h"

namespace Tolvex {

void registerGameArt() {
    // The catalogue keeps this order, and the atlas is packed from it.
    tvx::Sprites::addPainter(art::paintTiles);
    tvx::Sprites::addPainter(art::paintPlayer);
    tvx::Sprites::addPainter(art::paintItems);
    tvx::Sprites::addPainter(art::paintProps);
    tvx::Sprites::addPainter(art::paintEffects);
    tvx::Sprites::addPainter(art::paintUi);
    tvx::Sprites::addPainter(art::paintHurt);
    tvx::Sprites::addPainter(art::paintEnemies);
    tvx::Sprites::addPainter(art::paintWeapons);
    tvx::Sprites::addPainter(art::paintExplosives);
    tvx::Sprites::addPainter(art::paintHitScan);
    tvx::Sprites::addPainter(art::paintFlames);
    tvx::Sprites::addPainter(art::paintFurnishings);
    tvx::Sprites::addPainter(art::paintSearingLight);
    // A repeated call comes through here again: defineTiles redefines the tiles rather than adding
    // a second set.
    art::defineTiles();
}

} // namespace Tolvex
