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
//   BM_WholeFrame/1        the game's whole headless frame at its heaviest: the
//                          armed crowd of /2 and 2,000 player bullets in flight
//                          (pooled machine-gun bullets, fast bodies moved by
//                          position, switched off by what they strike and
//                          fired again from their pool on the next frame)
//   BM_WholeFrame/0        the same with the enemies' AI, eyes, mounts and guns
//                          switched off (bodies keeping their velocities): the
//                          difference to /1 is the AI's own share
//   BM_BareBox2DFrame      a bare Box2D world with the same bodies, as a naive
//                          port would have them: a static box per wall cell,
//                          the enemies as dynamic circles, the bullets as
//                          dynamic circles with Box2D's bullet flag (refired
//                          from elsewhere after a strike); one step
//   BM_BareBox2DFrameTuned the same world as a user of Box2D would tune it:
//                          the bullets in a collision category of their own
//                          whose mask leaves that category out (b2Filter), so
//                          bullets never make contacts with one another, as
//                          the game's own bullet layer ignores itself
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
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
#include "platform/Maths.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"
#include "player/PlayersPath.h"
#include "weapons/BulletDamage.h"
#include "weapons/MoveForward.h"
#include "weapons/WeaponComponents.h"

namespace {

constexpr int kCave = 300;
constexpr float kCell = 16.0f;
constexpr int kEnemyLayer = 9;
constexpr int kPlayerLayer = 8;
constexpr int kBulletLayer = BulletDamageForEnemy::kEnemyBulletLayer;
constexpr int kPlayerBulletLayer = 10;          // as the bullet prefab has it
constexpr int kSight = 1 | (1 << kPlayerLayer); // walls and the player
constexpr int kPlayerBullets = 2000;
constexpr float kPlayerBulletSpeed = 420; // as the bullet prefab has it

struct Lcg {
    uint64_t s;
    uint32_t next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s >> 33);
    }
    float unit() { return float(next() & 0xFFFFFF) / float(0x1000000); }
};

// Border walls and a cellular-automaton cave inside; returns the open cells' centres.
std::vector<glm::vec2> makeCave(std::vector<tvx::Cell>* wallCells = nullptr) {
    tvx::TileRef rock = tvx::Tiles::define(tvx::Tile{"bench_enemy_rock", "white", {1, 1, 1, 1}, true});
    tvx::Object* grid = tvx::Object::create("Grid");
    grid->addComponent<tvx::Grid>();
    tvx::Object* wallsObject = tvx::Object::create("Walls", grid);
    wallsObject->setTag("Walls"); // what a player bullet strikes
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
    if (wallCells) *wallCells = cells;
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

// Fires the player's pooled bullets again as they come back: on every frame
// each bullet switched off since is placed on a floor cell near the player,
// turned to a random heading and switched on, so about kPlayerBullets fly.
class BulletRefire : public tvx::Component {
  public:
    std::vector<tvx::Object*> pool;
    const std::vector<glm::vec2>* starts = nullptr;
    Lcg rng{99};
    int fired = 0;
    void onUpdate() override {
        for (tvx::Object* b : pool)
            if (!b->activeSelf()) {
                b->setPosition({(*starts)[rng.next() % starts->size()], 0});
                b->setRotation(tvx::maths::euler(rng.unit() * 360.0f));
                b->setActive(true);
                ++fired;
            }
    }
    BOOST_DESCRIBE_CLASS(BulletRefire, (tvx::Component), (), (), ())
};

struct Crowd {
    std::vector<glm::vec2> floor, near;
    std::vector<tvx::Cell> wallCells;
    std::vector<Tolvex::AI_movement*> enemies;
    Tolvex::GameManager* gm = nullptr;
    BulletRefire* refire = nullptr;
};

// The cave, the player and `count` enemies (armed or not), run for a second;
// with playerBullets, the player's pool of bullets flying too.
Crowd makeCrowd(int count, bool armed, int playerBullets) {
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    tvx::Random::seed(3);
    Crowd c;
    c.floor = makeCave(&c.wallCells);
    const std::vector<glm::vec2>& floor = c.floor;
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
    c.gm = gm;
    gm->player = player;
    Tolvex::GameManager::_player = player;
    tvx::PhysicsWorld::get().ignoreLayerCollision(kBulletLayer, kEnemyLayer);
    tvx::PhysicsWorld::get().ignoreLayerCollision(kPlayerBulletLayer, kPlayerBulletLayer);
    Tolvex::registerEnemyComponents(); // the bullets are copies of a template
    Tolvex::registerCoreComponents();
    Tolvex::registerWeaponComponents();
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
    std::vector<glm::vec2>& near = c.near;
    for (glm::vec2 p : floor)
        if (glm::distance(p, at) < 420 && glm::distance(p, at) > 20) near.push_back(p);
    for (int i = 0; i < count && !near.empty(); ++i) {
        tvx::Object* e = tvx::Object::create("Enemy");
        e->setActive(false);
        e->setTag("Enemy");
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
            gun->bullets.prefab = bullet;
            gun->fireDelay = 0.6f;
            gun->FireEnableDistance = 110;
            gun->bullets.amount = 4;
            gun->bullets.expand = true;
            auto* mount = mountObject->addComponent<Tolvex::FacesPlayerNew>();
            mount->rotSpeed = 240;
            mount->layers = kSight;
            mount->shootChance = 70;
            mount->weapons.push_back(gunObject);
        }
        e->setActive(true);
        c.enemies.push_back(m);
    }
    if (playerBullets > 0) {
        // As the bullet prefab makes one (no sprite, light or splash: headless).
        tvx::Object* pool = tvx::Object::create("Player bullets", gm->PoolParent.get());
        c.refire = player->addComponent<BulletRefire>();
        c.refire->starts = &c.near;
        for (int i = 0; i < playerBullets; ++i) {
            tvx::Object* b = tvx::Object::create("Bullet", pool);
            b->setActive(false);
            b->setTag("Bullet");
            b->setLayer(kPlayerBulletLayer);
            auto* body = b->addComponent<tvx::RigidBody>();
            body->gravityScale = 0;
            body->mass = 0.05f;
            body->continuous = true;
            body->freezeRotation = true;
            b->addComponent<tvx::CircleCollider>()->radius = 2;
            auto* move = b->addComponent<MoveForward>();
            move->maxSpeed = kPlayerBulletSpeed;
            move->enableFlash = false;
            move->destroyTime = 1.5f;
            b->addComponent<BulletDamage>()->damage = 6;
            c.refire->pool.push_back(b);
        }
    }
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 50; ++i)
        engine.frame(0.02f);
    return c;
}

