// The level builder at full size, and the builder against the straightforward
// versions in LevelReference.h (linear list scans) at sizes where those finish.
//   BM_Cellular500            500 x 500 cave, 5 passes, whole StartGenerating, the
//                             wall collider rebuilt (the physics step that applies it)
//   BM_RandomWalk50k          50,000 floor cells, 20 extra wall columns and rows
//   BM_ExtraSurface250k       one extra surface over a 250,000-cell ground
//   BM_LargestCave            the largest cave the limits accept (2048 x 2048), 5
//                             passes, one extra surface, the wall collider built
//   BM_LargestWalk            the largest walk accepted (500,000 floor cells), likewise
//   BM_DestructWall           one wall cell broken, tiles and collider included (the
//                             collider follows each tile change at once)
//   BM_*Builder/N vs BM_*Reference/N   the same work at size N, for the ratio
//                             (the references scan their lists linearly; sizes are
//                             kept where they finish in seconds)
#include <benchmark/benchmark.h>

#include "LevelReference.h"
#include "level/LevelGeneration.h"
#include "level/WorldLimits.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"
#include "platform/TileMapCollider.h"

using namespace tvx;
using Tolvex::LevelGeneration;

namespace {

struct Level {
    Grid* grid = nullptr;
    TileMap* walls = nullptr;
    TileMap* ground = nullptr;
    TileMap* moss = nullptr;
    LevelGeneration* gen = nullptr;
};

Level makeLevel() {
    log::setEcho(false);
    Engine::reset();
    Level l;
    Object* g = Object::create("Grid");
    l.grid = g->addComponent<Grid>();
    Object* wallsObject = Object::create("Walls", g);
    l.walls = wallsObject->addComponent<TileMap>();
    wallsObject->addComponent<TileMapCollider>();
    l.ground = Object::create("Ground", g)->addComponent<TileMap>();
    l.moss = Object::create("Moss", g)->addComponent<TileMap>();
    l.gen = Object::create("LevelGeneration")->addComponent<LevelGeneration>();
    l.gen->grid = l.grid;
    l.gen->wallsMap = l.walls;
    l.gen->groundMap = l.ground;
    auto& w = l.gen->MapProperties;
    w.groundTile = Tiles::define({.name = "bench_floor", .sprite = ""});
    w.wallTile = Tiles::define({.name = "bench_wall", .sprite = "", .solid = true});
    w.burnedGroundTile = Tiles::define({.name = "bench_burned", .sprite = ""});
    w.surfaceIndexToSpawnPlayer = 1;
    w.wallsHealth = 1;
    return l;
}

void setCellular(Level& l, int size, int chance, int passes) {
    auto& w = l.gen->MapProperties;
    w.worldGenerationType = Tolvex::_new;
    w.tileMapSize = {size, size, 0};
    w.wallChance = chance;
    w.filled = 4;
    w.empty = 4;
    w.repeatCount = passes;
}

void setWalk(Level& l, int tiles, int extra) {
    auto& w = l.gen->MapProperties;
    w.worldGenerationType = Tolvex::_old;
    w.tileAmount = tiles;
    w.chanceUp = 0.25f;
    w.chanceRight = 0.5f;
    w.chanceDown = 0.75f;
    w.ExtraWallsX = extra;
    w.ExtraWallsY = extra;
}

Tolvex::advancedSurface mossSurface() {
    Tolvex::advancedSurface s;
    s.enableSurface = true;
    s.TargetSurfaceIndex = 1;
    s._tileMapName = "Moss";
    s._Tile = Tiles::define({.name = "bench_moss", .sprite = ""});
    s.wallChance = 50;
    s.filled = 4;
    s.empty = 4;
    s.repeatCount = 5;
    return s;
}

// The wall collider follows its tile map at the next physics step.
void applyColliders() {
    PhysicsWorld::get().physicsStep(0.02f);
}

// The 500 x 500 cave of seed 1, built with its wall collider in place.
Level builtCave() {
    Level l = makeLevel();
    setCellular(l, 500, 47, 5);
    Random::seed(1);
    l.gen->StartGenerating();
    applyColliders();
    return l;
}

void BM_Cellular500(benchmark::State& state) {
    Level l = makeLevel();
    setCellular(l, 500, 47, 5);
    Random::seed(1);
    for (auto _ : state) {
        l.gen->StartGenerating();
        applyColliders();
    }
    state.counters["walls"] = double(l.gen->wallTiles.size());
    Engine::reset();
}
BENCHMARK(BM_Cellular500)->Unit(benchmark::kMillisecond);

void BM_RandomWalk50k(benchmark::State& state) {
    Level l = makeLevel();
    setWalk(l, 50000, 20);
    Random::seed(1);
    for (auto _ : state)
        l.gen->StartGenerating();
    state.counters["walls"] = double(l.gen->wallTiles.size());
    state.counters["steps"] = double(l.gen->_oldGenProperties.TileAmount);
    Engine::reset();
}
BENCHMARK(BM_RandomWalk50k)->Unit(benchmark::kMillisecond);

void BM_ExtraSurface250k(benchmark::State& state) {
    Level l = makeLevel();
    setCellular(l, 500, 0, 0); // all ground: 250,000 cells
    Random::seed(1);
    l.gen->StartGenerating();
    const std::vector<Cell> ground = l.gen->CreatedTiles.cells();
    l.gen->MapProperties.extraSurface.push_back(mossSurface());
    for (auto _ : state) {
        state.PauseTiming();
        l.gen->CreatedTiles.cells() = ground;
        l.gen->FillIntList();
        state.ResumeTiming();
        l.gen->StartExtraSurfaceSimulation();
    }
    state.counters["moss"] = double(l.gen->MapProperties.extraSurface[0]._tempIntMap.size());
    Engine::reset();
}
BENCHMARK(BM_ExtraSurface250k)->Unit(benchmark::kMillisecond);

void BM_DestructWall(benchmark::State& state) {
    Level l = builtCave();
    size_t next = 0;
    for (auto _ : state) {
        if (next == l.gen->wallTiles.size()) {
            state.PauseTiming();
            l.gen->StartGenerating();
            applyColliders();
            next = 0;
            state.ResumeTiming();
        }
        // The collider hears the tile change and swaps that row's boxes at once.
        l.gen->Destruct(l.gen->wallTiles[next++], 1.0f);
        // Play steps the world between hits (Box2D's buffer of new shapes empties
        // there); the step's own cost is BM_PhysicsStepOverCave.
        state.PauseTiming();
        applyColliders();
        state.ResumeTiming();
    }
    Engine::reset();
}
BENCHMARK(BM_DestructWall)->Unit(benchmark::kMicrosecond);

// One physics step over the whole cave with nothing changed: the solver's fixed
// cost per step, which a broken wall does not add to.
void BM_PhysicsStepOverCave(benchmark::State& state) {
    builtCave();
    for (auto _ : state)
        applyColliders();
    Engine::reset();
}
BENCHMARK(BM_PhysicsStepOverCave)->Unit(benchmark::kMicrosecond);

// The largest levels the limits accept (level/WorldLimits.h), built whole with
// one extra surface and the wall collider in place: what a start-up at the
// limit costs. Seconds per cell of the level's box are the counter.
void BM_LargestCave(benchmark::State& state) {
    Level l = makeLevel();
    setCellular(l, 2048, 51, 5);
    static_assert(2048LL * 2048 == Tolvex::kMaxLevelCells);
    l.gen->MapProperties.extraSurface.push_back(mossSurface());
    for (auto _ : state) {
        Random::seed(7);
        l.gen->StartGenerating();
        applyColliders();
    }
    state.counters["walls"] = double(l.gen->wallTiles.size());
    state.counters["s_per_cell"] =
        benchmark::Counter(double(Tolvex::kMaxLevelCells),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::reset();
}
BENCHMARK(BM_LargestCave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LargestWalk(benchmark::State& state) {
    Level l = makeLevel();
    setWalk(l, Tolvex::kMaxTileAmount, 12);
    l.gen->MapProperties.extraSurface.push_back(mossSurface());
    double box = 0;
    for (auto _ : state) {
        Random::seed(7);
        l.gen->StartGenerating();
        applyColliders();
        box = double(l.gen->xAmount) * double(l.gen->yAmount);
    }
    state.counters["box_cells"] = box;
    state.counters["s_per_cell"] =
        benchmark::Counter(box, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::reset();
}
BENCHMARK(BM_LargestWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- the builder against the straightforward versions --------------------------

void BM_CellularBuilder(benchmark::State& state) {
    Level l = makeLevel();
    setCellular(l, int(state.range(0)), 47, 5);
    for (auto _ : state) {
        Random::seed(1);
        l.gen->StartGenerating();
        applyColliders();
    }
    Engine::reset();
}
void BM_CellularReference(benchmark::State& state) {
    Level l = makeLevel();
    const int n = int(state.range(0));
    const TileRef wall = l.gen->MapProperties.wallTile, floor = l.gen->MapProperties.groundTile;
    for (auto _ : state) {
        Random::seed(1);
        l.walls->clearAllTiles();
        l.ground->clearAllTiles();
        levelref::Cellular c = levelref::cellular(n, n, 47, 4, 4, 5);
        // Painted one cell per call, as the original design does.
        for (const Cell& w : c.walls)
            l.walls->setTile(w, wall);
        for (const Cell& g : c.ground)
            l.ground->setTile(g, floor);
        applyColliders();
        benchmark::DoNotOptimize(c);
    }
    Engine::reset();
}
BENCHMARK(BM_CellularBuilder)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellularReference)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_RandomWalkBuilder(benchmark::State& state) {
    Level l = makeLevel();
    setWalk(l, int(state.range(0)), 20);
    for (auto _ : state) {
        Random::seed(1);
        l.gen->StartGenerating();
    }
    Engine::reset();
}
void BM_RandomWalkReference(benchmark::State& state) {
    Level l = makeLevel();
    const int n = int(state.range(0));
    const TileRef wall = l.gen->MapProperties.wallTile, floor = l.gen->MapProperties.groundTile;
    for (auto _ : state) {
        Random::seed(1);
        levelref::Walk w = levelref::randomWalk(n, 0.25f, 0.5f, 0.75f, 20, 20);
        // One bulk call per map, as the original design paints this method.
        l.walls->setTiles(w.walls, std::vector<TileRef>(w.walls.size(), wall));
        l.ground->setTiles(w.floor, std::vector<TileRef>(w.floor.size(), floor));
        benchmark::DoNotOptimize(w);
    }
    Engine::reset();
}
BENCHMARK(BM_RandomWalkBuilder)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomWalkReference)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ExtraSurfaceBuilder(benchmark::State& state) {
    Level l = makeLevel();
    setCellular(l, int(state.range(0)), 0, 0);
    Random::seed(1);
    l.gen->StartGenerating();
    const std::vector<Cell> ground = l.gen->CreatedTiles.cells();
    l.gen->MapProperties.extraSurface.push_back(mossSurface());
    for (auto _ : state) {
        state.PauseTiming();
        l.gen->CreatedTiles.cells() = ground;
        l.gen->FillIntList();
        Random::seed(2);
        state.ResumeTiming();
        l.gen->StartExtraSurfaceSimulation();
    }
    Engine::reset();
}
void BM_ExtraSurfaceReference(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<Cell> ground;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            ground.push_back({n / 2 - x, n / 2 - y, 0});
    for (auto _ : state) {
        std::vector<Cell> target = ground;
        Random::seed(2);
        std::vector<Cell> moss = levelref::growSurface(target, 50, 4, 4, 5);
        levelref::carve(moss, target);
        benchmark::DoNotOptimize(moss);
    }
}
BENCHMARK(BM_ExtraSurfaceBuilder)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtraSurfaceReference)->Arg(120)->Unit(benchmark::kMillisecond);

// Destruct with the health table as a list of pairs: at the full 500 x 500 cave
// a scan over ~100,000 walls per hit.
void BM_DestructReference(benchmark::State& state) {
    Level l = builtCave();
    const std::vector<Cell> walls = l.gen->wallTiles.cells();
    levelref::LinearHealth health;
    health.fill(walls, 1.0f);
    const TileRef burned = l.gen->MapProperties.burnedGroundTile;
    // Cells in a scattered order (a stride prime to the count), as bullets hit them.
    size_t stride = 7919;
    while (walls.size() % stride == 0)
        stride += 2;
    size_t hits = 0;
    for (auto _ : state) {
        if (hits == walls.size()) {
            state.PauseTiming();
            l.gen->StartGenerating();
            applyColliders();
            health.fill(walls, 1.0f);
            hits = 0;
            state.ResumeTiming();
        }
        health.destruct(walls[(hits++ * stride) % walls.size()], 1.0f, *l.walls, *l.ground, burned);
        state.PauseTiming();
        applyColliders();
        state.ResumeTiming();
    }
    Engine::reset();
}
BENCHMARK(BM_DestructReference)->Unit(benchmark::kMicrosecond);

} // namespace
