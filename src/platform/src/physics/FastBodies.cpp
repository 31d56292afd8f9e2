// Fast bodies: dynamic bodies with `continuous` on, bullets above all. What
// they do is told in the platform README (Physics, fast bodies).
//
// The solver holds their pose, velocity and mass, but they are switched off in
// it and their shapes have no solver fixtures, so they never enter its tree of
// shapes and make no solver contacts: thousands of bullets would otherwise leave
// their tree boxes every step and cost several times the rest of the world.
// After the solver's step this layer moves each one as the solver would and
// sweeps it; what it then touches is found with the solver's own manifold
// functions, so contact points, normals and skins are the ones solver contacts
// would report.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <box2d/b2_collision.h>

#include "physics/PhysicsImpl.h"

namespace tvx::detail {

using physics::fromB2;
using physics::toB2;

namespace {

// The skin of the solver's boxes (twice its slop) keeps a fast body stopped
// kSweepBackOff off a shape touching it.
static_assert(PhysicsImpl::kSweepBackOff < physics::kTouchSlop,
              "backed off into a wall, a body must still touch it");
// What is left of a move after a touch is not swept when shorter than this.
constexpr float kSmallestMove = 1e-3f;
// Touches are looked for this far around a fast body's shapes (world units).
constexpr float kTouchMargin = 0.5f;
// Slower than this (solver units per second) a touch does not bounce, as the
// solver's own default for fixtures.
constexpr float kBounceThreshold = 1.0f;

// The manifold of shape a (at xa) against shape b (at xb): false when they do
// not touch. `n` runs from a toward b.
bool collide(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb,
             b2WorldManifold& wm, b2Vec2& n, int& count) {
    b2Manifold m;
    const bool circleA = a->GetType() == b2Shape::e_circle, circleB = b->GetType() == b2Shape::e_circle;
    bool flip = false;
    if (!circleA && !circleB) {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a), xa,
                          static_cast<const b2PolygonShape*>(b), xb);
    } else if (!circleA) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a), xa,
                                  static_cast<const b2CircleShape*>(b), xb);
    } else if (!circleB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(b), xb,
                                  static_cast<const b2CircleShape*>(a), xa);
        flip = true;
    } else {
        // Circles carry no skin: within the solver's slop they touch, so one
        // stopped just short of another still does.
        b2CircleShape grown = *static_cast<const b2CircleShape*>(a);
        grown.m_radius += b2_linearSlop;
        b2CollideCircles(&m, &grown, xa, static_cast<const b2CircleShape*>(b), xb);
    }
    if (m.pointCount == 0) return false;
    if (flip) {
        wm.Initialize(&m, xb, b->m_radius, xa, a->m_radius);
        n = -wm.normal;
    } else {
        wm.Initialize(&m, xa, a->m_radius, xb, b->m_radius);
        n = wm.normal;
    }
    count = m.pointCount;
    return true;
}

} // namespace

bool FastBodies::wanted(const RigidBody& rb) {
    return rb.bodyType == BodyType::Dynamic && rb.continuous;
}

void FastBodies::switchOver(BodyRec& b) {
    // What the body touches is held until the other side has looked again,
    // which then takes the touches over rather than reporting them anew.
    const size_t held = w_.heldTouches_.size();
    if (b.fast) {
        for (const FastBody::Touch& t : b.fast->touches)
            w_.heldTouches_.push_back(t.key);
    } else {
        for (b2ContactEdge* ce = b.body->GetContactList(); ce; ce = ce->next) {
            const b2Contact* c = ce->contact;
            if (c->IsTouching())
                w_.heldTouches_.push_back(ContactDelivery::pairKey(PhysicsImpl::recOf(c->GetFixtureA())->id,
                                                                   PhysicsImpl::recOf(c->GetFixtureB())->id));
        }
    }
    // So does the force added for the coming step.
    const b2Vec2 force = b.fast ? b.fast->force : b.solverForce;
    if (!b.fast) b.body->ApplyForceToCenter(-force, true); // the solver's copy
    b.solverForce.SetZero();
    if (b.fast) {
        endFast(b);
        if (force.x != 0 || force.y != 0) w_.applySolverForce(b, force);
    } else {
        startFast(b);
        b.fast->force = force;
    }
    b.body->SetEnabled(!b.fast); // ends its solver contacts when it becomes a fast body
    if (b.fast)
        for (size_t i = held; i < w_.heldTouches_.size(); ++i)
            ++w_.contacts.touching_[w_.heldTouches_[i]];
    b.body->SetAwake(true);
    for (ColliderRec* r : b.colliders)
        w_.markDirty(*r);
}

void FastBodies::move() {
    if (std::none_of(w_.bodies_.begin(), w_.bodies_.end(),
                     [](const BodyRec* b) { return b->fast.has_value(); }))
        return;
    // Sweeps and touches look for the solver's bodies where its step left them
    // (fast ones are placed as they are swept).
    for (BodyRec* b : w_.bodies_)
        if (b->body && !b->fast && b->type != BodyType::Static && b->body->IsAwake()) w_.updateProxies(*b);
    for (BodyRec* b : w_.bodies_)
        if (b->fast && b->body) {
            integrate(*b, w_.stepDt_);
            sweep(*b);
        }
}

