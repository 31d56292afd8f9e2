#pragma once
// Collision shapes. A collider belongs to the nearest RigidBody on its object or
// a parent; without one it is static. Sizes and offsets are in the object's
// local units and follow its scale. When changes apply, triggers and switching
// off: src/platform/README.md, Physics.
#include <glm/vec2.hpp>

#include "platform/Component.h"

namespace tvx {

class RigidBody;
namespace detail {
struct ColliderRec;
struct PhysicsImpl;
} // namespace detail

enum class ColliderShape { Box, Circle, TileMap };

class Collider : public Component {
  public:
    // The largest size, radius and offset (either way) a file may give, in
    // world units (16 to a cell): sizes and radii lie in (0, kMaxExtent].
    static constexpr float kMaxExtent = 10000.0f;

    bool isTrigger = false;
    glm::vec2 offset{0.0f};
    float friction = 0.4f;
    float bounciness = 0.0f;

    ~Collider() override;

    virtual ColliderShape shape() const = 0;
    // The body this collider moves with; null when it is static or off.
    RigidBody* attachedRigidBody() const;
    void setTrigger(bool trigger);

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(Collider, (Component), (isTrigger, offset, friction, bounciness), (), ())

  private:
    friend struct detail::PhysicsImpl;
    detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider : public Collider {
  public:
    glm::vec2 size{16.0f, 16.0f}; // one cell

    ColliderShape shape() const override { return ColliderShape::Box; }

    BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (size), (), ())
};

class CircleCollider : public Collider {
  public:
    float radius = 8.0f; // half a cell

    ColliderShape shape() const override { return ColliderShape::Circle; }

    BOOST_DESCRIBE_CLASS(CircleCollider, (Collider), (radius), (), ())
};

} // namespace tvx
