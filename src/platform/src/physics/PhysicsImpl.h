#pragma once
// The world behind PhysicsWorld: Box2D, the records of the components
// (Records.h) and the shape grids. How it behaves is told once, in the platform
// README (Physics); this header says which file does which part. The parts
// with state of their own (contact delivery, fast bodies, the solver's
// callbacks) are small classes over the world; the others are its operations,
// grouped below by the file that holds them.
//
// Additions are applied lazily (flush) before a step or a query, so the order in
// which components of one object wake up does not matter; removals are
// immediate.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/vec2.hpp>

#include "physics/Geometry.h"
#include "physics/PairTable.h"
#include "physics/Records.h"
#include "physics/ShapeGrid.h"
#include "physics/TileShape.h"
#include "physics/Units.h"
#include "platform/Collider.h"
#include "platform/Handle.h"
#include "platform/RaycastHit.h"
#include "platform/RigidBody.h"

namespace tvx {
class Object;
class PhysicsWorld;
} // namespace tvx

namespace tvx::detail {

struct ParticleContact;
struct PhysicsImpl;

// The step's contacts and trigger entries (ContactDelivery.cpp): touches counted
// per collider pair, entries made during the step by the solver's callbacks and
// the fast bodies, delivered to components after it.
class ContactDelivery {
  public:
    explicit ContactDelivery(PhysicsImpl& w) : w_(w) {}

    static uint64_t pairKey(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }
    // One touch of a collider pair fewer; the pair is forgotten at none.
    void untouch(uint64_t key) {
        int* n = touching_.find(key);
        if (n && --*n <= 0) touching_.erase(key);
    }
    PairEntry makeEntry(uint64_t key, bool trigger, const ColliderRec& ra, const ColliderRec& rb,
                        const b2Body* aBody, const b2Body* bBody);
    // Points of a manifold between e's a (ra) and b (rb) sides; `n` runs from a
    // toward b.
    void addPoints(PairEntry& e, const b2WorldManifold& wm, int count, glm::vec2 n, const ColliderRec& ra,
                   const ColliderRec& rb, const b2Body* aBody, const b2Body* bBody);
    // After the step, when game code may run again.
    void deliver();
    void reportParticleHit(Object& system, Object& hit);

    PairTable<int> touching_;    // contacts touching, per collider pair
    PairTable<size_t> stepPair_; // pair -> entry begun in this step
    std::vector<PairEntry> entries_;

  private:
    void deliverOne(const PairEntry& e);
    static void collectRecipients(Object& o, std::vector<Ref<Component>>& out);

    PhysicsImpl& w_;
    std::vector<PairEntry> delivering_;
    std::vector<Ref<Component>> recipientsA_, recipientsB_;
};

// Fast bodies (FastBodies.cpp): this layer moves them after the solver's step,
// sweeps them and finds what they touch.
class FastBodies {
  public:
    explicit FastBodies(PhysicsImpl& w) : w_(w) {}

    // Whether the designer fields make rb a fast body.
    static bool wanted(const RigidBody& rb);
    // b's shapes move between the solver and this layer, touches and the
    // force for the coming step included.
    void switchOver(BodyRec& b);
    // After the solver's step.
    void move();
    // Lets go of what b touches (onlyId: only the touches of that collider).
    void endTouches(BodyRec& b, uint32_t onlyId = 0);

  private:
    void integrate(BodyRec& b, float dt);
    void sweep(BodyRec& b);
    void updateTouches(BodyRec& b);
    void touchShape(BodyRec& b, ColliderRec& mine, ColliderRec& other, const b2Shape* shape,
                    const b2Transform& xf, const b2Fixture* tilePiece);
    void respond(BodyRec& b, const ColliderRec& mine, const ColliderRec& other, const b2Body* otherBody,
                 glm::vec2 normal);

    PhysicsImpl& w_;
    // A fast body's touches of this step: pair key, entry being filled.
    struct StepTouch {
        uint64_t key;
        size_t entry; // in ContactDelivery::entries_ for a touch that begins now; SIZE_MAX for one going on
        bool trigger;
    };
    std::vector<StepTouch> newTouches_;
};

// The solver's callbacks (SolverCallbacks.cpp). They run inside its step, never
// game code: they only count touches and record the step's contacts for
// delivery after it.
class SolverCallbacks final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit SolverCallbacks(PhysicsImpl& w) : w_(w) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    void PreSolve(b2Contact* c, const b2Manifold* old) override;

  private:
    void appendPoints(PairEntry& e, b2Contact* c, bool flip);

    PhysicsImpl& w_;
};

struct PhysicsImpl {
    // --- the world (PhysicsWorld.cpp) -------------------------------------------------
    explicit PhysicsImpl(PhysicsWorld& owner);
    ~PhysicsImpl();
    void refilterLayer(int a, int b); // after a layer pair was switched
    bool layersCollide(int a, int b) const { return (collides[a & 31] >> (b & 31)) & 1u; }

    PhysicsWorld& owner;
    ContactDelivery contacts{*this};
    SolverCallbacks callbacks{*this};
    FastBodies fastBodies{*this};
    b2World world{b2Vec2(0.0f, 0.0f)};
    uint32_t collides[32]; // bit b of collides[a]: layers a and b collide
    glm::vec2 gravity{0.0f};
    bool hitTriggers = true;
    bool startInColliders = true;