// As the solver moves a body without contacts: velocity from force and gravity,
// then drag, then the travel caps, then the pose.
void FastBodies::integrate(BodyRec& b, float h) {
    b2Body* body = b.body;
    b2Vec2 v = body->GetLinearVelocity();
    float w = body->IsFixedRotation() ? 0.0f : body->GetAngularVelocity();
    const float invMass = body->GetMass() > 0 ? 1.0f / body->GetMass() : 0.0f;
    v += h * (body->GetGravityScale() * w_.world.GetGravity() + invMass * b.fast->force);
    b.fast->force.SetZero();
    v *= 1.0f / (1.0f + h * body->GetLinearDamping());
    w *= 1.0f / (1.0f + h * body->GetAngularDamping());
    const b2Vec2 travel = h * v;
    if (b2Dot(travel, travel) > b2_maxTranslationSquared) v *= b2_maxTranslation / travel.Length();
    if (h * h * w * w > b2_maxRotationSquared) w *= b2_maxRotation / std::fabs(h * w);
    if (v.x == 0 && v.y == 0 && w == 0) return;
    body->SetTransform(body->GetPosition() + h * v, body->GetAngle() + h * w);
    body->SetLinearVelocity(v);
    body->SetAngularVelocity(w);
}

void FastBodies::sweep(BodyRec& b) {
    FastBody& fast = *b.fast;
    const glm::vec2 stepped = fromB2(b.body->GetPosition());
    fast.drive = fast.pendingMove / w_.stepDt_;
    glm::vec2 move = stepped + fast.pendingMove - b.stepFrom;
    fast.pendingMove = glm::vec2(0.0f);
    // The shapes are swept as they stood when the step began, and turned at
    // the end.
    const float angle = b.stepAngle, turned = b.body->GetAngle();
    glm::vec2 at = b.stepFrom;
    // What is left of the move after a touch slides along what was touched; a
    // second touch in the same step ends it.
    for (int leg = 0; leg < 2; ++leg) {
        const float len = glm::length(move);
        if (len <= kSmallestMove) break;
        glm::vec2 ns(0.0f), nm(0.0f);
        const float ts = w_.sweepFraction(b, at, move, angle, &ns);
        const float tm = w_.sweepMoving(b, at, move, angle, nm);
        const float t = std::min(ts, tm);
        if (t >= 1) {
            at += move;
            break;
        }
        const glm::vec2 n = ts <= tm ? ns : nm;
        // Backing off may push it a little into a wall it lies against; the
        // next sweep still stops it there (kSweepBackOff < physics::kTouchSlop).
        at += move * t + n * PhysicsImpl::kSweepBackOff;
        move *= 1.0f - t;
        const float into = glm::dot(move, n);
        if (into < 0) move -= into * n;
    }
    float end = turned;
    if (turned != angle && w_.overlapsStatic(b, at, turned)) {
        // The turn would put it into a wall, where no sweep would stop it: a
        // wall stops turns as it stops moves.
        end = angle;
        b.body->SetAngularVelocity(0);
    }
    if (at != stepped || end != turned) b.body->SetTransform(toB2(at), end);
    if (at != b.stepFrom || end != angle) w_.updateProxies(b);
    updateTouches(b);
}

void FastBodies::updateTouches(BodyRec& b) {
    newTouches_.clear();
    const b2Transform& xf = b.body->GetTransform();
    for (ColliderRec* r : b.colliders) {
        if (!r->standing) continue;
        b2AABB box;
        r->solverShape()->ComputeAABB(&box, xf, 0);
        const glm::vec2 lo = fromB2(box.lowerBound) - kTouchMargin,
                        hi = fromB2(box.upperBound) + kTouchMargin;
        for (ColliderRec* tr : w_.tileColliders_) {
            if (!tr->tiles || !w_.layersCollide(r->layer, tr->layer)) continue;
            tr->tiles->forEachPiece(lo, hi, [&](const b2Fixture& piece) {
                touchShape(b, *r, *tr, piece.GetShape(), piece.GetBody()->GetTransform(), &piece);
            });
        }
        for (ShapeGrid& grid : w_.shapes_)
            grid.query(lo, hi, [&](ColliderRec& o) {
                if (o.owner != &b && w_.layersCollide(r->layer, o.layer))
                    touchShape(b, *r, o, o.solverShape(), o.solverTransform(), nullptr);
                return true;
            });
    }
    // Touches that ended.
    std::vector<FastBody::Touch>& touches = b.fast->touches;
    for (const FastBody::Touch& was : touches) {
        const uint64_t key = was.key;
        bool still = std::any_of(newTouches_.begin(), newTouches_.end(),
                                 [key](const StepTouch& t) { return t.key == key; });
        if (!still) w_.contacts.untouch(key);
    }
    touches.clear();
    for (const StepTouch& t : newTouches_)
        touches.push_back({t.key, t.trigger});
}