// The baseline: every enemy's AI (and its eyes, mount and gun) off, the body
// keeping the velocity it last had.
void switchOffAi(Crowd& c) {
    for (auto* m : c.enemies) {
        m->setEnabled(false);
        for (tvx::Object* child : m->object().children())
            child->setActive(false);
        const glm::vec2 v = m->getComponent<tvx::RigidBody>()->velocity();
        // At least the speed of an active leg, so the baseline's bodies move too.
        m->object().addComponent<KeepVelocity>()->v = glm::length(v) > 10 ? v : glm::vec2(30, 0);
    }
}

size_t activeChildren(const tvx::Object* pool) {
    size_t n = 0;
    for (const tvx::Object* b : pool->children())
        n += b->activeSelf();
    return n;
}

void BM_EnemiesFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool ai = state.range(1) != 0;
    const bool armed = state.range(1) == 2;
    Crowd c = makeCrowd(count, armed, 0);
    if (!ai) switchOffAi(c);
    tvx::Engine& engine = tvx::Engine::get();
    double flying = 0;
    for (auto _ : state) {
        engine.frame(0.02f);
        if (armed) {
            state.PauseTiming();
            for (const tvx::Object* pool : c.gm->PoolParent.get()->children())
                flying += double(activeChildren(pool));
            state.ResumeTiming();
        }
    }
    if (armed) {
        state.counters["bullets"] = flying / double(state.iterations());
    }
    state.counters["active"] = double(c.gm->activeEnemies.size());
    state.counters["enemies"] = double(c.enemies.size());
    tvx::Engine::reset();
}
BENCHMARK(BM_EnemiesFrame)->Args({300, 1})->Args({300, 0})->Args({300, 2})->Unit(benchmark::kMillisecond);

