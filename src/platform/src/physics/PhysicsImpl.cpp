/*
 * Keeps a Box2D world in step with the game's objects and tells their components what they
 * touched. Components point to records here; changes queue up, and flush turns them into bodies
 * and fixtures. A step takes in settings and poses, runs the solver, sweeps fast bodies, resolves
 * the swept ones that the solver does not move, writes poses back and delivers callbacks last.
 * Transform versions and remembered settings tell a game-side change from one made here. Touches
 * are counted per collider pair, so several contacts of one pair make one touch.
 */
#include "physics/PhysicsImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/TileMapCollider.h"
#include "render/ParticleCollision.h"

namespace tvx::detail {

using physics::fromB2;
using physics::toB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Smallest half extent or radius handed to the solver (world units).
constexpr float kMinExtent = 0.01f;
// Turns smaller than this (radians) are rounding from the object's quaternion,
// not a game-side turn.
constexpr float kAngleEpsilon = 1e-5f;
// Game-side moves up to this far in one step (world units, one cell) are
// carried out as motion; farther ones are jumps.
constexpr float kDriveLimit = 16.0f;
// A body travelling farther than this fraction of its smallest half extent in
// one step is swept against static shapes after the step.
constexpr float kSweepFraction = 0.5f;

b2BodyType toB2(BodyType t) {
    switch (t) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        break;
    }
    // Reached for Static and for a value outside the enum.
    return b2_staticBody;
}

glm::vec2 xy(glm::vec3 v) {
    return {v.x, v.y};
}
float radiansOf(const Object& o) {
    return o.angle() * maths::kDeg2Rad;
}
// c and s are the cosine and sine of the turn; callers pass those of the negated angle to go from
// world into a body's frame.
glm::vec2 rotate(glm::vec2 v, float c, float s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Takes out the first match and keeps the order of the rest; a value not in the list is ignored,
// so callers need not check.
template <class T> void eraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

} // namespace

PhysicsImpl::PhysicsImpl(PhysicsWorld& o) : owner(o) {
    for (uint32_t& m : collides)
        m = 0xFFFFFFFFu;
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(true);
    // Fast bodies are swept by sweepFastBodies instead (see there).
    world.SetContinuousPhysics(false);
    setParticleCast(&PhysicsImpl::particleCast);
}

PhysicsImpl::~PhysicsImpl() {
    // Components that outlive the world (the engine drops scenes first, so only
    // in odd teardown orders) must not reach back into it.
    world.SetContactListener(nullptr);
    for (ColliderRec* r : colliders_) {
        // With rec_ null, a later removeCollider or tile hook for this component returns at once.
        r->collider->rec_ = nullptr;
        if (r->tiles)
            if (TileMap* m = r->tiles->map.get())
                m->removeListener(static_cast<TileMapCollider*>(r->collider));
        delete r;
    }
    for (BodyRec* b : bodies_) {
        b->rb->rec_ = nullptr;
        delete b;
    }
    colliders_.clear();
    bodies_.clear();
}

// --- components --------------------------------------------------------------------

void PhysicsImpl::addBody(RigidBody& rb) {
    if (rb.rec_) return;
    auto* b = new BodyRec;
    b->world = this;
    b->rb = &rb;
    b->object = &rb.object();
    // The record's index in bodies_, so that removeBody can take it out without a search.
    b->slot = bodies_.size();
    bodies_.push_back(b);
    // Only queued: the Box2D body is made by the next flush, from the settings and pose the object
    // has then.
    pendingBodies_.push_back(b);
    rb.rec_ = b;
    // Colliders below may now belong to this body rather than to one further up.
    scratchColliders_.clear();
    b->object->getComponentsInChildren<Collider>(scratchColliders_);
    for (Collider* c : scratchColliders_)
        if (c->rec_) markDirty(*c->rec_);
}

void PhysicsImpl::removeBody(RigidBody& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    // A swept body's touches are kept in its own list, which destroying the Box2D body would not
    // end.
    endTouches(*b);
    if (b->body) world.DestroyBody(b->body); // ends its contacts while the records still stand
    b->body = nullptr;
    for (ColliderRec* c : b->colliders) {
        // The fixture went with the body, so the pointer is cleared and not destroyed again. The
        // next flush finds the collider another body further up, or gives it one of its own.
        c->fixture = nullptr;
        c->standing = false;
        c->owner = nullptr;
        markDirty(*c);
    }
    b->colliders.clear();
    // Both lists hold plain pointers, and flush would otherwise follow them to a deleted record.
    eraseValue(pendingBodies_, b);
    eraseValue(massList_, b);
    // The last record fills the gap and learns its new slot; when b is itself the last, these
    // lines change nothing. The order of bodies_ is not kept.
    bodies_[b->slot] = bodies_.back();
    bodies_[b->slot]->slot = b->slot;
    bodies_.pop_back();
    rb.rec_ = nullptr;
    // createBody starts a body from these values, so a component added again begins at rest.
    rb.velocity_ = glm::vec2(0.0f);
    rb.angularVelocity_ = 0;
    rb.pendingForce_ = glm::vec2(0.0f);
    delete b;
}

void PhysicsImpl::addCollider(Collider& c) {
    if (c.rec_) return;
    auto* r = new ColliderRec;
    r->world = this;
    r->collider = &c;
    r->object = &c.object();
    r->shape = c.shape();
    // Ids make up the pair keys under which touches are counted.
    r->id = nextId_++;
    r->slot = colliders_.size();
    r->layer = r->object->layer();
    r->trigger = c.isTrigger;
    r->friction = c.friction;
    r->bounciness = c.bounciness;
    colliders_.push_back(r);
    c.rec_ = r;
    if (r->shape == ColliderShape::TileMap) {
        r->tiles = std::make_unique<TileShape>(world, *r);
        tileColliders_.push_back(r);
        // The map may be missing at this point; syncTiles looks for it again and starts listening
        // once it turns up.
        if (TileMap* m = r->object->getComponent<TileMap>()) {
            r->tiles->map = m;
            m->addListener(static_cast<TileMapCollider*>(&c));
        }
    }
    markDirty(*r);
}

void PhysicsImpl::removeCollider(Collider& c) {
    ColliderRec* r = c.rec_;
    if (!r) return;
    if (r->tiles) {
        if (TileMap* m = r->tiles->map.get()) m->removeListener(static_cast<TileMapCollider*>(&c));
        // Ending those contacts calls EndContact, which reads this record's id, so the record must
        // still exist here.
        r->tiles.reset(); // its chunk bodies go, ending their contacts
        eraseValue(tileColliders_, r);
    }
    // Kept aside because detachFromOwner clears r->owner.
    BodyRec* owner = r->owner;
    dropFixture(*r);
    detachFromOwner(*r);
    // Box2D works the mass out anew from the remaining fixtures when one is destroyed, so the
    // RigidBody's own mass is set again. A holder has no RigidBody and is skipped.
    if (owner && owner->rb) applyMass(*owner);
    if (r->holder && r->holder->body) world.DestroyBody(r->holder->body);
    r->holder.reset();
    // Blanked and not erased; flush steps over the nulls.
    for (ColliderRec*& d : dirtyColliders_)
        if (d == r) d = nullptr;
    colliders_[r->slot] = colliders_.back();
    colliders_[r->slot]->slot = r->slot;
    colliders_.pop_back();
    c.rec_ = nullptr;
    delete r;
}

