// Frames drawn through the real display. One busy frame: a 300 x 300 tile
// map, 2,000 sprites (a quarter of them turned), 200 lines and 50 lights over
// a dimmed scene; and a 500 x 500 map scrolled across. Needs a display; run under
//     xvfb-run -a -s "-screen 0 1280x720x24" build/bench/tolvex_bench --benchmark_filter=Render
// Without one the benchmarks skip with a message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "art/GameArt.h"
#include "platform/Camera.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PointLight.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Sprites.h"
#include "platform/TileMap.h"
#include "platform/TileMapRenderer.h"

using namespace tvx;

namespace {

constexpr int kMapCells = 300;
constexpr float kCell = 16.0f;
constexpr int kSprites = 2000;
constexpr int kLines = 200;
constexpr int kLights = 50;

// The level's look: floor everywhere, walls round the edge and in blobs,
// moss, crystals and burned patches scattered over the floor.
void buildMap(Rng& rng, int cells = kMapCells) {
    Object* gridObj = Object::create("Grid");
    gridObj->addComponent<Grid>();
    Object* groundObj = Object::create("Ground", gridObj);
    TileMap* ground = groundObj->addComponent<TileMap>();
    groundObj->addComponent<TileMapRenderer>()->sortingLayerName = "Ground";
    Object* wallObj = Object::create("Walls", gridObj);
    TileMap* walls = wallObj->addComponent<TileMap>();
    wallObj->addComponent<TileMapRenderer>()->sortingLayerName = "Walls";

    const Tile* floor = Tiles::find("floor");
    const Tile* wall = Tiles::find("wall");
    const Tile* extras[] = {Tiles::find("moss"), Tiles::find("crystal"), Tiles::find("burned")};
    const int half = cells / 2;
    for (int y = -half; y < half; ++y)
        for (int x = -half; x < half; ++x) {
            const bool edge = x == -half || y == -half || x == half - 1 || y == half - 1;
            const float n = rng.range(0.0f, 1.0f);
            if (edge || n < 0.25f)
                walls->setTile({x, y, 0}, wall);
            else if (n < 0.32f)
                ground->setTile({x, y, 0}, extras[rng.range(0, 3)]);
            else
                ground->setTile({x, y, 0}, floor);
        }
}

// Sprites spread over the view, each drawn `spritePixels` wide on screen.
void addSprites(Rng& rng, glm::vec2 viewHalf, float unitsPerPixel, float spritePixels) {
    const char* names[] = {"player_idle_0", "enemy_walk_1", "enemy_flyer_0", "bullet", "pickup_health",
                           "coin",          "crate",        "gun_machine",   "tnt",    "pickup_ammo"};
    const char* layers[] = {"Objects", "Characters", "Effects"};
    for (int i = 0; i < kSprites; ++i) {
        Object* o = Object::create("Sprite");
        o->setPosition({rng.range(-viewHalf.x, viewHalf.x), rng.range(-viewHalf.y, viewHalf.y), 0});
        const char* name = names[i % 10];
        const float px = float(Sprites::find(name)->size.x);
        o->setLocalScale(glm::vec3{spritePixels * unitsPerPixel / px});
        if (i % 4 == 0) o->setAngle(rng.range(0.0f, 360.0f));
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = name;
        r->sortingLayerName = layers[i % 3];
        r->flipX = (i % 2) == 1;
    }
}

void addLines(Rng& rng, glm::vec2 viewHalf, float unitsPerPixel) {
    for (int i = 0; i < kLines; ++i) {
        auto* l = Object::create("Stroke")->addComponent<LineRenderer>();
        std::vector<glm::vec3> pts;
        glm::vec2 p{rng.range(-viewHalf.x, viewHalf.x), rng.range(-viewHalf.y, viewHalf.y)};
        for (int k = 0; k < 8; ++k) {
            pts.push_back({p, 0});
            p += glm::vec2{rng.range(-40.0f, 40.0f), rng.range(-40.0f, 40.0f)} * unitsPerPixel;
        }
        l->setPositions(pts);
        l->startColor = {0.6f, 0.8f, 1.0f, 1.0f};
        l->endColor = {0.3f, 0.4f, 1.0f, 0.2f};
        l->startWidth = l->endWidth = 4.0f * unitsPerPixel;
        l->sortingLayerName = "Effects";
    }
}

void addLights(Rng& rng, glm::vec2 viewHalf, float unitsPerPixel) {
    for (int i = 0; i < kLights; ++i) {
        Object* o = Object::create("Lamp");
        o->setPosition({rng.range(-viewHalf.x, viewHalf.x), rng.range(-viewHalf.y, viewHalf.y), 0});
        auto* l = o->addComponent<PointLight>();
        l->range = 120.0f * unitsPerPixel;
        l->intensity = 0.8f;
        l->color = {1.0f, 0.75f, 0.45f, 1.0f};
    }
}

// A fresh engine with an unsynchronised window, labelled with the renderer and
// video driver the figures come from; null (and the benchmark skipped) without one.
Display* openBenchWindow(benchmark::State& state) {
    log::setEcho(false);
    Engine::reset();
    // The game's own art and tiles: what a frame of the game draws.
    Tolvex::registerGameArt();
    auto& display = Engine::get().module<Display>();
    DisplayOptions options;
    options.title = "Tolvex benchmark";
    options.vsync = false;
    if (!display.open(options)) {
        state.SkipWithError("no display (run under xvfb-run -a -s \"-screen 0 1280x720x24\")");
        Engine::reset();
        return nullptr;
    }
    state.SetLabel(display.driverName() + " on " + display.videoDriverName());
    return &display;
}

// Arg: camera size (half the view height in world units). 2400 shows the
// whole map; 120 is a close view (3 screen pixels per art pixel) over a part
// of it, where every sprite and tile covers many pixels.
void BM_RenderFrame(benchmark::State& state) {
    Display* opened = openBenchWindow(state);
    if (!opened) return;
    Display& display = *opened;

    Object* camObj = Object::create("Camera");
    camObj->setTag("MainCamera");
    camObj->setPosition({0, 0, -10});
    Camera* cam = camObj->addComponent<Camera>();
    cam->size = float(state.range(0));
    cam->ambientLight = 0.55f;

    const glm::ivec2 screen = display.screenSize();
    const float unitsPerPixel = 2.0f * cam->size / float(screen.y);
    const glm::vec2 viewHalf = glm::vec2{screen} * 0.5f * unitsPerPixel;
    Rng rng(1234);
    buildMap(rng);
    addSprites(rng, viewHalf, unitsPerPixel, 48.0f);
    addLines(rng, viewHalf, unitsPerPixel);
    addLights(rng, viewHalf, unitsPerPixel);

    Engine::get().frame(1.0f / 60.0f);
    // The first frames fill the tile-chunk cache; measure the steady state.
    for (int i = 0; i < 3; ++i) {
        display.render();
        display.present();
    }

    double drawCalls = 0, chunks = 0, ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        display.pumpEvents();
        display.render();
        display.present();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        drawCalls += display.stats().drawCalls;
        chunks += display.stats().tileChunks;
    }
    state.counters["ms_per_frame"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["tile_chunks"] = benchmark::Counter(chunks, benchmark::Counter::kAvgIterations);
    state.counters["sprites"] = display.stats().sprites;
    Engine::reset();
}
BENCHMARK(BM_RenderFrame)->Arg(2400)->Arg(120)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 500 x 500 map crossed at the game's zoom, 4 world units a frame: new
// chunks come into view and are built on the way. The slowest frame says
// whether scrolling stays smooth.
void BM_ScrollLargeMap(benchmark::State& state) {
    Display* opened = openBenchWindow(state);
    if (!opened) return;
    Display& display = *opened;
    Object* camObj = Object::create("Camera");
    camObj->setTag("MainCamera");
    Camera* cam = camObj->addComponent<Camera>();
    cam->size = 180;
    Rng rng(99);
    const int cells = 500;
    buildMap(rng, cells);
    const float edge = float(cells / 2) * kCell - 400.0f;
    glm::vec2 at{-edge, -edge};
    glm::vec2 step{4.0f, 2.5f};
    Engine::get().frame(1.0f / 60.0f);
    camObj->setPosition({at, -10});
    display.render(); // the first view is built at load, not while scrolling
    display.present();

    double ms = 0, slowest = 0, rebuilds = 0;
    for (auto _ : state) {
        at += step;
        // Bounce off the map's edges, so the camera never jumps.
        if (std::abs(at.x) > edge) step.x = -step.x;
        if (std::abs(at.y) > edge) step.y = -step.y;
        camObj->setPosition({at, -10});
        const auto start = std::chrono::steady_clock::now();
        display.pumpEvents();
        display.render();
        display.present();
        const double frame =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ms += frame;
        slowest = std::max(slowest, frame);
        rebuilds += display.stats().chunkRebuilds;
    }
    state.counters["ms_per_frame"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    state.counters["slowest_ms"] = slowest;
    state.counters["chunk_rebuilds"] = benchmark::Counter(rebuilds, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = display.stats().drawCalls;
    Engine::reset();
}
BENCHMARK(BM_ScrollLargeMap)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
