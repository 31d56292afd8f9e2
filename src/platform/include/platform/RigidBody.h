#pragma once
// A physics body. Box2D's solver moves it, except a fast body (a dynamic body
// with `continuous` on, the kind for bullets), which the physics layer moves
// itself. Colliders on the same object and on its children (down to the next
// RigidBody) are its shapes; colliders with no body above them are static.
//
// How a body follows its object, game-side moves, sweeps, fast bodies and
// switching off: src/platform/README.md, Physics.
#include <glm/vec2.hpp>

#include "platform/Component.h"

namespace tvx {

namespace detail {
struct BodyRec;
struct PhysicsImpl;
} // namespace detail

enum class BodyType { Dynamic, Kinematic, Static };
BOOST_DESCRIBE_ENUM(BodyType, Dynamic, Kinematic, Static)

// Force: applied over the coming physics step (a continuous push).
// Impulse: an instant change of momentum (velocity += impulse / mass).
enum class ForceMode { Force, Impulse };
BOOST_DESCRIBE_ENUM(ForceMode, Force, Impulse)

class RigidBody : public Component {
  public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.0f;
    float linearDrag = 0.0f; // velocity damping per second
    float angularDrag = 0.05f;
    float gravityScale = 1.0f; // of the world's gravity, which is zero unless set
    bool freezeRotation = false;
    // On a dynamic body: a fast body (see above).
    bool continuous = false;

    ~RigidBody() override;

    glm::vec2 velocity() const; // world units per second
    void setVelocity(glm::vec2 v);
    float angularVelocity() const; // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    void addForce(glm::vec2 force, ForceMode mode = ForceMode::Force);

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    // true: kinematic; false: dynamic.
    void setKinematic(bool kinematic);
    void setBodyType(BodyType type);
    void setFreezeRotation(bool freeze);
    void setMass(float m);
    void setContinuous(bool on);

    // Where the body is in the world (world units, degrees); the object's pose
    // when the body is not in the world.
    glm::vec2 position() const;
    float rotation() const;
    bool isAwake() const;

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(RigidBody, (Component),
                         (bodyType, mass, linearDrag, angularDrag, gravityScale, freezeRotation, continuous),
                         (), ())

  private:
    friend struct detail::PhysicsImpl;
    detail::BodyRec* rec_ = nullptr;
    // Held while the body is out of the world, applied when it joins.
    glm::vec2 velocity_{0.0f};
    float angularVelocity_ = 0;
    glm::vec2 pendingForce_{0.0f};
};

} // namespace tvx
