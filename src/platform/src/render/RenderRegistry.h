#pragma once
// Who is on stage: every enabled renderer, camera and light of the current
// scene, kept up to date by their onEnable/onDisable so that drawing never
// walks the whole scene.
#include <cstdint>
#include <vector>

namespace tvx {
class Drawable;
class Camera;
class PointLight;
} // namespace tvx

namespace tvx::detail {

enum class DrawKind : int { None = 0, Sprite, TileMap, Line, Particles };

struct RenderRegistry {
    std::vector<Drawable*> drawables; // unordered; the draw list sorts
    std::vector<Camera*> cameras;     // in enable order: the first one is the main camera
    std::vector<PointLight*> lights;  // unordered
    uint64_t nextSequence = 1;
};

RenderRegistry& renderRegistry();

} // namespace tvx::detail

namespace tvx {
// Lets the drawing code read a Drawable's kind without a dynamic_cast per item.
struct DrawableAccess {
    static detail::DrawKind kind(const Drawable& d);
    static void setKind(Drawable& d, detail::DrawKind k);
};
} // namespace tvx