// The flag keeps a collider from being queued twice; flush clears it.
void PhysicsImpl::markDirty(ColliderRec& r) {
    if (r.dirty) return;
    r.dirty = true;
    dirtyColliders_.push_back(&r);
}

void PhysicsImpl::tileChangedHook(Collider& c, Cell cell, TileRef before, TileRef after) {
    if (ColliderRec* r = c.rec_) r->world->tileChanged(*r, cell, before, after);
}

void PhysicsImpl::tilesResetHook(Collider& c) {
    if (ColliderRec* r = c.rec_) r->world->tilesReset(*r);
}

void PhysicsImpl::tileChanged(ColliderRec& r, Cell cell, TileRef before, TileRef after) {
    if (!r.tiles || r.tiles->needsRebuild) return; // the pending rebuild reads the map anyway
    bool was = before && before->solid, now = after && after->solid;
    // Only solidity shapes the collider, so replacing one solid tile with another needs no work.
    if (was == now) return;
    if (world.IsLocked()) { // never from game code, which does not run inside the solver
        // Box2D does not let shapes be made or destroyed while it is stepping, so the edit becomes
        // a full rebuild at the next flush.
        tilesReset(r);
        return;
    }
    r.tiles->changeCell(cell.x, cell.y, now ? 1 : -1);
    pairNewShapes();
}

// Box2D keeps every new shape in a move buffer until the next step pairs it up,
// and removing a shape searches that buffer from the start. Pairing the new
// pieces of a tile edit at once keeps the buffer short however many edits come
// between two steps.
void PhysicsImpl::pairNewShapes() {
    if (world.IsLocked()) return;
    // Box2D hands out its contact manager only as const.
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
}

void PhysicsImpl::tilesReset(ColliderRec& r) {
    if (!r.tiles) return;
    // Only the flag is set here, so many resets between two flushes cost one rebuild.
    r.tiles->needsRebuild = true;
    markDirty(r);
}

b2Body* PhysicsImpl::bodyOf(const RigidBody& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return nullptr;
    // A RigidBody added since the last flush has a record but no body yet; callers get one at once
    // this way.
    if (!b->body) flush();
    return b->body;
}

// --- upkeep ------------------------------------------------------------------------

void PhysicsImpl::flush() {
    // The order matters: bodies first, because homeCollider hangs fixtures on them, then
    // colliders, then each marked body's mass once, when its fixtures are complete.
    if (pendingBodies_.empty() && dirtyColliders_.empty()) return;
    for (size_t i = 0; i < pendingBodies_.size(); ++i)
        createBody(*pendingBodies_[i]);
    pendingBodies_.clear();
    // The list is swapped out so that a collider marked while this runs waits in the other list
    // and does not grow the one being walked.
    flushList_.swap(dirtyColliders_);
    for (ColliderRec* r : flushList_) {
        // Left by removeCollider for a collider that went while queued.
        if (!r) continue;
        r->dirty = false;
        homeCollider(*r);
    }
    flushList_.clear();
    for (BodyRec* b : massList_)
        applyMass(*b);
    massList_.clear();
}

void PhysicsImpl::markMass(BodyRec& b) {
    // A holder has no RigidBody to give a mass, and only dynamic bodies use one.
    if (!b.rb || b.type != BodyType::Dynamic) return;
    if (std::find(massList_.begin(), massList_.end(), &b) == massList_.end()) massList_.push_back(&b);
}

void PhysicsImpl::createBody(BodyRec& b) {
    RigidBody& rb = *b.rb;
    Object& o = *b.object;
    b2BodyDef def;
    def.type = toB2(rb.bodyType);
    b.pos = xy(o.position());
    b.angle = radiansOf(o);
    def.position = toB2(b.pos);
    def.angle = b.angle;
    // Damping that is negative or not a number becomes 0 for the solver.
    def.linearDamping = std::max(0.0f, finiteOr(rb.linearDrag, 0));
    def.angularDamping = std::max(0.0f, finiteOr(rb.angularDrag, 0));
    def.gravityScale = finiteOr(rb.gravityScale, 1);
    def.fixedRotation = rb.freezeRotation;
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * maths::kDeg2Rad;
    // addPoints finds the BodyRec again through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.swept = sweptType(rb);
    // A disabled body has no part in collision or the solver's motion; resolveSweptBodies deals
    // with it instead.
    def.enabled = !b.swept;
    b.sweptForce.SetZero();
    b.solverForce.SetZero();
    b.body = world.CreateBody(&def);
    // Notes the pose just read, so that syncTransforms does not take it for a move by the game.
    b.version = o.transformVersion();
    b.type = rb.bodyType;
    // The component's raw values are remembered, not the cleaned ones: a drag of -1 runs as 0 but
    // is stored as -1, and syncSettings does not see a change in it at each step.
    b.mass = rb.mass;
    b.linearDrag = rb.linearDrag;
    b.angularDrag = rb.angularDrag;
    b.gravityScale = rb.gravityScale;
    b.freezeRotation = rb.freezeRotation;
    b.continuous = rb.continuous;
    // Until writeBack sets this, moves by the game are plain jumps, neither driven nor swept, so
    // an object can be placed freely before its first step.
    b.stepped = false;
    applyMass(b);
    // Force added before the body existed waited in the component; it goes to whichever side will
    // move the body.
    if (rb.pendingForce_ != glm::vec2(0.0f)) {
        if (b.swept)
            b.sweptForce += toB2(rb.pendingForce_);
        else
            applySolverForce(b, toB2(rb.pendingForce_));
    }
    rb.pendingForce_ = glm::vec2(0.0f);
}

void PhysicsImpl::applyMass(BodyRec& b) {
    if (!b.body || b.body->GetType() != b2_dynamicBody) return;
    // Fixtures have density 1, so this yields the mass, centre and inertia of the shapes alone.
    // Only their proportions are used below.
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float m = finiteOr(b.rb->mass, 1.0f);
    // Zero and negative masses become 0.0001; one that is not finite has become 1 already.
    m = std::max(m, 1e-4f);
    if (md.mass > 0) {
        // Inertia grows in line with mass: shapes of mass 4 and inertia 2 with a wanted mass of 10
        // are scaled by 2.5, giving an inertia of 5.
        md.I *= m / md.mass;
    } else {
        // With no mass from fixtures there is no inertia to scale, so one is made up from the
        // mass: a mass of 8 gets 1.
        md.center.SetZero();
        md.I = m * 0.125f; // a disc half a solver unit across
    }
    md.mass = m;
    b.body->SetMassData(&md);
    b.mass = b.rb->mass;
}

