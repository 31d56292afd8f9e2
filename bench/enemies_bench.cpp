// Enemies moving by their own AI in a 300 x 300 cave of about 40,000 wall
// cells: one headless frame of one physics step.
//   BM_EnemiesFrame/300/1  300 enemies, all within reach of the player, each
//                          in active mode (circling it at destinations from
//                          the active search) or passive, by the caps, which
//                          here let every one be active
//   BM_EnemiesFrame/300/0  the same bodies with their AI switched off, each
//                          keeping the velocity it last had (bodies awake and
//                          moving as much): the frame's and the physics' share
//   BM_EnemiesFrame/300/2  the AI of /1, and every enemy armed: eyes casting
//                          their sight ray, a mount casting its aiming ray and
//                          turning, a gun firing pooled fast-body bullets at
//                          the player (those on the ray and in reach); the
//                          counter "bullets" is how many fly, on average
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/CoreComponents.h"
#include "core/GameManager.h"
#include "core/TimedDisable.h"
#include "enemies/AI_movement.h"
#include "enemies/BulletDamageForEnemy.h"
#include "enemies/EnemyBulletFlight.h"
#include "enemies/EnemyComponents.h"
#include "enemies/EnemyEyes.h"
#include "enemies/EnemyShootingNew.h"
#include "enemies/FacesPlayerNew.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"
#include "player/PlayersPath.h"

namespace {

constexpr int kCave = 300;
constexpr float kCell = 16.0f;
constexpr int kEnemyLayer = 9;
constexpr int kPlayerLayer = 8;
constexpr int kBulletLayer = BulletDamageForEnemy::kEnemyBulletLayer;
constexpr int kSight = 1 | (1 << kPlayerLayer); // walls and the player

struct Lcg {
    uint64_t s;
    uint32_t next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s >> 33);
    }
    float unit() { return float(next() & 0xFFFFFF) / float(0x1000000); }
};

// Border walls and a cellular-automaton cave inside; returns the open cells' centres.
std::vector<glm::vec2> makeCave() {
    tvx::TileRef rock = tvx::Tiles::define(tvx::Tile{"bench_enemy_rock", "white", {1, 1, 1, 1}, true});
    tvx::Object* grid = tvx::Object::create("Grid");
    grid->addComponent<tvx::Grid>();
    tvx::Object* wallsObject = tvx::Object::create("Walls", grid);
    auto* walls = wallsObject->addComponent<tvx::TileMap>();
    wallsObject->addComponent<tvx::TileMapCollider>();
    std::vector<uint8_t> solid(kCave * kCave), next(kCave * kCave);
    Lcg rng{4242};
    for (int y = 0; y < kCave; ++y)
        for (int x = 0; x < kCave; ++x)
            solid[y * kCave + x] = x == 0 || y == 0 || x == kCave - 1 || y == kCave - 1 || rng.unit() < 0.45f;
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = 0; y < kCave; ++y)
            for (int x = 0; x < kCave; ++x) {
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        n += xx < 0 || yy < 0 || xx >= kCave || yy >= kCave || solid[yy * kCave + xx];
                    }
                next[y * kCave + x] = n >= 5;
            }
        solid.swap(next);
    }
    std::vector<tvx::Cell> cells;
    std::vector<glm::vec2> floor;
    for (int y = 0; y < kCave; ++y)
        for (int x = 0; x < kCave; ++x) {
            if (solid[y * kCave + x])
                cells.push_back({x, y, 0});
            else
                floor.push_back({(float(x) + 0.5f) * kCell, (float(y) + 0.5f) * kCell});
        }
    walls->setTiles(cells, std::vector<tvx::TileRef>(cells.size(), rock));
    return floor;
}

// Stands in for the AI in the baseline: keeps the body at one velocity.
class KeepVelocity : public tvx::Component {
  public:
    glm::vec2 v{0.0f};
    void onFixedUpdate() override {
        if (auto* body = getComponent<tvx::RigidBody>()) body->setVelocity(v);
    }
    BOOST_DESCRIBE_CLASS(KeepVelocity, (tvx::Component), (), (), ())
};

