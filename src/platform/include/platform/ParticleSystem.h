#pragma once
// Particles: emitted from the object's position along its local up axis within
// a spread cone, they fly, slow down, fall if given gravity, change size and
// colour over their life, and may collide with physics layers. Every hit
// reaches onParticleHit(hitObject) of the components on this system's object.
//
// The simulation runs on game time in onUpdate, headless too, from its own
// seeded generator: a given seed replays the same particles.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "platform/Drawable.h"
#include "platform/Handle.h"
#include "platform/Random.h"

namespace tvx {

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 10;
};
BOOST_DESCRIBE_STRUCT(ParticleBurst, (), (time, count))

struct Particle {
    glm::vec2 position{0.0f}; // world space
    glm::vec2 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float rotation = 0.0f; // degrees
    float spin = 0.0f;     // degrees per second
    float sizeScale = 1.0f;
};

class ParticleSystem : public Drawable {
  public:
    // The most particles one system holds, and the most one burst asks for.
    // Scene data asking for more is capped, with a message naming the object.
    static constexpr int kMaxParticles = 10000;

    bool playOnAwake = true;
    bool looping = true;
    float duration = 1.0f;      // seconds per emission cycle
    float emissionRate = 20.0f; // particles per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;                       // at most kMaxParticles
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f; // seconds
    float speedMin = 20.0f, speedMax = 40.0f;     // world units per second
    float spread = 30.0f;                   // full cone angle in degrees around local up; 360 = all round
    float shapeRadius = 0.0f;               // emit from a disc this wide (world units)
    float sizeStart = 6.0f, sizeEnd = 2.0f; // world units
    float sizeRandom = 0.0f;                // each particle's size scaled by 1 +/- this
    glm::vec4 colorStart{1, 1, 1, 1};
    glm::vec4 colorEnd{1, 1, 1, 0};
    glm::vec2 gravity{0.0f}; // world units per second squared
    float drag = 0.0f;       // fraction of speed lost per second
    float spinMax = 0.0f;    // random spin in [-spinMax, spinMax] degrees per second
    std::string sprite = "particle_soft";
    bool additive = true;
    bool worldSpace = true; // false: particles move with the object

    bool collide = false;
    uint32_t collisionMask = 0xFFFFFFFFu; // physics layers the particles hit
    float bounce = 0.3f;                  // speed kept after a bounce
    bool killOnCollision = true;

    uint64_t seed = 0; // 0: one is drawn from tvx::Random; read when the first particle is made

    void play();
    void stop();  // no new particles; the living ones finish their lives
    void clear(); // removes every living particle
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by dt seconds; onUpdate calls it with the frame's game time.
    void simulate(float dt);

    glm::vec4 colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(ParticleSystem, (Drawable),
                         (playOnAwake, looping, duration, emissionRate, bursts, maxParticles, lifetimeMin,
                          lifetimeMax, speedMin, speedMax, spread, shapeRadius, sizeStart, sizeEnd,
                          sizeRandom, colorStart, colorEnd, gravity, drag, spinMax, sprite, additive,
                          worldSpace, collide, collisionMask, bounce, killOnCollision, seed),
                         (), ())

  private:
    void spawn(glm::vec2 origin, float baseAngle);
    // The living count the system may reach.
    int capacity() const;
    // Caps what scene data asks for beyond kMaxParticles, saying so once.
    void capCounts();
    std::vector<Particle> particles_;
    // What this step's particles struck, kept between steps so a stream into
    // a wall allocates nothing.
    std::vector<Ref<Object>> hits_;
    bool warned_ = false;
    Rng rng_;
    bool playing_ = false;
    bool seeded_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    glm::vec2 lastOrigin_{0.0f};
};

} // namespace tvx
