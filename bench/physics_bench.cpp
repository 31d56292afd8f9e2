// The physics layer in a 300 x 300 cave of about 40,000 wall cells.
//   BM_CaveColliderBuild       the walls map's collider made from the whole map
//   BM_WallCellClearAndRestore one wall cell cleared and put back, collider included
//   BM_CaveStep/0              one physics step (a frame of one step) with 500 enemies
//                              on velocities and 2,000 fast (continuous) bullets
//                              moved by position, re-fired from the pool on impact
//   BM_CaveStep/1              the same with the bullets on velocities
//   BM_CaveRaycasts            1,000 ray casts of 100 units
//   BM_CaveOverlaps            1,000 circle overlaps of radius 4
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"

using namespace tvx;

namespace {

constexpr int kCave = 300;
constexpr float kCell = 16.0f;
constexpr int kEnemyLayer = 9;
constexpr int kBulletLayer = 10;

// A small generator of our own, so the cave does not depend on the game's.
struct Lcg {
    uint64_t s;
    uint32_t next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s >> 33);
    }
    float unit() { return float(next() & 0xFFFFFF) / float(0x1000000); }
};

struct Cave {
    TileMap* walls = nullptr;
    TileRef rock = nullptr;
    std::vector<Cell> wallCells;
    std::vector<glm::vec2> floor; // centres of open cells
};

// Border walls and a cellular-automaton cave inside, about 45% walls.
Cave makeCave(bool withCollider) {
    log::setEcho(false);
    Engine::reset();
    Cave cave;
    cave.rock = Tiles::define(Tile{"bench_rock", "white", {1, 1, 1, 1}, true});
    Object* grid = Object::create("Grid");
    grid->addComponent<Grid>();
    Object* walls = Object::create("Walls", grid);
    walls->setTag("Walls");
    cave.walls = walls->addComponent<TileMap>();
    if (withCollider) walls->addComponent<TileMapCollider>();

    std::vector<uint8_t> solid(kCave * kCave), next(kCave * kCave);
    Lcg rng{12345};
    for (int y = 0; y < kCave; ++y)
        for (int x = 0; x < kCave; ++x) {
            bool edge = x == 0 || y == 0 || x == kCave - 1 || y == kCave - 1;
            solid[y * kCave + x] = edge || rng.unit() < 0.48f;
        }
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = 0; y < kCave; ++y)
            for (int x = 0; x < kCave; ++x) {
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= kCave || yy >= kCave || solid[yy * kCave + xx]) ++n;
                    }
                next[y * kCave + x] = n >= 5;
            }
        solid.swap(next);
    }
    for (int y = 0; y < kCave; ++y)
        for (int x = 0; x < kCave; ++x) {
            if (solid[y * kCave + x])
                cave.wallCells.push_back({x, y, 0});
            else
                cave.floor.push_back({(float(x) + 0.5f) * kCell, (float(y) + 0.5f) * kCell});
        }
    std::vector<TileRef> tiles(cave.wallCells.size(), cave.rock);
    cave.walls->setTiles(cave.wallCells, tiles);
    PhysicsWorld::get().syncTransforms();
    return cave;
}

// A bullet the way the game moves one: by position, every physics step. What it
// strikes sends it back to its pool, and it is fired again at once from
// somewhere else in the cave, so the count of flying bullets stays the same.
class BenchBullet : public Component {
  public:
    glm::vec2 step{0.0f};
    bool byVelocity = false; // else by position
    const std::vector<glm::vec2>* starts = nullptr;
    Lcg* rng = nullptr;
    void onEnable() override {
        if (byVelocity) object().getComponent<RigidBody>()->setVelocity(step / 0.02f);
    }
    void onFixedUpdate() override {
        if (!byVelocity) object().setPosition(object().position() + glm::vec3(step, 0.0f));
    }
    void onContact(const Collision&) override {
        ++hits;
        object().setActive(false);
        float a = rng->unit() * 6.2831853f;
        step = glm::vec2(std::cos(a), std::sin(a)) * glm::length(step);
        object().setPosition({(*starts)[rng->next() % starts->size()], 0.0f});
        object().setActive(true);
    }
    static inline int64_t hits = 0;
    BOOST_DESCRIBE_CLASS(BenchBullet, (Component), (), (), ())
};

// An enemy that keeps walking its heading, turning now and then.
class BenchEnemy : public Component {
  public:
    glm::vec2 heading{1.0f, 0.0f};
    Lcg* rng = nullptr;
    RigidBody* body = nullptr;
    void onFixedUpdate() override {
        if (rng->next() % 50 == 0) {
            float a = rng->unit() * 6.2831853f;
            heading = {std::cos(a), std::sin(a)};
        }
        body->setVelocity(heading * 80.0f);
    }
    BOOST_DESCRIBE_CLASS(BenchEnemy, (Component), (), (), ())
};

struct Crowd {
    Cave cave;
    Lcg rng{777};
    int bulletsByVelocity = -1;
};