void PhysicsImpl::applyBodySettings(BodyRec& b) {
    RigidBody& rb = *b.rb;
    if (!b.body) return;
    // Changing the type or the fixed rotation makes Box2D compute its own mass data, so the
    // RigidBody's mass is put back once, after all the changes.
    bool mass = false;
    if (rb.bodyType != b.type) {
        b.type = rb.bodyType;
        b.body->SetType(toB2(rb.bodyType)); // drops the solver's force
        b.solverForce.SetZero();
        b.body->SetAwake(true);
        // Static and moving shapes are kept in separate grids, and the type decides which one
        // holds these colliders.
        updateProxies(b);
        mass = true;
    }
    if (rb.freezeRotation != b.freezeRotation) {
        b.freezeRotation = rb.freezeRotation;
        b.body->SetFixedRotation(rb.freezeRotation);
        mass = true;
    }
    if (rb.mass != b.mass) mass = true;
    if (rb.linearDrag != b.linearDrag) {
        b.linearDrag = rb.linearDrag;
        b.body->SetLinearDamping(std::max(0.0f, finiteOr(rb.linearDrag, 0)));
    }
    if (rb.angularDrag != b.angularDrag) {
        b.angularDrag = rb.angularDrag;
        b.body->SetAngularDamping(std::max(0.0f, finiteOr(rb.angularDrag, 0)));
    }
    if (rb.gravityScale != b.gravityScale) {
        b.gravityScale = rb.gravityScale;
        b.body->SetGravityScale(finiteOr(rb.gravityScale, 1));
    }
    b.continuous = rb.continuous;
    if (sweptType(rb) != b.swept) {
        // The shapes move between the solver and this layer. What they touch
        // is held until the other side has looked again, which then takes the
        // touches over rather than reporting them anew.
        const size_t held = heldTouches_.size();
        // The keys come from whichever side is giving the body up: its own touch list when it was
        // swept, Box2D's contacts otherwise.
        if (b.swept) {
            for (const BodyRec::SweptTouch& t : b.touches)
                heldTouches_.push_back(t.key);
            // Dropped without ending them, so their counts stand. If one is at 1, the solver's
            // BeginContact raises it to 2 and reports nothing, and the release at the end of the
            // step brings it back to 1.
            b.touches.clear();
        } else {
            for (b2ContactEdge* ce = b.body->GetContactList(); ce; ce = ce->next) {
                const b2Contact* c = ce->contact;
                if (c->IsTouching())
                    heldTouches_.push_back(pairKey(recOf(c->GetFixtureA())->id, recOf(c->GetFixtureB())->id));
            }
        }
        // So does the force added for the coming step.
        const b2Vec2 force = b.swept ? b.sweptForce : b.solverForce;
        // solverForce mirrors what applySolverForce gave Box2D, so its opposite cancels exactly
        // that.
        if (!b.swept) b.body->ApplyForceToCenter(-force, true); // the solver's copy
        b.swept = !b.swept;
        b.sweptForce.SetZero();
        b.solverForce.SetZero();
        if (b.swept)
            b.sweptForce = force;
        else if (force.x != 0 || force.y != 0)
            applySolverForce(b, force);
        b.body->SetEnabled(!b.swept); // ends its solver contacts when it becomes swept
        // Disabling the body made Box2D end its touching contacts, and EndContact took their
        // counts away; they are counted again here to hold them. Starting at `held` leaves out
        // keys that earlier switches put in the list.
        if (b.swept)
            for (size_t i = held; i < heldTouches_.size(); ++i)
                ++touching_[heldTouches_[i]];
        b.body->SetAwake(true);
        // The shapes must be built again: buildFixture gives a collider a fixture only on a body
        // that is not swept.
        for (ColliderRec* r : b.colliders)
            markDirty(*r);
    }
    if (mass) applyMass(b);
}

void PhysicsImpl::applySolverForce(BodyRec& b, b2Vec2 force) {
    if (b.body->GetType() != b2_dynamicBody) return; // the solver would drop it
    b.body->ApplyForceToCenter(force, true);
    // Remembered so that a change of sides can carry the force over; writeBack clears it after the
    // step that used it.
    b.solverForce += force;
}

void PhysicsImpl::applySettingsNow(BodyRec& b) {
    if (!b.body) flush();
    applyBodySettings(b);
}

// Hands the collider to the nearest RigidBody at or above its object, or to a static body of its
// own, the holder, when there is none. The fixture is built afresh either way.
void PhysicsImpl::homeCollider(ColliderRec& r) {
    if (r.tiles) {
        syncTiles(r);
        return;
    }
    BodyRec* target = nullptr;
    // A RigidBody without a record is passed over and the search goes on upward.
    for (Object* o = r.object; o && !target; o = o->parent())
        if (RigidBody* rb = o->getComponent<RigidBody>()) target = rb->rec_;
    if (target && !target->body) createBody(*target);
    BodyRec* old = r.owner;
    // Before detaching, because dropFixture needs the owner to end swept touches and to destroy
    // the fixture.
    dropFixture(r);
    detachFromOwner(r);
    // The body left behind lost a fixture, so its mass data has to be set again.
    if (old && old != target) markMass(*old);
    if (target) {
        if (r.holder) {
            if (r.holder->body) world.DestroyBody(r.holder->body);
            r.holder.reset();
        }
    } else {
        if (!r.holder) {
            r.holder = std::make_unique<BodyRec>();
            BodyRec& h = *r.holder;
            h.world = this;
            h.object = r.object;
            b2BodyDef def;
            def.type = b2_staticBody;
            h.pos = xy(r.object->position());
            h.angle = radiansOf(*r.object);
            def.position = toB2(h.pos);
            def.angle = h.angle;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&h);
            h.body = world.CreateBody(&def);
            h.version = r.object->transformVersion();
        }
        target = r.holder.get();
    }
    // The owner must be in place first: buildFixture reads the body and its object through it.
    r.owner = target;
    target->colliders.push_back(&r);
    buildFixture(r);
    markMass(*target);
}

void PhysicsImpl::buildFixture(ColliderRec& r) {
    BodyRec& ob = *r.owner;
    Collider& c = *r.collider;
    Object& o = *r.object;
    // These copies of the settings are what syncSettings later compares the component against.
    r.layer = o.layer();
    r.trigger = c.isTrigger;
    r.friction = c.friction;
    r.bounciness = c.bounciness;
    r.offset = c.offset;
    glm::vec3 s3 = o.lossyScale();
    r.scale = {s3.x, s3.y};
    // Tile maps never get here, because homeCollider sends them to syncTiles; what is not a box is
    // a circle.
    if (r.shape == ColliderShape::Box)
        r.size = static_cast<BoxCollider&>(c).size;
    else
        r.radius = static_cast<CircleCollider&>(c).radius;
    r.version = o.transformVersion();

    if (&o == ob.object) {
        // On the body's own object the scaled offset is already in the body's frame, and the
        // object's turn comes with the body.
        r.centre = r.offset * r.scale;
        r.angle = 0;
    } else {
        // Relative to the body's object: the body catches up with it before the step.
        glm::vec2 world = xy(o.transformPoint(glm::vec3(r.offset, 0.0f)));
        glm::vec2 bp = xy(ob.object->position());
        float ba = radiansOf(*ob.object);
        // Turning the difference back by the body's angle gives body coordinates. With the body at
        // (10, 0) turned by 90 degrees and the collider at (10, 5), the difference (0, 5) becomes
        // (5, 0).
        r.centre = rotate(world - bp, std::cos(-ba), std::sin(-ba));
        r.angle = radiansOf(o) - ba;
    }
    // The absolute value keeps the extents positive when an object is mirrored by a negative
    // scale.
    r.half = glm::abs(r.size * r.scale) * 0.5f;
    // An uneven scale still leaves a circle, sized by the larger factor: radius 4 under scale (2,
    // 3) becomes 12.
    r.circleRadius = std::fabs(r.radius) * std::max(std::fabs(r.scale.x), std::fabs(r.scale.y));
    bool finite = std::isfinite(r.centre.x) && std::isfinite(r.centre.y) && std::isfinite(r.angle) &&
                  std::isfinite(r.half.x) && std::isfinite(r.half.y) && std::isfinite(r.circleRadius);
    if (!finite) {
        log::info("Collider on " + o.path() +
                  " has a size or transform that is not a number; it is left out");
        // dropFixture left `standing` false, so the grids, sweeps and overlap tests pass this
        // collider by until a rebuild finds finite values.
        return;
    }
    // A size or scale of zero would give the solver a shape with no area.
    r.half = glm::max(r.half, glm::vec2(kMinExtent));
    r.circleRadius = std::max(r.circleRadius, kMinExtent);

    b2FixtureDef def;
    if (r.shape == ColliderShape::Box) {
        r.ownBox.SetAsBox(toB2(r.half.x), toB2(r.half.y), toB2(r.centre), r.angle);
        def.shape = &r.ownBox;
    } else {
        r.ownCircle.m_p = toB2(r.centre);
        r.ownCircle.m_radius = toB2(r.circleRadius);
        def.shape = &r.ownCircle;
    }
    // Set before updateProxy, which ignores colliders that are not standing.
    r.standing = true;
    // A swept body's shapes exist only in the grid and get no fixture, so the solver never pairs
    // them.
    if (ob.swept) {
        updateProxy(r);
        return;
    }
    def.density = 1.0f; // only the proportions count: applyMass sets the body's mass
    def.friction = std::max(0.0f, finiteOr(r.friction, 0));
    def.restitution = std::max(0.0f, finiteOr(r.bounciness, 0));
    def.isSensor = r.trigger;
    // The contact callbacks get from a fixture back to its record through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.fixture = ob.body->CreateFixture(&def);
    updateProxy(r);
}

