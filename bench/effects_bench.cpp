// A full screen of effects in the shipped cave (scene 2, seed 5) with its real
// prefabs: 300 enemies of the levels' five kinds on floor cells (AI, eyes and
// guns on), and at once, kept up every frame:
//   - 50 main grenades in flight from the player's launcher, bursting into
//     their children and exploding from the launcher's pools;
//   - 20 homing rockets from the player's rocket weapon;
//   - 10 laser beams (growing, then thinning) fanned out around the player;
//   - 10 lightning strikes (their strokes), aimed where the bolt's reach meets
//     a wall or an enemy;
//   - the flamethrower pouring to the right, its particles cast against walls
//     and enemies.
// Whatever went back to its pool or faded is fired again between frames,
// untimed, so the frame timed is the one that carries the load.
//   BM_EffectsScreen/0  one whole headless game frame
//   BM_EffectsScreen/1  the same frame, then rendered and presented at
//                       1280 x 720 (wall clock; needs a display: run under
//                       xvfb-run -a -s "-screen 0 1280x720x24")
// Enemies are given hit points enough to outlive the run, and the player too.
#include <chrono>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "CaveCrowd.h"

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/GameManager.h"
#include "core/StoredKeys.h"
#include "enemies/HealthScore.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/ParticleSystem.h"
#include "platform/PointerEvent.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/RigidBody.h"
#include "platform/Scene.h"
#include "platform/SceneFile.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/TileMap.h"
#include "player/PlayerHealth.h"
#include "weapons/Ammo.h"
#include "weapons/GrenadeLauncher.h"
#include "weapons/HitScan.h"
#include "weapons/LaserLauncher.h"
#include "weapons/Launcher.h"
#include "weapons/Lightning.h"
#include "weapons/LightningBolt.h"
#include "weapons/MachineGun.h"

namespace {

constexpr int kEnemies = 300;
constexpr int kGrenades = 50;
constexpr int kRockets = 20;
constexpr int kBeams = 10;
constexpr int kStrikes = 10;

struct Screen {
    std::vector<glm::vec2> near; // floor cell centres around the player
    Tolvex::GrenadeLauncher* launcher = nullptr;
    Tolvex::MachineGun* rockets = nullptr;
    Tolvex::LaserLauncher* laser = nullptr;
    Tolvex::LightningBolt* bolt = nullptr;
    Tolvex::Launcher* flames = nullptr;
    PlayerHealth* health = nullptr;
    std::vector<float> boltAngles; // headings whose strikes reach something
    size_t nextBolt = 0;
    int nextBeam = 0;
    uint32_t rng = 12345;
    uint32_t next() {
        rng = rng * 1664525u + 1013904223u;
        return rng >> 8;
    }
    glm::vec2 spot() { return near[next() % near.size()]; }
    float angle() { return float(next() % 360); }
};

// The bolt reaches 200 units: its strikes go where that meets something. Asked
// again now and then, as the strikes break walls and the enemies move.
void aim(Screen& s) {
    s.boltAngles.clear();
    for (int a = 0; a < 360; a += 2) {
        s.bolt->object().setAngle(float(a));
        if (Tolvex::hitScan::castAhead(s.bolt->object(), Tolvex::LightningBolt::kRange, s.bolt->layers))
            s.boltAngles.push_back(float(a));
    }
}

bool setUp(Screen& s, benchmark::State& state, bool drawn) {
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
    tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(3), 1);
    tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(4), 1);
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
    s.health = player->getComponent<PlayerHealth>();
    s.launcher = player->getComponentInChildren<Tolvex::GrenadeLauncher>(true);
    s.laser = player->getComponentInChildren<Tolvex::LaserLauncher>(true);
    s.bolt = player->getComponentInChildren<Tolvex::LightningBolt>(true);
    std::vector<Tolvex::MachineGun*> guns;
    player->getComponentsInChildren(guns, true);
    for (Tolvex::MachineGun* g : guns)
        if (g->object().name() == "Rockets") s.rockets = g;
    std::vector<Tolvex::Launcher*> launchers;
    player->getComponentsInChildren(launchers, true);
    for (Tolvex::Launcher* l : launchers)
        if (l->isFlamethrower && l->Flamethrower.get()) s.flames = l;
    if (!s.launcher || !s.rockets || !s.laser || !s.bolt || !s.flames) {
        state.SkipWithError("the player lacks one of grenade launcher, rockets, laser, bolt, flamethrower");
        return false;
    }
    // The weapons' first frames (pools) run only once they are shown; all are
    // shown at once here.
    for (tvx::Object* w : {&s.launcher->object(), &s.rockets->object(), &s.laser->object(), &s.bolt->object(),
                           &s.flames->object()})
        w->setActive(true);
    s.laser->enableAmmo = false;
    s.bolt->enableAmmo = false;
    // The mouse to the right of the player, as in the flame replay: open cave.
    tvx::Input::feedPointer(tvx::PointerEvent::kMouse, tvx::PointerPhase::Move, {900, 360});
    s.flames->FlamethrowerbuttonDown(true);
    engine.frame(1.0f / 60.0f);

    if (!benchcrowd::spawnCaveCrowd(*gm, *gen, glm::vec2(player->position()), kEnemies, s.near)) {
        state.SkipWithError("no floor near the player");
        return false;
    }
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 60.0f);
    aim(s);
    if (s.boltAngles.empty()) {
        state.SkipWithError("nothing within the bolt's reach");
        return false;
    }
    return true;
}

