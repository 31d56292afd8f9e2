// A run's floor to floor: the portal's nextFloor (the carried state kept, the
// loadout stored, the scene file read, the old floor torn down and the next
// one woken) and the next floor's first frame, in which its level is built
// and its player placed. What a player waits between two floors.
#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "run/Run.h"

namespace {

void BM_RunFloorToFloor(benchmark::State& state) {
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
    tvx::Random::seed(5);
    tvx::registerPlatformComponents();
    Tolvex::registerGameComponents();
    Tolvex::registerGameArt();
    tvx::SceneManager::loadBuildList();
    Tolvex::Run::start({1, 3}, 5);
    tvx::Engine::get().frame(1.0f / 60.0f);
    for (auto _ : state) {
        Tolvex::Run::nextFloor();
        tvx::Engine::get().frame(1.0f / 60.0f);
    }
    state.counters["floors"] = double(Tolvex::Run::state()->floor);
    Tolvex::Run::clear();
    tvx::Engine::reset();
}
BENCHMARK(BM_RunFloorToFloor)->Unit(benchmark::kMillisecond);

} // namespace
