#pragma once
// What the game looks like: every sprite it shows is painted by code, one
// painter per family of art, and handed to the engine's sprite catalogue at
// start-up. The painting kit (canvas, colours, noise, palettes) is the
// engine's, in platform/paint/.
#include "platform/paint/PaintedSprite.h"

namespace Tolvex {

// Registers every painter below with the sprite catalogue and defines the
// game's tiles ("floor", "wall", ...). Both executables call it before the
// first scene; safe to call more than once.
void registerGameArt();

namespace art {

// A sprite's hit flash: its silhouette in warm white, coverage kept.
inline tvx::paint::PixelCanvas hitFlash(const tvx::paint::PixelCanvas& c) {
    return c.silhouette(tvx::paint::Rgba{255, 250, 240, 255});
}

// Ground and wall tiles, in families of variants ("floor_0".."floor_3").
void paintTiles(tvx::paint::SpriteSink& out);
// The player, in animation frames.
void paintPlayer(tvx::paint::SpriteSink& out);
// Weapons, projectiles, pickups and props.
void paintItems(tvx::paint::SpriteSink& out);
// Breakable props: the crate, its hit flash and its breaking frames.
void paintProps(tvx::paint::SpriteSink& out);
// Particles, explosions, puffs and plain shapes.
void paintEffects(tvx::paint::SpriteSink& out);
// Widgets and HUD icons.
void paintUi(tvx::paint::SpriteSink& out);
// The red glow along the screen's edges when the player is hurt.
void paintHurt(tvx::paint::SpriteSink& out);
// Every enemy by kind, in walk frames, with its hit-flash silhouette and the
// gun it turns.
void paintEnemies(tvx::paint::SpriteSink& out);
// The weapon mount's sight.
void paintWeapons(tvx::paint::SpriteSink& out);
// Grenades going off, rockets, the electric-field grenade and its spark.
void paintExplosives(tvx::paint::SpriteSink& out);
// The laser's and the lightning's impacts.
void paintHitScan(tvx::paint::SpriteSink& out);
// The flamethrower's fire.
void paintFlames(tvx::paint::SpriteSink& out);
// The levels' reacting furnishings: chests, shrines, damage zones, crystals, the barrel's flash.
void paintFurnishings(tvx::paint::SpriteSink& out);
// The flamethrower's searing light: the cone of heat before its nozzle.
void paintSearingLight(tvx::paint::SpriteSink& out);

} // namespace art
} // namespace Tolvex
