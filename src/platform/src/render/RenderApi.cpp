// The batcher and the drawing interface of Renderer.h.
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "render/DisplayImpl.h"
#include "render/Renderer.h"
#include "render/SpriteCatalogue.h"

namespace tvx::detail {

// Splits the quad along the diagonal from corner 0 to corner 2. With 8 vertices waiting, the
// triangles are (8, 9, 10) and (10, 11, 8). Call use() first, since the quad goes out with
// whatever texture and blend are current.
void Batcher::quad(const SDL_FPoint p[4], const SDL_FPoint uv[4], SDL_Color c) {
    const int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(SDL_Vertex{p[i], c, uv[i]});
    index(base, base + 1, base + 2);
    index(base + 2, base + 3, base);
}

// The same split as quad(), with a colour per corner that SDL blends across each triangle.
void Batcher::quadColors(const SDL_FPoint p[4], const SDL_FPoint uv[4], const SDL_Color c[4]) {
    const int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(SDL_Vertex{p[i], c[i], uv[i]});
    index(base, base + 1, base + 2);
    index(base + 2, base + 3, base);
}

// The caller's indices count from its own first vertex, so they are shifted by what is already
// waiting: with base 6, index 2 becomes 8. Without indices the vertices are taken in order, three
// to a triangle, and `ni` is ignored.
void Batcher::triangles(const SDL_Vertex* v, int n, const int* idx, int ni) {
    const int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + n);
    if (idx) {
        for (int i = 0; i < ni; ++i)
            indices_.push_back(base + idx[i]);
    } else {
        for (int i = 0; i < n; ++i)
            indices_.push_back(base + i);
    }
}

