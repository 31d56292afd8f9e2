// Explosives in the shipped cave (scene 2, seed 5) with its real prefabs:
//   BM_ExplosivesFrame/1/0  one whole headless game frame with 300 enemies (the
//                         levels' five kinds, copied from their prefabs onto
//                         floor cells, their AI, eyes and guns on) and, kept
//                         up every frame, 50 main grenades in flight from the
//                         player's launcher, each bursting into its children
//                         and exploding from the launcher's pools, and 20
//                         homing rockets from the player's rocket weapon. A
//                         grenade or rocket that went back to its pool is
//                         thrown again at once from a floor cell near the
//                         player, in a random direction.
//   BM_ExplosivesFrame/0/0  the same scene and crowd with nothing thrown: the
//                         difference is what the explosives cost.
//   BM_ExplosivesFrame/1/1, /0/1  the same two drawn: the game frame, then the
//                         frame rendered and presented through the real display
//                         (needs one: run under xvfb-run -a -s "-screen 0 1280x720x24").
// Enemies are given hit points enough to outlive the run, and the player too.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "CaveCrowd.h"

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/GameManager.h"
#include "enemies/HealthScore.h"
#include "hazards/Grenade.h"
#include "hazards/Rocket.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/RigidBody.h"
#include "platform/SceneFile.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/TileMap.h"
#include "player/PlayerHealth.h"
#include "weapons/GrenadeLauncher.h"
#include "weapons/MachineGun.h"

namespace {

constexpr int kEnemies = 300;
constexpr int kGrenades = 50;
constexpr int kRockets = 20;

struct Arena {
    std::vector<glm::vec2> near; // floor cell centres around the player
    Tolvex::GrenadeLauncher* launcher = nullptr;
    Tolvex::MachineGun* rockets = nullptr;
    PlayerHealth* health = nullptr;
    uint32_t rng = 12345;
    int thrown = 0;
    uint32_t next() {
        rng = rng * 1664525u + 1013904223u;
        return rng >> 8;
    }
    glm::vec2 spot() { return near[next() % near.size()]; }
    float angle() { return float(next() % 360); }
};

bool setUp(Arena& a, benchmark::State& state, bool drawn) {
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();

    tvx::Random::seed(5);
    tvx::registerPlatformComponents();
    Tolvex::registerGameComponents();
    Tolvex::registerGameArt();
    if (drawn) {
        tvx::DisplayOptions options;
        options.title = "Tolvex benchmark";
        options.vsync = false;
        if (!tvx::Engine::get().module<tvx::Display>().open(options)) {
            state.SkipWithError("no display (run under xvfb-run -a -s \"-screen 0 1280x720x24\")");
            return false;
        }
    }
    if (!tvx::SceneManager::loadScene(2)) {
        state.SkipWithError("the cave did not load");
        return false;
    }
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 5; ++i)
        engine.frame(1.0f / 60.0f);
    Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get();
    tvx::Object* player = Tolvex::GameManager::_player.get();
    Tolvex::LevelGeneration* gen = gm ? gm->levelGeneration.get() : nullptr;
    if (!player || !gen || !gen->wallsMap || !gen->groundMap) {
        state.SkipWithError("no player or level");
        return false;
    }
    a.health = player->getComponent<PlayerHealth>();
    a.launcher = player->getComponentInChildren<Tolvex::GrenadeLauncher>(true);
    for (Tolvex::MachineGun* g : [&] {
             std::vector<Tolvex::MachineGun*> v;
             player->getComponentsInChildren(v, true);
             return v;
         }())
        if (g->object().name() == "Rockets") a.rockets = g;
    if (!a.launcher || !a.rockets) {
        state.SkipWithError("the player has no grenade launcher or rockets");
        return false;
    }
    // The weapons' first frames (pools) run only once they are shown; run them here.
    for (tvx::Object* w : {&a.launcher->object(), &a.rockets->object()})
        w->setActive(true);
    engine.frame(1.0f / 60.0f);

    if (!benchcrowd::spawnCaveCrowd(*gm, *gen, glm::vec2(player->position()), kEnemies, a.near)) {
        state.SkipWithError("no floor near the player");
        return false;
    }
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 60.0f);
    return true;
}

// Throws again every grenade and rocket that went back to its pool.
void keepThrowing(Arena& a) {
    Tolvex::GrenadeLauncher& l = *a.launcher;
    int flying = 0;
    for (const auto& g : l.grenades.ObjectsPool)
        flying += g->activeSelf();
    while (flying < kGrenades) {
        tvx::Object* g = l.GetPooledObject(l.grenades); // the shipped launcher may grow
        if (!g) break;
        g->setPosition(glm::vec3(a.spot(), 0));
        const glm::quat turn = tvx::maths::euler(a.angle());
        g->setRotation(turn);
        g->setActive(true);
        const glm::vec3 up = turn * glm::vec3(0, 1, 0);
        if (auto* body = g->getComponent<tvx::RigidBody>())
            body->addForce(glm::vec2(up) * l.force, tvx::ForceMode::Impulse);
        ++flying;
        ++a.thrown;
    }
    Tolvex::MachineGun& r = *a.rockets;
    flying = 0;
    for (const auto& b : r.bullets.objects)
        flying += b->activeSelf();
    while (flying < kRockets) {
        tvx::Object* b = r.getBullet();
        if (!b) break;
        b->setPosition(glm::vec3(a.spot(), 0));
        b->setRotation(tvx::maths::euler(a.angle()));
        b->setActive(true);
        ++flying;
        ++a.thrown;
    }
}

void BM_ExplosivesFrame(benchmark::State& state) {
    Arena a;
    const bool drawn = state.range(1) != 0;
    if (!setUp(a, state, drawn)) return;
    const bool explosives = state.range(0) != 0;
    tvx::Display* display = drawn ? &tvx::Engine::get().module<tvx::Display>() : nullptr;
    tvx::Engine& engine = tvx::Engine::get();
    // Into the steady state: pools grown, children and explosions in play.
    for (int i = 0; i < 240; ++i) {
        if (explosives) keepThrowing(a);
        if (a.health) a.health->health = a.health->startHealth;
        engine.frame(1.0f / 60.0f);
    }
    a.thrown = 0;
    double grenades = 0, children = 0, explosions = 0, rockets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (explosives) keepThrowing(a);
        if (a.health) a.health->health = a.health->startHealth;
        state.ResumeTiming();
        engine.frame(1.0f / 60.0f);
        if (display) {
            display->pumpEvents();
            display->render();
            display->present();
        }
        state.PauseTiming();
        for (const auto& g : a.launcher->grenades.ObjectsPool)
            grenades += g->activeSelf();
        for (const auto& g : a.launcher->childGrenades.ObjectsPool)
            children += g->activeSelf();
        for (const auto& g : a.launcher->childExplosions.ObjectsPool)
            explosions += g->activeSelf();
        for (const auto& b : a.rockets->bullets.objects)
            rockets += b->activeSelf();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["grenades"] = grenades / n;
    state.counters["children"] = children / n;
    state.counters["explosions"] = explosions / n;
    state.counters["rockets"] = rockets / n;
    state.counters["thrown/frame"] = double(a.thrown) / n;
    int enemies = 0;
    if (Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get()) enemies = int(gm->Enemies.size());
    state.counters["enemies"] = enemies;
    if (display) state.SetLabel(display->driverName() + " on " + display->videoDriverName());
    tvx::Engine::reset();
}
BENCHMARK(BM_ExplosivesFrame)->Args({1, 0})->Args({0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplosivesFrame)->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