void BM_EnemiesFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool ai = state.range(1) != 0;
    const bool armed = state.range(1) == 2;
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    tvx::Random::seed(3);
    const std::vector<glm::vec2> floor = makeCave();
    const glm::vec2 centre{kCave * kCell * 0.5f};

    tvx::Object* player = tvx::Object::create("Player");
    glm::vec2 at = floor.front();
    for (glm::vec2 p : floor)
        if (glm::distance(p, centre) < glm::distance(at, centre)) at = p;
    player->setPosition({at, 0});
    player->addComponent<PlayersPath>()->enablePath = false;
    player->setTag("Player");
    player->setLayer(kPlayerLayer);
    player->addComponent<tvx::RigidBody>()->freezeRotation = true;
    player->addComponent<tvx::CircleCollider>()->radius = 5.5f;
    auto* gm = tvx::Object::create("GameManager")->addComponent<Tolvex::GameManager>();
    gm->player = player;
    Tolvex::GameManager::_player = player;
    tvx::PhysicsWorld::get().ignoreLayerCollision(kBulletLayer, kEnemyLayer);
    Tolvex::registerEnemyComponents(); // the bullets are copies of a template
    Tolvex::registerCoreComponents();
    tvx::Object* bullet = tvx::Object::create("Enemy Bullet");
    bullet->setActive(false);
    bullet->setTag("EnemyBullet");
    bullet->setLayer(kBulletLayer);
    {
        auto* body = bullet->addComponent<tvx::RigidBody>();
        body->gravityScale = 0;
        body->continuous = true;
        body->mass = 0.05f;
        bullet->addComponent<tvx::CircleCollider>()->radius = 2.5f;
        bullet->addComponent<Tolvex::EnemyBulletFlight>()->speed = 150;
        bullet->addComponent<BulletDamageForEnemy>();
        bullet->addComponent<TimedDisable>()->time = 2.5f;
    }
    gm->maxActiveEnemies = count;
    gm->maxPersuitingEnemies = count;

    // The floor cells nearest the player, every third, so the crowd is not a block.
    std::vector<glm::vec2> near;
    for (glm::vec2 p : floor)
        if (glm::distance(p, at) < 420 && glm::distance(p, at) > 20) near.push_back(p);
    std::vector<Tolvex::AI_movement*> enemies;
    for (int i = 0; i < count && !near.empty(); ++i) {
        tvx::Object* e = tvx::Object::create("Enemy");
        e->setActive(false);
        e->setLayer(kEnemyLayer);
        e->setPosition({near[size_t(i * 7919) % near.size()], 0});
        e->addComponent<tvx::RigidBody>()->freezeRotation = true;
        e->addComponent<tvx::CircleCollider>()->radius = 5;
        auto* m = e->addComponent<Tolvex::AI_movement>();
        m->SpeedMin = 25;
        m->SpeedMax = 45;
        m->passiveMovementSpeed = 20;
        m->avoidLayers = 1 | (1 << kEnemyLayer);
        m->radius = 450;
        m->passiveRadius = 60;
        m->DistRangeMin = 30;
        m->maxDistanceFromPlayer = 500;
        m->activityValue = 1.5f;
        m->passivityValue = 2.5f;
        if (armed) {
            auto* eyes = tvx::Object::create("Eyes", e)->addComponent<Tolvex::EnemyEyes>();
            eyes->rotSpeed = 360;
            eyes->layers = kSight;
            eyes->seekTimer = 3;
            tvx::Object* mountObject = tvx::Object::create("Mount", e);
            tvx::Object* gunObject = tvx::Object::create("Gun", mountObject);
            auto* gun = gunObject->addComponent<Tolvex::EnemyShootingNew>();
            gun->bulletOffset = {0, 10, 0};
            gun->bulletPrefab = bullet;
            gun->fireDelay = 0.6f;
            gun->FireEnableDistance = 110;
            gun->maxBulletAmount = 4;
            gun->expand = true;
            auto* mount = mountObject->addComponent<Tolvex::FacesPlayerNew>();
            mount->rotSpeed = 240;
            mount->layers = kSight;
            mount->shootChance = 70;
            mount->weapons.push_back(gunObject);
        }
        e->setActive(true);
        enemies.push_back(m);
    }
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 50; ++i)
        engine.frame(0.02f);
    if (!ai)
        for (auto* m : enemies) {
            m->setEnabled(false);
            const glm::vec2 v = m->getComponent<tvx::RigidBody>()->velocity();
            // At least the speed of an active leg, so the baseline's bodies move too.
            m->object().addComponent<KeepVelocity>()->v = glm::length(v) > 10 ? v : glm::vec2(30, 0);
        }
    double flying = 0;
    for (auto _ : state) {
        engine.frame(0.02f);
        if (armed) {
            state.PauseTiming();
            for (const tvx::Object* pool : gm->PoolParent.get()->children())
                for (const tvx::Object* b : pool->children())
                    flying += b->activeSelf();
            state.ResumeTiming();
        }
    }
    if (armed) {
        state.counters["bullets"] = flying / double(state.iterations());
    }
    state.counters["active"] = double(gm->activeEnemies.size());
    state.counters["enemies"] = double(enemies.size());
    tvx::Engine::reset();
}
BENCHMARK(BM_EnemiesFrame)->Args({300, 1})->Args({300, 0})->Args({300, 2})->Unit(benchmark::kMillisecond);

} // namespace
