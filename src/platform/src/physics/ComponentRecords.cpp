// Records made when a component is switched on and freed when it is switched
// off, and a tile-map collider's edits as its map reports them. What a new or
// marked record becomes in the solver is made at the next flush (Upkeep.cpp).
#include <algorithm>
#include <memory>
#include <new>

#include "physics/PhysicsImpl.h"
#include "platform/Object.h"
#include "platform/TileMapCollider.h"

namespace tvx::detail {

namespace {

template <class T> void eraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

} // namespace

BodyRec* PhysicsImpl::takeBodyRec() {
    if (spareBodies_.empty()) return new BodyRec;
    BodyRec* b = spareBodies_.back();
    spareBodies_.pop_back();
    return b;
}

ColliderRec* PhysicsImpl::takeColliderRec() {
    if (spareColliders_.empty()) return new ColliderRec;
    ColliderRec* r = spareColliders_.back();
    spareColliders_.pop_back();
    return r;
}

void PhysicsImpl::recycle(BodyRec* b) {
    // As new, but with the room of its lists.
    std::vector<ColliderRec*> colliders = std::move(b->colliders);
    colliders.clear();
    endFast(*b);
    std::vector<FastBody::Touch> touches = std::move(b->spareTouches);
    *b = BodyRec{};
    b->colliders = std::move(colliders);
    b->spareTouches = std::move(touches);
    spareBodies_.push_back(b);
}

void PhysicsImpl::recycle(ColliderRec* r) {
    // Made anew in place (a plain assignment would copy the shapes' unset vertices).
    r->~ColliderRec();
    ::new (r) ColliderRec;
    spareColliders_.push_back(r);
}

void PhysicsImpl::addBody(RigidBody& rb) {
    if (rb.rec_) return;
    BodyRec* b = takeBodyRec();
    b->world = this;
    b->rb = &rb;
    b->object = &rb.object();
    b->slot = bodies_.size();
    bodies_.push_back(b);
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
    fastBodies.endTouches(*b);
    if (b->body) world.DestroyBody(b->body); // ends its contacts while the records still stand
    b->body = nullptr;
    for (ColliderRec* c : b->colliders) {
        c->fixture = nullptr;
        c->standing = false;
        c->owner = nullptr;
        markDirty(*c);
    }
    b->colliders.clear();
    eraseValue(pendingBodies_, b);
    eraseValue(massList_, b);
    bodies_[b->slot] = bodies_.back();
    bodies_[b->slot]->slot = b->slot;
    bodies_.pop_back();
    rb.rec_ = nullptr;
    rb.velocity_ = glm::vec2(0.0f);
    rb.angularVelocity_ = 0;
    rb.pendingForce_ = glm::vec2(0.0f);
    recycle(b);
}

void PhysicsImpl::addCollider(Collider& c) {
    if (c.rec_) return;
    ColliderRec* r = takeColliderRec();
    r->world = this;
    r->collider = &c;
    r->object = &c.object();
    r->shape = c.shape();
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
        r->tiles.reset(); // its chunk bodies go, ending their contacts
        eraseValue(tileColliders_, r);
    }
    BodyRec* owner = r->owner;
    dropFixture(*r);
    detachFromOwner(*r);
    if (owner && owner->rb) applyMass(*owner);
    if (r->holder && r->holder->body) world.DestroyBody(r->holder->body);
    r->holder.reset();
    for (ColliderRec*& d : dirtyColliders_)
        if (d == r) d = nullptr;
    colliders_[r->slot] = colliders_.back();
    colliders_[r->slot]->slot = r->slot;
    colliders_.pop_back();
    c.rec_ = nullptr;
    recycle(r);
}

void PhysicsImpl::markDirty(ColliderRec& r) {
    if (r.dirty) return;
    r.dirty = true;
    dirtyColliders_.push_back(&r);
}

void PhysicsImpl::detachFromOwner(ColliderRec& r) {
    if (!r.owner) return;
    eraseValue(r.owner->colliders, &r);
    r.owner = nullptr;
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
    if (was == now) return;
    if (world.IsLocked()) { // never from game code, which does not run inside the solver
        tilesReset(r);
        return;
    }
    r.tiles->changeCell(cell.x, cell.y, now ? 1 : -1);
    pairNewShapes();
}

void PhysicsImpl::tilesReset(ColliderRec& r) {
    if (!r.tiles) return;
    r.tiles->needsRebuild = true;
    markDirty(r);
}

} // namespace tvx::detail
