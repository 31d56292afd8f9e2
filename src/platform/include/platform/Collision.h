#pragma once
// What a contact callback (Component::onContact) is told. Every normal points
// out of the other collider toward this one (src/platform/README.md, Physics,
// Callbacks).
#include <array>
#include <span>

#include <glm/vec2.hpp>

#include "platform/Collider.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"

namespace tvx {

struct ContactPoint {
    glm::vec2 point{0.0f};  // world units, midway between the two surfaces
    glm::vec2 normal{0.0f}; // unit, out of the other collider toward this one
    float separation = 0;   // world units, negative while the shapes overlap
};

struct Collision {
    static constexpr int kMaxContacts = 8;

    Ref<Collider> collider;        // this side's collider
    Ref<Collider> otherCollider;   // the collider that was touched
    Ref<Object> other;             // the object holding otherCollider
    Ref<RigidBody> otherRigidBody; // its body; empty for a static collider
    // This side's velocity minus the other's when the touch began (world units/s).
    glm::vec2 relativeVelocity{0.0f};
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    std::span<const ContactPoint> points() const { return {contacts.data(), size_t(contactCount)}; }
};

} // namespace tvx
