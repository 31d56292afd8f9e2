#pragma once
// The answer of one ray, line or circle cast (platform/PhysicsWorld.h).
#include <glm/vec2.hpp>

#include "platform/Collider.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"

namespace tvx {

struct RaycastHit {
    glm::vec2 point{0.0f};    // where the cast touched the shape (world units)
    glm::vec2 normal{0.0f};   // the shape's surface normal there, toward the caster
    glm::vec2 centroid{0.0f}; // centre of the cast shape at the hit (the point for rays)
    float distance = 0;       // travelled along the cast, world units
    float fraction = 0;       // distance / cast length (0 for zero-length casts)
    Ref<Collider> collider;
    Ref<Object> object;       // the collider's object
    Ref<RigidBody> rigidBody; // the body it belongs to; empty for a static collider

    // False for "no hit", and once the struck collider is gone.
    explicit operator bool() const { return bool(collider); }
};

} // namespace tvx
