/*
 * Ties each hazard component class to the text name the reflection registry knows it by.
 */
#include "hazards/HazardComponents.h"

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
#include "platform/Reflection.h"

namespace Tolvex {

void registerHazardComponents() {
    // The text is a key of its own, apart from the C++ name: a class can be renamed freely while
    // its string stays. Global classes such as TNT and those in Tolvex such as Rocket both resolve
    // here, and the keys carry no namespace.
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
}

} // namespace Tolvex