void PhysicsImpl::updateProxy(ColliderRec& r) {
    if (!r.standing) return;
    b2AABB box;
    r.solverShape()->ComputeAABB(&box, r.solverTransform(), 0);
    // Sweeps look up static and moving shapes separately, so the shapes are split by body type.
    const int g = r.owner->body->GetType() == b2_staticBody ? kStaticShapes : kMovingShapes;
    if (r.inGrid && r.gridIndex != g) {
        shapes_[r.gridIndex].remove(r);
        r.gridStamp = 0; // the other grid counts its queries apart
    }
    r.gridIndex = g;
    shapes_[g].place(r, fromB2(box.lowerBound), fromB2(box.upperBound));
}

void PhysicsImpl::updateProxies(BodyRec& b) {
    for (ColliderRec* r : b.colliders)
        updateProxy(*r);
}

void PhysicsImpl::dropFixture(ColliderRec& r) {
    shapes_[r.gridIndex].remove(r);
    // No solver contact stands for a swept body's touches, so destroying a fixture would not end
    // them.
    if (r.standing && r.owner && r.owner->swept) endTouches(*r.owner, r.id);
    r.standing = false;
    // This ends the fixture's contacts and so calls EndContact, which still needs the record.
    if (r.fixture && r.owner && r.owner->body) r.owner->body->DestroyFixture(r.fixture);
    r.fixture = nullptr;
}

void PhysicsImpl::detachFromOwner(ColliderRec& r) {
    if (!r.owner) return;
    eraseValue(r.owner->colliders, &r);
    r.owner = nullptr;
}

void PhysicsImpl::syncTiles(ColliderRec& r) {
    TileShape& t = *r.tiles;
    TileMap* m = t.map.get();
    // Either no map was found yet or the one known is gone, so the object is asked again on each
    // call.
    if (!m) {
        m = r.object->getComponent<TileMap>();
        if (m) {
            t.map = m;
            m->addListener(static_cast<TileMapCollider*>(r.collider));
            // Edits made before listening began were not heard, so all the cells are read.
            t.needsRebuild = true;
        } else {
            if (!t.empty()) t.clear();
            if (!t.warned) log::info("TileMapCollider on " + r.object->path() + " has no TileMap next to it");
            // Keeps the message from being logged again at each step.
            t.warned = true;
            return;
        }
    }
    glm::vec2 origin = xy(m->cellToWorld(Cell{0, 0, 0}));
    glm::vec2 cell = xy(m->cellSize());
    // Written as !(x > 0) so that a size that is not a number is caught as well; such maps get
    // cells of 16 by 16.
    if (!(cell.x > 0) || !(cell.y > 0) || !std::isfinite(cell.x) || !std::isfinite(cell.y))
        cell = {16.0f, 16.0f};
    // Called whether or not cells changed, so the shapes follow a map that was moved or resized.
    t.place(origin, cell);
    if (t.needsRebuild) {
        t.rebuild(*m);
        pairNewShapes();
    }
}

// Component fields change without notice, so each step compares them with the copies in the
// records and acts only on differences.
void PhysicsImpl::syncSettings() {
    for (BodyRec* b : bodies_) {
        const RigidBody& rb = *b->rb;
        if (rb.bodyType != b->type || rb.freezeRotation != b->freezeRotation || rb.mass != b->mass ||
            rb.linearDrag != b->linearDrag || rb.angularDrag != b->angularDrag ||
            rb.gravityScale != b->gravityScale || rb.continuous != b->continuous)
            applyBodySettings(*b);
    }
    for (ColliderRec* r : colliders_) {
        const Collider& c = *r->collider;
        int layer = r->object->layer();
        if (r->tiles) {
            if (c.isTrigger != r->trigger || c.friction != r->friction || c.bounciness != r->bounciness) {
                r->trigger = c.isTrigger, r->friction = c.friction, r->bounciness = c.bounciness;
                // Trigger, friction and bounciness are part of the fixtures, which are made again;
                // a new layer only needs contacts filtered afresh.
                r->tiles->remakeFixtures();
            }
            if (layer != r->layer) {
                r->layer = layer;
                r->tiles->refilter();
            }
            syncTiles(*r);
            continue;
        }
        // A queued collider will read its current settings in buildFixture anyway.
        if (r->dirty || !r->owner) continue;
        bool changed = c.isTrigger != r->trigger || c.friction != r->friction ||
                       c.bounciness != r->bounciness || c.offset != r->offset;
        if (r->shape == ColliderShape::Box)
            changed |= static_cast<const BoxCollider&>(c).size != r->size;
        else
            changed |= static_cast<const CircleCollider&>(c).radius != r->radius;
        uint64_t v = r->object->transformVersion();
        // A new version only says that something in the transform changed; the checks below find
        // out whether the shape did, as a rebuild would drop its contacts.
        if (!changed && v != r->version) {
            // The object moved, turned or was rescaled: the shape changes only with
            // the scale, or with the pose relative to the body for a child's collider.
            glm::vec3 s = r->object->lossyScale();
            changed = glm::vec2(s.x, s.y) != r->scale;
            if (!changed && r->onChild()) {
                glm::vec2 world = xy(r->object->transformPoint(glm::vec3(r->offset, 0.0f)));
                BodyRec& ob = *r->owner;
                float ba = radiansOf(*ob.object);
                glm::vec2 centre = rotate(world - xy(ob.object->position()), std::cos(-ba), std::sin(-ba));
                float angle = radiansOf(*r->object) - ba;
                // The tolerances absorb rounding from the trip through world coordinates, so a
                // child carried along by its body is not rebuilt at each step.
                changed =
                    glm::length(centre - r->centre) > 1e-4f || std::fabs(angle - r->angle) > kAngleEpsilon;
            }
            // Re-parenting can hand a collider to another body.
            if (!changed && (r->onChild() || r->holder)) {
                // The same search as in homeCollider, so both agree on whose collider it is.
                BodyRec* target = nullptr;
                for (Object* o = r->object; o && !target; o = o->parent())
                    if (RigidBody* rb = o->getComponent<RigidBody>()) target = rb->rec_;
                changed = target ? target != r->owner : r->holder.get() != r->owner;
            }
            // Noted even if nothing came of it, so the checks are not repeated until the transform
            // changes again.
            r->version = v;
        }
        if (changed) markDirty(*r);
        if (layer != r->layer) {
            r->layer = layer;
            if (r->fixture) r->fixture->Refilter();
        }
    }
}

