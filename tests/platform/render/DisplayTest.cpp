// Pictures under a real (or virtual, xvfb-run) display. Without one these
// tests skip; CI runs them under xvfb-run -a -s "-screen 0 1280x720x24".
#include <algorithm>
#include <cstdio>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Bitmap.h"
#include "platform/Camera.h"
#include "platform/Display.h"
#include "platform/LineRenderer.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/PointLight.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Sprites.h"
#include "platform/TileMap.h"
#include "platform/TileMapRenderer.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"
#include "support/TestArt.h"
#include "support/TestWindow.h"

using namespace tvx;

namespace {

// Unique per process: ctest runs tests side by side, and other checkouts may
// run the same tests on the machine at the same time.
std::string tempPng(const char* name) {
    return testing::TempDir() + "tolvex_" + std::to_string(::getpid()) + "_" + name + ".png";
}

TEST(HeadlessDisplayTest, DrawsNothingAndKeepsTheVirtualScreen) {
    log::setEcho(false);
    Engine::reset();
    auto& d = Engine::get().module<Display>();
    ASSERT_TRUE(d.open("Tolvex", 640, 480, true));
    EXPECT_TRUE(d.headless());
    EXPECT_EQ(d.screenSize(), glm::ivec2(1280, 720));
    EXPECT_EQ(d.driverName(), "headless");
    EXPECT_TRUE(d.pumpEvents());
    d.render();
    d.present();
    EXPECT_FALSE(d.screenshot(tempPng("headless")));
    Engine::reset();
}

class DisplayTest : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tvxtest::registerTestArt();
        display = &Engine::get().module<Display>();
        DisplayOptions o;
        o.title = "Tolvex test";
        o.vsync = false;
        TVX_OPEN_TEST_WINDOW(*display, o);
        size = display->screenSize();

        Object* camObj = Object::create("Camera");
        camObj->setTag("MainCamera");
        camObj->setPosition({0, 0, -10});
        camera = camObj->addComponent<Camera>();
        camera->size = 90; // 4 pixels per unit at 720 rows
        camera->backgroundColor = {0.2f, 0.6f, 0.2f, 1};
        camera->ambientLight = 1;

        Object* grid = Object::create("Grid");
        grid->addComponent<Grid>();
        Object* ground = Object::create("Ground", grid);
        map = ground->addComponent<TileMap>();
        ground->addComponent<TileMapRenderer>()->sortingLayerName = "Ground";
        for (int y = -10; y < 10; ++y)
            for (int x = -20; x < 0; ++x)
                map->setTile({x, y, 0}, Tiles::find("test_ground"));
    }

    SpriteRenderer* square(glm::vec2 at, float sizeUnits, glm::vec4 color, const char* layer) {
        Object* o = Object::create("Square");
        o->setPosition({at, 0});
        o->setLocalScale(glm::vec3{sizeUnits / 4.0f}); // "white" is 4x4 pixels
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = "white";
        r->color = color;
        r->sortingLayerName = layer;
        return r;
    }

    Bitmap shoot(const char* name) {
        display->render();
        const std::string path = tempPng(name);
        EXPECT_TRUE(display->screenshot(path));
        display->present();
        Bitmap img;
        EXPECT_TRUE(loadBitmap(path, img));
        std::remove(path.c_str());
        return img;
    }

    // The picture's pixel under a world point (image rows run downward).
    glm::vec4 at(const Bitmap& img, glm::vec2 world) const {
        const glm::vec3 s = camera->worldToScreen({world, 0});
        return img.at(int(s.x), size.y - 1 - int(s.y));
    }

    Display* display = nullptr;
    Camera* camera = nullptr;
    TileMap* map = nullptr;
    glm::ivec2 size{0};
};

