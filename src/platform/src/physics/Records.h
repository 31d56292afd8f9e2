#pragma once
// The records that tie components to solver bodies and shapes, and the entries
// of a step's contacts. How the layer behaves is told in the platform README
// (Physics); PhysicsImpl.h says which file does what with these.
//
// A record is taken when a component is switched on and given back when it is
// switched off, so a record never outlives its component; given-back records
// are kept (as new, with the room of their lists) for the next ones.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/vec2.hpp>

#include "physics/TileShape.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Handle.h"
#include "platform/RigidBody.h"

namespace tvx {
class Object;
} // namespace tvx

namespace tvx::detail {

struct ColliderRec;
struct PhysicsImpl;

// What a fast body (a dynamic body with `continuous` on) needs besides a body
// record: this layer moves it, not the solver (FastBodies.cpp), and its shapes
// have no solver fixtures.
struct FastBody {
    // The collider pairs it touched after the last step, and whether as triggers.
    struct Touch {
        uint64_t key;
        bool trigger;
    };
    std::vector<Touch> touches;
    // The game-side move for the coming step (world units), and the same as a
    // velocity during the step (world units/s): the solver never sees it.
    glm::vec2 pendingMove{0.0f}, drive{0.0f};
    // The continuous force for the coming step (solver units): the solver
    // leaves the body out of its step, so this layer applies it.
    b2Vec2 force{0.0f, 0.0f};
};

struct BodyRec {
    PhysicsImpl* world = nullptr;
    RigidBody* rb = nullptr; // null: the static holder of one collider without a body
    Object* object = nullptr;
    b2Body* body = nullptr;
    std::vector<ColliderRec*> colliders;
    uint64_t version = 0; // the object's transform version the body last agreed with
    glm::vec2 pos{0.0f};  // world pose the body last agreed with
    float angle = 0;      // radians
    // Designer fields as last applied.
    BodyType type = BodyType::Static;
    float mass = 1, linearDrag = 0, angularDrag = 0, gravityScale = 1;
    bool freezeRotation = false, continuous = false;
    bool stepped = false;  // has been through a step: game-side moves are sweeps from then on
    glm::vec2 shift{0.0f}; // game-side move since the last step (world units)
    // A small game-side move is carried out by the solver as motion: `drive` is
    // the velocity added for one step (world units/s), `gameVelocity` what the
    // body had before it.
    bool driven = false;
    glm::vec2 drive{0.0f}, gameVelocity{0.0f};
    glm::vec2 stepFrom{0.0f}; // solver position before the step (world units)
    float stepAngle = 0;      // and its angle (radians)
    size_t slot = 0;          // index in PhysicsImpl::bodies_
    // Set while this is a fast body.
    std::optional<FastBody> fast;
    // The touch list's room while this is not a fast body (startFast, endFast).
    std::vector<FastBody::Touch> spareTouches;
    // The continuous force handed to the solver since the last step, which
    // goes with the body when it becomes a fast body before the step.
    b2Vec2 solverForce{0.0f, 0.0f};
    // Its pose or velocity was not a number when it was to be made: it has no
    // solver body (and its colliders no fixtures) for the rest of its life.
    bool refused = false;
};

struct ColliderRec {
    PhysicsImpl* world = nullptr;
    Collider* collider = nullptr;
    Object* object = nullptr;
    ColliderShape shape = ColliderShape::Box;
    uint32_t id = 0;
    BodyRec* owner = nullptr;        // body carrying the fixture
    std::unique_ptr<BodyRec> holder; // own static body when there is no RigidBody
    b2Fixture* fixture = nullptr;
    // In the world: a solver fixture, or the own shape of a fast body's collider.
    bool standing = false;
    // The shape in the owner body's frame, solver units (the fixture's copy is
    // the one the solver uses; a fast body's collider has only this one).
    b2PolygonShape ownBox;
    b2CircleShape ownCircle;
    // Place in PhysicsImpl::shapes_[gridIndex] while the shape stands.
    int gridIndex = 0;
    bool inGrid = false, gridLarge = false;
    int grid[4] = {0, 0, -1, -1}; // cell range x0, y0, x1, y1
    uint32_t gridStamp = 0;
    std::unique_ptr<TileShape> tiles; // tile-map colliders only
    bool dirty = false;               // waiting in dirtyColliders_ for its owner and fixture
    size_t slot = 0;                  // index in PhysicsImpl::colliders_
    // Settings as last applied.
    int layer = 0;
    bool trigger = false;
    float friction = 0.4f, bounciness = 0;
    glm::vec2 offset{0.0f}, size{0.0f};
    float radius = 0;
    // Shape relative to the owner body, world units and radians.
    glm::vec2 centre{0.0f};
    float angle = 0;
    glm::vec2 half{0.0f};
    float circleRadius = 0;
    glm::vec2 scale{1.0f};
    uint64_t version = 0; // own object's transform version, for colliders on a body's child

    bool onChild() const { return owner && owner->object != object; }
    const b2Shape* solverShape() const {
        if (fixture) return fixture->GetShape();
        return shape == ColliderShape::Box ? static_cast<const b2Shape*>(&ownBox) : &ownCircle;
    }
    const b2Transform& solverTransform() const { return owner->body->GetTransform(); }
    RigidBody* rigidBody() const { return owner ? owner->rb : nullptr; }
};

// Makes b a fresh fast body, or ends that, keeping the room of its touch list
// for the next time: a bullet becomes a fast body each time it is fired.
inline void startFast(BodyRec& b) {
    std::vector<FastBody::Touch> room = b.fast ? std::move(b.fast->touches) : std::move(b.spareTouches);
    room.clear();
    // Room for the usual few touches from the first time on, so records that
    // change hands between bodies rarely grow in play.
    if (room.capacity() < 4) room.reserve(4);
    b.fast.emplace();
    b.fast->touches = std::move(room);
}
inline void endFast(BodyRec& b) {
    if (!b.fast) return;
    b.spareTouches = std::move(b.fast->touches);
    b.spareTouches.clear();
    b.fast.reset();
}

// One entry or contact of a step, kept until delivery.
struct PairEntry {
    bool trigger = false;
    uint64_t key = 0;
    uint32_t idA = 0;
    Ref<Collider> a, b;
    Ref<Object> objA, objB, bodyObjA, bodyObjB;
    Ref<RigidBody> rbA, rbB;
    glm::vec2 velA{0.0f}, velB{0.0f};
    int count = 0;
    ContactPoint points[Collision::kMaxContacts]; // normals from a toward b
};

} // namespace tvx::detail

#include "physics/ShapeGridImpl.h"
