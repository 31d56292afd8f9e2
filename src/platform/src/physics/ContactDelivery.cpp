// The step's contacts and trigger entries: made during the step (by the
// solver's callbacks and the fast bodies), delivered to components after it.
#include <algorithm>
#include <vector>

#include "physics/PhysicsImpl.h"
#include "platform/Object.h"

namespace tvx::detail {

using physics::fromB2;

// Appends points to the entry until kMaxContacts is reached; a pair touching at several tile
// pieces may come here more than once, so it adds to what is there. n runs from a toward b.
void ContactDelivery::addPoints(PairEntry& e, const b2WorldManifold& wm, int count, glm::vec2 n,
                                const ColliderRec& ra, const ColliderRec& rb, const b2Body* aBody,
                                const b2Body* bBody) {
    const TileShape* tiles = ra.tiles ? ra.tiles.get() : rb.tiles ? rb.tiles.get() : nullptr;
    const bool tileIsA = ra.tiles != nullptr;
    glm::vec2 motion{0.0f};
    if (tiles) {
        const b2Body* mover = tileIsA ? bBody : aBody;
        motion = fromB2(mover->GetLinearVelocity());
        // shift is a distance, so it is divided by the step time to count as speed: 0.1 in a step
        // of 0.02 adds 5.
        if (mover->GetType() != b2_staticBody)
            if (const BodyRec* br =
                    reinterpret_cast<const BodyRec*>(const_cast<b2Body*>(mover)->GetUserData().pointer))
                motion += br->shift / w_.stepDt_;
    }
    for (int i = 0; i < count && e.count < Collision::kMaxContacts; ++i) {
        glm::vec2 p = fromB2(wm.points[i]), pn = n;
        if (tiles) {
            // fixContact gets the normal pointing out of the tiles. That is pn itself when the
            // tiles are a; when they are b it is reversed for the call and reversed back
            // afterwards.
            glm::vec2 out = tileIsA ? pn : -pn;
            if (tiles->fixContact(p, out, motion)) pn = tileIsA ? out : -out;
        }
        e.points[e.count++] = ContactPoint{p, pn, fromB2(wm.separations[i])};
    }
}

// Copies ids and velocities at the moment of touch, because delivery comes after the step, when
// the response to the contact may have changed the velocities.
PairEntry ContactDelivery::makeEntry(uint64_t key, bool trigger, const ColliderRec& ra, const ColliderRec& rb,
                                     const b2Body* aBody, const b2Body* bBody) {
    PairEntry e;
    e.trigger = trigger;
    e.key = key;
    e.idA = ra.id;
    e.a = ra.collider;
    e.b = rb.collider;
    e.objA = ra.object;
    e.objB = rb.object;
    // Set only when the collider sits on a child of its body's object, which then hears of the
    // contact too; otherwise the same object would be told twice.
    if (ra.onChild()) e.bodyObjA = ra.owner->object;
    if (rb.onChild()) e.bodyObjB = rb.owner->object;
    e.rbA = ra.rigidBody();
    e.rbB = rb.rigidBody();
    e.velA = fromB2(aBody->GetLinearVelocity());
    e.velB = fromB2(bBody->GetLinearVelocity());
    return e;
}

// Held as Ref and looked up again before each call, since one callback may destroy a component
// still waiting its turn.
void ContactDelivery::collectRecipients(Object& o, std::vector<Ref<Component>>& out) {
    for (auto& c : o.components())
        if (!c->destroyPending() && c->isActiveAndEnabled()) out.emplace_back(c.get());
}

void ContactDelivery::deliver() {
    if (entries_.empty()) return;
    // Entries added by a callback land in entries_, not in the list being walked, and wait for the
    // next delivery.
    delivering_.swap(entries_);
    for (const PairEntry& e : delivering_)
        deliverOne(e);
    delivering_.clear();
}

void ContactDelivery::deliverOne(const PairEntry& e) {
    Collider* ca = e.a.get();
    Collider* cb = e.b.get();
    // If either collider is gone by now, neither side is told.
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
        // The other collider is looked up anew for each recipient, as an earlier callback may have
        // destroyed it.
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
    // Own velocity minus the other's: with a at 3 and b at 1 along an axis, a is told 2 and,
    // below, b is told -2.
    col.relativeVelocity = e.velA - e.velB;
    col.contactCount = e.count;
    for (int i = 0; i < e.count; ++i) {
        col.contacts[i] = e.points[i];
        col.contacts[i].normal = -e.points[i].normal; // out of b toward a
    }
    for (const Ref<Component>& r : recipientsA_)
        if (Component* c = r.get()) c->onContact(col);
    // The same struct is turned round for b. Stored normals already run from a toward b, so they
    // are copied unchanged, and each side gets normals pointing toward itself.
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

void ContactDelivery::reportParticleHit(Object& system, Object& hit) {
    std::vector<Ref<Component>> recipients; // a particle callback may report more hits
    collectRecipients(system, recipients);
    // Once a callback has destroyed the hit object, the remaining recipients are not called.
    Ref<Object> target(&hit);
    for (const Ref<Component>& r : recipients)
        if (Component* c = r.get())
            if (Object* h = target.get()) c->onParticleHit(*h);
}

} // namespace tvx::detail