TEST_F(DisplayTest, ASpriteShowsOverTheTilesAndTheBackgroundAroundThem) {
    square({-80, 0}, 24, {1, 0, 0, 1}, "Characters");
    square({-80, 0}, 40, {0, 0, 1, 1}, "Background"); // under the tiles: hidden
    const Bitmap img = shoot("sprite_over_tile");
    ASSERT_EQ(img.width, size.x);

    const glm::vec4 sprite = at(img, {-80, 0});
    EXPECT_GT(sprite.r, 0.9f);
    EXPECT_LT(sprite.g, 0.1f);

    const glm::vec4 floor = at(img, {-80, 18}); // just outside the red square, on the floor
    EXPECT_LT(floor.r, 0.3f);
    EXPECT_LT(floor.g, 0.3f);
    EXPECT_LT(floor.b, 0.35f);

    const glm::vec4 bg = at(img, {80, 0}); // no tiles on the right
    EXPECT_NEAR(bg.r, 0.2f, 0.02f);
    EXPECT_NEAR(bg.g, 0.6f, 0.02f);
    EXPECT_GE(display->stats().tileChunks, 1);
    EXPECT_LE(display->stats().drawCalls, 4);
}

// Scene sprites are drawn without their clear margins; each art pixel must
// still land where it belongs, mirrored or not.
TEST_F(DisplayTest, ASpriteShowsItsOwnPixelsInPlaceAlsoMirrored) {
    const char* name = "test_marker"; // clear margins of different widths on every side
    const SpriteInfo* info = Sprites::find(name);
    ASSERT_NE(info, nullptr);
    const auto px = Sprites::pixels(name);
    camera->backgroundColor = {0, 0, 0, 1};
    map->clearAllTiles();
    const float scale = 2.0f; // 8 screen pixels per art pixel at 4 pixels per unit
    const glm::vec2 placeAt[2] = {{-60, 0}, {60, 0}};
    for (int i = 0; i < 2; ++i) {
        Object* o = Object::create("Gun");
        o->setPosition({placeAt[i], 0});
        o->setLocalScale(glm::vec3{scale});
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = name;
        r->flipX = i == 1;
    }
    const Bitmap img = shoot("sprite_pixels");
    int checked = 0;
    for (int i = 0; i < 2; ++i)
        for (int y = 0; y < info->size.y; ++y)
            for (int x = 0; x < info->size.x; ++x) {
                const uint32_t p = px[size_t(y) * size_t(info->size.x) + size_t(x)];
                const uint32_t a = p >> 24;
                if (a != 0 && a != 255) continue; // soft edges blend with the background
                // Art pixel (x, y) from the top-left, as a world point at its centre.
                glm::vec2 local =
                    (glm::vec2{x + 0.5f, info->size.y - y - 0.5f} - info->pivot * glm::vec2{info->size});
                if (i == 1) local.x = -local.x;
                const glm::vec4 got = at(img, placeAt[i] + local * scale);
                const glm::vec4 want =
                    a ? glm::vec4{float(p & 255), float(p >> 8 & 255), float(p >> 16 & 255), 255} / 255.0f
                      : glm::vec4{0, 0, 0, 1};
                ASSERT_NEAR(got.r, want.r, 0.02f) << "pixel " << x << "," << y << (i ? " mirrored" : "");
                ASSERT_NEAR(got.g, want.g, 0.02f) << "pixel " << x << "," << y << (i ? " mirrored" : "");
                ASSERT_NEAR(got.b, want.b, 0.02f) << "pixel " << x << "," << y << (i ? " mirrored" : "");
                ++checked;
            }
    EXPECT_GT(checked, info->size.x * info->size.y);
}

void paintLateSquare(paint::SpriteSink& out) {
    paint::PixelCanvas c(4, 4);
    c.fill(paint::hex(0xff00ff));
    paint::add(out, "display_test_late", std::move(c));
}

