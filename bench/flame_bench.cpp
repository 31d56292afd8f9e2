// A whole headless frame of the cave (scene 2, seed 5, its enemies roaming)
// with the player holding the flamethrower:
//   BM_FlamethrowerFrame/0   the trigger up
//   BM_FlamethrowerFrame/1   the trigger held: the stream's particles, their
//                            casts against walls and enemies, the hits' damage,
//                            the glow, the searing light's cone and its burns,
//                            and the counter's burn
// The difference is what the flames cost a frame of play.
#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PointerEvent.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "player/PlayerHealth.h"
#include "weapons/Ammo.h"
#include "weapons/Launcher.h"
#include "weapons/WeaponSelection.h"

namespace {

void BM_FlamethrowerFrame(benchmark::State& state) {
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
    engine.frame(1.0f / 60.0f);
    WeaponSelection* sel = Tolvex::GameManager::_gameManager->weaponSelection.get();
    int index = -1;
    for (size_t i = 0; sel && i < sel->models.size(); ++i)
        if (sel->models[i] && sel->models[i]->name() == "Flamethrower") index = int(i);
    if (index < 0) {
        state.SkipWithError("the player has no flamethrower");
        return;
    }
    sel->Select(index);
    engine.frame(1.0f / 60.0f);
    auto* launcher = sel->models[size_t(index)]->getComponent<Tolvex::Launcher>();
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    auto* health = player ? player->getComponent<PlayerHealth>() : nullptr;
    // The mouse to the right of the player, as in the flame replay: open cave,
    // and the enemies come from there.
    tvx::Input::feedPointer(tvx::PointerEvent::kMouse, tvx::PointerPhase::Move, {900, 360});
    const bool held = state.range(0) == 1;
    launcher->FlamethrowerbuttonDown(held);
    launcher->LightbuttonDown(held);
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0f / 60.0f);
    int64_t particles = 0;
    for (auto _ : state) {
        // Kept alive and burning: the enemies wear the player down, and the
        // counter would run dry in 15 s.
        if (health) health->health = health->startHealth;
        if (::Ammo* counter = launcher->ammo.get()) counter->ammo = counter->startAmmo;
        engine.frame(1.0f / 60.0f);
        if (const tvx::ParticleSystem* ps = launcher->Flamethrower.get()) particles += ps->particleCount();
    }
    state.counters["particles"] = double(particles) / double(state.iterations());
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
}
BENCHMARK(BM_FlamethrowerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
