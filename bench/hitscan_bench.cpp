// A screen of hit-scan effects in the cave: the player's laser and lightning
// bolt (both chosen, both switched on) each fire ten times in one frame, fanned
// out around the player (the bolt only where its 200 units reach something), so ten beams and ten strikes
// (four strokes each) are made at once. BM_HitScanVolley times the frame in which they are fired (the twenty
// rays, the damage, the pool lookups, the strokes made, and the frame that draws their first step);
// BM_HitScanEffectsFrame times a frame of the same effects in flight (beams growing, strokes redrawn and
// fading). Between rounds, untimed, frames run until every beam and stroke is gone.
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/GameManager.h"
#include "core/StoredKeys.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "player/PlayerHealth.h"
#include "weapons/HitScan.h"
#include "weapons/LaserLauncher.h"
#include "weapons/Lightning.h"
#include "weapons/LightningBolt.h"

namespace {

constexpr int kVolley = 10;

struct HitScanScene {
    Tolvex::LaserLauncher* laser = nullptr;
    Tolvex::LightningBolt* bolt = nullptr;
    PlayerHealth* health = nullptr;
    int hits = 0;                  // strikes whose ray met something
    std::vector<float> boltAngles; // headings whose strikes reach a wall or an enemy
};

// The bolt reaches 200 units: its ten strikes go where that meets something,
// spread over the headings that do. Asked again each round, as the strikes
// break the walls they reach.
bool aim(HitScanScene& s) {
    std::vector<float> reaching;
    for (int a = 0; a < 360; ++a) {
        s.bolt->object().setAngle(float(a));
        if (Tolvex::hitScan::castAhead(s.bolt->object(), Tolvex::LightningBolt::kRange, s.bolt->layers))
            reaching.push_back(float(a));
    }
    if (reaching.empty()) return false;
    s.boltAngles.clear();
    for (int i = 0; i < kVolley; ++i)
        s.boltAngles.push_back(reaching[reaching.size() * size_t(i) / kVolley]);
    return true;
}

bool setUp(HitScanScene& s, benchmark::State& state, bool window = false) {
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    if (window) {
        tvx::DisplayOptions options;
        options.title = "Tolvex benchmark";
        options.vsync = false;
        auto& display = tvx::Engine::get().module<tvx::Display>();
        if (!display.open(options)) {
            state.SkipWithError("no display (run under xvfb-run -a -s \"-screen 0 1280x720x24\")");
            return false;
        }
        state.SetLabel(display.driverName() + " on " + display.videoDriverName());
    }
    tvx::Settings::resetInMemory();
    tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(3), 1);
    tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(4), 1);
    tvx::Random::seed(5);
    tvx::registerPlatformComponents();
    Tolvex::registerGameComponents();
    Tolvex::registerGameArt();
    if (!tvx::SceneManager::loadScene(2)) {
        state.SkipWithError("the scene did not load");
        return false;
    }
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 60.0f);
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    s.laser = player ? player->getComponentInChildren<Tolvex::LaserLauncher>(true) : nullptr;
    s.bolt = player ? player->getComponentInChildren<Tolvex::LightningBolt>(true) : nullptr;
    if (!s.laser || !s.bolt) {
        state.SkipWithError("the player holds no laser or no lightning bolt");
        return false;
    }
    s.laser->object().setActive(true);
    s.bolt->object().setActive(true);
    s.laser->enableAmmo = false;
    s.bolt->enableAmmo = false;
    s.health = player->getComponent<PlayerHealth>();
    engine.frame(1.0f / 60.0f);
    if (!aim(s)) {
        state.SkipWithError("nothing within the bolt's reach");
        return false;
    }
    return true;
}

void volley(HitScanScene& s) {
    for (int i = 0; i < kVolley; ++i) {
        const float angle = 36.0f * float(i);
        s.laser->object().setAngle(angle);
        s.laser->nextFire = 0;
        s.laser->Shoot();
        s.bolt->object().setAngle(s.boltAngles[size_t(i)]);
        s.bolt->nextFire = 0;
        s.bolt->shot();
        if (s.bolt->hit) ++s.hits;
    }
}

// Frames until no beam shows and no stroke is left; the player kept alive.
void clear(HitScanScene& s) {
    tvx::Engine& engine = tvx::Engine::get();
    std::vector<Lightning*> strokes;
    for (int i = 0; i < 120; ++i) {
        if (s.health) s.health->health = s.health->startHealth;
        engine.frame(1.0f / 60.0f);
        engine.scene().findComponents(strokes, false);
        bool beams = false;
        for (const auto& b : s.laser->lasers.objects)
            beams = beams || (b && b->activeInScene());
        if (strokes.empty() && !beams) break;
    }
    aim(s);
}

void BM_HitScanVolley(benchmark::State& state) {
    HitScanScene s;
    if (!setUp(s, state)) return;
    tvx::Engine& engine = tvx::Engine::get();
    for (auto _ : state) {
        volley(s);
        engine.frame(1.0f / 60.0f);
        state.PauseTiming();
        clear(s);
        state.ResumeTiming();
    }
    // Strikes a volley whose ray met something (of ten).
    state.counters["boltHits"] = benchmark::Counter(double(s.hits), benchmark::Counter::kAvgIterations);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
}
BENCHMARK(BM_HitScanVolley)->Unit(benchmark::kMicrosecond);

void BM_HitScanEffectsFrame(benchmark::State& state) {
    HitScanScene s;
    if (!setUp(s, state)) return;
    tvx::Engine& engine = tvx::Engine::get();
    for (auto _ : state) {
        state.PauseTiming();
        clear(s);
        volley(s);
        engine.frame(1.0f / 60.0f);
        state.ResumeTiming();
        engine.frame(1.0f / 60.0f);
    }
    // Strikes a volley whose ray met something (of ten).
    state.counters["boltHits"] = benchmark::Counter(double(s.hits), benchmark::Counter::kAvgIterations);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
}
// A fixed count: every round also waits out the effects, untimed, for some 25 frames.
BENCHMARK(BM_HitScanEffectsFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The volley's frame as a player sees it: the same, then drawn and shown in
// a 1280 x 720 window (wall-clock time: the software renderer's threads work
// outside this one).
void BM_HitScanVolleyDrawn(benchmark::State& state) {
    HitScanScene s;
    if (!setUp(s, state, true)) return;
    tvx::Engine& engine = tvx::Engine::get();
    tvx::Display& display = engine.module<tvx::Display>();
    for (auto _ : state) {
        volley(s);
        engine.frame(1.0f / 60.0f);
        display.pumpEvents();
        display.render();
        display.present();
        state.PauseTiming();
        clear(s);
        state.ResumeTiming();
    }
    state.counters["boltHits"] = benchmark::Counter(double(s.hits), benchmark::Counter::kAvgIterations);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
}
BENCHMARK(BM_HitScanVolleyDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

} // namespace