void PhysicsImpl::syncTransforms(bool forStep) {
    flush();
    for (BodyRec* b : bodies_) {
        if (!b->body) continue;
        uint64_t v = b->object->transformVersion();
        // The version is also noted after each pose written here, so a difference means that
        // something else moved the object.
        if (v == b->version) continue;
        b->version = v;
        glm::vec2 p = xy(b->object->position());
        float a = radiansOf(*b->object);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) {
            // The body stays where it was and the object goes back there.
            Object& o = *b->object;
            std::string line = "\"";
            line += o.path();
            line += "\": position or turn is not a number; put back where its body is";
            log::info(line);
            const float z = std::isfinite(o.position().z) ? o.position().z : 0.0f;
            o.setPosition(glm::vec3(b->pos, z));
            o.setAngle(b->angle * maths::kRad2Deg);
            // Putting the object back changed its version again; noting it keeps that from looking
            // like another move.
            b->version = o.transformVersion();
            continue;
        }
        // Snaps to the body's own angle, because the drive test below asks for exactly equal
        // angles.
        if (std::fabs(a - b->angle) <= kAngleEpsilon) a = b->angle;
        if (p == b->pos && a == b->angle) continue;
        glm::vec2 move = p - b->pos;
        // Bullets are moved by position every step. Done as a jump, each move would
        // land them inside what they struck and make the solver re-sort them in
        // its tree; as one step of motion the solver meets walls and bodies on
        // the way and keeps its tree cheap. Far moves and turns stay jumps.
        if (forStep && a == b->angle && b->stepped && b->type != BodyType::Static &&
            glm::dot(move, move) <= kDriveLimit * kDriveLimit) {
            if (b->swept) { // swept with the step's own motion afterwards
                b->pendingMove += move;
                // `shift` collects what the game moved the body since the last step; addPoints
                // counts it as motion.
                b->shift += move;
                b->pos = p;
                continue;
            }
            // The body's own velocity is saved only at the first drive, before any drive is mixed
            // into it; endDrives needs it clean.
            if (!b->driven) {
                b->driven = true;
                b->gameVelocity = fromB2(b->body->GetLinearVelocity());
                b->drive = glm::vec2(0.0f);
            }
            // The speed that covers the move in one step: 2 units in a step of 0.02 seconds is a
            // drive of 100 units per second.
            b->drive += move / stepDt_;
            b->shift += move;
            b->body->SetLinearVelocity(toB2(b->gameVelocity + b->drive));
            // Where the game wants the body. If the solver stops it short, writeBack sees the
            // difference and corrects the object.
            b->pos = p;
            continue;
        }
        teleport(*b, p, a);
    }
    // Colliders without a body follow their objects.
    for (ColliderRec* r : colliders_) {
        BodyRec* h = r->holder.get();
        if (!h || !h->body) continue;
        uint64_t v = r->object->transformVersion();
        if (v == h->version) continue;
        // Noted before the finite check, so a broken pose is passed over once and looked at again
        // only after another change.
        h->version = v;
        glm::vec2 p = xy(r->object->position());
        float a = radiansOf(*r->object);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) continue;
        if (p == h->pos && std::fabs(a - h->angle) <= kAngleEpsilon) continue;
        h->pos = p, h->angle = a;
        h->body->SetTransform(toB2(p), a);
        updateProxies(*h);
    }
}

// Puts a body straight at a pose. Only a continuous dynamic body that has been through a step is
// swept on the way and can be stopped by a wall; others land where they were told.
void PhysicsImpl::teleport(BodyRec& b, glm::vec2 pos, float angle) {
    glm::vec2 to = pos;
    // From where the body is: a jump stopped short left the game's pose behind
    // the wall, and a second jump before the step must not start from there.
    const glm::vec2 from = fromB2(b.body->GetPosition());
    if (b.continuous && b.stepped && b.type == BodyType::Dynamic && pos != from) {
        glm::vec2 move = pos - from, n(0.0f);
        // The sweep uses the new angle for the whole way.
        float t = sweepFraction(b, from, move, angle, &n);
        if (t < 1) to = from + move * t + n * kSweptBackOff; // off the wall, as swept moves stop
    }
    // Only the distance really covered counts as motion, not the part behind the wall.
    b.shift += to - from;
    b.body->SetTransform(toB2(to), angle);
    // A sleeping body would otherwise hang at its new place until something touched it.
    b.body->SetAwake(true);
    updateProxies(b);
    b.pos = pos; // where the game put it; the write-back corrects the object if the sweep stopped short
    b.angle = angle;
}

// --- shapes in world terms -----------------------------------------------------------

physics::Obb PhysicsImpl::boxAt(const ColliderRec& r, glm::vec2 bodyPos, float bodyAngle) const {
    // The pose is passed in and not read from the body, so a sweep can start where the step began
    // or test a place the body is not at.
    float c = std::cos(bodyAngle), s = std::sin(bodyAngle);
    physics::Obb b;
    b.c = bodyPos + rotate(r.centre, c, s);
    float a = bodyAngle + r.angle;
    // A shape not turned against its body reuses the body's cosine and sine.
    if (r.angle != 0) c = std::cos(a), s = std::sin(a);
    b.ax = {c, s};
    b.ay = {-s, c};
    b.h = r.half;
    return b;
}

physics::CircleShape PhysicsImpl::circleAt(const ColliderRec& r, glm::vec2 bodyPos, float bodyAngle) const {
    return {bodyPos + rotate(r.centre, std::cos(bodyAngle), std::sin(bodyAngle)), r.circleRadius};
}

physics::Obb PhysicsImpl::worldBox(const ColliderRec& r) const {
    const b2Transform& xf = r.solverTransform();
    glm::vec2 p = fromB2(xf.p);
    physics::Obb b;
    b.c = p + rotate(r.centre, xf.q.c, xf.q.s);
    float c = xf.q.c, s = xf.q.s;
    if (r.angle != 0) {
        float a = xf.q.GetAngle() + r.angle;
        c = std::cos(a), s = std::sin(a);
    }
    b.ax = {c, s};
    b.ay = {-s, c};
    b.h = r.half;
    return b;
}

physics::CircleShape PhysicsImpl::worldCircle(const ColliderRec& r) const {
    const b2Transform& xf = r.solverTransform();
    return {fromB2(xf.p) + rotate(r.centre, xf.q.c, xf.q.s), r.circleRadius};
}

// --- sweeps of game-side moves ---------------------------------------------------------

namespace {

// First touch of one shape of a moving body with the static shapes, or with the
// shapes of other moving bodies where they stand (`moving`).
struct SweepQuery {
    PhysicsImpl* w;
    bool moving;
    const b2Body* self;
    const ColliderRec* mover;
    bool isBox;
    physics::Obb box;
    physics::CircleShape circle;
    glm::vec2 move;
    // 1 stands for the whole move. Callers carry the value from one shape to the next, so each
    // query only looks for an earlier touch.
    float best = 1;
    glm::vec2 normal{0.0f}; // at `best`, toward the moving shape