// A painter added while the window is open: its sprite is not in the uploaded
// atlas yet, so it is left out of that frame and shows from the next.
TEST_F(DisplayTest, ASpritePaintedAfterOpeningShowsFromTheNextFrame) {
    Sprites::addPainter(paintLateSquare);
    auto* r = square({60, 0}, 24, {1, 1, 1, 1}, "Characters");
    r->sprite = "display_test_late";
    const Bitmap first = shoot("late_first");
    EXPECT_NEAR(at(first, {60, 0}).g, 0.6f, 0.02f); // the background
    const Bitmap next = shoot("late_next");
    const glm::vec4 p = at(next, {60, 0});
    EXPECT_GT(p.r, 0.9f);
    EXPECT_LT(p.g, 0.1f);
    EXPECT_GT(p.b, 0.9f);
    // The tiles, drawn from the atlas before it grew, still show.
    EXPECT_LT(at(next, {-80, 30}).g, 0.3f);
}

// Pixel art and soft sprites taking turns up the layers, a light's glow over
// them: all of it comes from the one atlas texture, so the frame moves to
// another texture once after the tiles and never back.
TEST_F(DisplayTest, PixelArtAndGlowsTakingTurnsShareOneTextureAfterTheTiles) {
    float x = -60;
    for (const char* layer : {"Walls", "Characters", "Effects"}) {
        square({x, 0}, 12, {1, 0, 0, 1}, layer)->sortingOrder = 0;
        SpriteRenderer* soft = square({x + 10, 0}, 4, {1, 1, 1, 1}, layer);
        soft->sprite = "glow";
        soft->sortingOrder = 1;
        x += 30;
    }
    Object* lamp = Object::create("Lamp");
    lamp->setPosition({0, 20, 0});
    lamp->addComponent<PointLight>()->range = 20;
    shoot("turns");
    EXPECT_GE(display->stats().tileChunks, 1);
    EXPECT_EQ(display->stats().lights, 1);
    EXPECT_EQ(display->stats().textureSwitches, 2) << "the tile page, then the atlas";
}

// What a lost graphics context calls for: every texture made again, and the
// next picture as before.
TEST_F(DisplayTest, RebuildingEveryTextureGivesTheSamePicture) {
    square({-60, 20}, 24, {1, 0, 0, 1}, "Characters");
    square({30, -10}, 8, {1, 1, 1, 1}, "Effects")->sprite = "glow";
    const Bitmap before = shoot("rebuild_before");
    display->rebuildTextures();
    const Bitmap after = shoot("rebuild_after");
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    int off = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
            if (before.at(x, y) != after.at(x, y)) ++off;
    EXPECT_EQ(off, 0);
    EXPECT_GE(display->stats().chunkRebuilds, 1) << "the tile chunks were made again";
}

TEST_F(DisplayTest, AChangedCellShowsInTheNextPicture) {
    // The chunks just outside the view are built ahead, one a frame; let that settle.
    for (int i = 0; i < 3; ++i)
        shoot("before_change");
    for (int y = -2; y < 2; ++y)
        for (int x = -4; x < 0; ++x)
            map->setTile({x, y, 0}, Tiles::find("test_stone"));
    const Bitmap img = shoot("after_change");
    const glm::vec4 wall = at(img, {-32, 0});
    EXPECT_GT(wall.r, 0.3f);
    EXPECT_GT(wall.r, wall.b + 0.1f);             // warm stone
    EXPECT_EQ(display->stats().chunkRebuilds, 2); // the block straddles two of the four chunks
    map->setTile({-2, 0, 0}, nullptr);
    const Bitmap cleared = shoot("after_clear");
    EXPECT_NEAR(at(cleared, {-24, 8}).g, 0.6f, 0.02f); // the background shows through the hole
}

TEST_F(DisplayTest, AWallShowsADarkFaceAboveOpenGround) {
    const Tile* wall = Tiles::find("test_stone");
    for (int y = 0; y < 3; ++y)
        map->setTile({-10, y, 0}, wall);
    const Bitmap img = shoot("wall_face");
    // Mean brightness along a row of a cell, `up` units above its bottom edge.
    auto row = [&](int cellY, float up) {
        float sum = 0;
        for (int i = 1; i < 16; ++i) {
            const glm::vec4 p = at(img, {-160.0f + float(i), float(cellY) * 16.0f + up});
            sum += p.r + p.g + p.b;
        }
        return sum / 15.0f;
    };
    // The lowest wall cell has floor below: its bottom rows are its face, in shadow.
    EXPECT_LT(row(0, 1.5f), row(1, 1.5f) * 0.8f);
    EXPECT_LT(row(0, 1.5f), row(2, 1.5f) * 0.8f);
    // The middle of a cell is left as painted.
    EXPECT_NEAR(row(0, 9.5f), row(1, 9.5f), row(1, 9.5f) * 0.35f);
}

