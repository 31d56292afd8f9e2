// Particles against the physics world: walls stop them at their face, however
// fast they fly; enemies' circles on the mask catch them; a bouncing particle
// stays on its side; a receiver may switch the system off from the callback.
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"

using namespace tvx;

namespace {

class ParticleCollisionTest : public tvxtest::PhysicsFixture {
  protected:
    // A stream pointing along +x from `at`, colliding with layers 0 and 9.
    ParticleSystem* stream(glm::vec2 at, float speed, bool kill = true) {
        Object* o = Object::create("Flames");
        o->setPosition({at, 0.0f});
        o->setAngle(-90); // local up along +x
        auto* ps = o->addComponent<ParticleSystem>();
        ps->seed = 3;
        ps->emissionRate = 120;
        ps->spread = 20;
        ps->speedMin = ps->speedMax = speed;
        ps->lifetimeMin = ps->lifetimeMax = 2;
        ps->collide = true;
        ps->collisionMask = 1u | (1u << 9);
        ps->killOnCollision = kill;
        ps->bounce = 0.2f;
        probe = o->addComponent<tvxtest::PhysicsProbe>();
        return ps;
    }
    tvxtest::PhysicsProbe* probe = nullptr;
};

// The wall is one cell thick, its face at x = 64 (cell 4, 16 units); the
// stream starts at x = 2. At 3000 units a second a particle moves 60 units in
// a step of 1/50 s, from 62 to 122 on its second: only a cast along its whole
// path stops it, not a test of where it lands.
TEST_F(ParticleCollisionTest, WallsStopParticlesAtTheirFaceAtAnySpeed) {
    for (float speed : {100.0f, 3000.0f}) {
        Engine::reset();
        TileMap* walls = makeWalls();
        fill(*walls, 4, -6, 4, 6);
        ParticleSystem* ps = stream({2, 8}, speed);
        int seen = 0;
        for (int f = 0; f < 100; ++f) {
            steps(1);
            for (const Particle& p : ps->particles()) {
                EXPECT_LT(p.position.x, 64.0f) << "speed " << speed << ", frame " << f;
                ++seen;
            }
        }
        ASSERT_FALSE(probe->particleHits.empty()) << "speed " << speed;
        for (const Ref<Object>& h : probe->particleHits)
            EXPECT_EQ(h.get(), &walls->object());
        // Two seconds of 120 a second: each one either struck the wall or is
        // still on its way (they live longer than the flight takes).
        EXPECT_NEAR(double(probe->particleHits.size() + size_t(ps->particleCount())), 240.0, 1.0)
            << "speed " << speed;
        if (speed < 1000) {
            EXPECT_GT(seen, 0) << "slow particles are seen in flight";
        }
    }
}

TEST_F(ParticleCollisionTest, ACircleOnTheMaskCatchesTheStreamAndOneOffItDoesNot) {
    for (int layer : {9, 10}) {
        Engine::reset();
        Object* enemy = makeBody("Enemy", {60, 8}, 12, layer, BodyType::Kinematic);
        ParticleSystem* ps = stream({8, 8}, 400);
        steps(50);
        if (layer == 9) {
            ASSERT_GT(probe->particleHits.size(), 50u);
            for (const Ref<Object>& h : probe->particleHits)
                EXPECT_EQ(h.get(), enemy);
            for (const Particle& p : ps->particles())
                EXPECT_LT(p.position.x, 60.0f) << "none gets through";
        } else {
            EXPECT_TRUE(probe->particleHits.empty());
            EXPECT_GT(ps->particleCount(), 50) << "they fly on through";
        }
    }
}

TEST_F(ParticleCollisionTest, ABouncingParticleTurnsBackAtTheWallAndLives) {
    TileMap* walls = makeWalls();
    fill(*walls, 4, -6, 20, 6);
    ParticleSystem* ps = stream({8, 8}, 300, false);
    ps->emissionRate = 0;
    ps->spread = 0;
    ps->emit(1);
    steps(30);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_LT(p.position.x, 64.0f);
    EXPECT_LT(p.velocity.x, 0.0f) << "reflected";
    EXPECT_NEAR(glm::length(p.velocity), 300 * 0.2f, 1.0f) << "keeps `bounce` of its speed";
    EXPECT_EQ(probe->particleHits.size(), 1u);
}

// Takes the particle system's object out of play at the first hit.
class SwitchOffOnHit : public Component {
  public:
    int hits = 0;
    void onParticleHit(Object&) override {
        ++hits;
        object().setActive(false);
    }
    BOOST_DESCRIBE_CLASS(SwitchOffOnHit, (Component), (), (), ())
};

TEST_F(ParticleCollisionTest, AReceiverMaySwitchTheSystemOffInTheCallback) {
    TileMap* walls = makeWalls();
    fill(*walls, 4, -6, 20, 6);
    ParticleSystem* ps = stream({8, 8}, 400);
    ps->emissionRate = 0;
    ps->spread = 0;
    auto* off = ps->object().addComponent<SwitchOffOnHit>();
    ps->emit(5); // all five strike in the same step
    steps(10);
    EXPECT_EQ(off->hits, 1) << "no hit reaches an object switched off";
    EXPECT_EQ(ps->particleCount(), 0);
    ps->object().setActive(true);
    ps->emit(2);
    steps(10);
    EXPECT_EQ(off->hits, 2);
}

} // namespace