    // Every box and circle with a fixture, for queries and sweeps (tile maps
    // answer for themselves on their own grid). [kMovingShapes]: on dynamic and
    // kinematic bodies; [kStaticShapes]: on static ones, all that sweeps meet.
    static constexpr int kMovingShapes = 0, kStaticShapes = 1;
    // A body swept to a shape stops this far off it (world units, along that
    // shape's normal), so the next sweep starts outside it.
    static constexpr float kSweepBackOff = 0.02f;
    ShapeGrid shapes_[2];

    std::vector<BodyRec*> bodies_;            // RigidBody records, in the order they joined
    std::vector<ColliderRec*> colliders_;     // every collider record, in the order they joined
    std::vector<ColliderRec*> tileColliders_; // the tile-map ones, same order
    std::vector<BodyRec*> pendingBodies_;
    std::vector<ColliderRec*> dirtyColliders_;
    uint32_t nextId_ = 1;
    float stepDt_ = 0.02f;

    std::vector<Collider*> scratchColliders_;
    std::vector<ColliderRec*> flushList_;
    std::vector<BodyRec*> massList_;
    // Touches of a body that moved between the solver and the fast bodies,
    // counted in contacts.touching_ until the step after the move has looked
    // for them again (heldTouches_ gathers, releasing_ is let go at that step's
    // end), so a touch going on is not reported a second time.
    std::vector<uint64_t> heldTouches_, releasing_;

    // Records of components switched off, kept for the next ones switched on
    // with the room of their lists, so pooled bullets coming and going do not
    // allocate (ComponentRecords.cpp).
    std::vector<BodyRec*> spareBodies_;
    std::vector<ColliderRec*> spareColliders_;
    BodyRec* takeBodyRec();
    ColliderRec* takeColliderRec();
    void recycle(BodyRec* b);
    void recycle(ColliderRec* r);

    // --- records made and freed as components switch on and off (ComponentRecords.cpp)
    void addBody(RigidBody& rb);
    void removeBody(RigidBody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void markDirty(ColliderRec& r); // its owner and fixture are found again at the next flush
    void detachFromOwner(ColliderRec& r);
    // A TileMapCollider hears of its map's changes.
    static void tileChangedHook(Collider& c, Cell cell, TileRef before, TileRef after);
    static void tilesResetHook(Collider& c);
    void tileChanged(ColliderRec& r, Cell cell, TileRef before, TileRef after);
    void tilesReset(ColliderRec& r);
    static ColliderRec* recOf(const Collider& c) { return c.rec_; }
    static BodyRec* recOf(const RigidBody& rb) { return rb.rec_; }
    static ColliderRec* recOf(const b2Fixture* f) {
        return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

    // --- what the records are in the solver and on the shape grids (SolverBodies.cpp)
    void createBody(BodyRec& b);
    void applyBodySettings(BodyRec& b);
    void applyMass(BodyRec& b);
    void markMass(BodyRec& b); // its mass is set again at the end of the flush
    // A continuous force for the coming step of a solver body.
    void applySolverForce(BodyRec& b, b2Vec2 force);
    void homeCollider(ColliderRec& r);
    void buildFixture(ColliderRec& r);
    void dropFixture(ColliderRec& r);
    void updateProxy(ColliderRec& r);
    void updateProxies(BodyRec& b);
    void syncTiles(ColliderRec& r);
    void pairNewShapes();

    // --- pending changes applied before a step or a query (Upkeep.cpp) --------------
    void flush();
    void syncSettings();
    b2Body* bodyOf(const RigidBody& rb); // flushes when the body is still pending
    void applySettingsNow(BodyRec& b);

    // --- objects moved by game code (GameMoves.cpp) ----------------------------------
    // forStep: small game-side moves become motion of the coming step instead of jumps.
    void syncTransforms(bool forStep = false);
    void teleport(BodyRec& b, glm::vec2 pos, float angle);
    void endDrives();

    // --- a body's solid shapes swept along a move (Sweeps.cpp) -----------------------
    // The first touch, as a fraction of `move`, with static shapes and tile walls.
    float sweepFraction(BodyRec& b, glm::vec2 from, glm::vec2 move, float angle, glm::vec2* normal = nullptr);
    // The same with shapes of other moving bodies where they stand; `normal`
    // (toward b) is set only for a touch.
    float sweepMoving(BodyRec& b, glm::vec2 from, glm::vec2 move, float angle, glm::vec2& normal);
    // Whether b's solid shapes at that pose overlap a static shape or tile wall
    // deeper than physics::kTouchSlop.
    bool overlapsStatic(BodyRec& b, glm::vec2 pos, float angle);

    // --- shapes in world terms (WorldShapes.cpp) -------------------------------------
    physics::Obb worldBox(const ColliderRec& r) const;
    physics::CircleShape worldCircle(const ColliderRec& r) const;
    physics::Obb boxAt(const ColliderRec& r, glm::vec2 bodyPos, float bodyAngle) const;
    physics::CircleShape circleAt(const ColliderRec& r, glm::vec2 bodyPos, float bodyAngle) const;

    // --- the step (Step.cpp) ---------------------------------------------------------
    void step(float dt);
    // Solver bodies that travelled far in the step, swept back to the first
    // static shape on the way; whether any was put back.
    bool sweepSolverBodies();
    void writeBack();

    // --- queries (Queries.cpp) -------------------------------------------------------
    void fillHit(RaycastHit& h, const ColliderRec& r, const physics::Cast& c, glm::vec2 centroid,
                 float len) const;
    static bool particleCast(glm::vec2 a, glm::vec2 b, uint32_t mask, ParticleContact& hit);
};

} // namespace tvx::detail
