/*
 * Filters contacts by speed, then by time since the last accepted knock, before invoking the
 * events.
 */
#include "core/OnContactEvents.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/Collision.h"
#include "platform/Time.h"

void OnContactEvents::onEnable() {
    // A pooled object back in play starts afresh.
    knocked_ = false;
}

float OnContactEvents::knockSpeed(const tvx::Collision& collision) {
    if (collision.contactCount <= 0) return glm::length(collision.relativeVelocity);
    // The absolute value makes the normal's direction irrelevant: 30 along a floor and 40 into it
    // counts as 40.
    return std::fabs(glm::dot(collision.relativeVelocity, collision.contacts[0].normal));
}

void OnContactEvents::onContact(const tvx::Collision& collision) {
    if (knockSpeed(collision) < minSpeed) return;
    const double now = tvx::Time::time();
    if (knocked_ && now - lastKnock_ < double(interval)) return;
    knocked_ = true;
    lastKnock_ = now;
    onContactEvents.invoke();
}
