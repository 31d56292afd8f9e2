/*
 * Draws sprites in software on a canvas of packed 32-bit pixels stored row by row. Ellipses,
 * rings, lines and polygons measure a signed distance at the pixel centre, turn it into coverage
 * and hand that to blend, while fill and rect overwrite. Reads outside the canvas give a default
 * Rgba and writes there are dropped, so shapes may hang over the edges. Passes that look at
 * neighbouring pixels write to a copy and swap it in at the end.
 */
#include "platform/paint/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/paint/Noise.h"

namespace tvx::paint {
namespace {

uint8_t clamp8(float v) {
    // Adding 0.5 before the cast rounds to nearest: 127.6 becomes 128.1 and is cut to 128. The
    // clamp comes first, so the largest value cast is 255.5, which still fits a byte.
    return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Coverage of a pixel by a shape whose signed distance at the pixel centre is d
// (negative inside): a one-pixel ramp is enough for art this small.
float coverage(float d) {
    // A centre exactly on the edge (d = 0) is half covered; from 0.5 inside it is full, from 0.5
    // outside it is nothing.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

} // namespace

PixelCanvas::PixelCanvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), 0u) {}

Rgba PixelCanvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    return unpack(px_[size_t(y) * w_ + x]);
}

void PixelCanvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[size_t(y) * w_ + x] = pack(c);
}

void PixelCanvas::blend(int x, int y, Rgba c, float cov) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float sa = c.a / 255.0f * std::clamp(cov, 0.0f, 1.0f);
    if (sa <= 0) return;
    const Rgba d = get(x, y);
    const float da = d.a / 255.0f;
    // Source-over with straight alpha: colours are weighted by their alpha, then divided by the
    // resulting alpha. A source at sa 0.5 over an opaque pixel gives oa = 1 and the average of
    // both colours.
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto ch = [&](uint8_t s, uint8_t dd) { return clamp8((s * sa + dd * da * (1 - sa)) / oa); };
    set(x, y, Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), clamp8(oa * 255.0f)});
}

void PixelCanvas::fill(Rgba c) {
    std::fill(px_.begin(), px_.end(), pack(c));
}

void PixelCanvas::rect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set(i, j, c);
}

void PixelCanvas::rectBlend(int x, int y, int w, int h, Rgba c, float cov) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            blend(i, j, c, cov);
}

void PixelCanvas::disc(float cx, float cy, float r, Rgba c) {
    ellipse(cx, cy, r, r, c);
}

void PixelCanvas::ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    // The box is a pixel wider than the shape on each side, so that the soft edge is not cut off.
    const int x0 = int(std::floor(cx - rx - 1)), x1 = int(std::ceil(cx + rx + 1));
    const int y0 = int(std::floor(cy - ry - 1)), y1 = int(std::ceil(cy + ry + 1));
    const float rmin = std::min(rx, ry);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Scaling by the smaller radius gives a true pixel distance for a circle but only an
            // estimate for an ellipse: with rx 8 and ry 4, a point 2 pixels beyond the x tip
            // yields (1.25 - 1) * 4 = 1.
            const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * rmin;
            blend(x, y, c, coverage(d));
        }
}

void PixelCanvas::ring(float cx, float cy, float r, float t, Rgba c) {
    const int x0 = int(std::floor(cx - r - 1)), x1 = int(std::ceil(cx + r + 1));
    const int y0 = int(std::floor(cy - r - 1)), y1 = int(std::ceil(cy + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dist = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // r is the outer radius and the band lies inside it. With r 10 and t 2 the middle is
            // at 9, so a distance of 9 gives -1 and a distance of 10 gives 0, the edge.
            const float d = std::abs(dist - (r - t * 0.5f)) - t * 0.5f;
            blend(x, y, c, coverage(d));
        }
}

void PixelCanvas::line(float x0, float y0, float x1, float y1, float width, Rgba c) {
    const float minx = std::min(x0, x1) - width, maxx = std::max(x0, x1) + width;
    const float miny = std::min(y0, y1) - width, maxy = std::max(y0, y1) + width;
    const glm::vec2 a{x0, y0}, b{x1, y1}, ab = b - a;
    // The lower bound avoids dividing by zero when both ends coincide; t is then 0 and the line
    // becomes a disc of diameter width.
    const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y)
        for (int x = int(std::floor(minx)); x <= int(std::ceil(maxx)); ++x) {
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            // Clamping t to the segment measures points past an end from that end, which gives the
            // line round caps.
            const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
            const float d = glm::length(p - (a + ab * t)) - width * 0.5f;
            blend(x, y, c, coverage(d));
        }
}

