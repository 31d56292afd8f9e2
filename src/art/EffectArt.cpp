// Effects and basic shapes. Particle images are white (or grey) so that a
// particle system's colour over life tints them; explosions and puffs are
// frame sequences for sprite animation. The engine paints its own "white",
// "glow" and "particle_soft"; these are what the game adds.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/GameArt.h"
#include "platform/paint/Noise.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

PixelCanvas smoke(int size, uint32_t seed) {
    PixelCanvas c(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float n = fbm(x * 0.3f, y * 0.3f, seed, 3);
            const float a = std::clamp((1.0f - d) * 2.0f * (0.5f + n), 0.0f, 1.0f);
            if (a <= 0.02f) continue;
            c.set(x, y, withAlpha(mix(hex(0xffffff), hex(0xb0b0b0), n), a * 0.9f));
        }
    return c;
}

PixelCanvas spark() {
    PixelCanvas c(5, 5);
    c.set(2, 0, withAlpha(hex(0xffffff), 0.6f));
    c.set(2, 4, withAlpha(hex(0xffffff), 0.6f));
    c.set(0, 2, withAlpha(hex(0xffffff), 0.6f));
    c.set(4, 2, withAlpha(hex(0xffffff), 0.6f));
    c.rect(1, 2, 3, 1, hex(0xffffff));
    c.rect(2, 1, 1, 3, hex(0xffffff));
    return c;
}

// One frame of a fireball that swells, burns out and leaves smoke.
PixelCanvas explosion(int frame) {
    const int S = 24;
    PixelCanvas c(S, S);
    const float t = frame / 5.0f;
    const float radius = 4.0f + 7.5f * std::sqrt(t);
    const float heat = 1.0f - t; // 1 white-hot .. 0 smoke
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = x + 0.5f - S * 0.5f, dy = y + 0.5f - S * 0.5f;
            const float n = fbm(x * 0.25f + frame, y * 0.25f, 4242, 3);
            const float d = std::hypot(dx, dy) / (radius * (0.8f + n * 0.4f));
            if (d >= 1.0f) continue;
            const float inner = 1.0f - d;
            Rgba fire = mix(hex(0xd9331a), hex(0xffb02e), inner * 1.5f * heat + 0.2f);
            fire = mix(fire, hex(0xfff6d8), std::clamp((inner - 0.55f) * 3.0f * heat, 0.0f, 1.0f));
            const Rgba smokeC = mix(hex(0x2a2420), hex(0x5a504a), n);
            Rgba p = mix(fire, smokeC, std::clamp(t * 1.3f - inner * 0.4f, 0.0f, 1.0f));
            float a = std::clamp(inner * 3.0f, 0.0f, 1.0f) * (1.0f - t * t * 0.7f);
            // Burn holes into the late frames so the cloud breaks up.
            if (frame >= 4 && n < 0.42f) a *= 0.3f;
            c.blend(x, y, withAlpha(p, a));
        }
    return c;
}

// A white ring of dust opening up (for shots hitting walls).
PixelCanvas puff(int frame) {
    const int S = 12;
    PixelCanvas c(S, S);
    const float t = frame / 3.0f;
    c.ring(6, 6, 2.5f + 3.0f * t, 2.0f - t, withAlpha(hex(0xf4efe6), 0.9f - 0.6f * t));
    for (int i = 0; i < 5; ++i) {
        const float a = i * 1.2566f + frame * 0.4f;
        c.disc(6 + std::cos(a) * (2 + 3.5f * t), 6 + std::sin(a) * (2 + 3.5f * t), 1.1f - 0.2f * t,
               withAlpha(hex(0xffffff), 0.9f - 0.5f * t));
    }
    return c;
}

} // namespace

void paintEffects(SpriteSink& out) {
    addSmooth(out, "particle_smoke", smoke(16, 77));
    add(out, "particle_spark", spark());
    PixelCanvas sq(2, 2);
    sq.fill(hex(0xffffff));
    add(out, "particle_square", std::move(sq));
    for (int f = 0; f < 6; ++f)
        add(out, "explosion_" + std::to_string(f), explosion(f));
    for (int f = 0; f < 4; ++f)
        add(out, "puff_" + std::to_string(f), puff(f));
    PixelCanvas marker(4, 4);
    marker.disc(2, 2, 2, withAlpha(hex(0x9ff5e8), 0.7f));
    add(out, "trail_marker", std::move(marker));

    PixelCanvas circle(64, 64);
    circle.disc(32, 32, 31.5f, hex(0xffffff));
    addSmooth(out, "circle", std::move(circle));
    PixelCanvas ring(64, 64);
    ring.ring(32, 32, 31.5f, 5, hex(0xffffff));
    addSmooth(out, "ring", std::move(ring));
}

} // namespace Tolvex::art
