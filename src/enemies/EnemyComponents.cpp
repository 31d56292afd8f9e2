/*
 * Gives the platform the enemy component types under string names, then bounds their speed fields.
 * One call to registerEnemyComponents does both: all eight types are registered first, and the
 * four that carry a speed setting get limits after that.
 */
#include "enemies/EnemyComponents.h"

#include "core/DataCeilings.h"
#include "enemies/AI_movement.h"
#include "enemies/BulletDamageForEnemy.h"
#include "enemies/EnemyBulletFlight.h"
#include "enemies/EnemyEyes.h"
#include "enemies/EnemyShootingNew.h"
#include "enemies/EnemyWeaponTrigger.h"
#include "enemies/FacesPlayerNew.h"
#include "enemies/HealthScore.h"
#include "platform/FieldLimit.h"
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
    // Ceilings on what files may give (core/DataCeilings.h).
    using namespace ceilings;
    // The range runs to both sides of zero, so a negative factor is held in as well. flySpeed is
    // declared in flyOpt, which AI_movement holds as flyOptions, yet is listed by its bare name.
    tvx::limitFields<AI_movement>({{"flySpeed", -kSpeed, kSpeed},
                                   {"SpeedMax", -kSpeed, kSpeed},
                                   {"SpeedMin", -kSpeed, kSpeed},
                                   {"passiveMovementSpeed", -kSpeed, kSpeed},
                                   {"persuitSpeed", -kSpeed, kSpeed},
                                   {"Speed", -kSpeed, kSpeed}});
    // One kSpeed bounds different units: world units per second here, degrees per second for both
    // rotSpeed fields below.
    tvx::limitFields<EnemyBulletFlight>({{"speed", -kSpeed, kSpeed}});
    tvx::limitFields<EnemyEyes>({{"rotSpeed", -kSpeed, kSpeed}});
    tvx::limitFields<FacesPlayerNew>({{"rotSpeed", -kSpeed, kSpeed}});
}

} // namespace Tolvex
