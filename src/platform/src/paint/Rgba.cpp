/*
 * Colour arithmetic on 8-bit channels, with results rounded and clamped to 0..255, and conversion
 * to and from a 32-bit value with red in the low byte and alpha in the high one. mix blends alpha
 * too, whereas scale leaves it alone.
 */
#include "platform/paint/Rgba.h"

#include <algorithm>

namespace tvx::paint {
namespace {

uint8_t clamp8(float v) {
    return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

} // namespace

uint32_t pack(Rgba c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

Rgba unpack(uint32_t v) {
    return Rgba{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Rgba{clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t), clamp8(a.b + (b.b - a.b) * t),
                clamp8(a.a + (b.a - a.a) * t)};
}

Rgba scale(Rgba c, float k) {
    return Rgba{clamp8(c.r * k), clamp8(c.g * k), clamp8(c.b * k), c.a};
}

// a runs from 0 to 1 and replaces the old alpha: 0.5 becomes 128.
Rgba withAlpha(Rgba c, float a) {
    return Rgba{c.r, c.g, c.b, clamp8(a * 255.0f)};
}

} // namespace tvx::paint