    bool operator()(const ColliderRec& rec) {
        const ColliderRec* r = &rec;
        // Returning true lets the grid query go on to the next shape.
        if (r->trigger || !w->layersCollide(mover->layer, r->layer)) return true;
        const b2Body* body = r->owner->body;
        if (body == self || (body->GetType() != b2_staticBody) != moving) return true;
        float t = 2;
        glm::vec2 n;
        bool hit;
        if (r->shape == ColliderShape::Box) {
            physics::Obb target = w->worldBox(*r);
            hit = isBox ? physics::sweepBoxBox(box, move, target, t, n)
                        : physics::sweepCircleBox(circle, move, target, t, n);
        } else {
            physics::CircleShape target = w->worldCircle(*r);
            hit = isBox ? physics::sweepBoxCircle(box, move, target, t, n)
                        : physics::sweepCircleCircle(circle, move, target, t, n);
        }
        // Strictly earlier: of two touches at the same fraction the first found keeps its normal.
        if (hit && t < best) best = t, normal = n;
        return true;
    }
};

} // namespace

// The shape query of one of a body's shapes moving by `move` from a body pose.
namespace {
// Also gives in lo and hi the bounds of the shape over the whole move, for the grid lookup. A box
// with half extents (2, 1) turned by 90 degrees reaches (1, 2) from its centre, and the move then
// stretches those bounds.
SweepQuery sweepOf(PhysicsImpl& w, bool moving, const BodyRec& b, const ColliderRec& r, glm::vec2 from,
                   glm::vec2 move, float angle, glm::vec2& lo, glm::vec2& hi) {
    SweepQuery q{&w, moving, b.body, &r, r.shape == ColliderShape::Box, {}, {}, move};
    if (q.isBox) {
        q.box = w.boxAt(r, from, angle);
        glm::vec2 ext = glm::abs(q.box.ax) * q.box.h.x + glm::abs(q.box.ay) * q.box.h.y;
        lo = q.box.c - ext, hi = q.box.c + ext;
    } else {
        q.circle = w.circleAt(r, from, angle);
        lo = q.circle.c - q.circle.r, hi = q.circle.c + q.circle.r;
    }
    lo = glm::min(lo, lo + move), hi = glm::max(hi, hi + move);
    return q;
}
} // namespace

// The smallest fraction of the move at which one of the body's solid shapes meets a static shape
// or a tile map; 1 means the way is free, and the normal is then zero.
float PhysicsImpl::sweepFraction(BodyRec& b, glm::vec2 from, glm::vec2 move, float angle, glm::vec2* normal) {
    float best = 1;
    glm::vec2 bestN(0.0f);
    for (ColliderRec* r : b.colliders) {
        if (!r->standing || r->trigger) continue;
        glm::vec2 lo, hi;
        SweepQuery q = sweepOf(*this, false, b, *r, from, move, angle, lo, hi);
        // Tile maps have no entry in the grids, so they are asked one by one.
        for (ColliderRec* tr : tileColliders_) {
            if (!tr->tiles || tr->trigger || !layersCollide(r->layer, tr->layer)) continue;
            float t;
            glm::vec2 n;
            bool hit = q.isBox ? tr->tiles->sweepBox(q.box, move, t, n)
                               : tr->tiles->sweepCircle(q.circle, move, t, n);
            if (hit && t < best) best = t, bestN = n;
        }
        // The earliest touch so far goes in and comes out again, so tiles and shapes compete for
        // one minimum.
        q.best = best;
        q.normal = bestN;
        shapes_[kStaticShapes].query(lo, hi, q);
        best = q.best;
        bestN = q.normal;
    }
    if (normal) *normal = bestN;
    return best;
}

bool PhysicsImpl::overlapsStatic(BodyRec& b, glm::vec2 pos, float angle) {
    for (ColliderRec* r : b.colliders) {
        if (!r->standing || r->trigger) continue;
        const bool isBox = r->shape == ColliderShape::Box;
        physics::Obb box;
        physics::CircleShape circle;
        glm::vec2 lo, hi;
        if (isBox) {
            box = boxAt(*r, pos, angle);
            // Shrunk by the touching tolerance, so a body resting on a face does not count as
            // overlapping it: a half extent of 8 is tested as 7.97.
            box.h = glm::max(box.h - physics::kTouchSlop, glm::vec2(0.0f));
            const glm::vec2 ext = glm::abs(box.ax) * box.h.x + glm::abs(box.ay) * box.h.y;
            lo = box.c - ext, hi = box.c + ext;
        } else {
            circle = circleAt(*r, pos, angle);
            circle.r = std::max(circle.r - physics::kTouchSlop, 0.0f);
            lo = circle.c - circle.r, hi = circle.c + circle.r;
        }
        for (ColliderRec* tr : tileColliders_) {
            if (!tr->tiles || tr->trigger || !layersCollide(r->layer, tr->layer)) continue;
            const TileShape& t = *tr->tiles;
            if (isBox ? t.overlapBox(box) : t.overlapCircle(circle.c, circle.r)) return true;
        }
        bool hit = false;
        shapes_[kStaticShapes].query(lo, hi, [&](const ColliderRec& o) {
            if (o.trigger || !layersCollide(r->layer, o.layer)) return true;
            if (o.shape == ColliderShape::Box) {
                const physics::Obb target = worldBox(o);
                hit = isBox ? physics::overlapBoxBox(box, target)
                            : physics::overlapCircleBox(circle.c, circle.r, target);
            } else {
                const physics::CircleShape target = worldCircle(o);
                // The overlap test takes the circle first, so here the target is the circle and
                // the moving box is the box.
                hit = isBox ? physics::overlapCircleBox(target.c, target.r, box)
                            : physics::overlapCircleCircle(circle.c, circle.r, target);
            }
            // Returning false stops the query at the first overlap.
            return !hit;
        });
        if (hit) return true;
    }
    return false;
}

// Like sweepFraction, but against the shapes of other moving bodies, taken as standing still where
// they are now. `normal` is left as passed in when nothing is met.
float PhysicsImpl::sweepMoving(BodyRec& b, glm::vec2 from, glm::vec2 move, float angle, glm::vec2& normal) {
    float best = 1;
    for (ColliderRec* r : b.colliders) {
        if (!r->standing || r->trigger) continue;
        glm::vec2 lo, hi;
        SweepQuery q = sweepOf(*this, true, b, *r, from, move, angle, lo, hi);
        q.best = best;
        q.normal = normal;
        shapes_[kMovingShapes].query(lo, hi, q);
        best = q.best;
        normal = q.normal;
    }
    return best;
}

// --- the step --------------------------------------------------------------------------

