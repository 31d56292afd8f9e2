// Objects moved by game code: their bodies follow, a small move as motion of the
// coming step (a drive), a far one or a turn as a jump.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "physics/PhysicsImpl.h"
#include "physics/Poses.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Object.h"

namespace tvx::detail {

using physics::fromB2;
using physics::kAngleEpsilon;
using physics::radiansOf;
using physics::toB2;
using physics::xy;

namespace {

// Game-side moves up to this far in one step (world units, one cell) are
// carried out as motion; farther ones are jumps.
constexpr float kDriveLimit = 16.0f;

} // namespace

void PhysicsImpl::syncTransforms(bool forStep) {
    flush();
    for (BodyRec* b : bodies_) {
        if (!b->body) continue;
        uint64_t v = b->object->transformVersion();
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
            b->version = o.transformVersion();
            continue;
        }
        if (std::fabs(a - b->angle) <= kAngleEpsilon) a = b->angle;
        if (p == b->pos && a == b->angle) continue;
        glm::vec2 move = p - b->pos;
        // Bullets are moved by position every step. Done as a jump, each move would
        // land them inside what they struck and make the solver re-sort them in
        // its tree; as one step of motion the solver meets walls and bodies on
        // the way and keeps its tree cheap. Far moves and turns stay jumps.
        if (forStep && a == b->angle && b->stepped && b->type != BodyType::Static &&
            glm::dot(move, move) <= kDriveLimit * kDriveLimit) {
            if (b->fast) { // swept with the step's own motion afterwards
                b->fast->pendingMove += move;
                b->shift += move;
                b->pos = p;
                continue;
            }
            if (!b->driven) {
                b->driven = true;
                b->gameVelocity = fromB2(b->body->GetLinearVelocity());
                b->drive = glm::vec2(0.0f);
            }
            b->drive += move / stepDt_;
            b->shift += move;
            b->body->SetLinearVelocity(toB2(b->gameVelocity + b->drive));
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

void PhysicsImpl::teleport(BodyRec& b, glm::vec2 pos, float angle) {
    glm::vec2 to = pos;
    // From where the body is: a jump stopped short left the game's pose behind
    // the wall, and a second jump before the step must not start from there.
    const glm::vec2 from = fromB2(b.body->GetPosition());
    if (b.fast && b.stepped && pos != from) {
        glm::vec2 move = pos - from, n(0.0f);
        float t = sweepFraction(b, from, move, angle, &n);
        if (t < 1) to = from + move * t + n * kSweepBackOff; // off the wall, as its swept moves stop
    }
    b.shift += to - from;
    b.body->SetTransform(toB2(to), angle);
    b.body->SetAwake(true);
    updateProxies(b);
    b.pos = pos; // where the game put it; the write-back corrects the object if the sweep stopped short
    b.angle = angle;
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
            float kept = std::max(along - len, std::min(along, game));
            v += (kept - along) * u;
        }
        b->body->SetLinearVelocity(toB2(v));
        b->drive = glm::vec2(0.0f);
    }
}

} // namespace tvx::detail
