// One machine-gun shot in the cave, as the player's prefab sets the gun up:
// the gate, the pool lookups, placing and switching on a bullet, a shell and
// a puff, and the camera shake. The physics step that then moves them is not
// part of it (BM_CaveStep measures that).
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "player/PlayerHealth.h"
#include "weapons/Ammo.h"
#include "weapons/MachineGun.h"

namespace {

void switchOff(std::vector<tvx::Ref<tvx::Object>>& pool) {
    for (auto& o : pool)
        if (o) o->setActive(false);
}

void BM_MachineGunShot(benchmark::State& state) {
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
    tvx::Random::seed(5);
    tvx::registerPlatformComponents();
    Tolvex::registerGameComponents();
    Tolvex::registerGameArt();
    if (!tvx::SceneManager::loadScene(2)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 60.0f);
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    auto* gun = player ? player->getComponentInChildren<Tolvex::MachineGun>() : nullptr;
    if (!gun) {
        state.SkipWithError("the player holds no machine gun");
        return;
    }
    if (Ammo* counter = gun->ammo.get()) counter->ammo = std::max(counter->ammo, counter->startAmmo);
    // The enemies of the scene wear the player down over the rounds' frames; its
    // death would reload the scene (and free the gun), so it is kept alive.
    auto* health = player->getComponent<PlayerHealth>();
    // Every pool holds at least this many, so no shot in the loop grows one.
    const size_t perRound =
        std::min({gun->bullets.objects.size(), gun->shells.objects.size(), gun->puffs.objects.size()});
    size_t fired = 0;
    const int shotsBefore = Tolvex::PlayerWeapon::shotsFired;
    for (auto _ : state) {
        if (fired == perRound) {
            state.PauseTiming();
            switchOff(gun->bullets.objects);
            switchOff(gun->shells.objects);
            switchOff(gun->puffs.objects);
            // A frame between rounds, as in play: the delayed calls the switch-offs
            // cancelled are cleared away, and the gun's own frame runs (not firing).
            if (health) health->health = health->startHealth;
            // Nor does the gun run dry: a shot without ammo stops at the gate.
            if (Ammo* counter = gun->ammo.get()) counter->ammo = std::max(counter->ammo, counter->startAmmo);
            engine.frame(1.0f / 60.0f);
            fired = 0;
            state.ResumeTiming();
        }
        gun->nextFire = 0;
        gun->Shoot();
        ++fired;
    }
    // 1 when every call fired (none stopped at a gate).
    state.counters["fired"] =
        double(Tolvex::PlayerWeapon::shotsFired - shotsBefore) / double(state.iterations());
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
}
BENCHMARK(BM_MachineGunShot)->Unit(benchmark::kNanosecond);

} // namespace
