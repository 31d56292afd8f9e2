/*
 * Emits, moves and removes particles, one simulate call per update. A step first fires bursts and
 * steady emission, then ages and moves the particles, and reports collisions last. Positions are
 * in the world or relative to the emitter, depending on worldSpace, and casts are made in world
 * space either way. All new particles pass through spawn, which enforces the capacity.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"
#include "render/ParticleCollision.h"
#include "render/RenderRegistry.h"

namespace tvx {

namespace detail {
namespace {
ParticleCast gCast = nullptr;
}
void setParticleCast(ParticleCast cast) {
    gCast = cast;
}
ParticleCast particleCast() {
    return gCast;
}
} // namespace detail

void ParticleSystem::play() {
    // Calling this on a playing system changes nothing; stop first to restart the cycle. Resetting
    // the last origin keeps a system moved while stopped from spreading particles along that path.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    lastOrigin_ = glm::vec2(object().position());
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

int ParticleSystem::capacity() const {
    return std::clamp(maxParticles, 0, kMaxParticles);
}

// Lowers oversized settings to the cap on each call but logs only once per component, naming each
// value it changed.
void ParticleSystem::capCounts() {
    std::string said;
    if (maxParticles > kMaxParticles) {
        said += " maxParticles " + std::to_string(maxParticles);
        maxParticles = kMaxParticles;
    }
    for (size_t i = 0; i < bursts.size(); ++i)
        if (bursts[i].count > kMaxParticles) {
            said += " bursts[" + std::to_string(i) + "].count " + std::to_string(bursts[i].count);
            bursts[i].count = kMaxParticles;
        }
    if (said.empty() || warned_) return;
    warned_ = true;
    log::info(object().path() + ": ParticleSystem asks for more particles than one system holds (" +
              said.substr(1) + "); capped at " + std::to_string(kMaxParticles));
}

void ParticleSystem::emit(int count) {
    const glm::vec2 origin{object().position()};
    const float angle = object().angle();
    // At a full system or with a negative count the loop does not run.
    count = std::min(count, capacity() - int(particles_.size()));
    for (int i = 0; i < count; ++i)
        spawn(origin, angle);
}

void ParticleSystem::spawn(glm::vec2 origin, float baseAngle) {
    if (int(particles_.size()) >= capacity()) return;
    if (!seeded_) {
        // Seeded at the first particle, so a seed set in code after the
        // component was added still counts.
        seeded_ = true;
        rng_.reseed(seed != 0 ? seed : Random::next64());
    }
    Particle p;
    // The 90 added below makes an unturned emitter shoot upwards. A spread of 60 gives a half of
    // 30, so directions run from 60 to 120 degrees.
    const float half = std::clamp(spread, 0.0f, 360.0f) * 0.5f;
    const float a = (baseAngle + 90.0f + rng_.range(-half, half)) * maths::kDeg2Rad;
    const float speed = rng_.range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
    p.velocity = glm::vec2{std::cos(a), std::sin(a)} * speed;
    glm::vec2 offset{0.0f};
    if (shapeRadius > 0.0f) offset = rng_.insideUnitCircle() * shapeRadius;
    p.position = (worldSpace ? origin : glm::vec2{0.0f}) + offset;
    // The lower limit keeps colorAt and sizeAt from dividing by zero. Minimum and maximum may be
    // given in either order, as with the speed.
    p.lifetime =
        std::max(1e-3f, rng_.range(std::min(lifetimeMin, lifetimeMax), std::max(lifetimeMin, lifetimeMax)));
    p.spin = spinMax != 0.0f ? rng_.range(-std::abs(spinMax), std::abs(spinMax)) : 0.0f;
    p.rotation = spinMax != 0.0f ? rng_.range(0.0f, 360.0f) : 0.0f;
    p.sizeScale = sizeRandom != 0.0f ? 1.0f + rng_.range(-sizeRandom, sizeRandom) : 1.0f;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec2 origin{object().position()};
    const float angle = object().angle();

    if (playing_) {
        const float cycle = std::max(duration, 1e-3f);
        // Bursts fire when their time falls in the half-open span this step
        // covers, so each fires once per cycle, a burst at 0 included.
        float t = cycleTime_, left = dt;
        // A step may cross the end of the cycle. With duration 1, cycleTime_ 0.9 and dt 0.3, the
        // first pass covers 0.9 to 1.0 and the second 0 to 0.2. The guard bounds the work when dt
        // is huge beside the duration.
        for (int guard = 0; guard < 1000; ++guard) {
            const float stopAt = std::min(t + left, cycle);
            for (const ParticleBurst& b : bursts)
                if (b.time >= t && b.time < stopAt) {
                    // Set in code past the cap, a burst still stops at a full system.
                    const int n = std::min(b.count, capacity() - int(particles_.size()));
                    for (int i = 0; i < n; ++i)
                        spawn(origin, angle);
                }
            if (t + left < cycle) {
                cycleTime_ = t + left;
                break;
            }
            left -= cycle - t;
            t = 0.0f;
            cycleTime_ = 0.0f;
            // The step that ends a single cycle still fires its last bursts, but adds no steady
            // emission below because playing_ is already false.
            if (!looping) {
                playing_ = false;
                break;
            }
        }

        // The fraction is carried over: a rate of 50 with dt 0.05 gives 2.5, so two spawn now and
        // 0.5 waits for the next step.
        emitCarry_ += playing_ ? std::max(0.0f, emissionRate) * dt : 0.0f;
        // A rate too high for the room left spawns what fits; the rest is dropped,
        // not carried (nor turned into an integer that overflows).
        const int room = capacity() - int(particles_.size());
        // Written as a negation so that a NaN is caught too. With room for 10, a carry of 500
        // becomes 10.
        if (!(emitCarry_ < float(room) + 1.0f)) emitCarry_ = float(room);
        const int n = int(emitCarry_);
        emitCarry_ -= float(n);
        for (int i = 0; i < n; ++i) {
            // Spread the frame's particles along the path the emitter moved.
            const float t = float(i + 1) / float(n);
            spawn(lastOrigin_ + (origin - lastOrigin_) * t, angle);
        }
    }
    // Updated even when not playing, so the path always starts at the previous step's position.
    lastOrigin_ = origin;

    const detail::ParticleCast cast = collide ? detail::particleCast() : nullptr;
    std::vector<Ref<Object>>& hits = hits_;
    hits.clear();
    // Held at zero so strong drag can stop a particle but not reverse it: drag 4 with dt 0.5 would
    // give -1.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        bool dead = p.age >= p.lifetime;
        if (!dead) {
            p.velocity = p.velocity * keep + gravity * dt;
            const glm::vec2 before = p.position;
            p.position += p.velocity * dt;
            p.rotation += p.spin * dt;
            if (cast) {
                // Local positions need the emitter's origin added for the cast, and it is taken
                // off again when the contact point is stored.
                const glm::vec2 base = worldSpace ? glm::vec2{0.0f} : origin;
                detail::ParticleContact hit;
                if (cast(base + before, base + p.position, collisionMask, hit)) {
                    if (hit.object) hits.emplace_back(hit.object);
                    if (killOnCollision)
                        dead = true;
                    else {
                        const glm::vec2 n =
                            glm::length(hit.normal) > 0 ? glm::normalize(hit.normal) : glm::vec2{0, 1};
                        // Mirrors the velocity about the normal, then scales it. Velocity (3, -4)
                        // on normal (0, 1) with bounce 0.5 becomes (1.5, 2).
                        p.velocity = (p.velocity - 2.0f * glm::dot(p.velocity, n) * n) * bounce;
                        // Lifted slightly off the surface so the next step's segment does not
                        // begin on it.
                        p.position = hit.point - base + n * 0.01f;
                    }
                }
            }
        }
        if (dead) {
            // The last particle takes the dead one's place and i stays, so the moved one is
            // handled next. Particle order is not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
        } else
            ++i;
    }

    // Delivered after the step so a receiver may destroy or spawn freely.
    // Hits come only from the physics world's cast, so it is there to hand them on
    // like its own contacts: to every active, enabled component of this object.
    PhysicsWorld* physics = hits.empty() ? nullptr : PhysicsWorld::find();
    Ref<Component> self(this);
    for (const Ref<Object>& h : hits) {
        Object* other = h.get();
        if (!other || !physics || !self || !isActiveAndEnabled()) continue;
        physics->reportParticleHit(object(), *other);
    }
    hits.clear();
}

glm::vec4 ParticleSystem::colorAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return colorStart + (colorEnd - colorStart) * t;
}

float ParticleSystem::sizeAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Halfway through its life, a particle going from size 2 to 0 has size 1 times its own random
    // scale.
    return (sizeStart + (sizeEnd - sizeStart) * t) * p.sizeScale;
}

void ParticleSystem::onEnable() {
    // Counts are capped before play, so the first bursts already use the lowered values.
    capCounts();
    DrawableAccess::setKind(*this, detail::DrawKind::Particles);
    registerDrawable();
    lastOrigin_ = glm::vec2(object().position());
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    unregisterDrawable();
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::onUpdate() {
    simulate(Time::deltaTime());
}

} // namespace tvx
