#pragma once
// The world behind PhysicsWorld: Box2D, the records that tie components to
// solver bodies and shapes, and the buffers of the step's contacts.
//
// Records are made when a component is switched on and freed when it is
// switched off, so a record never outlives its component. Additions are
// applied lazily (flush) before a step or a query, so the order in which
// components of one object wake up does not matter; removals are immediate.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/box2d.h>
#include <glm/vec2.hpp>

#include "physics/Geometry.h"
#include "physics/ShapeGrid.h"
#include "physics/TileShape.h"
#include "physics/Units.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Handle.h"
#include "platform/RaycastHit.h"
#include "platform/RigidBody.h"

namespace tvx {
class Object;
class PhysicsWorld;
} // namespace tvx

namespace tvx::detail {

struct ColliderRec;
struct ParticleContact;
struct PhysicsImpl;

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
    // A fast body moved by this layer rather than by the solver's contacts (see
    // SweptBodies.cpp): its shapes have no solver fixtures. `touches` holds the
    // collider pairs it touched after the last step, and whether as triggers.
    bool swept = false;
    struct SweptTouch {
        uint64_t key;
        bool trigger;
    };
    std::vector<SweptTouch> touches;
    // A swept body's game-side move for the coming step (world units), and the
    // same as a velocity during the step: the solver never sees it.
    glm::vec2 pendingMove{0.0f}, sweptDrive{0.0f};
    // The solver leaves swept bodies out of its step (they are switched off in
    // it, holding only their pose, velocity and mass), so this layer moves them
    // the way it would: `sweptForce` is the continuous force for the coming
    // step, solver units.
    b2Vec2 sweptForce{0.0f, 0.0f};
    // The continuous force handed to the solver since the last step, which
    // goes with the body when it becomes swept before the step.
    b2Vec2 solverForce{0.0f, 0.0f};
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
    // In the world: a solver fixture, or the own shape of a swept body's collider.
    bool standing = false;
    // The shape in the owner body's frame, solver units (the fixture's copy is
    // the one the solver uses; a swept body's collider has only this one).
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

struct PhysicsImpl : b2ContactListener, b2ContactFilter {
    explicit PhysicsImpl(PhysicsWorld& owner);
    ~PhysicsImpl() override;

    PhysicsWorld& owner;
    b2World world{b2Vec2(0.0f, 0.0f)};
    uint32_t collides[32]; // bit b of collides[a]: layers a and b collide
    glm::vec2 gravity{0.0f};
    bool hitTriggers = true;
    bool startInColliders = true;

    // Every box and circle with a fixture, for queries and sweeps (tile maps
    // answer for themselves on their own grid). [kMovingShapes]: on dynamic and
    // kinematic bodies; [kStaticShapes]: on static ones, all that sweeps meet.
    static constexpr int kMovingShapes = 0, kStaticShapes = 1;
    // A swept body stops this far off the shape it met (world units, along that
    // shape's normal), so the next sweep starts outside it.
    static constexpr float kSweptBackOff = 0.02f;
    ShapeGrid shapes_[2];

    std::vector<BodyRec*> bodies_;            // RigidBody records, in the order they joined
    std::vector<ColliderRec*> colliders_;     // every collider record, in the order they joined
    std::vector<ColliderRec*> tileColliders_; // the tile-map ones, same order
    std::vector<BodyRec*> pendingBodies_;
    std::vector<ColliderRec*> dirtyColliders_;
    uint32_t nextId_ = 1;
    float stepDt_ = 0.02f;

    std::unordered_map<uint64_t, int> touching_;    // fixture contacts touching, per collider pair
    std::unordered_map<uint64_t, size_t> stepPair_; // pair -> entry begun in this step
    std::vector<PairEntry> entries_;
    std::vector<PairEntry> delivering_;
    std::vector<Ref<Component>> recipientsA_, recipientsB_;
    std::vector<Collider*> scratchColliders_;
    std::vector<ColliderRec*> flushList_;
    std::vector<BodyRec*> massList_;
    // A swept body's touches of this step: pair key, entry being filled.
    struct Touch {
        uint64_t key;
        size_t entry; // in entries_ for a touch that begins now; SIZE_MAX for one going on
        bool trigger;
    };
    std::vector<Touch> newTouches_;
    // Touches of a body that moved between the solver and the swept bodies,
    // counted in touching_ until the step after the move has looked for them
    // again (heldTouches_ gathers, releasing_ is let go at that step's end), so
    // a touch going on is not reported a second time.
    std::vector<uint64_t> heldTouches_, releasing_;

