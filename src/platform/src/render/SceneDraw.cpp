// One picture of the current scene: collect what is visible, sort it by
// layer and order, and turn it into batched geometry.
#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Display.h"
#include "platform/LineRenderer.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/PointLight.h"
#include "platform/SpriteRenderer.h"
#include "platform/Sprites.h"
#include "platform/TileMapRenderer.h"
#include "platform/Time.h"
#include "render/DisplayImpl.h"
#include "render/RenderRegistry.h"
#include "render/SpriteCatalogue.h"

namespace tvx {
namespace {

// Drawables on this sorting layer or above are drawn after the lights and flashes and keep their
// full colour; those below are dimmed by the ambient light.
constexpr int kUiLayer = 7;

SDL_Color toColor(glm::vec4 c) {
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// The camera's window on the world for one frame. min and max are the visible world rectangle used
// for culling, and ppu is output pixels per world unit. render() fills it only when there is a
// camera.
struct View {
    glm::vec2 centre;
    glm::vec2 min, max;
    float ppu;
    glm::vec2 half; // output half size in pixels

    // World y points up and SDL's y points down, hence the subtraction. With centre (10, 5), ppu
    // 36 and half (640, 360), the world point (11, 6) lands at (676, 324).
    SDL_FPoint toScreen(glm::vec2 w) const {
        return SDL_FPoint{(w.x - centre.x) * ppu + half.x, half.y - (w.y - centre.y) * ppu};
    }
    // Boxes that only touch the edge of the view count as visible.
    bool overlaps(glm::vec2 lo, glm::vec2 hi) const {
        return hi.x >= min.x && lo.x <= max.x && hi.y >= min.y && lo.y <= max.y;
    }
};

// Falls back to the first member of the sprite's family when the exact name is not in the
// catalogue. The result is null when neither is found or the index has no region. It points into
// d.regions, so it must not be kept across a change to that list.
const render::SpriteRegion* regionFor(const Display::Impl& d, std::string_view name) {
    const auto& cat = detail::spriteCatalogue();
    int i = cat.indexOf(name);
    if (i < 0) {
        auto fam = Sprites::family(name);
        if (!fam.empty()) i = cat.indexOf(fam.front());
    }
    return i >= 0 && size_t(i) < d.regions.size() ? &d.regions[size_t(i)] : nullptr;
}

// Turns drawables into batched geometry, one call per drawable in draw order. The calls share
// ambient_: setAmbient() comes before the dimmed layers, and lights() puts it back to 1 for
// whatever follows. The View is held by reference and must outlive the drawer.
class SceneDrawer {
  public:
    SceneDrawer(Display::Impl& d, const View& v) : d_(d), v_(v) {}

    void sprite(SpriteRenderer& s) {
        const render::SpriteRegion* r = regionFor(d_, s.sprite);
        // A sprite with nothing visible has opaque (0, 0, 0, 0), so its right edge is not beyond
        // its left one and it is skipped here.
        if (!r || s.color.a <= 0.0f || r->opaque.z <= r->opaque.x) return;
        // Only the visible part of the image: a software rasteriser pays for
        // every blended pixel, clear ones included.
        const glm::vec2 size{r->info->size};
        // The pivot is a fraction of the size and becomes the local origin: size (2, 1) with pivot
        // (0.5, 0.5) puts the bottom-left corner at (-1, -0.5).
        const glm::vec2 origin = -r->info->pivot * size;
        const glm::vec2 lo = origin + glm::vec2{r->opaque.x, r->opaque.y} * size;
        const glm::vec2 hi = origin + glm::vec2{r->opaque.z, r->opaque.w} * size;
        // Corners run top-left, top-right, bottom-right, bottom-left, the same order as uv below;
        // the two must stay in step.
        glm::vec2 local[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
        // Flipping negates positions and leaves uv alone, so the picture mirrors about the pivot,
        // not about its own centre.
        if (s.flipX)
            for (auto& p : local)
                p.x = -p.x;
        if (s.flipY)
            for (auto& p : local)
                p.y = -p.y;
        // Local z is 0 for a sprite, so the matrix's third column drops out and only the x and y
        // rows are worked out.
        const glm::mat4 m = s.object().localToWorld();
        glm::vec2 world[4];
        glm::vec2 wmin{1e30f}, wmax{-1e30f};
        for (int i = 0; i < 4; ++i) {
            world[i] = glm::vec2{m[0][0] * local[i].x + m[1][0] * local[i].y + m[3][0],
                                 m[0][1] * local[i].x + m[1][1] * local[i].y + m[3][1]};
            wmin = glm::min(wmin, world[i]);
            wmax = glm::max(wmax, world[i]);
        }
        // The test uses the box round the turned corners and comes before batch.use(), so a sprite
        // out of view cannot cause a texture or blend change.
        if (!v_.overlaps(wmin, wmax)) return;
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = v_.toScreen(world[i]);
        const float du = r->u1 - r->u0, dv = r->v1 - r->v0;
        const float u0 = r->u0 + du * r->opaque.x, u1 = r->u0 + du * r->opaque.z;
        // opaque counts up from the bottom while v counts down from the top, so top and bottom
        // swap through 1 - y. With v0 = 0, v1 = 1 and a visible part from 0 to 0.5 (the lower
        // half), v runs from 0.5 to 1.
        const float v0 = r->v0 + dv * (1.0f - r->opaque.w), v1 = r->v0 + dv * (1.0f - r->opaque.y);
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        d_.batch.use(r->texture, render::Blend::Alpha);
        d_.batch.quad(p, uv, shade(s.color));
        ++d_.stats.sprites;
    }

    void particles(ParticleSystem& ps) {
        if (ps.particles().empty()) return;
        const render::SpriteRegion* r = regionFor(d_, ps.sprite);
        if (!r) return;
        // World-space particles already hold world positions. The others get only the object's
        // position added; its rotation and scale do not affect them.
        const glm::vec2 base = ps.worldSpace ? glm::vec2{0.0f} : glm::vec2{ps.object().position()};
        // A particle's size is the length of the image's longer side. A 64 by 32 sprite gives
        // aspect (1, 0.5), so size 2 covers 2 by 1 world units.
        const glm::vec2 aspect = r->info->size.x >= r->info->size.y
                                     ? glm::vec2{1.0f, float(r->info->size.y) / float(r->info->size.x)}
                                     : glm::vec2{float(r->info->size.x) / float(r->info->size.y), 1.0f};
        if (r->opaque.z <= r->opaque.x) return;
        d_.batch.use(r->texture, ps.additive ? render::Blend::Additive : render::Blend::Alpha);
        // Only the visible part of the image, as for sprites: explosions
        // throw hundreds of these, each blended pixel by pixel.
        const glm::vec4 o = r->opaque; // left, bottom, right, top
        const float du = r->u1 - r->u0, dv = r->v1 - r->v0;
        const float u0 = r->u0 + du * o.x, u1 = r->u0 + du * o.z;
        const float v0 = r->v0 + dv * (1.0f - o.w), v1 = r->v0 + dv * (1.0f - o.y);
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        // The visible rectangle in the particle's half-axes, -1 to 1.
        const float left = 2.0f * o.x - 1.0f, right = 2.0f * o.z - 1.0f;
        const float bottom = 2.0f * o.y - 1.0f, top = 2.0f * o.w - 1.0f;
        for (const Particle& p : ps.particles()) {
            const float size = ps.sizeAt(p);
            if (size <= 0.0f) continue;
            const glm::vec2 c = base + p.position;
            const glm::vec2 h = aspect * (size * 0.5f);
            // Just over the square root of 2, so this radius covers the half-diagonal at every
            // rotation and the test can run before any sine or cosine.
            const float reach = std::max(h.x, h.y) * 1.415f;
            if (!v_.overlaps(c - reach, c + reach)) continue;
            const glm::vec4 col = ps.colorAt(p);
            if (col.a <= 0.0f) continue;
            // ax and ay are the half-width and half-height as vectors. Rotation is in degrees,
            // counter-clockwise in the y-up world, and turns both together.
            glm::vec2 ax{h.x, 0}, ay{0, h.y};
            if (p.rotation != 0.0f) {
                const float a = p.rotation * 0.017453292f, cs = std::cos(a), sn = std::sin(a);
                ax = {h.x * cs, h.x * sn};
                ay = {-h.y * sn, h.y * cs};
            }
            const SDL_FPoint q[4] = {
                v_.toScreen(c + ax * left + ay * top), v_.toScreen(c + ax * right + ay * top),
                v_.toScreen(c + ax * right + ay * bottom), v_.toScreen(c + ax * left + ay * bottom)};
            d_.batch.quad(q, uv, shade(col));
            ++d_.stats.sprites;
        }
    }

    void line(LineRenderer& l) {
        const int n = l.positionCount();
        if (n < 2) return;
        // Lines borrow the "white" sprite, so their colour comes from the vertices alone. Without
        // that sprite no line is drawn.
        const render::SpriteRegion* white = regionFor(d_, "white");
        if (!white) return;
        pts_.clear();
        glm::vec2 wmin{1e30f}, wmax{-1e30f};
        const glm::mat4 m = l.object().localToWorld();
        for (int i = 0; i < n; ++i) {
            glm::vec3 p = l.positions[size_t(i)];
            if (!l.useWorldSpace) p = glm::vec3(m * glm::vec4(p, 1.0f));
            pts_.push_back(glm::vec2{p});
            wmin = glm::min(wmin, pts_.back());
            wmax = glm::max(wmax, pts_.back());
        }
        // The full width is margin enough: a joint reaches at most half the width times the mitre
        // cap of 2. A width of 0.2 gives 0.1 * 2 = 0.2.
        const float widest =
            std::max(std::abs(l.startWidth), std::abs(l.endWidth)) * std::abs(l.widthMultiplier);
        if (!v_.overlaps(wmin - widest, wmax + widest)) return;
        // Closing the loop repeats the first point, so count may be n + 1 and the last segment is
        // built like the others. Two points cannot enclose anything and stay a plain line.
        if (l.loop && n > 2) pts_.push_back(pts_.front());
        const int count = int(pts_.size());
        // Every vertex samples the middle of the white image, away from its edges, where filtering
        // could mix in neighbouring pixels.
        const float u = (white->u0 + white->u1) * 0.5f, v = (white->v0 + white->v1) * 0.5f;
        d_.batch.use(white->texture, l.additive ? render::Blend::Additive : render::Blend::Alpha);
        int prevL = -1, prevR = -1;
        for (int i = 0; i < count; ++i) {
            // Width and colour change by point index, not by distance: with three points the
            // middle one gets t = 0.5 however uneven the segments are.
            const float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
            const float w = (l.startWidth + (l.endWidth - l.startWidth) * t) * l.widthMultiplier * 0.5f;
            const SDL_Color c = shade(l.startColor + (l.endColor - l.startColor) * t);
            // Mitred joint: the offset along the averaged normal, capped so
            // sharp turns do not shoot spikes.
            glm::vec2 dirIn{0}, dirOut{0};
            if (i > 0) dirIn = pts_[size_t(i)] - pts_[size_t(i - 1)];
            if (i + 1 < count) dirOut = pts_[size_t(i + 1)] - pts_[size_t(i)];
            // Normalising a zero vector would give NaN, so a missing or repeated neighbour leaves
            // a zero direction, which the steps below treat as absent.
            if (glm::dot(dirIn, dirIn) > 1e-12f)
                dirIn = glm::normalize(dirIn);
            else
                dirIn = glm::vec2{0};
            if (glm::dot(dirOut, dirOut) > 1e-12f)
                dirOut = glm::normalize(dirOut);
            else
                dirOut = glm::vec2{0};
            glm::vec2 dir = dirIn + dirOut;
            // A line that doubles straight back makes the two directions cancel; the incoming one
            // is then used. If all neighbours coincide, the x axis stands in so that normalize()
            // still has a length to work with.
            if (glm::dot(dir, dir) < 1e-12f) dir = glm::dot(dirIn, dirIn) > 0 ? dirIn : dirOut;
            if (glm::dot(dir, dir) < 1e-12f) dir = {1, 0};
            dir = glm::normalize(dir);
            glm::vec2 normal{-dir.y, dir.x};
            float scaleMiter = 1.0f;
            const glm::vec2 ref = glm::dot(dirIn, dirIn) > 0 ? dirIn : dirOut;
            if (glm::dot(ref, ref) > 0) {
                // cosHalf is the cosine of half the turning angle. A 90 degree turn gives 0.707
                // and a factor of 1.414, which keeps the line's width even round the corner; the
                // cap of 2 takes over from 120 degrees.
                const float cosHalf = std::abs(glm::dot(normal, glm::vec2{-ref.y, ref.x}));
                scaleMiter = std::min(1.0f / std::max(cosHalf, 1e-3f), 2.0f);
            }
            const glm::vec2 off = normal * (w * scaleMiter);
            const int li = d_.batch.addVertex(v_.toScreen(pts_[size_t(i)] + off), {u, v}, c);
            const int ri = d_.batch.addVertex(v_.toScreen(pts_[size_t(i)] - off), {u, v}, c);
            // Each segment reuses the pair of vertices from the previous point and adds two
            // triangles, so neighbouring segments meet without a gap. The first point has no
            // predecessor and only leaves its pair.
            if (prevL >= 0) {
                d_.batch.index(prevL, prevR, ri);
                d_.batch.index(ri, li, prevL);
            }
            prevL = li;
            prevR = ri;
        }
        ++d_.stats.lines;
    }

    // Everything below the lights is drawn with its colour times the ambient
    // brightness: the same picture as a black veil over the finished scene, but
    // without a full-screen blended pass.
    void setAmbient(float ambient) { ambient_ = std::clamp(ambient, 0.0f, 1.0f); }
    float ambient() const { return ambient_; }

    // Adds the glows over everything drawn so far. The ambient reset stands before the early
    // return, so the layers above are undimmed even when there is no "glow" sprite.
    void lights() {
        ambient_ = 1.0f; // the UI layer on top is not dimmed
        auto& lights = detail::renderRegistry().lights;
        const render::SpriteRegion* glow = regionFor(d_, "glow");
        if (!glow) return;
        d_.batch.use(glow->texture, render::Blend::Additive);
        // The glow fades out at its circle, so an octagon round the circle
        // covers it with a sixth fewer pixels than the square.
        constexpr int kSides = 8;
        constexpr float kPi = 3.14159265f;
        // Only as far as the glow image has visible pixels (its soft rim ends
        // a little inside the square).
        const float visible = std::max(glow->opaque.z - glow->opaque.x, glow->opaque.w - glow->opaque.y);
        // Dividing by the cosine of 22.5 degrees moves the corners out until the flat sides touch
        // the visible circle: 0.9 gives corners at about 0.974.
        const float reach = visible / std::cos(kPi / kSides);
        const glm::vec2 uvCentre{(glow->u0 + glow->u1) * 0.5f, (glow->v0 + glow->v1) * 0.5f};
        const glm::vec2 uvHalf{(glow->u1 - glow->u0) * 0.5f, (glow->v1 - glow->v0) * 0.5f};
        for (PointLight* l : lights) {
            if (!l->shines()) continue;
            const glm::vec2 c{l->object().position()};
            const float r = l->range;
            if (!v_.overlaps(c - r, c + r)) continue;
            // Uses toColor and not shade, since lights are not dimmed. Intensity can push a
            // channel past 1, where it is clamped.
            const SDL_Color col = toColor({glm::vec3(l->color) * l->intensity, 1.0f});
            const int first = d_.batch.addVertex(v_.toScreen(c), {uvCentre.x, uvCentre.y}, col);
            for (int i = 0; i < kSides; ++i) {
                // The half step puts corners at 22.5, 67.5 degrees and so on, which makes the
                // outer sides run along the axes. The octagon then stays inside the glow's square,
                // and its uv inside the glow's own part of the texture.
                const float a = (float(i) + 0.5f) * 2.0f * kPi / kSides;
                const glm::vec2 dir{std::cos(a) * reach, std::sin(a) * reach};
                d_.batch.addVertex(v_.toScreen(c + dir * r),
                                   {uvCentre.x + dir.x * uvHalf.x, uvCentre.y - dir.y * uvHalf.y}, col);
            }
            for (int i = 0; i < kSides; ++i)
                d_.batch.index(first, first + 1 + i, first + 1 + (i + 1) % kSides);
            ++d_.stats.lights;
        }
    }

  private:
    Display::Impl& d_;
    const View& v_;
    // Scratch space for line(), kept as a member so its memory is reused from one line to the
    // next.
    std::vector<glm::vec2> pts_;
    float ambient_ = 1.0f;

    // Only the colour is dimmed. Alpha stays as it is, so a sprite covers as much of the
    // background as it would in full light.
    SDL_Color shade(glm::vec4 c) const { return toColor({glm::vec3(c) * ambient_, c.a}); }
};

} // namespace

// Only records the wish; render() starts the hold. Requests made during a running hold are
// dropped, so a hold cannot be prolonged from within.
void Display::holdPicture(int frames) {
    Impl& d = *impl_;
    if (!d.drawing() || d.holdLeft > 0) return;
    // Requests from one frame combine to the longest, so 3 and 5 give 5. One left over from
    // another frame is forgotten first.
    if (d.holdAskedAt != Time::frameCount()) d.holdAsked = 0;
    d.holdAsked = std::max(d.holdAsked, frames);
    d.holdAskedAt = Time::frameCount();
}

bool Display::pictureHeld() const {
    return impl_->holdLeft > 0;
}

// Position and radius are in world units. Requests with no frames or no radius are refused here,
// which lets drawFlashes() divide by frames.
void Display::flashAt(glm::vec2 at, float radius, glm::vec4 colour, int frames) {
    Impl& d = *impl_;
    if (!d.drawing() || frames <= 0 || radius <= 0) return;
    d.flashes.push_back({at, radius, colour, frames, Time::frameCount()});
}

namespace {

// Draws the held picture's submissions again exactly as they went out.
void drawHeld(Display::Impl& d) {
    SDL_Renderer* r = d.renderer;
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    SDL_SetRenderDrawColor(r, ch(d.heldClear.r), ch(d.heldClear.g), ch(d.heldClear.b), 255);
    SDL_RenderClear(r);
    for (const auto& b : d.held) {
        const SDL_BlendMode mode = detail::sdlBlendMode(b.blend);
        // The blend mode is state on the texture, and a later batch may have changed it, so it is
        // set again for each one. Batches without a texture take the renderer's draw blend mode
        // instead.
        if (b.texture) SDL_SetTextureBlendMode(b.texture, mode);
        SDL_SetRenderDrawBlendMode(r, mode);
        if (!b.indices.empty())
            SDL_RenderGeometry(r, b.texture, b.vertices.data(), int(b.vertices.size()), b.indices.data(),
                               int(b.indices.size()));
    }
}

// Each flash a fan of triangles, bright at the centre and clear at the rim,
// added to what is under it.
void drawFlashes(Display::Impl& d, const View& v) {
    constexpr int kSides = 20;
    const uint64_t now = Time::frameCount();
    // The frame count moves on at the end of a game frame: what that frame
    // asked for is drawn at its count plus one, as fresh.
    auto age = [now](const Display::Impl::Flash& f) { return now > f.from ? int(now - f.from - 1) : 0; };
    // Expired flashes go first, so the fade below stays above zero. With frames = 3 the ages 0, 1
    // and 2 give 1, 2/3 and 1/3.
    std::erase_if(d.flashes, [&](const Display::Impl::Flash& f) { return age(f) >= f.frames; });
    d.batch.use(nullptr, render::Blend::Additive);
    for (const auto& f : d.flashes) {
        const float fade = 1.0f - float(age(f)) / float(f.frames);
        auto col = [](glm::vec4 c) {
            return SDL_Color{
                Uint8(std::clamp(c.r, 0.0f, 1.0f) * 255), Uint8(std::clamp(c.g, 0.0f, 1.0f) * 255),
                Uint8(std::clamp(c.b, 0.0f, 1.0f) * 255), Uint8(std::clamp(c.a, 0.0f, 1.0f) * 255)};
        };
        // The flash's alpha and fade are multiplied into the colour and the vertex alpha stays at
        // 1. The black rim adds nothing, so brightness runs out smoothly towards it.
        const SDL_Color centre = col(glm::vec4(glm::vec3(f.colour) * f.colour.a * fade, 1.0f));
        const SDL_Color rim{0, 0, 0, 255};
        // At a fade of 1/3, a radius of 4 has grown to 4 * (1 + 0.35 * 2/3), about 4.93.
        const float radius = f.radius * (1.0f + 0.35f * (1.0f - fade)); // it swells as it fades
        const int c = d.batch.addVertex(v.toScreen(f.at), {0, 0}, centre);
        for (int i = 0; i < kSides; ++i) {
            const float a = 6.2831853f * float(i) / float(kSides);
            d.batch.addVertex(v.toScreen(f.at + radius * glm::vec2{std::cos(a), std::sin(a)}), {0, 0}, rim);
        }
        for (int i = 0; i < kSides; ++i)
            d.batch.index(c, c + 1 + i, c + 1 + (i + 1) % kSides);
    }
}

} // namespace

// Draws one frame: tile images, clear, scene in sorted order with the lights put in below the UI
// layer, then overlays. The order matters, since later steps paint over earlier ones and recording
// must span all batched drawing.
void Display::render() {
    Impl& d = *impl_;
    if (!d.drawing()) return;
    // A held frame skips scene, overlays and statistics. A hold of 3 repeats the picture on the
    // three renders after the one that captured it, so it shows four times.
    if (d.holdLeft > 0) {
        --d.holdLeft;
        drawHeld(d);
        return;
    }
    d.stats = RenderStats{};
    d.updateOutputSize();
    d.batch.begin(d.renderer, &d.stats);
    SDL_RenderSetClipRect(d.renderer, nullptr);

    Camera* cam = Camera::main();
    View v;
    // Static so that the list keeps its memory between frames; it is cleared before each use.
    static thread_local std::vector<Drawable*> order;
    order.clear();
    if (cam) {
        v.centre = glm::vec2{cam->object().position()} + cam->pictureOffset;
        // The camera's size is half the visible height in world units: size 10 on a 720 pixel high
        // output gives 36 pixels per unit. The lower limit avoids a division by zero.
        v.ppu = float(d.output.y) / (2.0f * std::max(cam->size, 1e-4f));
        v.half = glm::vec2{d.output} * 0.5f;
        v.min = v.centre - v.half / v.ppu;
        v.max = v.centre + v.half / v.ppu;
        drawOrder(order);
        // Tile images first, while no drawing of this frame is pending.
        for (Drawable* dr : order)
            if (DrawableAccess::kind(*dr) == detail::DrawKind::TileMap) {
                auto& tr = static_cast<TileMapRenderer&>(*dr);
                if (const TileMap* map = tr.tileMap())
                    d.tiles.update(tr, *map, v.min, v.max, v.ppu, d.stats, Time::frameCount());
            }
    }

    const float ambient = cam ? std::clamp(cam->ambientLight, 0.0f, 1.0f) : 1.0f;
    // The background is dimmed by the same ambient factor as the scene, so the two match. Without
    // a camera the screen is cleared to black and only overlays are drawn.
    const glm::vec4 bg =
        cam ? cam->backgroundColor * glm::vec4{ambient, ambient, ambient, 1} : glm::vec4{0, 0, 0, 1};
    SDL_SetRenderDrawColor(d.renderer, Uint8(std::clamp(bg.r, 0.0f, 1.0f) * 255),
                           Uint8(std::clamp(bg.g, 0.0f, 1.0f) * 255),
                           Uint8(std::clamp(bg.b, 0.0f, 1.0f) * 255), 255);
    SDL_RenderClear(d.renderer);
    if (d.recording) {
        d.drawList.clear();
        d.drawListClear = bg;
    }
    // The frame a hold was asked in is the one held: keep what it hands SDL.
    // Asked in the game frame just played (its count moved on at its end) or in this one.
    const bool holding = d.holdAsked > 0 && Time::frameCount() - d.holdAskedAt <= 1;
    // When the draw list is already being recorded it collects the same batches and is copied at
    // the end, so a second recording is not started.
    if (holding && !d.recording) {
        d.held.clear();
        d.batch.record(&d.held);
    }

    if (cam) {
        SceneDrawer draw(d, v);
        draw.setAmbient(ambient);
        const auto toScreen = [&v](glm::vec2 w) { return v.toScreen(w); };
        bool lit = false;
        for (Drawable* dr : order) {
            // Tile maps drawn one after another go out together, before
            // anything else is drawn over them.
            if (DrawableAccess::kind(*dr) != detail::DrawKind::TileMap) d.tiles.emit(d.batch);
            // The list is sorted by layer, so the first drawable at or above the UI layer marks
            // the point where the dimmed scene ends. lit makes the lights and flashes go in once.
            if (!lit && dr->sortingLayer() >= kUiLayer) {
                // Needed when that first UI drawable is itself a tile map: the check above then
                // leaves earlier tiles waiting, and they would come out over the lights.
                d.tiles.emit(d.batch);
                draw.lights();
                if (!d.flashes.empty()) drawFlashes(d, v);
                lit = true;
            }
            switch (DrawableAccess::kind(*dr)) {
            case detail::DrawKind::Sprite:
                draw.sprite(static_cast<SpriteRenderer&>(*dr));
                break;
            case detail::DrawKind::Particles:
                draw.particles(static_cast<ParticleSystem&>(*dr));
                break;
            case detail::DrawKind::Line:
                draw.line(static_cast<LineRenderer&>(*dr));
                break;
            case detail::DrawKind::TileMap: {
                auto& tr = static_cast<TileMapRenderer&>(*dr);
                if (const TileMap* map = tr.tileMap())
                    d.tiles.draw(tr, *map, v.min, v.max, toScreen, v.ppu, draw.ambient(), d.batch, d.stats,
                                 Time::frameCount());
                break;
            }
            default:
                break;
            }
        }
        // Sends out tiles still waiting when the list ends with a tile map.
        d.tiles.emit(d.batch);
        // With nothing on the UI layer the loop never reached the lights, so they go on top of the
        // finished scene here.
        if (!lit) {
            draw.lights();
            if (!d.flashes.empty()) drawFlashes(d, v);
        }
    }

    // Sends the scene out before the overlays run, so an overlay that draws with SDL directly
    // lands on top of it.
    d.batch.flush();
    // Iterating over a copy lets an overlay add or remove overlays while it runs; such a change
    // takes effect in the next drawn frame.
    const auto overlays = d.overlays;
    for (const auto& o : overlays)
        o.fn();
    // Must come before the recording is copied or stopped, or the overlays' last batch would be
    // absent from the held picture.
    d.batch.flush();
    if (holding) {
        if (d.recording)
            d.held = d.drawList;
        else
            d.batch.record(nullptr);
        d.heldClear = bg;
        d.holdLeft = d.holdAsked;
    }
    // Cleared whether or not the request was honoured, so one request cannot start a second hold.
    d.holdAsked = 0;
}

} // namespace tvx
