#include "hazards/ZoneDamage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/DamageReceiver.h"
#include "platform/Collider.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"

namespace Tolvex {

void ZoneDamage::onEnable() {
    // A zone switched on again burns on its next update instead of finishing an old wait.
    untilBurn_ = 0;
}

void ZoneDamage::onUpdate() {
    // The overshoot is carried over to keep the rhythm: at -0.01 with an interval of 0.5, the next
    // wait starts from 0.49. After a long frame the floor of zero drops the missed burns.
    if (untilBurn_ <= 0) {
        Burn();
        // A zero interval burns every frame, which is what it says.
        untilBurn_ = std::max(untilBurn_ + interval, 0.0f);
    }
    untilBurn_ -= tvx::Time::deltaTime();
}

void ZoneDamage::Burn() {
    tvx::Object& zone = object();
    const tvx::Collider* shape = getComponent<tvx::CircleCollider>();
    if (!shape) shape = getComponent<tvx::BoxCollider>();
    if (!shape) {
        // Once, so a zone set up wrongly does not write a line every burn.
        if (!complained_)
            tvx::log::info("ZoneDamage: \"" + zone.name() +
                           "\" has no circle or box collider; it burns nothing");
        complained_ = true;
        return;
    }
    const glm::vec3 scale = glm::abs(zone.lossyScale());
    const float grow = std::max(scale.x, scale.y);
    const glm::vec3 centre = zone.transformPoint({shape->offset, 0.0f});
    float reach = 0;
    glm::vec2 halfBox{0.0f};
    if (shape->shape() == tvx::ColliderShape::Circle)
        reach = static_cast<const tvx::CircleCollider*>(shape)->radius * grow;
    else {
        halfBox = static_cast<const tvx::BoxCollider*>(shape)->size * 0.5f;
        reach = glm::length(halfBox * glm::vec2(scale.x, scale.y));
    }

    std::array<tvx::Ref<tvx::Collider>, kMaxVictims> found;
    const int n =
        tvx::PhysicsWorld::get().overlapCircle({centre.x, centre.y}, reach, uint32_t(layers), found);
    const std::string& tag = _target == target::player ? playerTag : enemyTag;
    std::array<const tvx::Object*, kMaxVictims> burned{};
    DamageSource source; // named once a victim is found
    int burnedCount = 0;
    for (int i = 0; i < n; ++i) {
        tvx::Collider* c = found[size_t(i)].get();
        if (!c || &c->object() == &zone) continue;
        tvx::Object& victim = c->object();
        if (victim.tag() != tag) continue;
        // Inside means the victim's middle: a circle's reach, or the box in the
        // zone's own turned axes, so a cone-shaped box spares what is beside it.
        if (halfBox != glm::vec2(0.0f)) {
            const glm::vec3 local = zone.inverseTransformPoint(victim.position());
            const glm::vec2 d = glm::vec2(local) - shape->offset;
            if (std::abs(d.x) > halfBox.x || std::abs(d.y) > halfBox.y) continue;
        } else if (glm::distance(glm::vec2(victim.position()), glm::vec2(centre)) > reach) {
            continue;
        }
        if (std::find(burned.begin(), burned.begin() + burnedCount, &victim) != burned.begin() + burnedCount)
            continue;
        burned[size_t(burnedCount++)] = &victim;
        // A shape may sit on a child of the object that keeps the health.
        if (burnedCount == 1) source = damageSourceOf(zone);
        if (dealDamageAbove(victim, damage, source) > 0) ++hits;
    }
}

} // namespace Tolvex
