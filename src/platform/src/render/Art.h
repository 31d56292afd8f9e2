#pragma once
// The painter's kit for the game's procedural art: a small RGBA canvas with
// the handful of primitives the sprites are made of, and a sink that collects
// finished sprites for the catalogue. Canvas rows run top to bottom, like the
// atlas; pivots are given in the catalogue's bottom-up convention.
//
// Nothing here draws at random: noise comes from a hash of the pixel and a
// seed, so the art is the same on every run and every machine.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tvx::art {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba hex(uint32_t rgb, uint8_t a = 255) {
    return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}
Rgba mix(Rgba a, Rgba b, float t);
Rgba scale(Rgba c, float k); // brightness, alpha kept
Rgba withAlpha(Rgba c, float a);

// Deterministic value noise in [0, 1].
float hash01(int x, int y, uint32_t seed);
float valueNoise(float x, float y, uint32_t seed); // smooth, lattice of 1 pixel
float fbm(float x, float y, uint32_t seed, int octaves = 3);

class Canvas {
  public:
    Canvas(int w, int h);
    int w() const { return w_; }
    int h() const { return h_; }

    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Source-over blend with an extra coverage factor.
    void blend(int x, int y, Rgba c, float coverage = 1.0f);
    void fill(Rgba c);
    void rect(int x, int y, int w, int h, Rgba c);
    void rectBlend(int x, int y, int w, int h, Rgba c, float coverage = 1.0f);
    // Anti-aliased disc / ellipse / ring (centre and radii in pixels, fractions allowed).
    void disc(float cx, float cy, float r, Rgba c);
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void ring(float cx, float cy, float r, float thickness, Rgba c);
    // Anti-aliased thick segment.
    void line(float x0, float y0, float x1, float y1, float width, Rgba c);
    // Filled convex polygon, anti-aliased.
    void polygon(const std::vector<glm::vec2>& pts, Rgba c);
    // Transparent pixels next to opaque ones (4-neighbours) become `c`.
    void outline(Rgba c, uint8_t threshold = 128);
    // Darkens the lower-right and lightens the upper-left edge of opaque shapes.
    void bevel(float light, float dark);
    // Multiplies every opaque pixel's colour by a per-pixel noise factor in [1 - amount, 1 + amount].
    void grain(float amount, uint32_t seed);
    void flipX();

    const std::vector<uint32_t>& pixels() const { return px_; }
    std::vector<uint32_t>& pixels() { return px_; }

  private:
    int w_, h_;
    std::vector<uint32_t> px_; // R lowest byte
};

// Pixel art from rows of characters: each character looks up its colour in
// `palette` ('.' and ' ' are transparent); rows may be shorter than `width`.
struct PaletteEntry {
    char key;
    Rgba color;
};
Canvas fromRows(const std::vector<std::string>& rows, const std::vector<PaletteEntry>& palette,
                int width = 0);
// Pastes src onto dst with its top-left corner at (x, y), blending.
void paste(Canvas& dst, const Canvas& src, int x, int y);

struct PaintedSprite {
    std::string name;
    Canvas canvas;
    glm::vec2 pivot{0.5f, 0.5f};
    glm::ivec4 border{0};
    bool smooth = false; // sampled with linear filtering (glows)
};

using SpriteSink = std::vector<PaintedSprite>;

void add(SpriteSink& out, std::string name, Canvas c, glm::vec2 pivot = {0.5f, 0.5f},
         glm::ivec4 border = {0, 0, 0, 0});

void paintTiles(SpriteSink& out);
void paintActors(SpriteSink& out);
void paintItems(SpriteSink& out);
void paintEffects(SpriteSink& out);
void paintUi(SpriteSink& out);

} // namespace tvx::art
