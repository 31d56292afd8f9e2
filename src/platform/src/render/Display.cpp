/*
 * Owns the window, the SDL renderer and the sprite atlas textures, and handles the two ends of a
 * frame: pumpEvents() takes events in, present() sends the picture out. open() builds window,
 * renderer and atlas in that order, and close() takes them down in reverse. The state sits in
 * Impl, whose drawing() is false while headless and turns the drawing calls into no-ops. Triangles
 * wait in the batch, so it is flushed before the picture is shown or read and before textures are
 * replaced. Free rows under the first atlas page are lent to pictures made at run time, and
 * pageGeneration tells whether such a loan still holds.
 */
#include "platform/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/AppEvent.h"
#include "platform/Engine.h"
#include "platform/ImageFile.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "render/DisplayImpl.h"
#include "render/SpriteCatalogue.h"

namespace tvx {

namespace {

// Gives the index SDL_CreateRenderer expects, or -1 when no driver has exactly this name.
int findDriver(const std::string& name) {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

} // namespace

// Measured in pixels, which on a high-density display differ from the window's own units. A failed
// query or a zero size leaves the last good size in place.
void Display::Impl::updateOutputSize() {
    int w = 0, h = 0;
    if (renderer && SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) output = {w, h};
}

// Appends to `pages` without clearing it, so destroyAtlas() has to run before a second upload;
// otherwise each entry's page number would pick an old texture.
void Display::Impl::uploadAtlas() {
    const auto& cat = detail::spriteCatalogue();
    std::vector<int> heights;
    for (const auto& page : cat.pages) {
        // The rows under the sprites hold pictures made at run time (text).
        const int height = std::max(detail::kPageSize, page.height);
        heights.push_back(height);
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.width, height);
        if (!t) {
            log::error(std::string("Display: cannot make the sprite atlas texture: ") + SDL_GetError());
            // The null keeps `pages` in step with the catalogue's page numbers. Regions on this
            // page simply get no texture.
            pages.push_back(nullptr);
            continue;
        }
        // Only the sprite rows are filled here; the rows below have no defined content until
        // place() writes to them.
        const SDL_Rect sprites{0, 0, page.width, page.height};
        SDL_UpdateTexture(t, &sprites, page.pixels.data(), page.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        pages.push_back(t);
    }
    regions.clear();
    regions.reserve(cat.entries.size());
    for (const auto& e : cat.entries) {
        const auto& page = cat.pages[size_t(e.page)];
        // v is a fraction of the texture's height, not of the page's. In a texture of 1024 rows
        // whose sprites fill only 300, a sprite at row 256 starts at v = 0.25.
        const float height = float(heights[size_t(e.page)]);
        // A sprite covers its size times its scale in the atlas: 16x16 at scale 2 takes 32x32
        // texels.
        const glm::ivec2 placed = e.info.size * e.scale;
        render::SpriteRegion r;
        r.texture = pages[size_t(e.page)];
        r.u0 = float(e.atlasPos.x) / float(page.width);
        r.v0 = float(e.atlasPos.y) / height;
        r.u1 = float(e.atlasPos.x + placed.x) / float(page.width);
        r.v1 = float(e.atlasPos.y + placed.y) / height;
        r.info = &e.info;
        const glm::vec2 size{e.info.size};
        // The catalogue counts the opaque rectangle in sprite pixels from the top, the region in
        // fractions from the bottom, so y and w trade places. For a 16x16 sprite, (2, 4, 14, 16)
        // becomes (0.125, 0, 0.875, 0.75).
        if (size.x > 0 && size.y > 0)
            r.opaque = {float(e.opaque.x) / size.x, 1.0f - float(e.opaque.w) / size.y,
                        float(e.opaque.z) / size.x, 1.0f - float(e.opaque.y) / size.y};
        // The flip above would turn an all-zero rectangle into (0, 1, 0, 1), so it is set back to
        // zero.
        if (e.opaque == glm::ivec4{0}) r.opaque = glm::vec4{0};
        regions.push_back(r);
    }
    atlasGeneration = cat.generation;
    shelves.clear();
    // Without a first page texture `spare` stays null, as destroyAtlas() left it, and place()
    // refuses every picture.
    if (!cat.pages.empty() && pages.front()) {
        spare = pages.front();
        spareTop = cat.pages.front().height;
        spareSize = {cat.pages.front().width, heights.front()};
    }
    // Static, so the number is not repeated even across displays. It starts at 1, which leaves 0
    // free to mean that there are no pages.
    static uint64_t uploads = 0;
    pageGeneration = ++uploads;
}

void Display::Impl::destroyAtlas() {
    ++textureRebuilds; // a held picture points into these textures
    holdLeft = 0;
    for (SDL_Texture* t : pages)
        if (t) SDL_DestroyTexture(t);
    pages.clear();
    regions.clear();
    shelves.clear();
    spare = nullptr;
}

// Copies a picture into the spare rows: first onto a shelf of about its height, then onto any
// empty shelf tall enough, last onto a new shelf below the others. When it returns false, `out` is
// untouched.
bool Display::Impl::place(int w, int h, const void* rgba, int pitch, render::PagePlace& out) {
    // A clear pixel round each picture keeps its neighbours out of it.
    const int bw = w + 2, bh = h + 2;
    if (!spare || w <= 0 || h <= 0 || bw > spareSize.x) return false;
    Shelf* into = nullptr;
    // A picture 20 rows high needs bh = 22 and accepts shelves from 22 up to 22 + 5 + 2 = 29 rows.
    for (Shelf& s : shelves) {
        if (s.used == 0) s.x = 0;
        // A shelf takes pictures a little lower than itself, not much: a tall
        // shelf full of short lines wastes the page.
        if (s.h >= bh && s.h <= bh + bh / 4 + 2 && s.x + bw <= spareSize.x) {
            into = &s;
            break;
        }
    }
    // An empty shelf may be far taller than the picture; that still beats using up fresh rows. The
    // loop above ran to its end, so every empty shelf already starts at x = 0.
    if (!into) {
        for (Shelf& s : shelves)
            if (s.used == 0 && s.h >= bh) {
                into = &s;
                break;
            }
    }
    if (!into) {
        // Shelves are stacked without gaps and stay until the next upload, so the end of the last
        // one is the first unused row.
        const int y = shelves.empty() ? spareTop : shelves.back().y + shelves.back().h;
        if (y + bh > spareSize.y) return false;
        shelves.push_back(Shelf{y, bh, 0, 0});
        into = &shelves.back();
    }
    // Starting from zeros gives the clear border and also wipes what an earlier picture left
    // there. Rows are copied one at a time because the source pitch may be wider than w * 4.
    std::vector<uint32_t> block(size_t(bw) * size_t(bh), 0u);
    const auto* src = static_cast<const uint8_t*>(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(&block[size_t(y + 1) * size_t(bw) + 1], src + size_t(y) * size_t(pitch), size_t(w) * 4);
    const SDL_Rect r{into->x, into->y, bw, bh};
    SDL_UpdateTexture(spare, &r, block.data(), bw * 4);
    out.texture = spare;
    out.uv = SDL_FRect{float(into->x + 1) / float(spareSize.x), float(into->y + 1) / float(spareSize.y),
                       float(w) / float(spareSize.x), float(h) / float(spareSize.y)};
    out.generation = pageGeneration;
    // Kept as a number, since adding a shelf can move the vector's storage.
    out.shelf = int(into - shelves.data());
    into->x += bw;
    ++into->used;
    return true;
}

// A place from before the last upload is ignored: its shelf number would now mean a different
// shelf. Give each place back once, because the shelf only counts its pictures and cannot tell
// them apart.
void Display::Impl::release(const render::PagePlace& p) {
    if (p.generation != pageGeneration || p.shelf < 0 || size_t(p.shelf) >= shelves.size()) return;
    Shelf& s = shelves[size_t(p.shelf)];
    if (s.used > 0 && --s.used == 0) s.x = 0;
}

Display::Display() : impl_(std::make_unique<Impl>()) {}

Display::~Display() {
    close();
}

Display* Display::current() {
    return Engine::get().findModule<Display>();
}

bool Display::open(const std::string& title, int width, int height, bool headless) {
    DisplayOptions o;
    o.title = title;
    o.width = width;
    o.height = height;
    o.headless = headless;
    return open(o);
}

// Opening again closes the old display first. Failures after the video subsystem has started go
// through close(), which leaves the headless state behind.
bool Display::open(const DisplayOptions& options) {
    Impl& d = *impl_;
    if (d.open) close();
    d.options = options;
    // Touches no SDL at all. The virtual size still gives layout code something to work with.
    if (options.headless) {
        d.open = true;
        d.headless = true;
        d.driver = "headless";
        d.output = {kVirtualWidth, kVirtualHeight};
        return true;
    }

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("Display: no video device (") + SDL_GetError() +
                   "); run with a display, under xvfb-run, or headless");
        return false;
    }
    // Noted before the window is tried, so that close() gives the subsystem back if a later step
    // fails.
    d.videoStarted = true;
    if (const char* drv = SDL_GetCurrentVideoDriver(); drv && std::strcmp(drv, "offscreen") == 0)
        log::info("Display: no screen found; drawing offscreen (screenshots still work)");
    // SDL reads this when it creates the renderer, so it must be set before then.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = options.width > 0 ? options.width : kVirtualWidth;
    const int h = options.height > 0 ? options.height : kVirtualHeight;
    d.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!d.window) {
        log::error(std::string("Display: cannot open a window: ") + SDL_GetError());
        close();
        return false;
    }
    d.fullscreen = options.fullscreen;

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Leaves d.renderer null on failure, which is what the chain below tests: the named driver
    // first, then OpenGL, then software.
    auto tryDriver = [&](const std::string& name, Uint32 rflags) {
        const int index = findDriver(name);
        if (index < 0) return false;
        d.renderer = SDL_CreateRenderer(d.window, index, rflags | vsync);
        return d.renderer != nullptr;
    };
    // SDL's own SDL_RENDER_DRIVER setting picks the renderer when the game does not.
    std::string driver = options.driver;
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver.empty() && hint) driver = hint;
    if (!driver.empty()) {
        if (!tryDriver(driver, driver == "software" ? SDL_RENDERER_SOFTWARE : 0))
            log::info("Display: renderer \"" + driver + "\" is not available (" + SDL_GetError() +
                      "), trying the others");
    }
    if (!d.renderer && !tryDriver("opengl", SDL_RENDERER_ACCELERATED))
        log::info(std::string("Display: no OpenGL renderer (") + SDL_GetError() + "), drawing in software");
    if (!d.renderer) tryDriver("software", SDL_RENDERER_SOFTWARE);
    if (!d.renderer) {
        log::error(std::string("Display: no renderer at all: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(d.renderer, &info) == 0) d.driver = info.name;
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    d.open = true;
    d.headless = false;
    d.updateOutputSize();
    d.uploadAtlas();
    d.tiles.setRenderer(d.renderer);
    d.quit = false;
    return true;
}

// Textures go before their renderer, the renderer before its window, the video subsystem last.
// Each handle is checked and then cleared, so this also works after a half-finished open() or when
// called twice.
void Display::close() {
    Impl& d = *impl_;
    d.tiles.clear();
    d.tiles.setRenderer(nullptr);
    d.destroyAtlas();
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.window) SDL_DestroyWindow(d.window);
    d.renderer = nullptr;
    d.window = nullptr;
    if (d.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    d.videoStarted = false;
    d.open = false;
    d.headless = true;
    d.driver = "headless";
    d.output = {kVirtualWidth, kVirtualHeight};
}

bool Display::isOpen() const {
    return impl_->open;
}
bool Display::headless() const {
    return impl_->headless;
}

// Returns false once a quit has been asked for. While nothing is drawn no events are polled, and
// the answer is the last known one.
bool Display::pumpEvents() {
    Impl& d = *impl_;
    if (!d.drawing()) return !d.quit;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Hooks may add or remove hooks; walk a copy.
        const auto hooks = d.eventHooks;
        // Hooks see each event before the display reacts to it.
        for (const auto& h : hooks)
            h.fn(e);
        switch (e.type) {
        case SDL_QUIT:
            d.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                d.updateOutputSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                appEvents::deliverFromSystem(AppEvent::FocusLost);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                appEvents::deliverFromSystem(AppEvent::FocusGained);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            appEvents::deliverFromSystem(AppEvent::Background);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            appEvents::deliverFromSystem(AppEvent::Foreground);
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            appEvents::deliverFromSystem(AppEvent::DeviceReset);
            break;
        case SDL_KEYDOWN:
            // Holding F11 would otherwise flip fullscreen on and off with each key repeat.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 ||
                ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                 (e.key.keysym.mod & KMOD_ALT)))
                setFullscreen(!d.fullscreen);
            break;
        default:
            break;
        }
    }
    return !d.quit;
}

