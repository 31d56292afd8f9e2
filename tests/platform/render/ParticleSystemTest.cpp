/*
 * Runs particle systems for a set number of frames and checks how many particles live, where they
 * fly and when emission ends. Each test makes one system through make(), sets its public fields,
 * and steps the engine with frames(), which advances 1/60 s a frame unless told otherwise.
 * Emission rate and bursts add particles, lifetimes remove them, and maxParticles bounds the
 * total. Lifetimes are often fixed by setting minimum and maximum alike, so that the expected
 * counts can be worked out by hand.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace tvx;

namespace {

class ParticleSystemTest : public tvxtest::EngineFixture {
  protected:
    // The fixed default seed makes a test's random draws the same from run to run.
    ParticleSystem* make(uint64_t seed = 7) {
        auto* ps = Object::create("Sparks")->addComponent<ParticleSystem>();
        ps->seed = seed;
        return ps;
    }
};

std::vector<glm::vec2> positions(const ParticleSystem& ps) {
    std::vector<glm::vec2> out;
    for (const Particle& p : ps.particles())
        out.push_back(p.position);
    return out;
}

TEST_F(ParticleSystemTest, ASeedReplaysTheSameParticles) {
    auto run = [&](uint64_t seed) {
        // Starts over between runs, so that the seed is the only thing that differs from one run
        // to the next.
        tvx::Engine::reset();
        ParticleSystem* ps = make(seed);
        ps->spread = 90;
        ps->emissionRate = 50;
        frames(30);
        return positions(*ps);
    };
    const auto a = run(11), b = run(11), c = run(12);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, EmissionRateAndBurstsDecideTheCount) {
    ParticleSystem* ps = make();
    ps->emissionRate = 10;
    // Nothing dies within the two seconds tested, so the living count equals the number emitted.
    ps->lifetimeMin = ps->lifetimeMax = 100;
    ps->duration = 1;
    ps->bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->maxParticles = 1000;
    frames(60, 1.0f / 60.0f); // one cycle: 10 emitted, 8 from bursts
    // The margin of one allows for a particle falling just before or after the end of the cycle.
    EXPECT_NEAR(ps->particleCount(), 18, 1);
    frames(60, 1.0f / 60.0f); // the cycle loops: bursts fire again
    EXPECT_NEAR(ps->particleCount(), 36, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndParticlesDieOut) {
    ParticleSystem* ps = make();
    ps->emissionRate = 100;
    ps->lifetimeMin = ps->lifetimeMax = 0.5f;
    frames(20);
    EXPECT_GT(ps->particleCount(), 0);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    // 40 frames last about 0.67 s, longer than the 0.5 s lifetime, so even a particle emitted just
    // before stop() is gone.
    frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
    ps->play();
    ps->play(); // a second play while playing changes nothing
    frames(5);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheLocalUpAxisWithinTheSpread) {
    ParticleSystem* ps = make();
    ps->object().setAngle(-90); // local up now points along +x
    ps->spread = 20;
    ps->emissionRate = 200;
    ps->speedMin = ps->speedMax = 50;
    frames(10);
    ASSERT_GT(ps->particleCount(), 10);
    for (const Particle& p : ps->particles()) {
        const float heading = glm::degrees(std::atan2(p.velocity.y, p.velocity.x));
        // The spread is the whole angle of the cone: 20 degrees allow 10 to either side of the
        // axis, with half a degree of slack. The axis is +x, where atan2 gives 0, so the heading
        // is itself the deviation.
        EXPECT_LE(std::abs(heading), 10.5f);
        EXPECT_NEAR(glm::length(p.velocity), 50, 0.01f);
    }
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDuration) {
    ParticleSystem* ps = make();
    ps->looping = false;
    ps->duration = 0.25f;
    ps->emissionRate = 0;
    ps->bursts = {{0.0f, 4}};
    ps->lifetimeMin = ps->lifetimeMax = 0.1f;
    // A burst at time 0 fires in the very first frame, and 1/60 s is too short for its particles
    // to die.
    frames(1);
    EXPECT_EQ(ps->particleCount(), 4);
    // 30 more frames make about 0.5 s, past both the 0.25 s duration and the 0.1 s lifetime. A
    // looping system would have fired the burst again.
    frames(30);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SizeAndColourMoveFromStartToEndOverLife) {
    ParticleSystem* ps = make();
    ps->sizeStart = 10;
    ps->sizeEnd = 2;
    ps->colorStart = {1, 0, 0, 1};
    ps->colorEnd = {0, 0, 1, 0};
    Particle p;
    p.lifetime = 2;
    // Age 1 of lifetime 2 is halfway: the size is 10 + (2 - 10) * 0.5 = 6, and the colour
    // channels, alpha included, are averaged the same way.
    p.age = 1;
    EXPECT_FLOAT_EQ(ps->sizeAt(p), 6);
    EXPECT_EQ(ps->colorAt(p), glm::vec4(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffClearsAndOnPlaysAgain) {
    ParticleSystem* ps = make();
    ps->emissionRate = 100;
    frames(10);
    ps->object().setActive(false);
    // Switching off clears at once; no frame runs in between.
    EXPECT_EQ(ps->particleCount(), 0);
    ps->object().setActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheLivingCount) {
    ParticleSystem* ps = make();
    ps->maxParticles = 25;
    ps->emissionRate = 1000;
    ps->lifetimeMin = ps->lifetimeMax = 10;
    // Half a second at 1000 a second would give about 500 particles, and with a lifetime of 10 s
    // none dies to make room.
    frames(30);
    EXPECT_EQ(ps->particleCount(), 25);
}

// Scene data may ask for any count; a system holds at most kMaxParticles, and
// says so, naming its object, when it is switched on.
TEST_F(ParticleSystemTest, CountsAskedBeyondTheCapAreCappedWithAMessageNamingTheObject) {
    tvx::log::clear();
    Object* holder = Object::create("Torch");
    // The parent is off while the fields are set, so the component wakes, and its counts are
    // checked, only when the parent is switched on below.
    holder->setActive(false);
    auto* ps = Object::create("Sparks", holder)->addComponent<ParticleSystem>();
    ps->seed = 7;
    ps->bursts = {{0.0f, 2000000000}, {0.5f, 4}};
    ps->maxParticles = 1 << 30;
    ps->emissionRate = 1e30f;
    ps->lifetimeMin = ps->lifetimeMax = 100;
    holder->setActive(true);
    // The capped values are written back to the fields themselves, so later reads see the limit
    // and not what was asked for.
    EXPECT_EQ(ps->bursts[0].count, ParticleSystem::kMaxParticles);
    EXPECT_EQ(ps->bursts[1].count, 4) << "a burst within the cap is left alone";
    EXPECT_EQ(ps->maxParticles, ParticleSystem::kMaxParticles);
    int said = 0;
    for (const auto& l : tvx::log::lines())
        if (l.text.find("Torch/Sparks") != std::string::npos) {
            ++said;
            EXPECT_NE(l.text.find("bursts[0].count 2000000000"), std::string::npos) << l.text;
            EXPECT_NE(l.text.find("maxParticles 1073741824"), std::string::npos) << l.text;
        }
    // Both capped counts are reported in a single line, not one line for each field.
    EXPECT_EQ(said, 1);
    frames(3);
    EXPECT_EQ(ps->particleCount(), ParticleSystem::kMaxParticles);
    holder->setActive(false);
    holder->setActive(true);
    EXPECT_EQ(said, 1) << "said once";
}

// Set in code past the cap (after the check), counts still stop at a full system.
TEST_F(ParticleSystemTest, ABurstOrEmitSetInCodeStopsAtAFullSystem) {
    ParticleSystem* ps = make();
    ps->emissionRate = 0;
    ps->maxParticles = 50;
    ps->lifetimeMin = ps->lifetimeMax = 100;
    ps->bursts = {{0.0f, 2000000000}};
    frames(1);
    EXPECT_EQ(ps->particleCount(), 50);
    // Makes room again, so that emit() is tested against the limit from an empty system.
    ps->clear();
    ps->emit(2000000000);
    EXPECT_EQ(ps->particleCount(), 50);
}

} // namespace
