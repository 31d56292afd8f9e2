/*
 * Passes a component's calls on to its solver body while it has one, and otherwise reads or writes
 * plain fields, which createBody later copies into a new body. Enabling registers the component
 * with the physics world; disabling or destroying it gives the record back. Vectors cross between
 * world and solver units through toB2 and fromB2, angles between degrees and radians. The velocity
 * and force calls refuse non-finite input first, while the setters of designer fields store the
 * value and have the record's settings applied at once.
 */
#include "platform/RigidBody.h"

#include <cmath>
#include <string>

#include "physics/PhysicsImpl.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"

namespace tvx {

using physics::fromB2;
using physics::toB2;

RigidBody::~RigidBody() {
    if (rec_) rec_->world->removeBody(*this);
}

void RigidBody::onEnable() {
    PhysicsWorld::get().impl().addBody(*this);
}

void RigidBody::onDisable() {
    if (rec_) rec_->world->removeBody(*this);
}

glm::vec2 RigidBody::velocity() const {
    if (rec_)
        if (b2Body* b = rec_->world->bodyOf(*this)) return fromB2(b->GetLinearVelocity());
    // Also reached with a record that has no solver body yet: the velocity it will start with.
    return velocity_;
}

namespace {

// A NaN or infinity reaching the solver spreads to every body it touches and can
// hang its tree, so such values stop here with a log line naming the object.
bool finiteOrLogged(const RigidBody& rb, glm::vec2 v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    std::string line = "\"";
    line += rb.object().path();
    line += "\": RigidBody.";
    line += what;
    line += " is not a number; ignored";
    log::info(line);
    return false;
}

} // namespace

void RigidBody::setVelocity(glm::vec2 v) {
    if (!finiteOrLogged(*this, v, "setVelocity")) return;
    // Stored even when a body exists, because createBody takes a new body's starting velocity from
    // this field.
    velocity_ = v;
    if (rec_)
        if (b2Body* b = rec_->world->bodyOf(*this)) b->SetLinearVelocity(toB2(v));
}

float RigidBody::angularVelocity() const {
    if (rec_)
        if (b2Body* b = rec_->world->bodyOf(*this)) return b->GetAngularVelocity() * maths::kRad2Deg;
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    // The zero only fills the vector, so that one check serves single numbers too.
    if (!finiteOrLogged(*this, {degreesPerSecond, 0.0f}, "setAngularVelocity")) return;
    angularVelocity_ = degreesPerSecond;
    if (rec_)
        if (b2Body* b = rec_->world->bodyOf(*this)) b->SetAngularVelocity(degreesPerSecond * maths::kDeg2Rad);
}

void RigidBody::addForce(glm::vec2 force, ForceMode mode) {
    if (!finiteOrLogged(*this, force, "addForce")) return;
    if (rec_)
        if (b2Body* b = rec_->world->bodyOf(*this)) {
            // Fields changed since the last step (type, mass) count from now on.
            rec_->world->applyBodySettings(*rec_);
            if (mode == ForceMode::Impulse)
                b->ApplyLinearImpulseToCenter(toB2(force), true);
            else if (rec_->fast)
                rec_->fast->force += toB2(force); // the solver does not step this body
            else
                rec_->world->applySolverForce(*rec_, toB2(force));
            return;
        }
    // Without a body, a force on a static or kinematic component is dropped, not saved for a later
    // change of type.
    if (bodyType != BodyType::Dynamic) return;
    // An impulse of 10 on a mass of 2 adds 5 to the stored velocity; the floor keeps a zero mass
    // from dividing by zero. A continuous force has no step to act in yet, so it adds up until
    // createBody hands it over.
    if (mode == ForceMode::Impulse)
        velocity_ += force / std::max(mass, 1e-4f);
    else
        pendingForce_ += force;
}

void RigidBody::setKinematic(bool kinematic) {
    setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

void RigidBody::setBodyType(BodyType type) {
    bodyType = type;
    if (rec_) rec_->world->applySettingsNow(*rec_);
}

void RigidBody::setFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    if (rec_) rec_->world->applySettingsNow(*rec_);
}

void RigidBody::setMass(float m) {
    mass = m;
    if (rec_) rec_->world->applySettingsNow(*rec_);
}

void RigidBody::setContinuous(bool on) {
    continuous = on;
    if (rec_) rec_->world->applySettingsNow(*rec_);
}

glm::vec2 RigidBody::position() const {
    if (rec_)
        if (b2Body* b = rec_->world->bodyOf(*this)) return fromB2(b->GetPosition());
    glm::vec3 p = object().position();
    return {p.x, p.y};
}

float RigidBody::rotation() const {
    if (rec_)
        if (b2Body* b = rec_->world->bodyOf(*this)) return b->GetAngle() * maths::kRad2Deg;
    return object().angle();
}

bool RigidBody::isAwake() const {
    if (rec_)
        if (b2Body* b = rec_->world->bodyOf(*this)) return b->IsAwake();
    return false;
}

} // namespace tvx