int activeIn(const std::vector<tvx::Ref<tvx::Object>>& pool) {
    int n = 0;
    for (const auto& o : pool)
        n += o && o->activeSelf();
    return n;
}

int strokes() {
    std::vector<Lightning*> found;
    tvx::Engine::get().scene().findComponents(found, false);
    return int(found.size());
}

// Fires again whatever went back to its pool or faded; the player kept alive
// and the flamethrower's counter full.
void keepUp(Screen& s) {
    if (s.health) s.health->health = s.health->startHealth;
    if (::Ammo* counter = s.flames->ammo.get()) counter->ammo = counter->startAmmo;

    Tolvex::GrenadeLauncher& l = *s.launcher;
    for (int flying = activeIn(l.grenades.ObjectsPool); flying < kGrenades; ++flying) {
        tvx::Object* g = l.GetPooledObject(l.grenades); // the shipped launcher may grow
        if (!g) break;
        g->setPosition(glm::vec3(s.spot(), 0));
        const glm::quat turn = tvx::maths::euler(s.angle());
        g->setRotation(turn);
        g->setActive(true);
        const glm::vec3 up = turn * glm::vec3(0, 1, 0);
        if (auto* body = g->getComponent<tvx::RigidBody>())
            body->addForce(glm::vec2(up) * l.force, tvx::ForceMode::Impulse);
    }
    Tolvex::MachineGun& r = *s.rockets;
    for (int flying = activeIn(r.bullets.objects); flying < kRockets; ++flying) {
        tvx::Object* b = r.getBullet();
        if (!b) break;
        b->setPosition(glm::vec3(s.spot(), 0));
        b->setRotation(tvx::maths::euler(s.angle()));
        b->setActive(true);
    }
    for (int shown = activeIn(s.laser->lasers.objects); shown < kBeams; ++shown) {
        s.laser->object().setAngle(36.0f * float(s.nextBeam++ % kBeams));
        s.laser->nextFire = 0;
        s.laser->Shoot();
    }
    const int perStrike = s.bolt->NumToSpawn > 0 ? s.bolt->NumToSpawn : 1;
    const int missing = kStrikes - strokes() / perStrike;
    // A strike that met nothing makes no strokes: a few more tries, then the next frame.
    for (int made = 0, tries = 0; made < missing && tries < 3 * kStrikes; ++tries) {
        s.bolt->object().setAngle(s.boltAngles[s.nextBolt++ % s.boltAngles.size()]);
        s.bolt->nextFire = 0;
        s.bolt->shot();
        made += s.bolt->hit ? 1 : 0;
    }
}

