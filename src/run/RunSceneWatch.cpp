#include "run/RunSceneWatch.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "run/Run.h"
#include "run/RunFloor.h"

namespace Tolvex {

RunSceneWatch& RunSceneWatch::get() {
    return tvx::Engine::get().module<RunSceneWatch>();
}

void RunSceneWatch::sceneUnloading(tvx::Scene&) {
    if (!armed_) return;
    tvx::Random::seed(*armed_);
    armed_.reset();
}

void RunSceneWatch::sceneActivated(tvx::Scene& scene) {
    RunState* run = Run::state();
    if (!run) return;
    if (!run->ended && tvx::SceneManager::currentSceneNumber() == Run::sceneOfFloor(run->floor)) {
        RunFloor::setUp(scene);
        return;
    }
    // The menu, the loader or another level: whatever left the floor ended the run.
    Run::end();
    Run::clear();
}

} // namespace Tolvex