void PhysicsImpl::step(float dt) {
    // Refuses zero, negative and not-a-number steps; moves and shifts are divided by stepDt_
    // later.
    if (!(dt > 0)) return;
    stepDt_ = dt;
    flush();
    syncSettings();
    syncTransforms(true); // flushes what the settings marked
    // Touches of bodies that changed sides, held by applyBodySettings, are set apart to be let go
    // after both sides have looked for them.
    releasing_.swap(heldTouches_);
    // Taken after the game's jumps are in place, so sweepFastBodies checks only the solver's own
    // motion.
    for (BodyRec* b : bodies_)
        if (b->body) b->stepFrom = fromB2(b->body->GetPosition()), b->stepAngle = b->body->GetAngle();
    world.Step(dt, kVelocityIterations, kPositionIterations);
    if (sweepFastBodies()) {
        // Bodies put back at a wall touch it now: find those contacts in this
        // step, so they are reported with it. The world is not locked here.
        auto& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
        contacts.FindNewContacts();
        contacts.Collide();
    }
    resolveSweptBodies();
    // Only now may held counts drop: a pair that the new side found again stays above zero, and
    // its touch is not ended.
    for (uint64_t key : releasing_)
        untouch(key);
    releasing_.clear();
    // Before delivery, so that callbacks do not find a drive in a body's velocity.
    endDrives();
    // Its values are positions in entries_, which deliver empties.
    stepPair_.clear();
    writeBack();
    // Callbacks are game code and may move, add or remove objects, so they run last, with the
    // poses written and the solver at rest.
    deliver();
}

// Box2D's own continuous collision re-solves the whole island for every impact
// and scans every contact each time; with hundreds of bullets against walls it
// costs more than the rest of the step. Fast bodies are instead swept from where
// the step began to where it left them, against static shapes, and put back at
// the first touch.
bool PhysicsImpl::sweepFastBodies() {
    bool any = false;
    for (BodyRec* b : bodies_) {
        if (!b->body || b->type != BodyType::Dynamic || b->swept || b->colliders.empty()) continue;
        glm::vec2 to = fromB2(b->body->GetPosition());
        glm::vec2 move = to - b->stepFrom;
        float d2 = glm::dot(move, move);
        if (d2 == 0) continue;
        // Stays infinite when the body has no standing solid shape, and the body is then skipped
        // below.
        float smallest = std::numeric_limits<float>::infinity();
        for (const ColliderRec* r : b->colliders) {
            if (!r->standing || r->trigger) continue;
            float e = r->shape == ColliderShape::Box ? std::min(r->half.x, r->half.y) : r->circleRadius;
            smallest = std::min(smallest, e);
        }
        if (!std::isfinite(smallest)) continue;
        float limit = smallest * kSweepFraction;
        // Squares are compared to save a root. With a smallest half extent of 4 the limit is 2, so
        // a move of 3 is swept (9 > 4) and one of 1.5 is not.
        if (d2 <= limit * limit) continue;
        float angle = b->body->GetAngle();
        float t = sweepFraction(*b, b->stepFrom, move, angle);
        if (t >= 1) continue;
        glm::vec2 at = b->stepFrom + move * t;
        // Only the position changes; the velocity stays, so the solver still answers the impact
        // through the contact.
        b->body->SetTransform(toB2(at), angle);
        updateProxies(*b);
        any = true;
    }
    return any;
}

// The drive of a game-side move lasts one step. What the body keeps is its own
// velocity, less whatever the step took from the drive (a wall met head-on).
void PhysicsImpl::endDrives() {
    for (BodyRec* b : bodies_) {
        if (!b->driven) continue;
        b->driven = false;
        if (!b->body) continue;
        glm::vec2 v = fromB2(b->body->GetLinearVelocity());
        float len = glm::length(b->drive);
        if (len > 0) {
            glm::vec2 u = b->drive / len;
            float along = glm::dot(v, u);
            float game = glm::dot(b->gameVelocity, u);
            // With an own speed of 2 along a drive of 100: an unhindered step ends at 102 and
            // keeps 2; a wall that stopped the body leaves 0 and keeps 0; a push from behind to
            // 110 keeps 10.
            float kept = std::max(along - len, std::min(along, game));
            // Only the part along the drive is altered; sideways speed stays as the solver left
            // it.
            v += (kept - along) * u;
        }
        b->body->SetLinearVelocity(toB2(v));
        b->drive = glm::vec2(0.0f);
    }
}

void PhysicsImpl::writeBack() {
    for (BodyRec* b : bodies_) {
        b->stepped = true;
        // `shift` and the mirrored force belong to one step and start again from zero.
        b->shift = glm::vec2(0.0f);
        b->solverForce.SetZero();
        if (!b->body || b->type == BodyType::Static) continue;
        glm::vec2 p = fromB2(b->body->GetPosition());
        float a = b->body->GetAngle();
        // `pos` and `angle` hold the last pose agreed with the object, so a difference is what the
        // step did or where a jump stopped short.
        bool moved = p != b->pos, turned = a != b->angle;
        if (!moved && !turned) continue;
        Object& o = *b->object;
        // Physics works in x and y only, so the object keeps its depth.
        if (moved) o.setPosition(glm::vec3(p, o.position().z));
        if (turned) o.setAngle(a * maths::kRad2Deg);
        if (!b->swept) updateProxies(*b); // a swept body's shapes were placed as it was swept
        b->pos = p;
        b->angle = a;
        // Writing the pose changed the version; noting it keeps the next syncTransforms from
        // taking this for a move by the game.
        b->version = o.transformVersion();
        // Colliders on children moved along with the body, and syncSettings need not check them
        // for that.
        for (ColliderRec* r : b->colliders)
            r->version = r->object->transformVersion();
    }
}

// --- Box2D callbacks -------------------------------------------------------------------

bool PhysicsImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Takes the place of Box2D's own filter, so its category, mask and group settings are not
    // consulted.
    return layersCollide(recOf(a)->layer, recOf(b)->layer);
}

void PhysicsImpl::appendPoints(PairEntry& e, b2Contact* c, bool flip) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    glm::vec2 n{wm.normal.x, wm.normal.y};
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    // Box2D's normal points from its A to its B; when the entry has the pair the other way round,
    // sides and normal are swapped together.
    if (flip) n = -n, std::swap(fa, fb);
    addPoints(e, wm, c->GetManifold()->pointCount, n, *recOf(fa), *recOf(fb), fa->GetBody(), fb->GetBody());
}

void PhysicsImpl::addPoints(PairEntry& e, const b2WorldManifold& wm, int count, glm::vec2 n,
                            const ColliderRec& ra, const ColliderRec& rb, const b2Body* aBody,
                            const b2Body* bBody) {
    const TileShape* tiles = ra.tiles ? ra.tiles.get() : rb.tiles ? rb.tiles.get() : nullptr;
    const bool tileIsA = ra.tiles != nullptr;
    glm::vec2 motion{0.0f};
    if (tiles) {
        const b2Body* mover = tileIsA ? bBody : aBody;
        // The solver's velocity does not show moves made by jumps or by a swept body's path, so
        // the shift of this step is added as a speed.
        motion = fromB2(mover->GetLinearVelocity());
        if (mover->GetType() != b2_staticBody)
            if (const BodyRec* br =
                    reinterpret_cast<const BodyRec*>(const_cast<b2Body*>(mover)->GetUserData().pointer))
                motion += br->shift / stepDt_;
    }
    // A pair with many pieces can offer more points than a Collision holds; the surplus is
    // dropped.
    for (int i = 0; i < count && e.count < Collision::kMaxContacts; ++i) {
        glm::vec2 p = fromB2(wm.points[i]), pn = n;
        if (tiles) {
            // fixContact works with the normal out of the tiles. As n points from A to B, it is
            // turned round when the tiles are B, and back again afterwards.
            glm::vec2 out = tileIsA ? pn : -pn;
            if (tiles->fixContact(p, out, motion)) pn = tileIsA ? out : -out;
        }
        e.points[e.count++] = ContactPoint{p, pn, fromB2(wm.separations[i])};
    }
}

