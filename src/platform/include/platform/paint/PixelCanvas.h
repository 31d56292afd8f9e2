#pragma once
// A small RGBA picture to paint sprites on, with the shapes sprites are made
// of. Rows run top to bottom, x to the right; coordinates are in pixels, and
// shapes take fractions (a pixel's centre is at +0.5). Shapes are anti-aliased
// over one pixel and blend source-over; writes outside the canvas are dropped.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/paint/Rgba.h"

namespace tvx::paint {

class PixelCanvas {
  public:
    PixelCanvas(int w, int h);
    int w() const { return w_; }
    int h() const { return h_; }

    // Transparent black outside the canvas.
    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Source-over blend with an extra coverage factor.
    void blend(int x, int y, Rgba c, float coverage = 1.0f);
    void fill(Rgba c);
    void rect(int x, int y, int w, int h, Rgba c);
    void rectBlend(int x, int y, int w, int h, Rgba c, float coverage = 1.0f);
    // Disc, ellipse and ring by centre and radii.
    void disc(float cx, float cy, float r, Rgba c);
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void ring(float cx, float cy, float r, float thickness, Rgba c);
    // A thick segment with round ends.
    void line(float x0, float y0, float x1, float y1, float width, Rgba c);
    // A filled polygon, either winding.
    void polygon(const std::vector<glm::vec2>& pts, Rgba c);
    // Transparent pixels next to opaque ones (4-neighbours) become `c`.
    void outline(Rgba c, uint8_t threshold = 128);
    // Darkens the lower-right and lightens the upper-left edge of opaque shapes.
    void bevel(float light, float dark);
    // Multiplies every visible pixel's colour by a noise factor in [1 - amount, 1 + amount].
    void grain(float amount, uint32_t seed);
    void flipX();
    // The same shape in one colour: every visible pixel becomes `c` with its
    // own coverage kept (a sprite's hit flash, its shadow).
    PixelCanvas silhouette(Rgba c) const;

    // Packed RGBA8, R in the lowest byte, row after row.
    const std::vector<uint32_t>& pixels() const { return px_; }
    std::vector<uint32_t>& pixels() { return px_; }

  private:
    int w_, h_;
    std::vector<uint32_t> px_;
};

// Blends src onto dst with src's top-left corner at (x, y).
void paste(PixelCanvas& dst, const PixelCanvas& src, int x, int y);

} // namespace tvx::paint