TEST_F(DisplayTest, OnlyTheChunksInViewAreDrawn) {
    const Tile* floor = Tiles::find("test_ground");
    for (int y = -48; y < 64; ++y)
        for (int x = -48; x < 64; ++x)
            map->setTile({x, y, 0}, floor); // chunks -3..3 by -3..3
    shoot("chunks_close");
    // 320 x 180 units in view, chunks are 256 units wide: at most 3 x 2 of them.
    EXPECT_GE(display->stats().tileChunks, 1);
    EXPECT_LE(display->stats().tileChunks, 6);
    camera->object().setPosition({5000, 0, -10}); // off the map
    shoot("chunks_away");
    EXPECT_EQ(display->stats().tileChunks, 0);
    camera->object().setPosition({0, 0, -10});
    camera->size = 1000;
    shoot("chunks_all");
    EXPECT_EQ(display->stats().tileChunks, 49);
}

// A software rasteriser pays for every pixel handed to it: a tile layer is
// drawn as the rectangles of its filled cells, not as whole chunks, and the
// rectangles meet without a seam.
TEST_F(DisplayTest, TileLayersCoverOnlyTheirCellsWithoutSeams) {
    // A sparse layer above the floor: three cells of an image with clear margins.
    Tiles::define(Tile{.name = "test_sparse", .sprite = "test_marker"});
    Object* grid = Object::create("Grid 2");
    grid->addComponent<Grid>();
    Object* decor = Object::create("Decor", grid);
    TileMap* sparse = decor->addComponent<TileMap>();
    auto* r = decor->addComponent<TileMapRenderer>();
    r->sortingLayerName = "Ground";
    r->sortingOrder = 1;
    const Cell cells[] = {{2, 0, 0}, {5, 3, 0}, {-3, -2, 0}};
    for (const Cell& c : cells)
        sparse->setTile(c, Tiles::find("test_sparse"));

    display->recordDrawList(true);
    const Bitmap img = shoot("tile_spans");
    const DrawListSize list = display->drawListSize();
    display->recordDrawList(false);
    // The floor fills the left half of the picture (640 x 720), each marker
    // cell 64 x 64 pixels; whole chunks would cover the picture twice over.
    const double floorPx = 640.0 * 720.0, cellPx = 64.0 * 64.0;
    EXPECT_NEAR(list.pixels, floorPx + 3 * cellPx, 64.0) << "the floor and three cells";

    // Not one pixel of the floor lets the background through.
    int holes = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x / 2; ++x)
            if (glm::all(glm::lessThan(glm::abs(img.at(x, y) - camera->backgroundColor), glm::vec4{0.03f})))
                ++holes;
    EXPECT_EQ(holes, 0);
    // The marker shows in its cell, its clear margin lets through what is below.
    const glm::vec2 cell{2 * 16.0f, 0.0f}; // the cell at (2, 0), bottom-left corner
    EXPECT_GT(at(img, cell + glm::vec2{7.0f, 8.0f}).r, 0.8f) << "the marker's yellow";
    EXPECT_NEAR(at(img, cell + glm::vec2{15.5f, 8.0f}).g, 0.6f, 0.02f) << "its right margin";
    EXPECT_LT(at(img, glm::vec2{-3 * 16.0f, -2 * 16.0f} + glm::vec2{15.5f, 8.0f}).g, 0.3f)
        << "over the floor, the floor";
}