// The cave with 500 enemies and 2,000 bullets, run for a second to settle.
Crowd& crowd(bool bulletsByVelocity = false) {
    static Crowd c;
    if (c.bulletsByVelocity == int(bulletsByVelocity)) return c;
    c = Crowd{};
    c.bulletsByVelocity = bulletsByVelocity;
    c.cave = makeCave(true);
    for (int i = 0; i < 500; ++i) {
        glm::vec2 p = c.cave.floor[c.rng.next() % c.cave.floor.size()];
        Object* e = Object::create("Enemy");
        e->setTag("Enemy");
        e->setLayer(kEnemyLayer);
        e->setPosition({p, 0.0f});
        auto* rb = e->addComponent<RigidBody>();
        rb->freezeRotation = true;
        e->addComponent<CircleCollider>()->radius = 6.0f;
        auto* ai = e->addComponent<BenchEnemy>();
        ai->rng = &c.rng;
        ai->body = rb;
    }
    // Bullets pass through one another.
    PhysicsWorld::get().ignoreLayerCollision(kBulletLayer, kBulletLayer);
    for (int i = 0; i < 2000; ++i) {
        glm::vec2 p = c.cave.floor[c.rng.next() % c.cave.floor.size()];
        Object* b = Object::create("Bullet");
        b->setTag("Bullet");
        b->setLayer(kBulletLayer);
        b->setPosition({p, 0.0f});
        auto* rb = b->addComponent<RigidBody>();
        rb->continuous = true;
        b->addComponent<BoxCollider>()->size = {2.0f, 4.0f};
        float a = c.rng.unit() * 6.2831853f;
        b->setActive(false);
        auto* m = b->addComponent<BenchBullet>();
        m->step = glm::vec2(std::cos(a), std::sin(a)) * (500.0f * 0.02f);
        m->byVelocity = bulletsByVelocity;
        m->starts = &c.cave.floor;
        m->rng = &c.rng;
        b->setActive(true);
    }
    for (int i = 0; i < 50; ++i)
        Engine::get().frame(0.02f);
    // The crowd outlives the benchmarks; its scene must go before the component
    // types made after the engine do (handlers run before older statics die).
    static const bool cleanup = [] { return std::atexit([] { Engine::reset(); }) == 0; }();
    (void)cleanup;
    return c;
}

void BM_CaveColliderBuild(benchmark::State& state) {
    size_t walls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Cave cave = makeCave(false);
        walls = cave.wallCells.size();
        state.ResumeTiming();
        cave.walls->object().addComponent<TileMapCollider>();
        PhysicsWorld::get().syncTransforms();
        state.PauseTiming();
        benchmark::DoNotOptimize(PhysicsWorld::get().stats().tileFixtures);
        Engine::reset();
        state.ResumeTiming();
    }
    state.counters["walls"] = double(walls);
}
BENCHMARK(BM_CaveColliderBuild)->Unit(benchmark::kMillisecond);

void BM_WallCellClearAndRestore(benchmark::State& state) {
    Cave cave = makeCave(true);
    // Inner cells only: the border stays closed.
    std::vector<Cell> inner;
    for (Cell c : cave.wallCells)
        if (c.x > 0 && c.y > 0 && c.x < kCave - 1 && c.y < kCave - 1) inner.push_back(c);
    size_t i = 0;
    for (auto _ : state) {
        Cell c = inner[(i++ * 7919) % inner.size()];
        cave.walls->setTile(c, nullptr);
        cave.walls->setTile(c, cave.rock);
    }
    state.counters["fixtures"] = double(PhysicsWorld::get().stats().tileFixtures);
    state.SetItemsProcessed(int64_t(state.iterations()) * 2); // changes, for the per-change rate
    Engine::reset();
}
BENCHMARK(BM_WallCellClearAndRestore)->Unit(benchmark::kMicrosecond);

// Argument 0: bullets moved by position (the game's way); 1: by velocity.
void BM_CaveStep(benchmark::State& state) {
    Crowd& c = crowd(state.range(0) != 0);
    BenchBullet::hits = 0;
    for (auto _ : state)
        Engine::get().frame(0.02f);
    state.counters["hits_per_step"] = double(BenchBullet::hits) / double(state.iterations());
    PhysicsWorld::Stats s = PhysicsWorld::get().stats();
    state.counters["bodies"] = double(s.bodies);
    state.counters["touching"] = double(s.touching);
    benchmark::DoNotOptimize(c.cave.walls);
}
BENCHMARK(BM_CaveStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CaveRaycasts(benchmark::State& state) {
    Crowd& c = crowd();
    Lcg rng{99};
    std::vector<glm::vec2> from(1000), dir(1000);
    for (int i = 0; i < 1000; ++i) {
        from[i] = c.cave.floor[rng.next() % c.cave.floor.size()];
        float a = rng.unit() * 6.2831853f;
        dir[i] = {std::cos(a), std::sin(a)};
    }
    const uint32_t mask = 1u | (1u << kEnemyLayer); // walls and enemies
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < 1000; ++i)
            hits += bool(PhysicsWorld::get().raycast(from[i], dir[i], 100.0f, mask));
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_CaveRaycasts)->Unit(benchmark::kMicrosecond);

void BM_CaveOverlaps(benchmark::State& state) {
    Crowd& c = crowd();
    Lcg rng{98};
    std::vector<glm::vec2> at(1000);
    for (glm::vec2& p : at) {
        const glm::vec2 cell = c.cave.floor[rng.next() % c.cave.floor.size()];
        p = cell + glm::vec2(rng.unit() * 8 - 4);
    }
    std::array<Ref<Collider>, 16> found;
    int total = 0;
    for (auto _ : state) {
        total = 0;
        for (int i = 0; i < 1000; ++i)
            total += PhysicsWorld::get().overlapCircle(at[i], 4.0f, PhysicsWorld::kAllLayers, found);
        benchmark::DoNotOptimize(total);
    }
    state.counters["found"] = double(total);
}
BENCHMARK(BM_CaveOverlaps)->Unit(benchmark::kMicrosecond);

} // namespace