void BM_WholeFrame(benchmark::State& state) {
    const bool ai = state.range(0) != 0;
    Crowd c = makeCrowd(300, true, kPlayerBullets);
    if (!ai) switchOffAi(c);
    tvx::Engine& engine = tvx::Engine::get();
    const tvx::Object* playerPool = c.refire->pool.front()->parent();
    double flying = 0, enemyBullets = 0;
    const int firedBefore = c.refire->fired;
    for (auto _ : state) {
        engine.frame(0.02f);
        state.PauseTiming();
        for (const tvx::Object* pool : c.gm->PoolParent.get()->children())
            (pool == playerPool ? flying : enemyBullets) += double(activeChildren(pool));
        state.ResumeTiming();
    }
    const double frames = double(state.iterations());
    state.counters["bullets"] = flying / frames;
    state.counters["refired"] = double(c.refire->fired - firedBefore) / frames;
    state.counters["enemy_bullets"] = enemyBullets / frames;
    state.counters["active"] = double(c.gm->activeEnemies.size());
    tvx::Engine::reset();
}
BENCHMARK(BM_WholeFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Box2D alone, at the game's scale of 16 world units to one of Box2D's.
class Refire : public b2ContactListener {
  public:
    // A bullet striking a wall or an enemy is fired again; bullets meeting fly on.
    void BeginContact(b2Contact* contact) override {
        b2Body* a = contact->GetFixtureA()->GetBody();
        b2Body* b = contact->GetFixtureB()->GetBody();
        if (a->IsBullet() != b->IsBullet()) struck.push_back(a->IsBullet() ? a : b);
    }
    std::vector<b2Body*> struck;
};

// Box2D's collision categories for the tuned world; the naive one leaves every
// fixture in Box2D's default category with a full mask.
constexpr uint16 kWorldCategory = 0x0001;
constexpr uint16 kBulletCategory = 0x0002;

void bareBox2DFrame(benchmark::State& state, bool bulletsIgnoreEachOther) {
    Crowd c = makeCrowd(300, false, 0); // the same cave, and the enemies' places after a second
    constexpr float kScale = 1.0f / 16.0f;
    b2World world(b2Vec2(0, 0));
    Refire refire;
    world.SetContactListener(&refire);
    {
        b2BodyDef def;
        b2Body* walls = world.CreateBody(&def);
        for (const tvx::Cell& cell : c.wallCells) {
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f, b2Vec2(float(cell.x) + 0.5f, float(cell.y) + 0.5f), 0);
            walls->CreateFixture(&box, 0);
        }
    }
    std::vector<std::pair<b2Body*, b2Vec2>> enemies;
    for (auto* m : c.enemies) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        const glm::vec3 p = m->object().position() * kScale;
        def.position.Set(p.x, p.y);
        glm::vec2 v = m->getComponent<tvx::RigidBody>()->velocity() * kScale;
        if (glm::length(v) < 10 * kScale) v = glm::vec2(30, 0) * kScale;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 5 * kScale;
        body->CreateFixture(&circle, 1);
        enemies.push_back({body, b2Vec2(v.x, v.y)});
    }
    Lcg rng{99};
    auto fire = [&](b2Body* b) {
        const glm::vec2 p = c.near[rng.next() % c.near.size()] * kScale;
        const float a = rng.unit() * 6.2831853f;
        b->SetTransform(b2Vec2(p.x, p.y), 0);
        b->SetLinearVelocity(kPlayerBulletSpeed * kScale * b2Vec2(-std::sin(a), std::cos(a)));
    };
    for (int i = 0; i < kPlayerBullets; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.fixedRotation = true;
        def.gravityScale = 0;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 2 * kScale;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 0.05f / (3.14159265f * circle.m_radius * circle.m_radius);
        fixture.friction = 0;
        if (bulletsIgnoreEachOther) {
            fixture.filter.categoryBits = kBulletCategory;
            fixture.filter.maskBits = kWorldCategory;
        }
        body->CreateFixture(&fixture);
        fire(body);
    }
    int64_t refired = 0;
    auto step = [&] {
        for (auto& [body, v] : enemies)
            body->SetLinearVelocity(v);
        world.Step(0.02f, 8, 3); // the iterations the game's step uses
        std::sort(refire.struck.begin(), refire.struck.end());
        refire.struck.erase(std::unique(refire.struck.begin(), refire.struck.end()), refire.struck.end());
        for (b2Body* b : refire.struck)
            fire(b);
        refired += int64_t(refire.struck.size());
        refire.struck.clear();
    };
    for (int i = 0; i < 50; ++i)
        step();
    refired = 0;
    for (auto _ : state)
        step();
    state.counters["refired"] = double(refired) / double(state.iterations());
    state.counters["bodies"] = double(world.GetBodyCount());
    tvx::Engine::reset();
}

void BM_BareBox2DFrame(benchmark::State& state) {
    bareBox2DFrame(state, false);
}
BENCHMARK(BM_BareBox2DFrame)->Unit(benchmark::kMillisecond);

void BM_BareBox2DFrameTuned(benchmark::State& state) {
    bareBox2DFrame(state, true);
}
BENCHMARK(BM_BareBox2DFrameTuned)->Unit(benchmark::kMillisecond);

} // namespace
