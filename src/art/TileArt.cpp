// Ground and wall tiles, 16x16. The floor stays dark and quiet so that
// characters, bullets and glows read against it; walls are warm and lit from
// the top-left so the cave's shape is obvious at a glance.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/GameArt.h"
#include "platform/paint/Noise.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

constexpr int T = 16;

const Rgba kFloor = hex(0x1e2029);
const Rgba kFloorLight = hex(0x2b2e3a);
const Rgba kFloorDark = hex(0x15161d);

void floorBase(PixelCanvas& c, uint32_t seed) {
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float n = fbm(x * 0.35f, y * 0.35f, seed, 3);
            Rgba p = n > 0.62f ? mix(kFloor, kFloorLight, (n - 0.62f) * 3.0f) : kFloor;
            if (n < 0.35f) p = mix(kFloor, kFloorDark, (0.35f - n) * 3.0f);
            c.set(x, y, scale(p, 0.96f + hash01(x, y, seed + 7) * 0.08f));
        }
}

void pebble(PixelCanvas& c, int x, int y, int w, int h, uint32_t seed) {
    const Rgba top = hex(0x3a3d4b), body = hex(0x2e313d), shadow = hex(0x121318);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const bool corner = (i == 0 || i == w - 1) && (j == 0 || j == h - 1);
            if (corner && w > 1 && h > 1) continue;
            c.set(x + i, y + j, j == 0 ? top : body);
        }
    for (int i = (h > 1 ? 1 : 0); i < w - (h > 1 ? 1 : 0); ++i)
        c.set(x + i, y + h, shadow);
    (void)seed;
}

PixelCanvas floorTile(int variant) {
    PixelCanvas c(T, T);
    const uint32_t seed = 100 + variant * 17;
    floorBase(c, seed);
    switch (variant) {
    case 0:
        pebble(c, 3, 4, 2, 1, seed);
        pebble(c, 11, 10, 3, 2, seed);
        break;
    case 1:
        pebble(c, 9, 3, 2, 2, seed);
        break;
    case 2:
        // A hairline crack.
        for (int i = 0; i < 7; ++i)
            c.set(4 + i, 9 + (i % 3 == 0 ? 0 : 1) - i / 4, kFloorDark);
        pebble(c, 12, 13, 2, 1, seed);
        break;
    default:
        pebble(c, 5, 11, 2, 1, seed);
        pebble(c, 12, 5, 1, 1, seed);
        break;
    }
    return c;
}

// Voronoi stones on a torus (so a tile repeats seamlessly), with dark joints
// and a light top-left rim on every stone.
PixelCanvas wallTile(int variant) {
    PixelCanvas c(T, T);
    const uint32_t seed = 300 + variant * 29;
    const int n = 4 + variant % 2;
    glm::vec2 pts[6];
    Rgba tone[6];
    const Rgba warm[4] = {hex(0x9a6440), hex(0x8a5636), hex(0xa8703f), hex(0x7f4e33)};
    for (int i = 0; i < n; ++i) {
        pts[i] = {hash01(i, 1, seed) * T, hash01(i, 2, seed) * T};
        tone[i] = warm[int(hash01(i, 3, seed) * 3.99f)];
    }
    auto nearest = [&](float x, float y, int& best, float& d1, float& d2) {
        d1 = d2 = 1e9f;
        best = 0;
        for (int i = 0; i < n; ++i)
            for (int oy = -1; oy <= 1; ++oy)
                for (int ox = -1; ox <= 1; ++ox) {
                    const float dx = x - (pts[i].x + ox * T), dy = y - (pts[i].y + oy * T);
                    const float d = std::sqrt(dx * dx + dy * dy);
                    if (d < d1) {
                        d2 = d1;
                        d1 = d;
                        best = i;
                    } else if (d < d2)
                        d2 = d;
                }
    };
    // Joints a few shades down from the stone, not black: cracks in one rock.
    const Rgba joint = hex(0x5a3422);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            int id;
            float d1, d2;
            nearest(x + 0.5f, y + 0.5f, id, d1, d2);
            const float edge = d2 - d1;
            Rgba p = tone[id];
            p = scale(p, 0.9f + fbm(x * 0.5f, y * 0.5f, seed + 5, 2) * 0.2f);
            if (edge < 1.0f)
                p = joint;
            else if (edge < 2.0f) {
                // Which side of the joint we are on decides rim light or shadow.
                int idU, idL;
                float a, b;
                nearest(x + 0.5f - 1.5f, y + 0.5f - 1.5f, idU, a, b);
                p = idU != id ? scale(p, 1.25f) : scale(p, 0.78f);
                (void)idL;
            }
            c.set(x, y, p);
        }
    // No rim round the tile: the stones wrap across its edges (the cells above
    // repeat every tile), so a wall reads as one mass of rock, not as bricks.
    if (variant == 3) {
        // A crack running across.
        for (int i = 0; i < 6; ++i)
            c.set(6 + i, 4 + i + (i > 2), joint);
    }
    return c;
}

