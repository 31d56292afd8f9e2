/*
 * Registers the enemy component classes with the platform's reflection in one call, each under its
 * class name without the namespace. The names are plain strings, so renaming a class leaves its
 * registered name as it was, and a new component needs its own line here.
 */
#include "enemies/EnemyComponents.h"

#include "enemies/AI_movement.h"
#include "enemies/BulletDamageForEnemy.h"
#include "enemies/EnemyBulletFlight.h"
#include "enemies/EnemyEyes.h"
#include "enemies/EnemyShootingNew.h"
#include "enemies/EnemyWeaponTrigger.h"
#include "enemies/FacesPlayerNew.h"
#include "enemies/HealthScore.h"
#include "platform/Reflection.h"

namespace Tolvex {

void registerEnemyComponents() {
    tvx::registerComponent<AI_movement>("AI_movement");
    tvx::registerComponent<HealthScore>("HealthScore");
    tvx::registerComponent<EnemyEyes>("EnemyEyes");
    tvx::registerComponent<FacesPlayerNew>("FacesPlayerNew");
    tvx::registerComponent<EnemyShootingNew>("EnemyShootingNew");
    tvx::registerComponent<BulletDamageForEnemy>("BulletDamageForEnemy");
    tvx::registerComponent<EnemyBulletFlight>("EnemyBulletFlight");
    tvx::registerComponent<EnemyWeaponTrigger>("EnemyWeaponTrigger");
}

} // namespace Tolvex
