// What the levels are furnished with beside the crates: the explosive barrel's
// hit flash, the treasure chest and the crystal shrine before and after the
// player touched them, the burning ground and the electric field a fight
// leaves behind, and the glowing crystal cluster. The barrel itself is `tnt`
// and the fire portal `portal_0..3` (ItemArt.cpp).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "platform/paint/Noise.h"
#include "platform/paint/Palette.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

// The barrel's own rows, bleached: the hit shows on its shape (12 x 14, as `tnt`).
PixelCanvas tntHit() {
    return fromRows(
        {
            "..oooooooo..",
            ".oWWWWWWwwo.",
            "oWwwwwwwwwdo",
            "oWwwwwwwwwdo",
            "oMMMMMMMMMMo",
            "oWkWWkWkWWko",
            "oWkWWkWkkWko",
            "oWkWWkWkWkko",
            "oMMMMMMMMMMo",
            "oWwwwwwwwwdo",
            "oWwwwwwwwwdo",
            "oWwwwwwwwwdo",
            ".odddddddddo",
            "..oooooooo..",
        },
        {{'o', hex(0x6a3a30)},
         {'W', hex(0xffffff)},
         {'w', hex(0xffe4dc)},
         {'d', hex(0xe8b0a4)},
         {'M', hex(0xb0a8a0)},
         {'k', hex(0x8a5a50)}});
}

const Rgba kChestOutline = hex(0x1e1108), kChestWood = hex(0x8a5228), kChestLight = hex(0xb87a3e),
           kChestDark = hex(0x5a3216), kBand = hex(0xc9a23c), kBandDark = hex(0x7a5e18);

// A chest with an iron-gold band and lock, 16 x 14; open, its lid stands up
// behind and the gold inside shines.
PixelCanvas chest(bool open) {
    PixelCanvas c(16, 14);
    c.ellipse(8, 13, 7.5f, 1.2f, hex(0x0c0d10, 150));
    // Body.
    c.rect(1, 6, 14, 7, kChestWood);
    c.rect(1, 6, 14, 1, kChestLight);
    c.rect(1, 11, 14, 1, kChestDark);
    c.rect(3, 6, 1, 7, kBandDark);
    c.rect(12, 6, 1, 7, kBandDark);
    if (!open) {
        // Lid, rounded on top.
        c.rect(1, 2, 14, 4, kChestLight);
        c.rect(2, 1, 12, 1, kChestLight);
        c.rect(1, 5, 14, 1, kChestDark);
        c.rect(3, 1, 1, 5, kBand);
        c.rect(12, 1, 1, 5, kBand);
        c.rect(7, 4, 2, 4, kBand);
        c.set(7, 6, kChestOutline);
    } else {
        // The lid thrown back: a thin dark board above, the hoard below it.
        c.rect(1, 0, 14, 2, kChestDark);
        c.rect(3, 0, 1, 2, kBandDark);
        c.rect(12, 0, 1, 2, kBandDark);
        c.rect(1, 2, 14, 4, hex(0x2a1608));
        for (int i = 0; i < 6; ++i)
            c.disc(3.5f + i * 1.8f, 4.6f - (i % 2) * 0.8f, 1.2f, i % 2 ? hex(0xffd84a) : hex(0xe0a82a));
        c.disc(6.5f, 3.6f, 0.6f, hex(0xfff8d0));
        c.disc(10.5f, 3.8f, 0.5f, hex(0xfff8d0));
        c.rect(7, 6, 2, 2, kBand);
    }
    c.outline(kChestOutline);
    return c;
}

// A standing stone with a crystal set in its face, 14 x 20, pivot at its foot;
// lit, the crystal burns bright and runes glow down the stone.
PixelCanvas shrine(bool lit) {
    PixelCanvas c(14, 20);
    c.ellipse(7, 18.8f, 6.5f, 1.2f, hex(0x0c0d10, 150));
    c.polygon({{2, 19}, {1.5f, 6}, {4, 2}, {10, 2}, {12.5f, 6}, {12, 19}}, hex(0x4a4e5c));
    c.polygon({{3, 18}, {2.8f, 7}, {4.8f, 3.4f}, {6.5f, 3.4f}, {6, 18}}, hex(0x626878));
    c.grain(0.07f, 5151);
    const Rgba crystal = lit ? hex(0xc8fff8) : hex(0x3aa8b8),
               crystalDark = lit ? hex(0x5ee8ff) : hex(0x1c5a68);
    c.polygon({{7, 5}, {9.2f, 8}, {7, 12}, {4.8f, 8}}, crystalDark);
    c.polygon({{7, 5.6f}, {8.2f, 8}, {7, 10.4f}, {6, 8}}, crystal);
    const Rgba rune = lit ? hex(0x9ef6ff) : hex(0x2e313a);
    for (int i = 0; i < 3; ++i) {
        const float y = 13.5f + i * 1.8f;
        c.line(5, y, 9, y + (i % 2 ? -0.6f : 0.6f), 0.7f, rune);
    }
    c.outline(hex(0x15161c));
    return c;
}

