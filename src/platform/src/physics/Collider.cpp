/*
 * Ties colliders to their physics records: enabling adds a record, disabling or destroying removes
 * it, and rec_ is null while there is none. Queries flush pending changes before they read, and
 * tile edits are passed on to the physics implementation.
 */
#include "platform/Collider.h"

#include "physics/PhysicsImpl.h"
#include "platform/PhysicsWorld.h"
#include "platform/TileMapCollider.h"

namespace tvx {

// Removal clears rec_, so a collider already disabled is not removed twice.
Collider::~Collider() {
    if (rec_) rec_->world->removeCollider(*this);
}

void Collider::onEnable() {
    PhysicsWorld::get().impl().addCollider(*this);
}

void Collider::onDisable() {
    if (rec_) rec_->world->removeCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    if (!rec_) return nullptr;
    rec_->world->flush();
    return rec_->rigidBody();
}

void Collider::setTrigger(bool trigger) {
    isTrigger = trigger;
    // Compared with the record's value, so setting the same value again causes no rework.
    if (rec_ && !rec_->tiles && rec_->trigger != trigger) rec_->world->markDirty(*rec_);
}

bool TileMapCollider::solidAt(int x, int y) const {
    detail::ColliderRec* r = detail::PhysicsImpl::recOf(*this);
    if (!r || !r->tiles) return false;
    r->world->flush();
    return r->tiles->solid(x, y);
}

void TileMapCollider::tileChanged(Cell cell, TileRef before, TileRef after) {
    detail::PhysicsImpl::tileChangedHook(*this, cell, before, after);
}

void TileMapCollider::tilesReset() {
    detail::PhysicsImpl::tilesResetHook(*this);
}

} // namespace tvx