// Far out, a chunk's many small rectangles would cost the rasteriser more as
// quads than the clear cells between them cost as pixels: it goes out whole.
TEST_F(DisplayTest, AChunkSeenSmallGoesOutWholeSeenLargeAsItsCells) {
    Object* grid = Object::create("Grid 2");
    grid->addComponent<Grid>();
    Object* decor = Object::create("Checks", grid);
    TileMap* checks = decor->addComponent<TileMap>();
    auto* r = decor->addComponent<TileMapRenderer>();
    r->sortingLayerName = "Ground";
    r->sortingOrder = 1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 2 == 0) checks->setTile({x, y, 0}, Tiles::find("test_stone"));
    auto quads = [&]() {
        display->recordDrawList(true);
        shoot("checks");
        const int n = display->drawListSize().quads;
        display->recordDrawList(false);
        return n;
    };
    const int floorChunks = 4; // the fixture's floor: 20 x 20 cells over four chunks
    EXPECT_GE(quads(), 128) << "close up: one quad a filled cell";
    camera->size = 1000; // a cell is under 6 pixels across
    EXPECT_LE(quads(), floorChunks + 1) << "far out: the chunk whole";
}

// A particle covers only the visible part of its image, as a sprite does.
TEST_F(DisplayTest, AParticleCoversOnlyTheVisiblePartOfItsImage) {
    Object* o = Object::create("Sparks");
    o->setPosition({100, 40, 0});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->sprite = "test_marker"; // 14 x 12, margins 1 left, 4 right, 3 top, 2 bottom
    ps->additive = false;
    ps->speedMin = ps->speedMax = 0;
    ps->sizeStart = ps->sizeEnd = 56; // 4 units a marker pixel across, 48 units high
    ps->colorStart = ps->colorEnd = {1, 1, 1, 1};
    ps->lifetimeMin = ps->lifetimeMax = 10;
    ps->sortingLayerName = "Effects";
    ps->emit(1);

    display->recordDrawList(true);
    const Bitmap img = shoot("particle_part");
    const DrawListSize list = display->drawListSize();
    display->recordDrawList(false);
    const double floorPx = 640.0 * 720.0, visiblePx = (9 * 16.0) * (7 * 16.0);
    EXPECT_NEAR(list.pixels, floorPx + visiblePx, 64.0) << "the floor and the marker's 9 x 7 pixels";
    EXPECT_GT(at(img, {102, 38}).r, 0.8f) << "the marker's yellow, just off its centre";
    EXPECT_GT(at(img, {100 - 22, 42}).r, 0.8f) << "its leftmost column";
    EXPECT_NEAR(at(img, {100 - 26, 40}).g, 0.6f, 0.02f) << "its left margin";
}

TEST_F(DisplayTest, LinesAreDrawnWithTheirColoursAndWidth) {
    auto* l = Object::create("Beam")->addComponent<LineRenderer>();
    l->setPositions({{20, -30, 0}, {120, -30, 0}});
    l->startColor = l->endColor = {1, 1, 0, 1};
    l->startWidth = l->endWidth = 2;
    l->widthMultiplier = 4; // 8 units wide
    l->sortingLayerName = "Effects";
    const Bitmap img = shoot("line");
    const glm::vec4 onLine = at(img, {70, -30}), offLine = at(img, {70, -40});
    EXPECT_GT(onLine.r, 0.9f);
    EXPECT_GT(onLine.g, 0.9f);
    EXPECT_NEAR(offLine.g, 0.6f, 0.02f);
}

TEST_F(DisplayTest, AnAdditiveLineAddsToWhatIsBelowInsteadOfCoveringIt) {
    // Dark red, half transparent, over the grey background: painted over, the
    // grey drops towards the red; added, every channel rises.
    auto* l = Object::create("Beam")->addComponent<LineRenderer>();
    l->setPositions({{20, -30, 0}, {120, -30, 0}});
    l->startColor = l->endColor = {0.4f, 0, 0, 0.5f};
    l->startWidth = l->endWidth = 8;
    l->sortingLayerName = "Effects";
    const glm::vec4 grey = at(shoot("line_alpha_bg"), {70, -40});
    const glm::vec4 painted = at(shoot("line_alpha"), {70, -30});
    EXPECT_LT(painted.g, grey.g - 0.2f);
    l->additive = true;
    const glm::vec4 added = at(shoot("line_additive"), {70, -30});
    EXPECT_GT(added.r, grey.r + 0.15f);
    EXPECT_NEAR(added.g, grey.g, 0.02f);
}

