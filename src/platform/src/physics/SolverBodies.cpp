// What the records are in the solver: bodies with their settings and mass,
// fixtures, tile-map shapes, and the places of shapes on the shape grids.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "physics/PhysicsImpl.h"
#include "physics/Poses.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Object.h"
#include "platform/TileMapCollider.h"

namespace tvx::detail {

using physics::fromB2;
using physics::radiansOf;
using physics::rotate;
using physics::toB2;
using physics::xy;

namespace {

// Smallest half extent or radius handed to the solver (world units).
constexpr float kMinExtent = 0.01f;

// Static shares the final return, so a value outside the three cases also gives a static body.
b2BodyType toB2(BodyType t) {
    switch (t) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        break;
    }
    return b2_staticBody;
}

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

bool finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The solver asserts on a body made somewhere that is not a number (and so
// would the whole game): such a body is not made, and the log says whose.
bool fitForSolver(const Object& o, glm::vec2 pos, float angle, glm::vec2 velocity, float spin) {
    // A NaN or infinity in any one of the five inputs is enough to refuse the body.
    if (finite(pos) && std::isfinite(angle) && finite(velocity) && std::isfinite(spin)) return true;
    std::string line = "\"";
    line += o.path();
    line += "\": position, turn or velocity is not a number; its body is not made";
    log::info(line);
    return false;
}

} // namespace

// Makes the solver body from the object's present pose and the RigidBody's settings, and copies
// those settings into the record, where applyBodySettings later compares them. While b.refused is
// set nothing is tried again, so the log line is not repeated.
void PhysicsImpl::createBody(BodyRec& b) {
    RigidBody& rb = *b.rb;
    Object& o = *b.object;
    if (b.refused) return;
    if (!fitForSolver(o, xy(o.position()), radiansOf(o), rb.velocity_, rb.angularVelocity_)) {
        b.refused = true;
        return;
    }
    b2BodyDef def;
    def.type = toB2(rb.bodyType);
    // writeBack compares the solver's pose with this copy and leaves the object alone while they
    // are equal.
    b.pos = xy(o.position());
    b.angle = radiansOf(o);
    def.position = toB2(b.pos);
    def.angle = b.angle;
    def.linearDamping = std::max(0.0f, finiteOr(rb.linearDrag, 0));
    def.angularDamping = std::max(0.0f, finiteOr(rb.angularDrag, 0));
    def.gravityScale = finiteOr(rb.gravityScale, 1);
    def.fixedRotation = rb.freezeRotation;
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * maths::kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    // Decided before the definition is finished, because b.fast settles whether the solver body is
    // enabled. A fast body still has a disabled solver body, which holds its pose.
    if (FastBodies::wanted(rb))
        startFast(b);
    else
        endFast(b);
    def.enabled = !b.fast;
    b.solverForce.SetZero();
    b.body = world.CreateBody(&def);
    b.version = o.transformVersion();
    b.type = rb.bodyType;
    b.mass = rb.mass;
    b.linearDrag = rb.linearDrag;
    b.angularDrag = rb.angularDrag;
    b.gravityScale = rb.gravityScale;
    b.freezeRotation = rb.freezeRotation;
    b.continuous = rb.continuous;
    b.stepped = false;
    applyMass(b);
    // Force gathered before the body existed goes in once, to the fast body's own sum or to the
    // solver, and is then cleared so that a body made again does not get it twice.
    if (rb.pendingForce_ != glm::vec2(0.0f)) {
        if (b.fast)
            b.fast->force += toB2(rb.pendingForce_);
        else
            applySolverForce(b, toB2(rb.pendingForce_));
    }
    rb.pendingForce_ = glm::vec2(0.0f);
}

// Fixtures are made with density 1, so ResetMassData yields their area as mass. Mass and inertia
// are then scaled together: a 32 x 16 box is 2 x 1 solver units, mass 2, so a wanted mass of 5
// multiplies the inertia by 2.5.
void PhysicsImpl::applyMass(BodyRec& b) {
    if (!b.body || b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float m = finiteOr(b.rb->mass, 1.0f);
    // SetMassData turns a mass of zero or less into 1, so such settings become a very light body
    // here instead.
    m = std::max(m, 1e-4f);
    if (md.mass > 0) {
        md.I *= m / md.mass;
    } else {
        // Without fixtures, as on a fast body, there is no mass to take a ratio from.
        md.center.SetZero();
        md.I = m * 0.125f; // a disc half a solver unit across
    }
    md.mass = m;
    b.body->SetMassData(&md);
    // Keeps the setting as given, not the clamped m: for a mass of -1 a stored 0.0001 would look
    // like a change at every comparison.
    b.mass = b.rb->mass;
}

// Queues the body so that several collider changes cost one mass update. Holder bodies have no
// RigidBody and are passed over; the search keeps a record from being listed twice.
void PhysicsImpl::markMass(BodyRec& b) {
    if (!b.rb || b.type != BodyType::Dynamic) return;
    if (std::find(massList_.begin(), massList_.end(), &b) == massList_.end()) massList_.push_back(&b);
}

// Passes on only the settings that differ from the record's copies. Mass comes last because
// SetType and SetFixedRotation make the solver recompute it from the fixtures, which would leave
// the area as the mass.
void PhysicsImpl::applyBodySettings(BodyRec& b) {
    RigidBody& rb = *b.rb;
    if (!b.body) return;
    bool mass = false;
    if (rb.bodyType != b.type) {
        b.type = rb.bodyType;
        b.body->SetType(toB2(rb.bodyType)); // drops the solver's force
        b.solverForce.SetZero();
        b.body->SetAwake(true);
        // Static and moving shapes stand on separate grids, so a change of type may move every
        // shape of the body to the other one.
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
    if (FastBodies::wanted(rb) != b.fast.has_value()) fastBodies.switchOver(b);
    if (mass) applyMass(b);
}

// solverForce mirrors what the solver has gathered for the coming step, so it grows only when the
// solver takes the force; writeBack zeroes it after the step.
void PhysicsImpl::applySolverForce(BodyRec& b, b2Vec2 force) {
    if (b.body->GetType() != b2_dynamicBody) return; // the solver would drop it
    b.body->ApplyForceToCenter(force, true);
    b.solverForce += force;
}

// Attaches a collider to the nearest RigidBody on its object or the parents above it, or to a
// static holder body of its own when there is none. The fixture is always dropped and built again,
// even if the owner stays the same. Tile maps keep their own bodies and go through syncTiles.
void PhysicsImpl::homeCollider(ColliderRec& r) {
    if (r.tiles) {
        syncTiles(r);
        return;
    }
    BodyRec* target = nullptr;
    for (Object* o = r.object; o && !target; o = o->parent())
        if (RigidBody* rb = o->getComponent<RigidBody>()) target = rb->rec_;
    if (target && !target->body) createBody(*target);
    BodyRec* old = r.owner;
    // Must come before detachFromOwner, since it reaches the body and its touches through r.owner.
    dropFixture(r);
    detachFromOwner(r);
    if (old && old != target) markMass(*old);
    if (target && !target->body) return; // its body was not made: nor is the fixture
    if (target) {
        // The holder may be the old owner, so it is freed only after its fixture is gone and
        // markMass has used it.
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
            if (!fitForSolver(*r.object, h.pos, h.angle, glm::vec2(0.0f), 0.0f)) {
                r.holder.reset();
                return;
            }
            def.position = toB2(h.pos);
            def.angle = h.angle;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&h);
            h.body = world.CreateBody(&def);
            h.version = r.object->transformVersion();
        }
        target = r.holder.get();
    }
    // buildFixture reads the body through r.owner, so the owner is set first.
    r.owner = target;
    target->colliders.push_back(&r);
    buildFixture(r);
    markMass(*target);
}

// Copies the collider's settings into the record, works out its shape in the body's frame, and
// puts it on the shape grid, with a solver fixture unless the body is fast.
void PhysicsImpl::buildFixture(ColliderRec& r) {
    BodyRec& ob = *r.owner;
    Collider& c = *r.collider;
    Object& o = *r.object;
    r.layer = o.layer();
    r.trigger = c.isTrigger;
    r.friction = c.friction;
    r.bounciness = c.bounciness;
    r.offset = c.offset;
    glm::vec3 s3 = o.lossyScale();
    r.scale = {s3.x, s3.y};
    if (r.shape == ColliderShape::Box)
        r.size = static_cast<BoxCollider&>(c).size;
    else
        r.radius = static_cast<CircleCollider&>(c).radius;
    r.version = o.transformVersion();

    if (&o == ob.object) {
        r.centre = r.offset * r.scale;
        r.angle = 0;
    } else {
        // Relative to the body's object: the body catches up with it before the step.
        glm::vec2 world = xy(o.transformPoint(glm::vec3(r.offset, 0.0f)));
        glm::vec2 bp = xy(ob.object->position());
        float ba = radiansOf(*ob.object);
        // Undoes the body's turn: with the body at (100, 0) turned 90 degrees, a collider centred
        // at (100, 32) differs by (0, 32) and gets the local centre (32, 0).
        r.centre = rotate(world - bp, std::cos(-ba), std::sin(-ba));
        r.angle = radiansOf(o) - ba;
    }
    // A mirrored scale must not give negative extents, and a circle takes the larger axis because
    // it cannot become an ellipse. With scale (-2, 1), a 16 x 8 box has half extents (16, 4) and a
    // radius of 4 becomes 8.
    r.half = glm::abs(r.size * r.scale) * 0.5f;
    r.circleRadius = std::fabs(r.radius) * std::max(std::fabs(r.scale.x), std::fabs(r.scale.y));
    bool finite = std::isfinite(r.centre.x) && std::isfinite(r.centre.y) && std::isfinite(r.angle) &&
                  std::isfinite(r.half.x) && std::isfinite(r.half.y) && std::isfinite(r.circleRadius);
    // Returning before standing is set keeps the shape off the grid too, as updateProxy skips it.
    if (!finite) {
        log::info("Collider on " + o.path() +
                  " has a size or transform that is not a number; it is left out");
        return;
    }
    r.half = glm::max(r.half, glm::vec2(kMinExtent));
    r.circleRadius = std::max(r.circleRadius, kMinExtent);

    b2FixtureDef def;
    if (r.shape == ColliderShape::Box) {
        // The shape lives in the record because a fast body gets no fixture that could hold a
        // copy.
        r.ownBox.SetAsBox(toB2(r.half.x), toB2(r.half.y), toB2(r.centre), r.angle);
        def.shape = &r.ownBox;
    } else {
        r.ownCircle.m_p = toB2(r.centre);
        r.ownCircle.m_radius = toB2(r.circleRadius);
        def.shape = &r.ownCircle;
    }
    // Set before updateProxy, which ignores shapes that do not stand.
    r.standing = true;
    if (ob.fast) {
        updateProxy(r);
        return;
    }
    def.density = 1.0f; // only the proportions count: applyMass sets the body's mass
    def.friction = std::max(0.0f, finiteOr(r.friction, 0));
    def.restitution = std::max(0.0f, finiteOr(r.bounciness, 0));
    def.isSensor = r.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.fixture = ob.body->CreateFixture(&def);
    updateProxy(r);
}

// Places the shape's bounding box, at the body's present pose, on the grid for static or for
// moving shapes. The old grid lets go before gridIndex changes, because dropFixture relies on that
// index to find the entry.
void PhysicsImpl::updateProxy(ColliderRec& r) {
    if (!r.standing) return;
    b2AABB box;
    r.solverShape()->ComputeAABB(&box, r.solverTransform(), 0);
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
    // Touches of a fast body are not the solver's, so destroying a fixture would not end them.
    if (r.standing && r.owner && r.owner->fast) fastBodies.endTouches(*r.owner, r.id);
    r.standing = false;
    if (r.fixture && r.owner && r.owner->body) r.owner->body->DestroyFixture(r.fixture);
    r.fixture = nullptr;
}

// Finds the TileMap beside the collider and listens to it, then brings grid and shapes up to date.
// Without a map the shapes are cleared, and the log line is written once.
void PhysicsImpl::syncTiles(ColliderRec& r) {
    TileShape& t = *r.tiles;
    TileMap* m = t.map.get();
    if (!m) {
        m = r.object->getComponent<TileMap>();
        if (m) {
            t.map = m;
            m->addListener(static_cast<TileMapCollider*>(r.collider));
            t.needsRebuild = true;
        } else {
            if (!t.empty()) t.clear();
            if (!t.warned) log::info("TileMapCollider on " + r.object->path() + " has no TileMap next to it");
            t.warned = true;
            return;
        }
    }
    glm::vec2 origin = xy(m->cellToWorld(Cell{0, 0, 0}));
    glm::vec2 cell = xy(m->cellSize());
    // Written as !(x > 0) so that NaN is caught along with zero and negative sizes.
    if (!(cell.x > 0) || !(cell.y > 0) || !std::isfinite(cell.x) || !std::isfinite(cell.y))
        cell = {16.0f, 16.0f};
    // The grid is placed before the rebuild, so new boxes are made with the current origin and
    // cell size.
    t.place(origin, cell);
    if (t.needsRebuild) {
        t.rebuild(*m);
        pairNewShapes();
    }
}

// Box2D keeps every new shape in a move buffer until the next step pairs it up,
// and removing a shape searches that buffer from the start. Pairing the new
// pieces of a tile edit at once keeps the buffer short however many edits come
// between two steps.
void PhysicsImpl::pairNewShapes() {
    // A locked world is in the middle of a step and its contacts must not be changed; the new
    // shapes then wait for the solver's own pairing.
    if (world.IsLocked()) return;
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
}

} // namespace tvx::detail
