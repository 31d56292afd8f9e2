// A frame's draws kept and drawn again through plain SDL calls: what the
// frame costs with the game, its batching and its caches taken away.
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/DisplayImpl.h"

namespace tvx {

namespace {

// The batcher writes a quad as corners 0 1 2 3 and the triangles 0 1 2, 2 3 0.
bool isQuad(const std::vector<int>& idx, size_t at) {
    // Six indices must be left from `at`, so a short tail fails here before anything past the end
    // is read. With b = 8 the run has to be 8 9 10 10 11 8 to match.
    if (at + 6 > idx.size()) return false;
    const int b = idx[at];
    return idx[at + 1] == b + 1 && idx[at + 2] == b + 2 && idx[at + 3] == b + 2 && idx[at + 4] == b + 3 &&
           idx[at + 5] == b;
}

// SDL_RenderCopyExF takes no corners, so the quad is turned back into a source rectangle, an
// unturned destination, an angle and mirror flags. Corner 0's colour stands for the whole quad,
// and it stays set on the texture until drawRecordedList resets it.
void copyQuad(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x),
                u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
    const float v0 = std::min(v[0].tex_coord.y, v[3].tex_coord.y),
                v1 = std::max(v[0].tex_coord.y, v[3].tex_coord.y);
    // Texture coordinates become texels: u from 0.25 to 0.5 on a texture 256 wide gives x 64 and
    // width 64. A solid fill samples one point with all four corners, which would give an empty
    // source, so each side is at least one texel.
    const SDL_Rect src{int(std::lround(u0 * float(tw))), int(std::lround(v0 * float(th))),
                       std::max(1, int(std::lround((u1 - u0) * float(tw)))),
                       std::max(1, int(std::lround((v1 - v0) * float(th))))};
    // Sizes come from the lengths of two sides, so they hold for a turned quad too. The rectangle
    // is centred on the middle of the diagonal because SDL turns a copy about its centre when no
    // pivot is given.
    const float w = std::hypot(v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y);
    const float h = std::hypot(v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y);
    const float cx = (v[0].position.x + v[2].position.x) * 0.5f,
                cy = (v[0].position.y + v[2].position.y) * 0.5f;
    const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    // The direction of the top edge. SDL's y runs down and its angles run clockwise, so no sign
    // change is needed: corner 1 straight below corner 0 gives 90.
    const double angle =
        std::atan2(v[1].position.y - v[0].position.y, v[1].position.x - v[0].position.x) * 57.29577951308232;
    int flip = SDL_FLIP_NONE;
    // The source rectangle was built from minima and maxima, which loses any mirroring; the order
    // of the corners' coordinates brings it back.
    if (v[1].tex_coord.x < v[0].tex_coord.x) flip |= SDL_FLIP_HORIZONTAL;
    if (v[3].tex_coord.y < v[0].tex_coord.y) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(t, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(t, v[0].color.a);
    SDL_RenderCopyExF(r, t, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
}

// The area of a triangle's part inside [0, w] x [0, h].
double clippedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, float w, float h) {
    // The polygon is cut by one border after another. Each pass keeps the points inside and adds a
    // crossing wherever an edge changes sides; a triangle wholly outside ends up empty and has
    // area 0.
    std::vector<SDL_FPoint> poly{a, b, c}, next;
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_FPoint p = poly[i], q = poly[(i + 1) % poly.size()];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next.push_back(p);
            if (pin != qin) next.push_back(cross(p, q));
        }
        poly.swap(next);
    };
    // Called only for two points on opposite sides of the border, so the divisor is not zero.
    auto lerpX = [](SDL_FPoint p, SDL_FPoint q, float x) {
        const float t = (x - p.x) / (q.x - p.x);
        return SDL_FPoint{x, p.y + (q.y - p.y) * t};
    };
    auto lerpY = [](SDL_FPoint p, SDL_FPoint q, float y) {
        const float t = (y - p.y) / (q.y - p.y);
        return SDL_FPoint{p.x + (q.x - p.x) * t, y};
    };
    clip([](SDL_FPoint p) { return p.x >= 0; }, [&](SDL_FPoint p, SDL_FPoint q) { return lerpX(p, q, 0); });
    clip([&](SDL_FPoint p) { return p.x <= w; }, [&](SDL_FPoint p, SDL_FPoint q) { return lerpX(p, q, w); });
    clip([](SDL_FPoint p) { return p.y >= 0; }, [&](SDL_FPoint p, SDL_FPoint q) { return lerpY(p, q, 0); });
    clip([&](SDL_FPoint p) { return p.y <= h; }, [&](SDL_FPoint p, SDL_FPoint q) { return lerpY(p, q, h); });
    // Shoelace sum, made positive at the end because triangles may wind either way. The triangle
    // (0,0) (10,0) (0,10) cut at w = 5 becomes (0,0) (5,0) (5,5) (0,10): twice is 75 and the area
    // 37.5.
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const SDL_FPoint p = poly[i], q = poly[(i + 1) % poly.size()];
        twice += double(p.x) * double(q.y) - double(q.x) * double(p.y);
    }
    return std::abs(twice) * 0.5;
}

} // namespace

