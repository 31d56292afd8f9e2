/*
 * Keeps a sprite component in the drawable list while it is enabled.
 */
#include "platform/SpriteRenderer.h"

#include "platform/Sprites.h"
#include "render/RenderRegistry.h"

namespace tvx {

const SpriteInfo* SpriteRenderer::spriteInfo() const {
    if (const SpriteInfo* s = Sprites::find(sprite)) return s;
    // A family name shows its first member.
    auto fam = Sprites::family(sprite);
    // Null when the name is neither a sprite nor a family.
    return fam.empty() ? nullptr : Sprites::find(fam.front());
}

void SpriteRenderer::onEnable() {
    // Set before registering, so drawing finds the right kind.
    DrawableAccess::setKind(*this, detail::DrawKind::Sprite);
    registerDrawable();
}

void SpriteRenderer::onDisable() {
    unregisterDrawable();
}

} // namespace tvx
