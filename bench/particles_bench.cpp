// Flamethrower streams against walls and a crowd, in the physics layer alone:
// a 120 x 120 room of 16-unit cells with walled edges and rock pillars, 300
// enemies (circles of radius 6 on their own layer), and N particle systems
// pouring 120 particles a second each (up to 240 alive, half a second's flight
// of about 80 units) at the walls and the enemies. Each particle's path of the
// frame is cast against walls and enemies; what a particle strikes kills it
// and reaches the system's object.
//   BM_FlameStreams/N   one frame's simulate() of N streams, after they fill
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"

using namespace tvx;

namespace {

constexpr int kRoom = 120;
constexpr float kCell = 16.0f;
constexpr int kEnemyLayer = 9;

struct Lcg {
    uint64_t s;
    uint32_t next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s >> 33);
    }
    float unit() { return float(next() & 0xFFFFFF) / float(0x1000000); }
};

class HitCounter : public Component {
  public:
    static inline int64_t hits = 0;
    void onParticleHit(Object&) override { ++hits; }
    BOOST_DESCRIBE_CLASS(HitCounter, (Component), (), (), ())
};

std::vector<ParticleSystem*> makeStreams(int streams) {
    log::setEcho(false);
    Engine::reset();
    TileRef rock = Tiles::define(Tile{"bench_flame_rock", "white", {1, 1, 1, 1}, true});
    Object* grid = Object::create("Grid");
    grid->addComponent<Grid>();
    Object* wallsObject = Object::create("Walls", grid);
    TileMap* walls = wallsObject->addComponent<TileMap>();
    wallsObject->addComponent<TileMapCollider>();
    Lcg rng{4242};
    std::vector<Cell> cells;
    std::vector<glm::vec2> floor;
    for (int y = 0; y < kRoom; ++y)
        for (int x = 0; x < kRoom; ++x) {
            const bool edge = x == 0 || y == 0 || x == kRoom - 1 || y == kRoom - 1;
            if (edge || rng.unit() < 0.08f)
                cells.push_back({x, y, 0});
            else
                floor.push_back({(float(x) + 0.5f) * kCell, (float(y) + 0.5f) * kCell});
        }
    walls->setTiles(cells, std::vector<TileRef>(cells.size(), rock));

    std::vector<glm::vec2> enemyAt;
    for (int i = 0; i < 300; ++i) {
        const glm::vec2 p = floor[rng.next() % floor.size()];
        Object* e = Object::create("Enemy");
        e->setLayer(kEnemyLayer);
        e->setPosition({p, 0.0f});
        e->addComponent<RigidBody>()->setKinematic(true);
        e->addComponent<CircleCollider>()->radius = 6.0f;
        enemyAt.push_back(p);
    }

    std::vector<ParticleSystem*> out;
    for (int i = 0; i < streams; ++i) {
        // Half the streams point at an enemy 40 units ahead, the rest at whatever
        // wall lies that way.
        const glm::vec2 target = enemyAt[size_t(i) % enemyAt.size()];
        const float a = rng.unit() * 6.2831853f;
        const glm::vec2 from = target - glm::vec2(std::cos(a), std::sin(a)) * 40.0f;
        Object* o = Object::create("Flames");
        o->setPosition({from, 0.0f});
        const float heading = i % 2 == 0 ? glm::degrees(a) : rng.unit() * 360.0f;
        o->setAngle(heading - 90.0f);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->seed = uint64_t(i) + 1;
        ps->emissionRate = 120;
        ps->maxParticles = 240;
        ps->lifetimeMin = 0.4f;
        ps->lifetimeMax = 0.65f;
        ps->speedMin = 130;
        ps->speedMax = 175;
        ps->spread = 18;
        ps->drag = 1.8f;
        ps->collide = true;
        ps->collisionMask = 1u | (1u << kEnemyLayer);
        o->addComponent<HitCounter>();
        out.push_back(ps);
    }
    PhysicsWorld::get().syncTransforms();
    // Fill the streams: a second of flames.
    for (int f = 0; f < 60; ++f)
        for (ParticleSystem* ps : out)
            ps->simulate(1.0f / 60.0f);
    static const bool cleanup = [] { return std::atexit([] { Engine::reset(); }) == 0; }();
    (void)cleanup;
    return out;
}

void BM_FlameStreams(benchmark::State& state) {
    const std::vector<ParticleSystem*> streams = makeStreams(int(state.range(0)));
    int64_t particles = 0, frames = 0;
    const int64_t hitsBefore = HitCounter::hits;
    for (auto _ : state) {
        for (ParticleSystem* ps : streams) {
            ps->simulate(1.0f / 60.0f);
            particles += ps->particleCount();
        }
        ++frames;
    }
    state.counters["particles"] = double(particles) / double(frames);
    state.counters["hits"] = double(HitCounter::hits - hitsBefore) / double(frames);
    Engine::reset();
}
BENCHMARK(BM_FlameStreams)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
