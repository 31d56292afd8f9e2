#include "enemies/EnemyComponents.h"

#include "enemies/AI_movement.h"
#include "enemies/HealthScore.h"
#include "platform/Reflection.h"

namespace Tolvex {

void registerEnemyComponents() {
    tvx::registerComponent<AI_movement>("AI_movement");
    tvx::registerComponent<HealthScore>("HealthScore");
}

} // namespace Tolvex
