#pragma once

namespace tvx::render {

// Gives the scene files the names of the drawing components (Camera,
// SpriteRenderer, TileMapRenderer, ...).
void registerRenderComponents();

} // namespace tvx::render