PixelCanvas burnedTile(int variant) {
    PixelCanvas c(T, T);
    const uint32_t seed = 500 + variant * 13;
    const Rgba base = hex(0x1d1613), soot = hex(0x0d0a09), ash = hex(0x3c3531);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float n = fbm(x * 0.3f, y * 0.3f, seed, 3);
            Rgba p = mix(base, soot, std::clamp((0.55f - n) * 2.5f, 0.0f, 1.0f));
            if (n > 0.7f) p = mix(p, ash, (n - 0.7f) * 3.0f);
            c.set(x, y, p);
        }
    // Charred cracks.
    for (int i = 0; i < 9; ++i) {
        const int x = 2 + i + variant, y = 5 + int(std::sin(i * 0.9f + variant) * 2.0f) + variant * 2;
        c.set(x % T, y % T, soot);
    }
    // Embers still glowing in the cracks.
    const int ex[3] = {4 + variant * 3, 11 - variant, 7 + variant * 2};
    const int ey[3] = {3 + variant, 12 - variant * 2, 8};
    for (int i = 0; i < 2 + (variant == 1); ++i) {
        c.set(ex[i] % T, ey[i] % T, hex(0xff7a22));
        c.blend((ex[i] + 1) % T, ey[i] % T, hex(0xb2410f), 0.8f);
    }
    return c;
}

PixelCanvas mossTile(int variant) {
    PixelCanvas c(T, T);
    const uint32_t seed = 700 + variant * 31;
    floorBase(c, seed);
    const Rgba dark = hex(0x244a26), mid = hex(0x356b30), light = hex(0x5c9a44), tip = hex(0x8cc45a);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float n = fbm(x * 0.22f + variant * 3, y * 0.22f, seed, 3);
            if (n < 0.45f) continue;
            Rgba p = n > 0.62f ? mid : dark;
            if (n > 0.72f) p = light;
            if (hash01(x, y, seed + 3) > 0.93f && n > 0.55f) p = tip;
            c.set(x, y, p);
        }
    return c;
}

PixelCanvas crystalTile(int variant) {
    PixelCanvas c(T, T);
    const uint32_t seed = 900 + variant * 11;
    floorBase(c, seed);
    const bool violet = variant == 2;
    const Rgba body = violet ? hex(0x9a6cff) : hex(0x3fc9f0);
    const Rgba light = violet ? hex(0xe0ccff) : hex(0xc8f6ff);
    const Rgba dark = violet ? hex(0x4c2f9a) : hex(0x1f6b9c);
    auto shard = [&](float x, float y, float h, float w, float lean) {
        const glm::vec2 tipP{x + lean, y - h}, l{x - w, y - h * 0.35f}, r{x + w, y - h * 0.35f}, base{x, y};
        c.polygon({tipP, r, base, l}, body);
        c.polygon({tipP, glm::vec2{x + lean * 0.5f, y - h * 0.3f}, base, l}, light);
        c.line(tipP.x, tipP.y, r.x, r.y, 0.8f, dark);
        // A faint glow on the floor around the base.
        c.ellipse(x, y, w * 2.2f, 1.5f, withAlpha(body, 0.25f));
    };
    if (variant == 0) {
        shard(6, 13, 9, 2.2f, 1);
        shard(10.5f, 14, 6, 1.8f, 1.5f);
    } else if (variant == 1) {
        shard(8, 13, 10, 2.5f, -1);
        shard(4, 14, 4, 1.4f, -1);
        shard(12, 12, 5, 1.5f, 1);
    } else {
        shard(7, 14, 8, 2.2f, 0.5f);
        shard(11, 11, 5, 1.6f, 1);
    }
    return c;
}