void FastBodies::touchShape(BodyRec& b, ColliderRec& mine, ColliderRec& other, const b2Shape* shape,
                            const b2Transform& xf, const b2Fixture* tilePiece) {
    const b2Shape* own = mine.solverShape();
    const b2Transform& xa = b.body->GetTransform();
    const bool sensor = mine.trigger || other.trigger;
    b2WorldManifold wm;
    b2Vec2 n(0.0f, 0.0f);
    int count = 0;
    if (sensor) {
        if (!b2TestOverlap(own, 0, shape, 0, xa, xf)) return;
    } else {
        if (!collide(own, xa, shape, xf, wm, n, count)) return;
        if (tilePiece) {
            glm::vec2 pts[b2_maxManifoldPoints];
            for (int i = 0; i < count; ++i)
                pts[i] = fromB2(wm.points[i]);
            // Against a face that another solid cell covers: a seam, not a touch.
            if (other.tiles->isInternalContact(tilePiece, glm::vec2(-n.x, -n.y), pts, count)) return;
        }
    }
    const b2Body* otherBody = tilePiece ? tilePiece->GetBody() : other.owner->body;
    const uint64_t key = ContactDelivery::pairKey(mine.id, other.id);
    auto it = std::find_if(newTouches_.begin(), newTouches_.end(),
                           [key](const StepTouch& t) { return t.key == key; });
    if (it == newTouches_.end()) {
        size_t entry = SIZE_MAX;
        const std::vector<FastBody::Touch>& touches = b.fast->touches;
        auto was = std::find_if(touches.begin(), touches.end(),
                                [key](const FastBody::Touch& t) { return t.key == key; });
        bool fresh = was == touches.end();
        if (!fresh && was->trigger != sensor) {
            // One of the two turned trigger or back: that touch ends, another begins.
            w_.contacts.untouch(key);
            fresh = true;
        }
        if (fresh && w_.contacts.touching_[key]++ == 0) {
            w_.contacts.entries_.push_back(
                w_.contacts.makeEntry(key, sensor, mine, other, b.body, otherBody));
            w_.contacts.entries_.back().velA += b.fast->drive;
            entry = w_.contacts.entries_.size() - 1;
        }
        newTouches_.push_back({key, entry, sensor});
        it = newTouches_.end() - 1;
    }
    if (sensor) return;
    if (it->entry != SIZE_MAX)
        w_.contacts.addPoints(w_.contacts.entries_[it->entry], wm, count, glm::vec2(n.x, n.y), mine, other,
                              b.body, otherBody);
    respond(b, mine, other, otherBody, glm::vec2(n.x, n.y));
}

void FastBodies::respond(BodyRec& b, const ColliderRec& mine, const ColliderRec& other,
                         const b2Body* otherBody, glm::vec2 normal) {
    b2Body* self = b.body;
    const b2Vec2 n(normal.x, normal.y);
    const b2Vec2 vA = self->GetLinearVelocity(), vB = otherBody->GetLinearVelocity();
    // The game-side move counts as motion for the push; only the body's own
    // velocity can be taken back from it.
    const float closing = b2Dot(vA + toB2(b.fast->drive) - vB, n);
    if (!(closing > 0)) return; // parting or resting
    float e = std::max(std::max(0.0f, mine.bounciness), std::max(0.0f, other.bounciness));
    if (!std::isfinite(e) || closing < kBounceThreshold) e = 0;
    const bool otherDynamic = otherBody->GetType() == b2_dynamicBody;
    const float invA = self->GetMass() > 0 ? 1.0f / self->GetMass() : 0.0f;
    const float invB = otherDynamic && otherBody->GetMass() > 0 ? 1.0f / otherBody->GetMass() : 0.0f;
    if (invA + invB <= 0) return;
    const float j = (1.0f + e) * closing / (invA + invB);
    const float own = (1.0f + e) * std::max(0.0f, b2Dot(vA - vB, n));
    self->SetLinearVelocity(vA - std::min(j * invA, own) * n);
    // Another fast body answers for itself when its turn comes.
    if (otherDynamic && !(other.owner && other.owner->fast))
        const_cast<b2Body*>(otherBody)->ApplyLinearImpulseToCenter(j * n, true);
}

void FastBodies::endTouches(BodyRec& b, uint32_t onlyId) {
    if (!b.fast) return;
    auto ends = [onlyId](uint64_t key) {
        return onlyId == 0 || uint32_t(key >> 32) == onlyId || uint32_t(key) == onlyId;
    };
    std::vector<FastBody::Touch>& touches = b.fast->touches;
    for (const FastBody::Touch& t : touches) {
        if (ends(t.key)) w_.contacts.untouch(t.key);
    }
    touches.erase(
        std::remove_if(touches.begin(), touches.end(), [&](const FastBody::Touch& t) { return ends(t.key); }),
        touches.end());
}

} // namespace tvx::detail
