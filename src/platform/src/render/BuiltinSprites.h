#pragma once
// The sprites the engine draws with itself, painted before any of the game's.
#include "platform/paint/PaintedSprite.h"

namespace tvx::detail {

void paintBuiltinSprites(paint::SpriteSink& out);

} // namespace tvx::detail
