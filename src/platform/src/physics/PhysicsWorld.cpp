/*
 * Builds and tears down the physics world and passes the public calls on to the implementation
 * object behind them. Layer switches live in a table of bit masks, one word per layer, and a
 * change there is followed by a refilter so that contacts already made follow the new rule.
 * Gravity and the query switches are plain settings, read back from that same object. The step is
 * handed on directly, while syncing moved objects first applies what is pending.
 */
#include "platform/PhysicsWorld.h"

#include <cmath>
#include <string>

#include "physics/PhysicsImpl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TileMapCollider.h"
#include "render/ParticleCollision.h"

namespace tvx {

using physics::fromB2;
using physics::toB2;

namespace {

// A layer is used as a bit position in a 32-bit mask, so one outside the range has no bit to
// switch. `what` names the caller in the log line.
bool validLayer(int layer, const char* what) {
    if (layer >= 0 && layer < PhysicsWorld::kLayerCount) return true;
    log::info(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0 to 31; ignored");
    return false;
}

} // namespace

namespace detail {

PhysicsImpl::PhysicsImpl(PhysicsWorld& o) : owner(o) {
    // All bits set: at the start every layer collides with every layer, itself included.
    for (uint32_t& m : collides)
        m = 0xFFFFFFFFu;
    world.SetContactListener(&callbacks);
    world.SetContactFilter(&callbacks);
    world.SetAllowSleeping(true);
    // Box2D's own continuous collision re-solves the whole island for every
    // impact; this layer sweeps instead (Step.cpp, FastBodies.cpp).
    world.SetContinuousPhysics(false);
    // A static function that looks the world up on each call and reports no hit when there is
    // none, so the destructor can leave it installed.
    setParticleCast(&PhysicsImpl::particleCast);
}

// The Box2D world is a member, so its bodies and fixtures go after this body has run, when the
// records their user data points to are already freed.
PhysicsImpl::~PhysicsImpl() {
    // Components that outlive the world (the engine drops scenes first, so only
    // in odd teardown orders) must not reach back into it.
    world.SetContactListener(nullptr);
    // rec_ is cleared before the record is freed, or the component would keep a dangling pointer.
    // A tile map that still exists must drop its listener too, as it could otherwise call a
    // collider that has no record.
    for (ColliderRec* r : colliders_) {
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
    for (ColliderRec* r : spareColliders_)
        delete r;
    for (BodyRec* b : spareBodies_)
        delete b;
    spareColliders_.clear();
    spareBodies_.clear();
}

void PhysicsImpl::refilterLayer(int a, int b) {
    for (ColliderRec* r : colliders_) {
        // One matching layer is enough to be chosen: Box2D then asks the filter again about the
        // fixture's contacts, and pairs that were refused before can form.
        if (r->layer != a && r->layer != b) continue;
        if (r->tiles)
            r->tiles->refilter();
        else if (r->fixture)
            r->fixture->Refilter();
    }
}

} // namespace detail

PhysicsWorld& PhysicsWorld::get() {
    return Engine::get().module<PhysicsWorld>();
}
PhysicsWorld* PhysicsWorld::find() {
    return Engine::get().findModule<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::PhysicsImpl>(*this)) {}
// Defaulted here and not in the class, because unique_ptr needs the complete PhysicsImpl to delete
// it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float dt) {
    impl_->step(dt);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a, "ignoreLayerCollision") || !validLayer(b, "ignoreLayerCollision")) return;
    bool before = getIgnoreLayerCollision(a, b);
    // No change means no refilter, which would walk all the colliders.
    if (before == ignore) return;
    if (ignore) {
        // Both halves are written to keep the table symmetric: for layers 3 and 5, bit 5 of
        // collides[3] and bit 3 of collides[5]. With a equal to b both lines touch the same bit.
        impl_->collides[a] &= ~(1u << b);
        impl_->collides[b] &= ~(1u << a);
    } else {
        impl_->collides[a] |= 1u << b;
        impl_->collides[b] |= 1u << a;
    }
    impl_->refilterLayer(a, b);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !impl_->layersCollide(a, b);
}

uint32_t PhysicsWorld::collisionMask(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return impl_->collides[layer];
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return !getIgnoreLayerCollision(a, b);
}

void PhysicsWorld::setGravity(glm::vec2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) { // it would reach every body
        log::info("PhysicsWorld.setGravity: not a number; ignored");
        return;
    }
    impl_->gravity = g;
    impl_->world.SetGravity(toB2(g));
}
glm::vec2 PhysicsWorld::gravity() const {
    return impl_->gravity;
}
void PhysicsWorld::setQueriesHitTriggers(bool on) {
    impl_->hitTriggers = on;
}
bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->hitTriggers;
}
void PhysicsWorld::setQueriesStartInColliders(bool on) {
    impl_->startInColliders = on;
}
bool PhysicsWorld::queriesStartInColliders() const {
    return impl_->startInColliders;
}

void PhysicsWorld::reportParticleHit(Object& particleSystemObject, Object& hitObject) {
    impl_->contacts.reportParticleHit(particleSystemObject, hitObject);
}

void PhysicsWorld::syncTransforms() {
    // The order matters: pending components get their bodies and settings first, so that the poses
    // are then read for bodies that exist. Moves count as jumps here, since forStep stays false.
    impl_->flush();
    impl_->syncSettings();
    impl_->syncTransforms();
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    const b2World& w = impl_->world;
    s.bodies = w.GetBodyCount();
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            ++s.fixtures;
    for (const detail::ColliderRec* r : impl_->tileColliders_)
        if (r->tiles) s.tileFixtures += r->tiles->fixtureCount();
    // Counts collider pairs, so several contacts between the same two colliders add one.
    s.touching = int(impl_->contacts.touching_.size());
    return s;
}

} // namespace tvx