void PixelCanvas::polygon(const std::vector<glm::vec2>& pts, Rgba c) {
    if (pts.size() < 3) return;
    float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
    for (auto p : pts) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    // Winding-agnostic: distance to the nearest edge, sign from the inside test.
    for (int y = int(std::floor(miny)) - 1; y <= int(std::ceil(maxy)); ++y)
        for (int x = int(std::floor(minx)) - 1; x <= int(std::ceil(maxx)); ++x) {
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            bool inside = false;
            float best = 1e9f;
            // j trails i by one and starts at the last point, so the closing edge is included
            // without repeating the first point.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const glm::vec2 a = pts[j], b = pts[i];
                // Even-odd rule: inside flips for each edge crossed by a ray from p toward larger
                // x. The first condition needs the ends on different sides of p.y, so b.y - a.y
                // cannot be zero in the division.
                if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x))
                    inside = !inside;
                const glm::vec2 ab = b - a;
                const float t =
                    std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
                best = std::min(best, glm::length(p - (a + ab * t)));
            }
            blend(x, y, c, coverage(inside ? -best : best));
        }
}

void PixelCanvas::outline(Rgba c, uint8_t threshold) {
    // Neighbours are read from px_ while results go to the copy; written in place, a fresh outline
    // pixel could count as an edge for the next one and the outline would spread.
    std::vector<uint32_t> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (get(x, y).a >= threshold) continue;
            const bool edge = get(x - 1, y).a >= threshold || get(x + 1, y).a >= threshold ||
                              get(x, y - 1).a >= threshold || get(x, y + 1).a >= threshold;
            if (!edge) continue;
            // Keep what little was there (anti-aliased fringe) underneath the outline.
            Rgba under = get(x, y);
            Rgba o = c;
            // mix blends alpha as well, which would thin the outline over a faint fringe, so the
            // outline's own alpha is put back.
            if (under.a > 0) o = mix(under, c, 0.75f), o.a = c.a;
            out[size_t(y) * w_ + x] = pack(o);
        }
    px_ = std::move(out);
}

// Each pixel keeps its own alpha, so soft edges survive; the alpha of c is not used.
PixelCanvas PixelCanvas::silhouette(Rgba c) const {
    PixelCanvas s(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (const Rgba p = get(x, y); p.a > 0) s.set(x, y, Rgba{c.r, c.g, c.b, p.a});
    return s;
}

void PixelCanvas::bevel(float light, float dark) {
    std::vector<uint32_t> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Rgba p = get(x, y);
            if (p.a < 128) continue;
            const bool topLeftOpen = get(x - 1, y).a < 128 || get(x, y - 1).a < 128;
            const bool bottomRightOpen = get(x + 1, y).a < 128 || get(x, y + 1).a < 128;
            // A pixel open on both sides, as in a line one pixel wide, keeps its colour, and so
            // does one open on neither.
            if (topLeftOpen && !bottomRightOpen)
                p = scale(p, light);
            else if (bottomRightOpen && !topLeftOpen)
                p = scale(p, dark);
            out[size_t(y) * w_ + x] = pack(p);
        }
    px_ = std::move(out);
}

// The hash is spread from 0..1 to -1..1, so an amount of 0.1 scales colours by 0.9 to 1.1. One
// factor serves all three channels, which shifts brightness rather than hue, and the same seed
// repeats the pattern.
void PixelCanvas::grain(float amount, uint32_t seed) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Rgba p = get(x, y);
            if (p.a == 0) continue;
            set(x, y, scale(p, 1.0f + (hash01(x, y, seed) * 2 - 1) * amount));
        }
}

void PixelCanvas::flipX() {
    for (int y = 0; y < h_; ++y)
        std::reverse(px_.begin() + size_t(y) * w_, px_.begin() + size_t(y + 1) * w_);
}

void paste(PixelCanvas& dst, const PixelCanvas& src, int x, int y) {
    for (int j = 0; j < src.h(); ++j)
        for (int i = 0; i < src.w(); ++i) {
            const Rgba p = src.get(i, j);
            if (p.a) dst.blend(x + i, y + j, p);
        }
}

} // namespace tvx::paint
