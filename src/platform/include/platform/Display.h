#pragma once
// The window and the frame's picture. One Display per engine, reached with
// Engine::get().module<Display>() (or Display::current() when it may not exist).
//
// The app's loop:
//     auto& display = Engine::get().module<Display>();
//     display.open({.title = "Tolvex", .headless = headless});
//     while (display.pumpEvents()) {
//         Engine::get().frame(dt);
//         display.render();   // the current scene, seen by the main camera
//         display.present();  // takes a scheduled screenshot first
//     }
//
// Headless: nothing is drawn and SDL video is never touched; the simulation
// is the same, and the screen size reads as a virtual 1280x720 so camera
// maths still works.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Module.h"

namespace tvx {

struct DisplayOptions {
    std::string title = "Tolvex";
    int width = 1280; // window size in points
    int height = 720;
    bool headless = false;
    bool vsync = true;
    bool fullscreen = false;
    // "" lets the display pick: OpenGL when it works, else software.
    std::string driver;
};

struct RenderStats {
    int drawCalls = 0;  // SDL draw submissions this frame
    int sprites = 0;    // sprite quads (sprites and particles)
    int tileChunks = 0; // cached tile-map chunks drawn
    int chunkRebuilds = 0;
    int lines = 0;
    int lights = 0;
    int textureSwitches = 0; // times the drawing moved to another texture
};

// What a recorded frame handed SDL, in order (Display::recordDrawList).
struct DrawListSize {
    int quads = 0;     // textured quads (sprites, particles, tile chunks, ...)
    int triangles = 0; // other triangles (lines, light shapes)
    int textureSwitches = 0;
    // Screen pixels the triangles cover, overlaps counted each time: what a
    // software rasteriser shades and blends.
    double pixels = 0;
    double additivePixels = 0; // the part drawn with additive blending
};

class Display : public Module {
  public:
    static constexpr int kVirtualWidth = 1280;
    static constexpr int kVirtualHeight = 720;

    Display();
    ~Display() override;

    // The engine's display if one was made, else null.
    static Display* current();

    // False (with a log line saying why) when no window could be made.
    bool open(const DisplayOptions& options);
    bool open(const std::string& title, int width, int height, bool headless);
    void close();
    bool isOpen() const;
    bool headless() const;

    // Handles window events and hands each to the input hooks. False once the
    // window was asked to close. Headless: always true.
    bool pumpEvents();
    // Draws the current scene through its main camera into the back buffer.
    void render();
    // Shows the back buffer; takes a screenshot scheduled for this frame first.
    void present();

    // A hit-stop: the next `frames` render() calls draw again the picture of
    // the coming one instead of the scene, while the game goes on underneath
    // (its clock and simulation are not touched). Asked while a picture is
    // held, nothing: a crowd of kills never freezes the screen for long.
    // Nothing while headless.
    void holdPicture(int frames);
    bool pictureHeld() const;
    // A soft bright disc of `radius` world units at `at`, added over the
    // world (under the UI) for the next
    // `frames` render() calls, fading out over them. Nothing while headless.
    void flashAt(glm::vec2 at, float radius, glm::vec4 colour, int frames);

    // Writes the back buffer (what render() drew) to a PNG file. False when
    // headless or when writing fails (logged).
    bool screenshot(const std::string& path);
    // The back buffer as screenshot() writes it: RGBA8 pixels (R in the lowest
    // byte, alpha opaque), rows top to bottom. False when headless or unreadable.
    bool readPixels(std::vector<uint32_t>& rgba, glm::ivec2& size);
    // Takes a screenshot at present() once Time::frameCount() reaches `frame`
    // (the --screenshot FILE --at-frame N pair of the app).
    void screenshotAtFrame(const std::string& path, uint64_t frame);
    bool screenshotPending() const;
    bool screenshotTaken() const;

    // Output size in pixels (high-DPI drawable size); 1280x720 when headless.
    glm::ivec2 screenSize() const;
    void setFullscreen(bool on);
    bool fullscreen() const;
    // "opengl", "opengles2" (as phones draw; SDL_RENDER_DRIVER=opengles2 or
    // DisplayOptions::driver picks it), "software", ... or "headless".
    std::string driverName() const;
    // SDL's video driver under the window: "x11", "wayland", "offscreen" (no
    // screen at all, still drawing), ... or "headless".
    std::string videoDriverName() const;
    const RenderStats& stats() const;

    // While on, each render() keeps what it hands SDL (textures, quads, their
    // colours and blend modes) in place of the last one's, so the frame can
    // be drawn again without the game around it.
    void recordDrawList(bool on);
    DrawListSize drawListSize() const;
    // Draws the last recorded frame again as plain SDL would: each quad one
    // SDL_RenderCopyEx (its colour as the texture's colour and alpha mod),
    // the other triangles through SDL_RenderGeometry; present() shows it.
    // The measure a whole frame's cost is set against.
    void drawRecordedList();

    // Makes every texture the renderer owns again: the sprite atlas (and the
    // run-time pictures in it, text lines among them, which their owners then
    // make again) and the tile chunks. For a lost graphics context, and when
    // sprites were painted after the upload. Nothing while headless.
    void rebuildTextures();

    void sceneUnloading(Scene&) override;

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace tvx
