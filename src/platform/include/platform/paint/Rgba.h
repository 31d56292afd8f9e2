#pragma once
// The painting kit's colour: 8 bits a channel, straight (not premultiplied)
// alpha. Sprites are painted with these and stored packed, R in the lowest byte.
#include <cstdint>

namespace tvx::paint {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB as written in a colour picker.
constexpr Rgba hex(uint32_t rgb, uint8_t a = 255) {
    return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}
// Straight blend of every channel, alpha included; t is clamped to [0, 1].
Rgba mix(Rgba a, Rgba b, float t);
// Brightness times k, alpha kept.
Rgba scale(Rgba c, float k);
// The colour with alpha a (0..1).
Rgba withAlpha(Rgba c, float a);

uint32_t pack(Rgba c);
Rgba unpack(uint32_t v);

} // namespace tvx::paint