    // --- components --------------------------------------------------------------
    void addBody(RigidBody& rb);
    void removeBody(RigidBody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void markDirty(ColliderRec& r);
    void tileChanged(ColliderRec& r, Cell cell, TileRef before, TileRef after);
    void tilesReset(ColliderRec& r);
    void pairNewShapes();
    b2Body* bodyOf(const RigidBody& rb); // flushes when the body is still pending
    void applySettingsNow(BodyRec& b);
    // A continuous force for the coming step of a solver body.
    void applySolverForce(BodyRec& b, b2Vec2 force);
    static void tileChangedHook(Collider& c, Cell cell, TileRef before, TileRef after);
    static void tilesResetHook(Collider& c);
    static ColliderRec* recOf(const Collider& c) { return c.rec_; }
    static BodyRec* recOf(const RigidBody& rb) { return rb.rec_; }

    // --- upkeep ------------------------------------------------------------------
    void flush();
    void syncSettings();
    // forStep: small game-side moves become motion of the coming step instead of jumps.
    void syncTransforms(bool forStep = false);
    void step(float dt);
    bool sweepFastBodies();
    void endDrives();
    // Swept bodies (SweptBodies.cpp).
    static bool sweptType(const RigidBody& rb);
    void resolveSweptBodies();
    void integrateSwept(BodyRec& b, float dt);
    void resolveSwept(BodyRec& b);
    // The first touch of b's shapes moving by `move` with shapes of other moving
    // bodies where they stand; `normal` (toward b) is set only for a touch.
    float sweepMoving(BodyRec& b, glm::vec2 from, glm::vec2 move, float angle, glm::vec2& normal);
    void updateTouches(BodyRec& b);
    void touchShape(BodyRec& b, ColliderRec& mine, ColliderRec& other, const b2Shape* shape,
                    const b2Transform& xf, const b2Fixture* tilePiece);
    void respond(BodyRec& b, const ColliderRec& mine, const ColliderRec& other, const b2Body* otherBody,
                 glm::vec2 normal);
    void endTouches(BodyRec& b, uint32_t onlyId = 0);

    // --- records -----------------------------------------------------------------
    void createBody(BodyRec& b);
    void destroyBodyShapes(BodyRec& b);
    void applyBodySettings(BodyRec& b);
    void applyMass(BodyRec& b);
    void homeCollider(ColliderRec& r);
    void buildFixture(ColliderRec& r);
    void dropFixture(ColliderRec& r);
    void updateProxy(ColliderRec& r);
    void updateProxies(BodyRec& b);
    void detachFromOwner(ColliderRec& r);
    void freeCollider(ColliderRec& r);
    void refilterLayer(int a, int b);
    void syncTiles(ColliderRec& r);
    void teleport(BodyRec& b, glm::vec2 pos, float angle);
    // The same with static shapes and tile walls.
    float sweepFraction(BodyRec& b, glm::vec2 from, glm::vec2 move, float angle, glm::vec2* normal = nullptr);
    // Whether b's solid shapes at that pose overlap a static shape or tile wall
    // deeper than physics::kTouchSlop.
    bool overlapsStatic(BodyRec& b, glm::vec2 pos, float angle);
    void writeBack();
    void appendPoints(PairEntry& e, b2Contact* c, bool flip);
    // Points of a manifold between e's a (ra) and b (rb) sides; `n` runs from a
    // toward b.
    void addPoints(PairEntry& e, const b2WorldManifold& wm, int count, glm::vec2 n, const ColliderRec& ra,
                   const ColliderRec& rb, const b2Body* aBody, const b2Body* bBody);
    PairEntry makeEntry(uint64_t key, bool trigger, const ColliderRec& ra, const ColliderRec& rb,
                        const b2Body* aBody, const b2Body* bBody);
    void deliver();
    void deliverOne(const PairEntry& e);
    void markMass(BodyRec& b);
    void reportParticleHit(Object& system, Object& hit);
    static bool particleCast(glm::vec2 a, glm::vec2 b, uint32_t mask, ParticleContact& hit);
    static void collectRecipients(Object& o, std::vector<Ref<Component>>& out);

    // --- shapes in world terms ---------------------------------------------------
    physics::Obb worldBox(const ColliderRec& r) const;
    physics::CircleShape worldCircle(const ColliderRec& r) const;
    physics::Obb boxAt(const ColliderRec& r, glm::vec2 bodyPos, float bodyAngle) const;
    physics::CircleShape circleAt(const ColliderRec& r, glm::vec2 bodyPos, float bodyAngle) const;
    bool layersCollide(int a, int b) const { return (collides[a & 31] >> (b & 31)) & 1u; }
    static ColliderRec* recOf(const b2Fixture* f) {
        return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    void fillHit(RaycastHit& h, const ColliderRec& r, const physics::Cast& c, glm::vec2 centroid,
                 float len) const;

    // --- Box2D callbacks (inside the step; never game code) -----------------------
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    void PreSolve(b2Contact* c, const b2Manifold* old) override;

    // One touch of a collider pair fewer; the pair is forgotten at none.
    void untouch(uint64_t key) {
        auto it = touching_.find(key);
        if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
    }
    static uint64_t pairKey(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }
};

} // namespace tvx::detail

#include "physics/ShapeGridImpl.h"