void Display::present() {
    Impl& d = *impl_;
    if (!d.drawing()) return;
    d.batch.flush();
    // Compared with >= so that a frame number already passed is taken at the next present. The
    // request is cleared before the attempt, so a failed shot is not retried. It must come before
    // SDL_RenderPresent, after which the back buffer's content is undefined.
    if (d.shotPending && Time::frameCount() >= d.shotFrame) {
        d.shotPending = false;
        d.shotTaken = screenshot(d.shotPath);
    }
    SDL_RenderPresent(d.renderer);
    // Sprites painted since the upload (a painter added late) join from the next frame.
    if (detail::spriteCatalogue().generation != d.atlasGeneration) rebuildTextures();
}

// The flush comes first because waiting triangles still point at the old textures. The tile images
// are built from sprites, so they go too. Places handed out by place() are void afterwards.
void Display::rebuildTextures() {
    Impl& d = *impl_;
    if (!d.drawing()) return;
    d.batch.flush();
    d.tiles.clear();
    d.destroyAtlas();
    d.uploadAtlas();
}

// Fills `rgba` row by row from the top. `size` is set only on success, while `rgba` is resized
// even when the read fails.
bool Display::readPixels(std::vector<uint32_t>& rgba, glm::ivec2& size) {
    Impl& d = *impl_;
    if (!d.drawing()) return false;
    d.batch.flush();
    const int w = d.output.x, h = d.output.y;
    rgba.assign(size_t(std::max(w, 0)) * size_t(std::max(h, 0)), 0);
    if (SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        log::error(std::string("Display: cannot read the picture back: ") + SDL_GetError());
        return false;
    }
    // The back buffer's alpha is whatever blending left there; a picture is opaque.
    auto* bytes = reinterpret_cast<uint8_t*>(rgba.data());
    // RGBA32 names the order of bytes in memory, so alpha is the fourth byte on any machine.
    for (size_t i = 0; i < rgba.size(); ++i)
        bytes[i * 4 + 3] = 255;
    size = {w, h};
    return true;
}

