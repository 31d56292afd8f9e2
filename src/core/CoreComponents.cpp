#include "core/CoreComponents.h"

#include "core/DataCeilings.h"
#include "core/GameManager.h"
#include "core/IgnoreLayerCollisions.h"
#include "core/KeepScore.h"
#include "core/LoadSceneOnStart.h"
#include "core/OnContactEvents.h"
#include "core/OnEnableEvents.h"
#include "core/ScenesLoader.h"
#include "core/ScoreManager.h"
#include "core/TimedDestroy.h"
#include "core/TimedDisable.h"
#include "level/LevelGeneration.h" // the manager's handles read from scene files need the full types
#include "platform/FieldLimit.h"
#include "platform/Reflection.h"
#include "weapons/WeaponSelection.h"

namespace Tolvex {

void registerCoreComponents() {
    // The hub publishes its static slots before any other game component wakes.
    tvx::registerComponent<GameManager>("GameManager", -1000);
    tvx::registerComponent<ScenesLoader>("ScenesLoader");
    tvx::registerComponent<LoadSceneOnStart>("LoadSceneOnStart");
    tvx::registerComponent<ScoreManager>("ScoreManager");
    tvx::registerComponent<KeepScore>("KeepScore");
    tvx::registerComponent<TimedDestroy>("TimedDestroy");
    tvx::registerComponent<TimedDisable>("TimedDisable");
    tvx::registerComponent<IgnoreLayerCollisions>("IgnoreLayerCollisions");
    tvx::registerComponent<OnEnableEvents>("OnEnableEvents");
    tvx::registerComponent<OnContactEvents>("OnContactEvents");
    // Ceilings on what files may give (DataCeilings.h).
    tvx::limitFields<OnContactEvents>({{"minSpeed", -ceilings::kSpeed, ceilings::kSpeed}});
    tvx::limitFields<GameManager>(
        {{"maxPersuitingEnemies", 0, ceilings::kEnemies}, {"maxActiveEnemies", 0, ceilings::kEnemies}});
}

} // namespace Tolvex