void Display::recordDrawList(bool on) {
    Impl& d = *impl_;
    d.recording = on;
    d.batch.record(on ? &d.drawList : nullptr);
    if (!on) d.drawList.clear();
}

DrawListSize Display::drawListSize() const {
    const Impl& d = *impl_;
    DrawListSize out;
    const SDL_Texture* last = nullptr;
    const float w = float(d.output.x), h = float(d.output.y);
    for (const auto& b : d.drawList) {
        // `last` starts as null, so an untextured first batch is not counted as a switch.
        if (b.texture != last) ++out.textureSwitches;
        last = b.texture;
        double area = 0;
        for (size_t i = 0; i + 2 < b.indices.size(); i += 3)
            area += clippedArea(b.vertices[size_t(b.indices[i])].position,
                                b.vertices[size_t(b.indices[i + 1])].position,
                                b.vertices[size_t(b.indices[i + 2])].position, w, h);
        // Overlaps are not merged: a pixel under three quads adds three, which makes this a
        // measure of fill work.
        out.pixels += area;
        if (b.blend == render::Blend::Additive) out.additivePixels += area;
        for (size_t i = 0; i < b.indices.size();) {
            if (isQuad(b.indices, i)) {
                ++out.quads;
                i += 6;
            } else {
                ++out.triangles;
                i += 3;
            }
        }
    }
    return out;
}

void Display::drawRecordedList() {
    Impl& d = *impl_;
    if (!d.drawing()) return;
    SDL_Renderer* r = d.renderer;
    // Recorded batches carry no clip rectangle, so one left by setClip would cut the whole replay.
    SDL_RenderSetClipRect(r, nullptr);
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    SDL_SetRenderDrawColor(r, ch(d.drawListClear.r), ch(d.drawListClear.g), ch(d.drawListClear.b), 255);
    SDL_RenderClear(r);
    for (const auto& b : d.drawList) {
        const SDL_BlendMode mode = detail::sdlBlendMode(b.blend);
        if (b.texture) SDL_SetTextureBlendMode(b.texture, mode);
        SDL_SetRenderDrawBlendMode(r, mode);
        std::vector<int> rest;
        for (size_t i = 0; i < b.indices.size();) {
            // Plain copies want a textured quad of one colour; anything else
            // (lines, gradients, untextured shapes) goes out as triangles.
            const SDL_Vertex* v = isQuad(b.indices, i) ? &b.vertices[size_t(b.indices[i])] : nullptr;
            if (v && b.texture && v[0].color.r == v[2].color.r && v[0].color.a == v[2].color.a) {
                copyQuad(r, b.texture, v);
                i += 6;
                continue;
            }
            // Indices still refer to the batch's full vertex array, so they are copied unchanged.
            // These triangles go out together after the batch's plain copies.
            const size_t n = v ? 6 : 3;
            rest.insert(rest.end(), b.indices.begin() + long(i), b.indices.begin() + long(i + n));
            i += n;
        }
        if (b.texture) {
            SDL_SetTextureColorMod(b.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(b.texture, 255);
        }
        if (!rest.empty())
            SDL_RenderGeometry(r, b.texture, b.vertices.data(), int(b.vertices.size()), rest.data(),
                               int(rest.size()));
    }
}

} // namespace tvx
