/*
 * Appends finished sprites to a sink, moving name and canvas in; the smooth variant fixes a
 * centred pivot and zero border.
 */
#include "platform/paint/PaintedSprite.h"

namespace tvx::paint {

void add(SpriteSink& out, std::string name, PixelCanvas c, glm::vec2 pivot, glm::ivec4 border) {
    out.push_back(PaintedSprite{std::move(name), std::move(c), pivot, border, false});
}

void addSmooth(SpriteSink& out, std::string name, PixelCanvas c) {
    out.push_back(PaintedSprite{std::move(name), std::move(c), {0.5f, 0.5f}, {0, 0, 0, 0}, true});
}

} // namespace tvx::paint
