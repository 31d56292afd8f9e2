/*
 * Registers the hazard component types under their text names and sets bounds on some of their
 * numeric fields.
 */
#include "hazards/HazardComponents.h"

#include "core/DataCeilings.h"
#include "hazards/Destroy.h"
#include "hazards/ElectricFieldGrenade.h"
#include "hazards/FirePortal.h"
#include "hazards/Grenade.h"
#include "hazards/GrenadeReal.h"
#include "hazards/LightFlicker.h"
#include "hazards/OnTriggerDamage.h"
#include "hazards/ParticleCollisionDamage.h"
#include "hazards/Rocket.h"
#include "hazards/SpriteChanger.h"
#include "hazards/TNT.h"
#include "hazards/ZoneDamage.h"
#include "platform/FieldLimit.h"
#include "platform/Reflection.h"

namespace Tolvex {

// A new hazard component needs its own line here. The names carry no namespace, even for types
// that live in Tolvex.
void registerHazardComponents() {
    tvx::registerComponent<TNT>("TNT");
    tvx::registerComponent<Destroy>("Destroy");
    tvx::registerComponent<Grenade>("Grenade");
    tvx::registerComponent<GrenadeReal>("GrenadeReal");
    tvx::registerComponent<ElectricFieldGrenade>("ElectricFieldGrenade");
    tvx::registerComponent<Rocket>("Rocket");
    tvx::registerComponent<ParticleCollisionDamage>("ParticleCollisionDamage");
    tvx::registerComponent<OnTriggerDamage>("OnTriggerDamage");
    tvx::registerComponent<FirePortal>("FirePortal");
    tvx::registerComponent<SpriteChanger>("SpriteChanger");
    tvx::registerComponent<LightFlicker>("LightFlicker");
    tvx::registerComponent<ZoneDamage>("ZoneDamage");
    // Ceilings on what files may give (core/DataCeilings.h).
    using namespace ceilings;
    // Fields are named by string, so a renamed field must be renamed here too. The range runs both
    // sides of zero because a negative speed is meaningful: it turns the children's push round,
    // sending them right or up.
    tvx::limitFields<Grenade>({{"speed", -kSpeed, kSpeed}});
    tvx::limitFields<GrenadeReal>({{"speed", -kSpeed, kSpeed}});
    tvx::limitFields<Rocket>({{"MissileSpeed", -kSpeed, kSpeed}});
    // A count of frames, so its lower bound is zero.
    tvx::limitFields<TNT>({{"framesToFlash", 0, kFrames}});
}

} // namespace Tolvex
