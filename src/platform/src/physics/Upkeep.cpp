// Pending changes applied before a step or a query: bodies and colliders that
// joined or were marked, and designer fields edited since the last step.
#include <cmath>

#include <glm/geometric.hpp>

#include "physics/PhysicsImpl.h"
#include "physics/Poses.h"
#include "platform/Object.h"

namespace tvx::detail {

using physics::kAngleEpsilon;
using physics::radiansOf;
using physics::rotate;
using physics::xy;

void PhysicsImpl::flush() {
    if (pendingBodies_.empty() && dirtyColliders_.empty()) return;
    for (size_t i = 0; i < pendingBodies_.size(); ++i)
        createBody(*pendingBodies_[i]);
    pendingBodies_.clear();
    // The swap empties dirtyColliders_ before homeCollider runs, so a collider marked dirty during
    // the loop is queued for the next flush and does not grow the list being walked.
    flushList_.swap(dirtyColliders_);
    for (ColliderRec* r : flushList_) {
        // An entry may be null and is passed over. The flag is cleared before homeCollider, so it
        // no longer reads as queued while its shape is being settled.
        if (!r) continue;
        r->dirty = false;
        homeCollider(*r);
    }
    flushList_.clear();
    // Masses come last, when the bodies exist and every collider of this batch has been homed.
    // Entries here do not start a flush by themselves: the early return looks at the other two
    // lists only.
    for (BodyRec* b : massList_)
        applyMass(*b);
    massList_.clear();
}

// Finds edits by comparing the components' fields with the copies kept in the records, so a field
// can be set directly without telling the physics.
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
            // The record takes the new values first, because remakeFixtures is passed none of
            // them.
            if (c.isTrigger != r->trigger || c.friction != r->friction || c.bounciness != r->bounciness) {
                r->trigger = c.isTrigger, r->friction = c.friction, r->bounciness = c.bounciness;
                r->tiles->remakeFixtures();
            }
            if (layer != r->layer) {
                r->layer = layer;
                r->tiles->refilter();
            }
            syncTiles(*r);
            continue;
        }
        // A dirty collider is already waiting for flush, so comparing it again would gain nothing.
        if (r->dirty || !r->owner) continue;
        bool changed = c.isTrigger != r->trigger || c.friction != r->friction ||
                       c.bounciness != r->bounciness || c.offset != r->offset;
        if (r->shape == ColliderShape::Box)
            changed |= static_cast<const BoxCollider&>(c).size != r->size;
        else
            changed |= static_cast<const CircleCollider&>(c).radius != r->radius;
        uint64_t v = r->object->transformVersion();
        if (!changed && v != r->version) {
            // The object moved, turned or was rescaled: the shape changes only with
            // the scale, or with the pose relative to the body for a child's collider.
            glm::vec3 s = r->object->lossyScale();
            changed = glm::vec2(s.x, s.y) != r->scale;
            // The collider's centre is brought into the body's frame before comparing. With the
            // body at (10, 0) turned 90 degrees and the centre at (10, 5), the difference (0, 5)
            // turned back gives (5, 0). A child that merely travels with its body therefore stays
            // unchanged, within the tolerances below.
            if (!changed && r->onChild()) {
                glm::vec2 world = xy(r->object->transformPoint(glm::vec3(r->offset, 0.0f)));
                BodyRec& ob = *r->owner;
                float ba = radiansOf(*ob.object);
                glm::vec2 centre = rotate(world - xy(ob.object->position()), std::cos(-ba), std::sin(-ba));
                float angle = radiansOf(*r->object) - ba;
                changed =
                    glm::length(centre - r->centre) > 1e-4f || std::fabs(angle - r->angle) > kAngleEpsilon;
            }
            // Re-parenting can hand a collider to another body.
            if (!changed && (r->onChild() || r->holder)) {
                // The nearest RigidBody upwards that has a record should own the collider. When
                // there is none, the owner should be the collider's own holder, and any other
                // owner means a change.
                BodyRec* target = nullptr;
                for (Object* o = r->object; o && !target; o = o->parent())
                    if (RigidBody* rb = o->getComponent<RigidBody>()) target = rb->rec_;
                changed = target ? target != r->owner : r->holder.get() != r->owner;
            }
            r->version = v;
        }
        if (changed) markDirty(*r);
        // A new layer only filters the existing fixture again, without rebuilding the shape.
        if (layer != r->layer) {
            r->layer = layer;
            if (r->fixture) r->fixture->Refilter();
        }
    }
}

// Null for a component without a record. A body still waiting to be made is created by a full
// flush, which also applies the other pending changes.
b2Body* PhysicsImpl::bodyOf(const RigidBody& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return nullptr;
    if (!b->body) flush();
    return b->body;
}

void PhysicsImpl::applySettingsNow(BodyRec& b) {
    if (!b.body) flush();
    applyBodySettings(b);
}

} // namespace tvx::detail