TEST_F(DisplayTest, ALightBrightensItsSurroundingsOverTheDimmedScene) {
    camera->ambientLight = 0.5f;
    Object* lamp = Object::create("Lamp");
    lamp->setPosition({-100, -20, 0});
    auto* light = lamp->addComponent<PointLight>();
    light->range = 30;
    light->color = {1, 0.8f, 0.5f, 1};
    const Bitmap lit = shoot("light");
    const glm::vec4 centre = at(lit, {-100, -20}), far = at(lit, {-20, 30});
    EXPECT_GT(centre.r, far.r + 0.15f);
    EXPECT_NEAR(at(lit, {80, 0}).g, 0.3f, 0.03f); // background dimmed to half
    light->on = false;
    const Bitmap dark = shoot("light_off");
    EXPECT_LT(at(dark, {-100, -20}).r, centre.r - 0.15f);
}

TEST_F(DisplayTest, AHeldPictureStaysForItsFramesWhileTheGameGoesOn) {
    SpriteRenderer* r = square({60, 0}, 20, {1, 0, 0, 1}, "Default");
    frames(1);
    display->holdPicture(2); // in a game frame's wake, as a kill asks
    const uint64_t before = Time::frameCount();
    EXPECT_NEAR(at(shoot("hold_0"), {60, 0}).r, 1.0f, 0.02f);
    EXPECT_TRUE(display->pictureHeld());
    for (int i = 1; i <= 3; ++i) {
        r->object().setPosition({60 + 30.0f * float(i), 0, 0});
        frames(1);
        display->holdPicture(2); // asked again while held: no longer hold
        const Bitmap img = shoot("hold_n");
        const bool held = i <= 2;
        EXPECT_EQ(at(img, {60, 0}).r > 0.9f, held) << "frame " << i;
        EXPECT_EQ(at(img, {60 + 30.0f * float(i), 0}).r > 0.9f, !held) << "frame " << i;
    }
    EXPECT_EQ(Time::frameCount(), before + 3); // the clock never stopped
}

TEST_F(DisplayTest, AFlashBrightensItsPlaceAndFadesOverItsFrames) {
    const glm::vec2 spot{60, 20};
    const float bg = at(shoot("flash_bg"), spot).r;
    display->flashAt(spot, 10, {1, 1, 1, 1}, 3); // as a game frame asks, drawn after it
    float last = 2;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        const Bitmap img = shoot("flash");
        const float now = at(img, spot).r;
        EXPECT_GT(now, bg + 0.1f) << "frame " << i;
        EXPECT_LT(now, last + 0.001f) << "frame " << i;
        EXPECT_NEAR(at(img, spot + glm::vec2{30, 0}).r, bg, 0.02f); // beyond its radius
        last = now;
    }
    frames(1);
    EXPECT_NEAR(at(shoot("flash_gone"), spot).r, bg, 0.02f);
}

TEST_F(DisplayTest, AScheduledScreenshotIsTakenAtItsFrame) {
    const std::string path = tempPng("scheduled");
    std::remove(path.c_str());
    display->screenshotAtFrame(path, 3);
    for (int i = 0; i < 5; ++i) {
        frames(1);
        display->render();
        display->present();
        if (i < 2) {
            EXPECT_TRUE(display->screenshotPending());
        }
    }
    EXPECT_FALSE(display->screenshotPending());
    EXPECT_TRUE(display->screenshotTaken());
    Bitmap img;
    EXPECT_TRUE(loadBitmap(path, img));
    std::remove(path.c_str());
}