// Burning ground, 32 x 32: a charred patch whose cracks glow and shift
// between the frames, with small flames standing on it.
PixelCanvas burningGround(int frame) {
    PixelCanvas c(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 15.0f;
            const float edge = fbm(x * 0.3f, y * 0.3f, 404, 2) * 0.35f;
            if (d >= 1.0f - edge * 0.5f) continue;
            c.blend(x, y, withAlpha(mix(hex(0x1a0c06), hex(0x3a1a0a), edge * 2.0f), 0.85f));
            // Cracks: where the noise runs through a narrow band, the char glows.
            const float n = fbm(x * 0.18f + frame * 0.35f, y * 0.18f, 909, 3);
            const float crack = 1.0f - std::abs(n - 0.5f) * 9.0f;
            if (crack > 0.0f) {
                const float glow = std::clamp(crack * (1.1f - d), 0.0f, 1.0f);
                c.blend(x, y,
                        withAlpha(mix(hex(0xc8340a), hex(0xffd060), glow), std::min(1.0f, glow * 1.6f)));
            }
        }
    // Small flames, their heights changing with the frame.
    const float spots[4][2] = {{10, 12}, {21, 10}, {14, 22}, {22, 20}};
    for (int i = 0; i < 4; ++i) {
        const float fx = spots[i][0], fy = spots[i][1];
        const float h = 3.0f + 3.5f * hash01(i, frame, 99);
        c.line(fx, fy, fx + (frame % 2 ? 0.6f : -0.6f), fy - h, 2.0f, withAlpha(hex(0xff6a14), 0.9f));
        c.line(fx, fy - 0.3f, fx, fy - h * 0.55f, 0.9f, hex(0xfff0a0));
    }
    return c;
}

// An electric field, 32 x 32: a faint blue disc crossed by white-blue arcs that
// jump to new paths every frame.
PixelCanvas electricField(int frame) {
    PixelCanvas c(32, 32);
    c.disc(16, 16, 14.5f, withAlpha(hex(0x2a6aff), 0.18f));
    c.ring(16, 16, 13.5f, 1.2f, withAlpha(hex(0x7ab8ff), 0.55f));
    for (int arc = 0; arc < 4; ++arc) {
        const float a0 = (arc * 1.5708f) + frame * 0.6f;
        float x = 16, y = 16;
        for (int step = 1; step <= 5; ++step) {
            const float a = a0 + (hash01(arc * 7 + step, frame, 313) - 0.5f) * 1.4f;
            const float nx = 16 + std::cos(a) * step * 2.6f, ny = 16 + std::sin(a) * step * 2.6f;
            c.line(x, y, nx, ny, 1.6f, withAlpha(hex(0x5aa0ff), 0.8f));
            c.line(x, y, nx, ny, 0.7f, hex(0xeef6ff));
            x = nx;
            y = ny;
        }
    }
    c.disc(16, 16, 2.2f, hex(0xeef6ff));
    return c;
}

// A cluster of glowing crystals growing from the floor, 14 x 16, pivot at its foot.
PixelCanvas crystalCluster() {
    PixelCanvas c(14, 16);
    c.ellipse(7, 14.8f, 6, 1.2f, hex(0x0c0d10, 150));
    struct Shard {
        float x, h, lean, w;
    };
    const Shard shards[] = {
        {4, 7, -2.0f, 2.2f}, {7, 12, 0.3f, 2.8f}, {10, 8, 2.2f, 2.3f}, {5.8f, 5, -0.6f, 1.6f}};
    for (const Shard& s : shards) {
        const float top = 15 - s.h;
        c.polygon({{s.x - s.w, 15}, {s.x + s.lean - 0.4f, top + 1}, {s.x + s.lean, top}, {s.x + s.w, 15}},
                  hex(0x7a3ad8));
        c.polygon({{s.x - s.w * 0.4f, 15}, {s.x + s.lean - 0.2f, top + 1.5f}, {s.x + s.w * 0.2f, 15}},
                  hex(0xd6b4ff));
    }
    c.outline(hex(0x1c0c30));
    return c;
}

} // namespace

void paintFurnishings(SpriteSink& out) {
    add(out, "tnt_hit", tntHit());
    add(out, "chest_closed", chest(false), {0.5f, 0.15f});
    add(out, "chest_open", chest(true), {0.5f, 0.15f});
    add(out, "shrine_dark", shrine(false), {0.5f, 0.08f});
    add(out, "shrine_lit", shrine(true), {0.5f, 0.08f});
    for (int f = 0; f < 4; ++f) {
        add(out, "burning_ground_" + std::to_string(f), burningGround(f));
        add(out, "electric_field_" + std::to_string(f), electricField(f));
    }
    add(out, "crystal_cluster", crystalCluster(), {0.5f, 0.1f});
}

} // namespace Tolvex::art