PairEntry PhysicsImpl::makeEntry(uint64_t key, bool trigger, const ColliderRec& ra, const ColliderRec& rb,
                                 const b2Body* aBody, const b2Body* bBody) {
    PairEntry e;
    e.trigger = trigger;
    e.key = key;
    e.idA = ra.id;
    e.a = ra.collider;
    e.b = rb.collider;
    e.objA = ra.object;
    e.objB = rb.object;
    // A collider on a child also names its body's object, so that components there hear of the
    // touch too.
    if (ra.onChild()) e.bodyObjA = ra.owner->object;
    if (rb.onChild()) e.bodyObjB = rb.owner->object;
    e.rbA = ra.rigidBody();
    e.rbB = rb.rigidBody();
    // Copied at the moment of touching, because delivery waits until the step has ended and speeds
    // may have changed.
    e.velA = fromB2(aBody->GetLinearVelocity());
    e.velB = fromB2(bBody->GetLinearVelocity());
    return e;
}

void PhysicsImpl::BeginContact(b2Contact* c) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    ColliderRec* ra = recOf(fa);
    ColliderRec* rb = recOf(fb);
    uint64_t key = pairKey(ra->id, rb->id);
    bool sensor = fa->IsSensor() || fb->IsSensor();
    // Only the first contact of a pair is a new touch. A body landing across two pieces of a tile
    // map raises the count to 1 with a report and to 2 without one.
    if (touching_[key]++ == 0) {
        PairEntry e = makeEntry(key, sensor, *ra, *rb, fa->GetBody(), fb->GetBody());
        if (!sensor) appendPoints(e, c, false);
        stepPair_[key] = entries_.size();
        entries_.push_back(e);
    } else if (!sensor) {
        // Another piece of the same pair (a second run of a tile map) in the same step.
        auto it = stepPair_.find(key);
        // Missing when the touch began in an earlier step or was held over a change of sides;
        // there is then no report to add points to.
        if (it != stepPair_.end()) {
            PairEntry& e = entries_[it->second];
            appendPoints(e, c, e.idA != ra->id);
        }
    }
}

void PhysicsImpl::EndContact(b2Contact* c) {
    // Box2D also calls this when a touching fixture or body is destroyed, so the records must
    // outlive their fixtures.
    uint64_t key = pairKey(recOf(c->GetFixtureA())->id, recOf(c->GetFixtureB())->id);
    untouch(key);
}

void PhysicsImpl::PreSolve(b2Contact* c, const b2Manifold*) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    ColliderRec* ra = recOf(fa);
    ColliderRec* rb = recOf(fb);
    bool tileA = ra->tiles != nullptr;
    // Only tile maps are made of pieces that adjoin, so other pairs have no inner edges to look
    // for.
    if (!tileA && !rb->tiles) return;
    const b2Manifold* m = c->GetManifold();
    if (m->pointCount == 0) return;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    glm::vec2 n{wm.normal.x, wm.normal.y};
    // Turned so that it points out of the tiles, whichever side they are on.
    if (!tileA) n = -n;
    glm::vec2 pts[b2_maxManifoldPoints];
    for (int i = 0; i < m->pointCount; ++i)
        pts[i] = fromB2(wm.points[i]);
    const TileShape& t = *(tileA ? ra : rb)->tiles;
    // Disabling lasts for this step only; Box2D enables the contact again when it next updates it,
    // so the test runs anew each time.
    if (t.isInternalContact(tileA ? fa : fb, n, pts, m->pointCount)) c->SetEnabled(false);
}

// --- delivery --------------------------------------------------------------------------

void PhysicsImpl::collectRecipients(Object& o, std::vector<Ref<Component>>& out) {
    // References are collected and not plain pointers, because an earlier callback may destroy a
    // later recipient; get() then gives null.
    for (auto& c : o.components())
        if (!c->destroyPending() && c->isActiveAndEnabled()) out.emplace_back(c.get());
}

void PhysicsImpl::deliver() {
    if (entries_.empty()) return;
    // Touches recorded while callbacks run go into the emptied entries_ and wait for the next
    // delivery, leaving the list being walked unchanged.
    delivering_.swap(entries_);
    for (const PairEntry& e : delivering_)
        deliverOne(e);
    delivering_.clear();
}

void PhysicsImpl::deliverOne(const PairEntry& e) {
    Collider* ca = e.a.get();
    Collider* cb = e.b.get();
    // If an earlier callback destroyed either collider, neither side is told.
    if (!ca || !cb) return;
    // Both sides are chosen before either hears of it: a bullet switching itself
    // off on contact does not hide the contact from what it struck.
    recipientsA_.clear();
    recipientsB_.clear();
    if (Object* o = e.objA.get()) collectRecipients(*o, recipientsA_);
    if (Object* o = e.bodyObjA.get()) collectRecipients(*o, recipientsA_);
    if (Object* o = e.objB.get()) collectRecipients(*o, recipientsB_);
    if (Object* o = e.bodyObjB.get()) collectRecipients(*o, recipientsB_);
    if (e.trigger) {
        // Both the recipient and the other collider are looked up anew for each call, since the
        // callback before may have destroyed them.
        for (const Ref<Component>& r : recipientsA_)
            if (Component* c = r.get())
                if (Collider* other = e.b.get()) c->onTrigger(*other);
        for (const Ref<Component>& r : recipientsB_)
            if (Component* c = r.get())
                if (Collider* other = e.a.get()) c->onTrigger(*other);
        return;
    }
    Collision col;
    col.collider = e.a;
    col.otherCollider = e.b;
    col.other = e.objB;
    col.otherRigidBody = e.rbB;
    // The receiver's velocity less the other's; the second half below gives B the opposite.
    col.relativeVelocity = e.velA - e.velB;
    col.contactCount = e.count;
    for (int i = 0; i < e.count; ++i) {
        col.contacts[i] = e.points[i];
        // Stored normals point from A to B, and a receiver is given the normal pointing toward
        // itself: reversed for A here, as stored for B below.
        col.contacts[i].normal = -e.points[i].normal; // out of b toward a
    }
    for (const Ref<Component>& r : recipientsA_)
        if (Component* c = r.get()) c->onContact(col);
    col.collider = e.b;
    col.otherCollider = e.a;
    col.other = e.objA;
    col.otherRigidBody = e.rbA;
    col.relativeVelocity = e.velB - e.velA;
    for (int i = 0; i < e.count; ++i)
        col.contacts[i] = e.points[i];
    for (const Ref<Component>& r : recipientsB_)
        if (Component* c = r.get()) c->onContact(col);
}

void PhysicsImpl::reportParticleHit(Object& system, Object& hit) {
    std::vector<Ref<Component>> recipients; // a particle callback may report more hits
    collectRecipients(system, recipients);
    // A callback may destroy the object that was hit, and the recipients after it are then not
    // called.
    Ref<Object> target(&hit);
    for (const Ref<Component>& r : recipients)
        if (Component* c = r.get())
            if (Object* h = target.get()) c->onParticleHit(*h);
}

void PhysicsImpl::refilterLayer(int a, int b) {
    // Box2D asks the filter again about standing contacts only when their fixtures are refiltered,
    // so a changed rule between two layers would otherwise miss pairs that already touch.
    for (ColliderRec* r : colliders_) {
        if (r->layer != a && r->layer != b) continue;
        if (r->tiles)
            r->tiles->refilter();
        else if (r->fixture)
            r->fixture->Refilter();
    }
}

} // namespace tvx::detail
