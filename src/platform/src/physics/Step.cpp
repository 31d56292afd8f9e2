// One physics step: pending changes, the solver, the sweeps, the fast bodies,
// the write-back to objects, then the delivery of the step's contacts.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "physics/PhysicsImpl.h"
#include "platform/Maths.h"
#include "platform/Object.h"

namespace tvx::detail {

using physics::fromB2;
using physics::toB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A solver body travelling farther than this fraction of its smallest half
// extent in one step is swept against static shapes after the step.
constexpr float kSweepFraction = 0.5f;

} // namespace

void PhysicsImpl::step(float dt) {
    if (!(dt > 0)) return;
    stepDt_ = dt;
    flush();
    syncSettings();
    syncTransforms(true); // flushes what the settings marked
    releasing_.swap(heldTouches_);
    for (BodyRec* b : bodies_)
        if (b->body) b->stepFrom = fromB2(b->body->GetPosition()), b->stepAngle = b->body->GetAngle();
    world.Step(dt, kVelocityIterations, kPositionIterations);
    if (sweepSolverBodies()) {
        // Bodies put back at a wall touch it now: find those contacts in this
        // step, so they are reported with it. The world is not locked here.
        auto& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
        contacts.FindNewContacts();
        contacts.Collide();
    }
    fastBodies.move();
    for (uint64_t key : releasing_)
        contacts.untouch(key);
    releasing_.clear();
    endDrives();
    contacts.stepPair_.clear();
    writeBack();
    contacts.deliver();
}

// Box2D's own continuous collision re-solves the whole island for every impact
// and scans every contact each time; with hundreds of bullets against walls it
// costs more than the rest of the step. A solver body that travelled far is
// instead swept from where the step began to where it left it, against static
// shapes, and put back at the first touch.
bool PhysicsImpl::sweepSolverBodies() {
    bool any = false;
    for (BodyRec* b : bodies_) {
        if (!b->body || b->type != BodyType::Dynamic || b->fast || b->colliders.empty()) continue;
        glm::vec2 to = fromB2(b->body->GetPosition());
        glm::vec2 move = to - b->stepFrom;
        float d2 = glm::dot(move, move);
        if (d2 == 0) continue;
        float smallest = std::numeric_limits<float>::infinity();
        for (const ColliderRec* r : b->colliders) {
            if (!r->standing || r->trigger) continue;
            float e = r->shape == ColliderShape::Box ? std::min(r->half.x, r->half.y) : r->circleRadius;
            smallest = std::min(smallest, e);
        }
        if (!std::isfinite(smallest)) continue;
        float limit = smallest * kSweepFraction;
        if (d2 <= limit * limit) continue;
        float angle = b->body->GetAngle();
        float t = sweepFraction(*b, b->stepFrom, move, angle);
        if (t >= 1) continue;
        glm::vec2 at = b->stepFrom + move * t;
        b->body->SetTransform(toB2(at), angle);
        updateProxies(*b);
        any = true;
    }
    return any;
}

void PhysicsImpl::writeBack() {
    for (BodyRec* b : bodies_) {
        b->stepped = true;
        b->shift = glm::vec2(0.0f);
        b->solverForce.SetZero();
        if (!b->body || b->type == BodyType::Static) continue;
        glm::vec2 p = fromB2(b->body->GetPosition());
        float a = b->body->GetAngle();
        bool moved = p != b->pos, turned = a != b->angle;
        if (!moved && !turned) continue;
        Object& o = *b->object;
        if (moved) o.setPosition(glm::vec3(p, o.position().z));
        if (turned) o.setAngle(a * maths::kRad2Deg);
        if (!b->fast) updateProxies(*b); // a fast body's shapes were placed as it was swept
        b->pos = p;
        b->angle = a;
        b->version = o.transformVersion();
        for (ColliderRec* r : b->colliders)
            r->version = r->object->transformVersion();
    }
}

} // namespace tvx::detail
