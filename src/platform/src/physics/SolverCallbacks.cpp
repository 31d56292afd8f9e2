// The solver's callbacks, inside its step: layer filtering, touches counted per
// collider pair, the step's contacts recorded for delivery after it, and seams
// between tile-map boxes dropped.
#include <utility>

#include "physics/PhysicsImpl.h"

namespace tvx::detail {

using physics::fromB2;

// Takes the place of Box2D's default filter, so category bits and groups have no say; the layers
// decide.
bool SolverCallbacks::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return w_.layersCollide(PhysicsImpl::recOf(a)->layer, PhysicsImpl::recOf(b)->layer);
}

// With flip set, the contact's fixtures lie the other way round than the entry's a and b. Normal
// and fixtures are turned together, so points added from any piece keep the direction from a
// toward b.
void SolverCallbacks::appendPoints(PairEntry& e, b2Contact* c, bool flip) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    glm::vec2 n{wm.normal.x, wm.normal.y};
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (flip) n = -n, std::swap(fa, fb);
    w_.contacts.addPoints(e, wm, c->GetManifold()->pointCount, n, *PhysicsImpl::recOf(fa),
                          *PhysicsImpl::recOf(fb), fa->GetBody(), fb->GetBody());
}

// Box2D reports each fixture pair, while an entry stands for a collider pair. A box resting on two
// runs of one tile map counts to 2, but only the rise from 0 makes an entry. Sensors get no
// points, as Box2D computes none for them.
void SolverCallbacks::BeginContact(b2Contact* c) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    ColliderRec* ra = PhysicsImpl::recOf(fa);
    ColliderRec* rb = PhysicsImpl::recOf(fb);
    uint64_t key = ContactDelivery::pairKey(ra->id, rb->id);
    bool sensor = fa->IsSensor() || fb->IsSensor();
    if (w_.contacts.touching_[key]++ == 0) {
        PairEntry e = w_.contacts.makeEntry(key, sensor, *ra, *rb, fa->GetBody(), fb->GetBody());
        if (!sensor) appendPoints(e, c, false);
        // The size before the push is the new entry's index.
        w_.contacts.stepPair_[key] = w_.contacts.entries_.size();
        w_.contacts.entries_.push_back(e);
    } else if (!sensor) {
        // Another piece of the same pair (a second run of a tile map) in the same step.
        if (const size_t* entry = w_.contacts.stepPair_.find(key)) {
            PairEntry& e = w_.contacts.entries_[*entry];
            appendPoints(e, c, e.idA != ra->id);
        }
    }
}

// Takes back one count from BeginContact. Also runs outside a step, when a touching fixture is
// destroyed.
void SolverCallbacks::EndContact(b2Contact* c) {
    uint64_t key = ContactDelivery::pairKey(PhysicsImpl::recOf(c->GetFixtureA())->id,
                                            PhysicsImpl::recOf(c->GetFixtureB())->id);
    w_.contacts.untouch(key);
}

// Box2D asks before solving in every step, and a contact switched off here is off for that step
// only, so seams are judged afresh each time.
void SolverCallbacks::PreSolve(b2Contact* c, const b2Manifold*) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    ColliderRec* ra = PhysicsImpl::recOf(fa);
    ColliderRec* rb = PhysicsImpl::recOf(fb);
    bool tileA = ra->tiles != nullptr;
    if (!tileA && !rb->tiles) return;
    const b2Manifold* m = c->GetManifold();
    if (m->pointCount == 0) return;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    glm::vec2 n{wm.normal.x, wm.normal.y};
    // Box2D's normal runs from A to B; after this it points away from the tile map.
    if (!tileA) n = -n;
    glm::vec2 pts[b2_maxManifoldPoints];
    for (int i = 0; i < m->pointCount; ++i)
        pts[i] = fromB2(wm.points[i]);
    const TileShape& t = *(tileA ? ra : rb)->tiles;
    if (t.isInternalContact(tileA ? fa : fb, n, pts, m->pointCount)) c->SetEnabled(false);
}

} // namespace tvx::detail