void BM_EffectsScreen(benchmark::State& state) {
    Screen s;
    const bool drawn = state.range(0) != 0;
    if (!setUp(s, state, drawn)) return;
    tvx::Display* display = drawn ? &tvx::Engine::get().module<tvx::Display>() : nullptr;
    tvx::Engine& engine = tvx::Engine::get();
    // Into the steady state: pools grown, children, explosions and flames in play.
    for (int i = 0; i < 240; ++i) {
        keepUp(s);
        engine.frame(1.0f / 60.0f);
        if (i % 60 == 59) aim(s);
    }
    // One frame kept and measured, untimed: what the picture asks of the
    // rasteriser, and (TOLVEX_BENCH_SHOT=file.png) what it looks like.
    tvx::DrawListSize fill;
    if (display) {
        keepUp(s);
        engine.frame(1.0f / 60.0f);
        display->recordDrawList(true);
        display->render();
        fill = display->drawListSize();
        display->recordDrawList(false);
        if (const char* shot = std::getenv("TOLVEX_BENCH_SHOT")) display->screenshot(shot);
        display->present();
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double gameMs = 0, renderMs = 0, presentMs = 0, drawCalls = 0, quads = 0, lights = 0;
    double grenades = 0, children = 0, explosions = 0, rockets = 0, beams = 0, strokeCount = 0, particles = 0;
    int64_t frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frame % 60 == 0) aim(s);
        if (!s.boltAngles.empty()) keepUp(s);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        engine.frame(1.0f / 60.0f);
        if (display) {
            const auto t1 = Clock::now();
            display->pumpEvents();
            display->render();
            const auto t2 = Clock::now();
            display->present();
            const auto t3 = Clock::now();
            gameMs += ms(t1 - t0);
            renderMs += ms(t2 - t1);
            presentMs += ms(t3 - t2);
            drawCalls += display->stats().drawCalls;
            quads += display->stats().sprites;
            lights += display->stats().lights;
        }
        state.PauseTiming();
        grenades += activeIn(s.launcher->grenades.ObjectsPool);
        children += activeIn(s.launcher->childGrenades.ObjectsPool);
        explosions += activeIn(s.launcher->childExplosions.ObjectsPool);
        rockets += activeIn(s.rockets->bullets.objects);
        beams += activeIn(s.laser->lasers.objects);
        strokeCount += strokes();
        if (const tvx::ParticleSystem* ps = s.flames->Flamethrower.get()) particles += ps->particleCount();
        state.ResumeTiming();
    }
    // What was in play after each timed frame, on average.
    const double n = double(state.iterations());
    state.counters["grenades"] = grenades / n;
    state.counters["children"] = children / n;
    state.counters["explosions"] = explosions / n;
    state.counters["rockets"] = rockets / n;
    state.counters["beams"] = beams / n;
    state.counters["strokes"] = strokeCount / n;
    state.counters["particles"] = particles / n;
    int enemies = 0;
    if (Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get()) enemies = int(gm->Enemies.size());
    state.counters["enemies"] = enemies;
    if (display) {
        state.counters["game_ms"] = gameMs / n;
        state.counters["render_ms"] = renderMs / n;
        state.counters["present_ms"] = presentMs / n;
        state.counters["draw_calls"] = drawCalls / n;
        state.counters["sprites"] = quads / n;
        state.counters["lights"] = lights / n;
        state.counters["Mpx"] = fill.pixels / 1e6;
        state.counters["additive_Mpx"] = fill.additivePixels / 1e6;
    }
    if (display) state.SetLabel(display->driverName() + " on " + display->videoDriverName());
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
}
BENCHMARK(BM_EffectsScreen)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EffectsScreen)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