// The window's own keys: what SDL would deliver for a key press.
void pressKey(SDL_Keycode key, Uint16 mod, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

TEST_F(DisplayTest, F11AndAltEnterToggleFullscreenOtherKeysDoNot) {
    ASSERT_FALSE(display->fullscreen());
    pressKey(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(display->pumpEvents());
    EXPECT_TRUE(display->fullscreen());
    pressKey(SDLK_F11, KMOD_NONE, true); // a held key repeating changes nothing
    display->pumpEvents();
    EXPECT_TRUE(display->fullscreen());
    pressKey(SDLK_RETURN, KMOD_LALT);
    display->pumpEvents();
    EXPECT_FALSE(display->fullscreen());
    pressKey(SDLK_RETURN, KMOD_NONE);
    pressKey(SDLK_F10, KMOD_NONE);
    display->pumpEvents();
    EXPECT_FALSE(display->fullscreen());
    pressKey(SDLK_KP_ENTER, KMOD_RALT);
    display->pumpEvents();
    EXPECT_TRUE(display->fullscreen());
    EXPECT_GT(display->screenSize().x, 0); // the picture follows the new size
}

TEST_F(DisplayTest, AResizedWindowResizesThePictureTheScreenAndTheView) {
    SDL_Window* window = nullptr; // the display's, the only window of this process
    for (Uint32 id = 1; !window && id < 16; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 800, 600);
    for (int i = 0; i < 20 && display->screenSize() != glm::ivec2(800, 600); ++i) {
        SDL_Delay(5);
        display->pumpEvents();
    }
    ASSERT_EQ(display->screenSize(), glm::ivec2(800, 600));
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 600.0f / 180.0f); // the view keeps its height in world units
    const Bitmap img = shoot("resized");
    EXPECT_EQ(img.width, 800);
    EXPECT_EQ(img.height, 600);
}

} // namespace

// The bare draw the whole-game benchmark sets a frame against must be the
// same picture: a recorded frame drawn again quad by quad through plain SDL
// copies matches the frame itself, turned, mirrored and tinted sprites,
// tiles and a line included.
TEST_F(DisplayTest, ARecordedFrameDrawnAgainBarelyGivesTheSamePicture) {
    square({-60, 20}, 24, {1, 0, 0, 1}, "Characters");
    square({40, -20}, 30, {0.2f, 0.4f, 1, 0.6f}, "Characters")->object().setAngle(30);
    SpriteRenderer* mirrored = square({60, 40}, 20, {1, 1, 0, 1}, "Effects");
    mirrored->flipX = true;
    mirrored->object().setAngle(-70);
    auto* line = Object::create("Line")->addComponent<LineRenderer>();
    line->positions = {{-100, -60, 0}, {100, -40, 0}};
    line->sortingLayerName = "Effects";

    display->recordDrawList(true);
    const Bitmap game = shoot("recorded_game");
    const DrawListSize list = display->drawListSize();
    EXPECT_GE(list.quads, 4) << "three sprites and at least one tile chunk";
    EXPECT_GE(list.triangles, 2) << "the line";
    EXPECT_GE(list.textureSwitches, 1);

    display->drawRecordedList();
    const std::string path = tempPng("recorded_bare");
    ASSERT_TRUE(display->screenshot(path));
    display->present();
    Bitmap bare;
    ASSERT_TRUE(loadBitmap(path, bare));
    std::remove(path.c_str());
    display->recordDrawList(false);

    ASSERT_EQ(bare.width, game.width);
    ASSERT_EQ(bare.height, game.height);
    int off = 0;
    for (int y = 0; y < game.height; ++y)
        for (int x = 0; x < game.width; ++x) {
            const glm::vec4 d = glm::abs(game.at(x, y) - bare.at(x, y));
            if (std::max({d.r, d.g, d.b}) > 0.1f) ++off;
        }
    // Edges of turned quads may land a pixel apart between the two paths.
    EXPECT_LT(off, game.width * game.height / 200) << off << " pixels differ";
}
