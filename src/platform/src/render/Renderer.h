#pragma once
// The drawing interface that other parts of the platform (the widgets, the
// input translation) use to reach the window. Everything here is a no-op while
// the display is headless or not open, so callers need no checks of their own.
//
// Screen coordinates: output pixels (high-DPI drawable pixels, not window
// points), origin at the bottom-left corner, y up -- the same convention as
// Camera::worldToScreen and the pointer position, so widget rectangles go in
// unchanged. drawTriangles is the one exception: it takes SDL_Vertex data in
// SDL's own top-left pixel space.
//
// Draws are batched: quads that share a texture and blend mode become one
// SDL_RenderGeometry call. Anything that talks to SDL_Renderer directly must
// call flush() first so the batch lands underneath it.
#include <SDL.h>

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/Sprites.h"

namespace tvx::render {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0; // bottom-left corner and size, pixels
};

// None: the source replaces what is there; only for wholly opaque pixels,
// where it gives the same picture as Alpha without the blending's cost.
enum class Blend { Alpha, Additive, None };

// Where a sprite lives in the atlas texture.
struct SpriteRegion {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // normalised, v0 at the sprite's top row
    const SpriteInfo* info = nullptr;
    // The visible part as fractions of the sprite, y up from its bottom edge:
    // left, bottom, right, top. (0, 0, 0, 0) when nothing in it shows.
    glm::vec4 opaque{0, 0, 1, 1};
};

bool active();
SDL_Renderer* sdlRenderer();
SDL_Window* sdlWindow();
// Output size in pixels (the virtual 1280x720 when headless).
glm::ivec2 outputSize();
// SDL window coordinates (mouse and touch events, in points, top-left origin)
// to screen pixels in the convention above.
glm::vec2 windowToScreen(float x, float y);

// Null when the sprite is unknown or nothing is open.
const SpriteRegion* sprite(std::string_view name);

void fillRect(const ScreenRect& r, glm::vec4 color, Blend blend = Blend::Alpha);
// The whole sprite stretched over dst, optionally mirrored and turned
// (degrees, counter-clockwise, about dst's centre).
void drawSprite(std::string_view name, const ScreenRect& dst, glm::vec4 color = {1, 1, 1, 1},
                bool flipX = false, float angleDegrees = 0.0f, Blend blend = Blend::Alpha);
// Part of a sprite: part = (u0, v0, u1, v1) as fractions of the sprite with v up,
// so (0, 0, 0.5, 1) is its left half -- what a horizontal fill amount needs.
void drawSpritePart(std::string_view name, const ScreenRect& dst, glm::vec4 part,
                    glm::vec4 color = {1, 1, 1, 1});
// Nine-slice: the sprite's border (SpriteInfo::border) keeps its pixel size
// times borderScale, the middle stretches.
void drawSpriteSliced(std::string_view name, const ScreenRect& dst, glm::vec4 color = {1, 1, 1, 1},
                      float borderScale = 1.0f);
// Any texture (text rendered with SDL_ttf, for instance); uv null means all of it.
void drawTexture(SDL_Texture* texture, const ScreenRect& dst, glm::vec4 color = {1, 1, 1, 1},
                 const SDL_FRect* uv = nullptr);
// Room in the sprite atlas's page for a picture made at run time (a line of
// text), so drawing it needs no texture switch. The pixels are RGBA8 (SDL's
// RGBA32), rows top to bottom, `pitch` bytes apart. False when it does not
// fit or nothing is open: the caller keeps a texture of its own. A place is
// good while pageGeneration() is the one it was made in: the pages are
// uploaded again after a lost context or late sprites.
struct PagePlace {
    SDL_Texture* texture = nullptr;
    SDL_FRect uv{0, 0, 0, 0}; // for drawTexture
    uint64_t generation = 0;
    int shelf = -1;
};
bool placeInPage(int width, int height, const void* rgba, int pitch, PagePlace& out);
void releaseFromPage(const PagePlace& place);
uint64_t pageGeneration();
// Raw geometry in SDL's top-left pixel space; texture may be null.
void drawTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount, Blend blend = Blend::Alpha);
// Restricts drawing to r (null lifts it). Flushes.
void setClip(const ScreenRect* r);
void flush();

// Raw SDL events, each handed to every hook before the display looks at it
// (the display itself handles quit, resize and the fullscreen keys).
using EventHook = std::function<void(const SDL_Event&)>;
int addEventHook(EventHook hook);
void removeEventHook(int id);

// Drawn after the scene (and its lights), lowest order first, before present.
using OverlayDrawer = std::function<void()>;
int addOverlay(OverlayDrawer draw, int order = 0);
void removeOverlay(int id);

} // namespace tvx::render