// Sends the waiting triangles as one draw call. Texture and blend stay current, so more quads of
// the same kind can follow without another use().
void Batcher::flush() {
    // Vertices that no index refers to draw nothing, so they are dropped without a call to SDL.
    if (!renderer_ || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    const SDL_BlendMode mode = sdlBlendMode(blend_);
    // SDL_RenderGeometry takes the blend mode from the texture when there is one, and from the
    // renderer's draw mode otherwise.
    if (texture_)
        SDL_SetTextureBlendMode(texture_, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    // Copied before the buffers are emptied. The recording keeps only the texture pointer, so it
    // is good only as long as that texture lives.
    if (record_) record_->push_back(Recorded{texture_, blend_, vertices_, indices_});
    if (stats_) ++stats_->drawCalls;
    vertices_.clear();
    indices_.clear();
}

} // namespace tvx::detail

namespace tvx::render {
namespace {

Display::Impl* impl() {
    Display* d = Display::current();
    return d ? &d->impl() : nullptr;
}

// The gate for every drawing call here: null when there is no display, when it is closed and when
// it is headless.
Display::Impl* drawingImpl() {
    Display::Impl* d = impl();
    return d && d->drawing() ? d : nullptr;
}

SDL_Color toColor(glm::vec4 c) {
    // Clamping comes first because a float outside Uint8's range has no defined conversion. The
    // added 0.5 rounds to nearest: 0.5 gives 128, and anything above 1 gives 255.
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// The four corners of a screen rectangle in SDL space: top-left, top-right,
// bottom-right, bottom-left, turned about the centre.
void corners(const Display::Impl& d, const ScreenRect& r, float angleDegrees, SDL_FPoint out[4]) {
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const glm::vec2 local[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    const float a = angleDegrees * 0.017453292f;
    const float cs = std::cos(a), sn = std::sin(a);
    for (int i = 0; i < 4; ++i) {
        // Turned while y still runs up, so positive angles go counter-clockwise on screen: 90
        // degrees takes (hw, hh) to (-hh, hw). An angle of zero skips the arithmetic and keeps the
        // corners exact.
        const glm::vec2 p = angleDegrees == 0.0f ? local[i]
                                                 : glm::vec2{local[i].x * cs - local[i].y * sn,
                                                             local[i].x * sn + local[i].y * cs};
        // The flip to SDL's downward y comes last: on an output 720 high, y = 700 becomes 20.
        out[i] = SDL_FPoint{cx + p.x, d.flipY(cy + p.y)};
    }
}

} // namespace

bool active() {
    return drawingImpl() != nullptr;
}

// Call flush() before drawing with this directly, or triangles still waiting in the batch will
// land on top.
SDL_Renderer* sdlRenderer() {
    Display::Impl* d = drawingImpl();
    return d ? d->renderer : nullptr;
}

SDL_Window* sdlWindow() {
    Display::Impl* d = drawingImpl();
    return d ? d->window : nullptr;
}

// Uses impl() rather than drawingImpl(), so a headless display still reports its size.
glm::ivec2 outputSize() {
    Display::Impl* d = impl();
    return d ? d->output : glm::ivec2{Display::kVirtualWidth, Display::kVirtualHeight};
}

// Window units can be larger than output pixels. With a 1280x720 window on a 2560x1440 output,
// (100, 50) scales to (200, 100) and flips to (200, 1340).
glm::vec2 windowToScreen(float x, float y) {
    Display::Impl* d = drawingImpl();
    if (!d) return {x, float(Display::kVirtualHeight) - y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(d->window, &ww, &wh);
    const float sx = ww > 0 ? float(d->output.x) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(d->output.y) / float(wh) : 1.0f;
    return {x * sx, float(d->output.y) - y * sy};
}

// An unknown name falls back to the first sprite of the family with that name. The pointer goes
// into `regions`, so it holds only until the atlas is rebuilt; look it up again instead of storing
// it.
const SpriteRegion* sprite(std::string_view name) {
    Display::Impl* d = drawingImpl();
    if (!d) return nullptr;
    const auto& cat = detail::spriteCatalogue();
    int i = cat.indexOf(name);
    if (i < 0) {
        auto fam = Sprites::family(name);
        if (!fam.empty()) i = cat.indexOf(fam.front());
    }
    // The catalogue can grow after the upload. Such a sprite has an index but no region yet, and
    // gives null until present() rebuilds the textures.
    return i >= 0 && size_t(i) < d->regions.size() ? &d->regions[size_t(i)] : nullptr;
}

void fillRect(const ScreenRect& r, glm::vec4 color, Blend blend) {
    Display::Impl* d = drawingImpl();
    if (!d) return;
    // Drawing rectangles with a sprite lets them share a batch with other sprites on the same
    // atlas page.
    const SpriteRegion* white = sprite("white");
    if (!white) return;
    SDL_FPoint p[4];
    corners(*d, r, 0.0f, p);
    // Sample the middle of the white square: no edge, no filtering surprises.
    const float u = (white->u0 + white->u1) * 0.5f, v = (white->v0 + white->v1) * 0.5f;
    const SDL_FPoint uv[4] = {{u, v}, {u, v}, {u, v}, {u, v}};
    d->batch.use(white->texture, blend);
    d->batch.quad(p, uv, toColor(color));
}

void drawSprite(std::string_view name, const ScreenRect& dst, glm::vec4 color, bool flipX, float angleDegrees,
                Blend blend) {
    Display::Impl* d = drawingImpl();
    if (!d) return;
    const SpriteRegion* s = sprite(name);
    if (!s) return;
    SDL_FPoint p[4];
    corners(*d, dst, angleDegrees, p);
    // The corners stay put and only the texture's left and right sides are swapped.
    const float ul = flipX ? s->u1 : s->u0, ur = flipX ? s->u0 : s->u1;
    const SDL_FPoint uv[4] = {{ul, s->v0}, {ur, s->v0}, {ur, s->v1}, {ul, s->v1}};
    d->batch.use(s->texture, blend);
    d->batch.quad(p, uv, toColor(color));
}

// `part` holds left, bottom, right and top as fractions of the sprite: (0, 0, 0.5, 1) is its left
// half.
void drawSpritePart(std::string_view name, const ScreenRect& dst, glm::vec4 part, glm::vec4 color) {
    Display::Impl* d = drawingImpl();
    if (!d) return;
    const SpriteRegion* s = sprite(name);
    if (!s) return;
    SDL_FPoint p[4];
    corners(*d, dst, 0.0f, p);
    auto u = [&](float f) { return s->u0 + (s->u1 - s->u0) * f; };
    // With v0 = 0.25 and v1 = 0.5, a height of 0 gives 0.5, the bottom row, and 0.75 gives 0.3125.
    auto v = [&](float f) { return s->v1 + (s->v0 - s->v1) * f; }; // part's v runs up
    const SDL_FPoint uv[4] = {
        {u(part.x), v(part.w)}, {u(part.z), v(part.w)}, {u(part.z), v(part.y)}, {u(part.x), v(part.y)}};
    d->batch.use(s->texture, Blend::Alpha);
    d->batch.quad(p, uv, toColor(color));
}

// Draws up to nine quads: the corners keep their border size, the edges stretch one way and the
// middle stretches both ways.
void drawSpriteSliced(std::string_view name, const ScreenRect& dst, glm::vec4 color, float borderScale) {
    Display::Impl* d = drawingImpl();
    if (!d) return;
    const SpriteRegion* s = sprite(name);
    if (!s) return;
    const glm::ivec2 size = s->info->size;
    const glm::ivec4 b = s->info->border; // left, bottom, right, top
    // Borders shrink together when the rectangle is smaller than both of them.
    float sx = borderScale, sy = borderScale;
    // Borders of 8 + 8 at scale 2 need 32 pixels. In a width of 24, sx becomes 1.5, each border
    // takes 12 and the middle column has no width left. The two axes shrink independently.
    if ((b.x + b.z) * sx > dst.w && b.x + b.z > 0) sx = dst.w / float(b.x + b.z);
    if ((b.y + b.w) * sy > dst.h && b.y + b.w > 0) sy = dst.h / float(b.y + b.w);
    const float xs[4] = {dst.x, dst.x + b.x * sx, dst.x + dst.w - b.z * sx, dst.x + dst.w};
    const float ys[4] = {dst.y, dst.y + b.y * sy, dst.y + dst.h - b.w * sy, dst.y + dst.h};
    // The cuts in the texture come from the unscaled border, so borderScale changes only the size
    // on screen.
    const float us[4] = {s->u0, s->u0 + (s->u1 - s->u0) * b.x / float(size.x),
                         s->u1 - (s->u1 - s->u0) * b.z / float(size.x), s->u1};
    // Listed from bottom to top to match `ys`, hence from v1 to v0.
    const float vs[4] = {s->v1, s->v1 - (s->v1 - s->v0) * b.y / float(size.y),
                         s->v0 + (s->v1 - s->v0) * b.w / float(size.y), s->v0};
    d->batch.use(s->texture, Blend::Alpha);
    const SDL_Color c = toColor(color);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips columns and rows with no size, such as a missing border or a squeezed-out
            // middle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const SDL_FPoint p[4] = {{xs[i], d->flipY(ys[j + 1])},
                                     {xs[i + 1], d->flipY(ys[j + 1])},
                                     {xs[i + 1], d->flipY(ys[j])},
                                     {xs[i], d->flipY(ys[j])}};
            const SDL_FPoint uv[4] = {
                {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}, {us[i], vs[j]}};
            d->batch.quad(p, uv, c);
        }
}

// `uv` has its origin at the top, and null means the whole texture. The quad waits in the batch,
// so the texture must live until the next flush.
void drawTexture(SDL_Texture* texture, const ScreenRect& dst, glm::vec4 color, const SDL_FRect* uv) {
    Display::Impl* d = drawingImpl();
    if (!d || !texture) return;
    SDL_FPoint p[4];
    corners(*d, dst, 0.0f, p);
    const SDL_FRect r = uv ? *uv : SDL_FRect{0, 0, 1, 1};
    const SDL_FPoint t[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    d->batch.use(texture, Blend::Alpha);
    d->batch.quad(p, t, toColor(color));
}

bool placeInPage(int width, int height, const void* rgba, int pitch, PagePlace& out) {
    Display::Impl* d = drawingImpl();
    return d && d->place(width, height, rgba, pitch, out);
}

void releaseFromPage(const PagePlace& place) {
    if (Display::Impl* d = drawingImpl()) d->release(place);
}

// Compare with PagePlace::generation to see whether a place still holds. Uploads count from 1, so
// the 0 given while nothing is drawn matches none of them.
uint64_t pageGeneration() {
    Display::Impl* d = drawingImpl();
    return d ? d->pageGeneration : 0;
}

// Unlike the rectangle calls, this takes vertices already in SDL pixels with y running down. A
// null texture draws plain vertex colours.
void drawTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount, Blend blend) {
    Display::Impl* d = drawingImpl();
    if (!d || !vertices || vertexCount <= 0) return;
    d->batch.use(texture, blend);
    d->batch.triangles(vertices, vertexCount, indices, indexCount);
}

void setClip(const ScreenRect* r) {
    Display::Impl* d = drawingImpl();
    if (!d) return;
    // SDL applies the clip when triangles are submitted, so those gathered under the old clip must
    // go out first.
    d->batch.flush();
    if (!r) {
        SDL_RenderSetClipRect(d->renderer, nullptr);
        return;
    }
    // SDL wants the top edge: on an output 720 high, a rectangle with y = 100 and h = 50 starts at
    // row 570.
    const SDL_Rect c{int(std::floor(r->x)), int(std::floor(d->flipY(r->y + r->h))), int(std::ceil(r->w)),
                     int(std::ceil(r->h))};
    SDL_RenderSetClipRect(d->renderer, &c);
}

void flush() {
    if (Display::Impl* d = drawingImpl()) d->batch.flush();
}

int addEventHook(EventHook hook) {
    Display::Impl& d = Engine::get().module<Display>().impl();
    // Hooks and overlays draw from one counter that starts at 1, so 0 is never a valid id.
    const int id = d.nextId++;
    d.eventHooks.push_back({id, std::move(hook)});
    return id;
}

// An id that is not found changes nothing. A hook removed while pumpEvents() is handing out an
// event may still get that one, because a copy of the list is being walked.
void removeEventHook(int id) {
    Display::Impl* d = impl();
    if (!d) return;
    std::erase_if(d->eventHooks, [id](const auto& h) { return h.id == id; });
}

int addOverlay(OverlayDrawer draw, int order) {
    Display::Impl& d = Engine::get().module<Display>().impl();
    const int id = d.nextId++;
    d.overlays.push_back({id, order, std::move(draw)});
    // Lower orders come first, and the stable sort keeps equal ones as they were added: A, B and C
    // with orders 0, 10 and 0 end up as A, C, B.
    std::stable_sort(d.overlays.begin(), d.overlays.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    return id;
}

void removeOverlay(int id) {
    Display::Impl* d = impl();
    if (!d) return;
    std::erase_if(d->overlays, [id](const auto& o) { return o.id == id; });
}

} // namespace tvx::render