// Crystal veins: the walls they grow on cannot be shot away, so a vein cell
// must not pass for breakable rock. It is a whole opaque block of cold, dark
// bedrock with a hard bevelled rim, crystal set flat into it; the warm cobbles
// that do break wrap across their cell edges and have no rim at all.
PixelCanvas veinTile(int variant) {
    PixelCanvas c(T, T);
    const uint32_t seed = 1100 + variant * 23;
    const Rgba rock = hex(0x30343f), rockDark = hex(0x22252e), strata = hex(0x3c4150);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            // Flat layers leaning one way: bedrock, not rubble.
            const float n = fbm(x * 0.18f + y * 0.45f, y * 0.12f, seed, 2);
            Rgba p = n > 0.58f ? strata : (n < 0.38f ? rockDark : rock);
            c.set(x, y, scale(p, 0.95f + hash01(x, y, seed + 3) * 0.1f));
        }
    // The rim: a black seam round the cell, a steel-grey lit edge top-left and a
    // deep shadow bottom-right, so every vein cell reads as one hard block.
    const Rgba seam = hex(0x0b0c10), lit = hex(0x7d879c), shade = hex(0x15171d);
    for (int i = 0; i < T; ++i) {
        c.set(i, 0, seam);
        c.set(i, T - 1, seam);
        c.set(0, i, seam);
        c.set(T - 1, i, seam);
    }
    for (int i = 1; i < T - 1; ++i) {
        c.set(i, 1, lit);
        c.set(1, i, lit);
        c.set(i, T - 2, shade);
        c.set(T - 2, i, shade);
    }
    const bool violet = variant == 1;
    const Rgba body = violet ? hex(0xa77dff) : hex(0x4fd6f5);
    const Rgba light = violet ? hex(0xeadcff) : hex(0xd8fbff);
    const Rgba dark = violet ? hex(0x4a2c94) : hex(0x1c5f8c);
    // Crystal lying in the stone: a bar with a dark edge and a lit face,
    // a faint glow bleeding into the rock around it.
    auto inlay = [&](float x0, float y0, float x1, float y1, float w) {
        c.line(x0, y0, x1, y1, w + 2.2f, withAlpha(body, 0.22f));
        c.line(x0, y0, x1, y1, w + 0.8f, dark);
        c.line(x0, y0, x1, y1, w, body);
        c.line(x0 - 0.4f, y0 - 0.4f, x1 - 0.4f, y1 - 0.4f, w * 0.4f, light);
    };
    if (variant == 0) {
        inlay(4, 11, 11, 5, 1.6f);
        inlay(9, 12, 12, 10, 1.0f);
    } else if (variant == 1) {
        inlay(4, 5, 11, 10, 1.5f);
        inlay(5, 11, 7, 12, 0.9f);
    } else {
        inlay(3.5f, 8, 12, 7, 1.4f);
        inlay(7, 11.5f, 11, 12, 1.0f);
        inlay(5, 4, 7, 4.5f, 0.8f);
    }
    // A glint on the largest crystal.
    const int glint = variant == 1 ? 6 : 7;
    c.set(glint, glint, hex(0xffffff));
    return c;
}

