// The level builder at full size, and the builder against the straightforward
// versions in LevelReference.h (linear list scans) at sizes where those finish.
//   BM_Cellular500            500 x 500 cave, 5 passes, whole StartGenerating
//   BM_RandomWalk50k          50,000 floor cells, 20 extra wall columns and rows
//   BM_ExtraSurface250k       one extra surface over a 250,000-cell ground
//   BM_DestructWall           one wall cell broken, tiles included
//   BM_*Builder/N vs BM_*Reference/N   the same work at size N, for the ratio
#include <benchmark/benchmark.h>

#include "LevelReference.h"
#include "level/LevelGeneration.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"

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
    l.walls = Object::create("Walls", g)->addComponent<TileMap>();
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

void BM_Cellular500(benchmark::State& state) {
    Level l = makeLevel();
    setCellular(l, 500, 47, 5);
    Random::seed(1);
    for (auto _ : state)
        l.gen->StartGenerating();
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
    Level l = makeLevel();
    setCellular(l, 500, 47, 5);
    Random::seed(1);
    l.gen->StartGenerating();
    size_t next = 0;
    for (auto _ : state) {
        if (next == l.gen->wallTiles.size()) {
            state.PauseTiming();
            l.gen->StartGenerating();
            next = 0;
            state.ResumeTiming();
        }
        l.gen->Destruct(l.gen->wallTiles[next++], 1.0f);
    }
    Engine::reset();
}
BENCHMARK(BM_DestructWall)->Unit(benchmark::kMicrosecond);

// --- the builder against the straightforward versions --------------------------

void BM_CellularBuilder(benchmark::State& state) {
    Level l = makeLevel();
    setCellular(l, int(state.range(0)), 47, 5);
    for (auto _ : state) {
        Random::seed(1);
        l.gen->StartGenerating();
    }
    Engine::reset();
}
void BM_CellularReference(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        Random::seed(1);
        benchmark::DoNotOptimize(levelref::cellular(n, n, 47, 4, 4, 5));
    }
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
    const int n = int(state.range(0));
    for (auto _ : state) {
        Random::seed(1);
        benchmark::DoNotOptimize(levelref::randomWalk(n, 0.25f, 0.5f, 0.75f, 20, 20));
    }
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

} // namespace