bool Display::screenshot(const std::string& path) {
    if (!impl_->drawing()) {
        log::info("Display: no screenshot \"" + path + "\" while headless");
        return false;
    }
    std::vector<uint32_t> pixels;
    glm::ivec2 size;
    if (!readPixels(pixels, size)) return false;
    std::string why;
    if (!writePng(path, size.x, size.y, pixels, why)) {
        log::error("Display: cannot write screenshot: " + why);
        return false;
    }
    return true;
}

// Only one request is kept: a new one replaces the old. While headless it stays pending, since
// present() returns before looking at it.
void Display::screenshotAtFrame(const std::string& path, uint64_t frame) {
    impl_->shotPath = path;
    impl_->shotFrame = frame;
    impl_->shotPending = true;
    impl_->shotTaken = false;
}

bool Display::screenshotPending() const {
    return impl_->shotPending;
}
bool Display::screenshotTaken() const {
    return impl_->shotTaken;
}

glm::ivec2 Display::screenSize() const {
    return impl_->output;
}

void Display::setFullscreen(bool on) {
    Impl& d = *impl_;
    if (!d.window) {
        d.fullscreen = on;
        return;
    }
    // If SDL refuses, the flag keeps the mode the window is really in. The output is measured
    // straight away instead of waiting for the size event.
    if (SDL_SetWindowFullscreen(d.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) d.fullscreen = on;
    d.updateOutputSize();
}

bool Display::fullscreen() const {
    return impl_->fullscreen;
}
std::string Display::driverName() const {
    return impl_->driver;
}
std::string Display::videoDriverName() const {
    if (!impl_->drawing()) return "headless";
    const char* v = SDL_GetCurrentVideoDriver();
    return v ? v : "unknown";
}
const RenderStats& Display::stats() const {
    return impl_->stats;
}

// The cached tile images belong to maps of the scene that is going away.
void Display::sceneUnloading(Scene&) {
    impl_->tiles.clear();
    // A hit-stop or a flash belongs to the scene it was asked in.
    impl_->holdLeft = 0;
    impl_->holdAsked = 0;
    impl_->flashes.clear();
}

} // namespace tvx