// Old bones and skulls left on the cave floor (transparent around them).
PixelCanvas bonesTile(int variant) {
    PixelCanvas c(T, T);
    const Rgba bone = hex(0xd9cfb4), shade = hex(0x8f8670), dark = hex(0x2b2720, 220);
    auto boneAt = [&](float x0, float y0, float x1, float y1) {
        c.line(x0 + 0.6f, y0 + 0.8f, x1 + 0.6f, y1 + 0.8f, 1.6f, dark);
        c.line(x0, y0, x1, y1, 1.3f, bone);
        c.disc(x0, y0, 1.2f, bone);
        c.disc(x1, y1, 1.2f, bone);
        c.disc(x1 + 0.4f, y1 + 0.5f, 0.6f, shade);
    };
    if (variant == 0) {
        // A skull with a bone beside it.
        c.ellipse(6.5f, 8.8f, 3.6f, 2.2f, dark);
        c.disc(6, 7, 3.2f, bone);
        c.rect(4, 8, 5, 2, bone);
        c.disc(4.8f, 6.8f, 0.9f, hex(0x1a1712));
        c.disc(7.3f, 6.8f, 0.9f, hex(0x1a1712));
        c.rect(5, 9, 1, 1, shade);
        c.rect(7, 9, 1, 1, shade);
        boneAt(9.5f, 12.5f, 13.5f, 10.5f);
    } else if (variant == 1) {
        boneAt(3.5f, 5, 11, 9.5f);
        boneAt(5, 12.5f, 12.5f, 12);
    } else {
        boneAt(4, 10, 9, 5.5f);
        // Rib fragments.
        for (int i = 0; i < 3; ++i)
            c.line(10 + i * 1.6f, 9, 11.5f + i * 1.6f, 13, 0.9f, bone);
    }
    return c;
}

// Small glowing mushrooms in clusters (transparent around them).
PixelCanvas mushroomsTile(int variant) {
    PixelCanvas c(T, T);
    const Rgba stem = hex(0xd8d2c0), stemShade = hex(0x8a8372);
    const Rgba cap = variant == 2 ? hex(0xff8a3d) : hex(0x5ff0c4);
    const Rgba capLight = variant == 2 ? hex(0xffd49a) : hex(0xc8fff0);
    auto shroom = [&](float x, float y, float h, float r) {
        c.ellipse(x, y + 0.5f, r * 2.2f, 1.6f, withAlpha(cap, 0.22f));
        c.line(x, y, x, y - h, 1.2f, stem);
        c.set(int(x), int(y) - 1, stemShade);
        c.ellipse(x, y - h, r, r * 0.6f, cap);
        c.ellipse(x - r * 0.3f, y - h - r * 0.2f, r * 0.45f, r * 0.25f, capLight);
    };
    if (variant == 0) {
        shroom(6, 12, 4, 2.6f);
        shroom(10, 13, 2.5f, 1.8f);
    } else if (variant == 1) {
        shroom(5, 10, 3, 2.0f);
        shroom(9, 13, 4.5f, 2.8f);
        shroom(12.5f, 11, 2, 1.4f);
    } else {
        shroom(8, 12, 5, 3.0f);
        shroom(4.5f, 13, 2, 1.4f);
    }
    return c;
}

} // namespace

void paintTiles(SpriteSink& out) {
    for (int v = 0; v < 4; ++v)
        add(out, "floor_" + std::to_string(v), floorTile(v));
    for (int v = 0; v < 4; ++v)
        add(out, "wall_" + std::to_string(v), wallTile(v));
    for (int v = 0; v < 3; ++v)
        add(out, "burned_" + std::to_string(v), burnedTile(v));
    for (int v = 0; v < 3; ++v)
        add(out, "moss_" + std::to_string(v), mossTile(v));
    for (int v = 0; v < 3; ++v)
        add(out, "crystal_" + std::to_string(v), crystalTile(v));
    for (int v = 0; v < 3; ++v)
        add(out, "vein_" + std::to_string(v), veinTile(v));
    for (int v = 0; v < 3; ++v)
        add(out, "bones_" + std::to_string(v), bonesTile(v));
    for (int v = 0; v < 3; ++v)
        add(out, "mushrooms_" + std::to_string(v), mushroomsTile(v));
}

} // namespace Tolvex::art
