#pragma once
// A body the solver moves. Colliders on the same object and on its children
// (down to the next RigidBody) are its shapes; colliders with no body above
// them are static.
//
// The body follows its object when game code moves, turns or rescales the
// object, and moves the object when the solver moves the body. Velocities are
// set directly (world units per second); forces and impulses are in world units
// too (a force of m * a gives an acceleration of a units/s^2).
//
// Game-side moves of up to one cell (16 units) per step, the way bullets are
// moved, are carried out as motion during the next step: the body meets walls
// and bodies on the way (it stops at a wall instead of landing in it) and keeps
// its own velocity afterwards. Farther moves and turns are jumps. Every dynamic
// body that travels more than half its size in a step is swept against static
// shapes (tile walls, colliders without a body) and stopped at the first one,
// so fast bodies do not pass through one-cell walls. Kinematic bodies touch
// dynamic ones only.
//
// A dynamic body with `continuous` on is a fast body, the kind for bullets:
// this layer moves it instead of the solver, so thousands of them cost little.
// Each step it is swept against everything (static shapes, tile walls and the
// other bodies where the step left them), stopped just off the first shape in
// its way and slid along it with what is left of the move; a turn that would
// put it into a wall is stopped. Switching it between solver and fast body
// keeps what it touches (no second report). Its contacts and trigger entries
// are reported like any body's, with the same points and normals. A touch is answered by one impulse along
// the normal (the larger `bounciness` of the two, no friction), shared by mass with a dynamic body it
// strikes; a game-side move pushes what it strikes but is never turned into velocity of its own. Forces,
// impulses, drag and gravity work as for other bodies. Jumps of such a body are swept against static shapes
// as well.
//
// Switching the component or its object off takes the body out of the world;
// it comes back at rest (velocity zero) unless a velocity was set meanwhile.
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
    // A fast body (see above); only a dynamic body can be one.
    bool continuous = false;

    ~RigidBody() override;

    glm::vec2 velocity() const;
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

    // Where the solver has the body (world units, degrees); the object's pose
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
