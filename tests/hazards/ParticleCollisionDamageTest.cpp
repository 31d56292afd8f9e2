// Particle damage: each hit of an object with the receiver tag costs it
// `damage`; with the electric effect an enemy struck wears a copy of the hit
// effect and is spared for `destroyEffectAfter` seconds, the effect going
// after twice that. And a real stream of particles into an enemy.
#include <string>

#include <gtest/gtest.h>

#include "enemies/HealthScore.h"
#include "hazards/ParticleCollisionDamage.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/RigidBody.h"
#include "player/PlayerHealth.h"
#include "support/GameFixture.h"

namespace {

constexpr float kDt = 0.02f;

class ParticleCollisionDamageTest : public tvxtest::GameFixture {
  protected:
    ParticleCollisionDamageTest() : GameFixture(3) {}
    void SetUp() override {
        GameFixture::SetUp();
        flamesObject = tvx::Object::create("Flames");
        damage = flamesObject->addComponent<Tolvex::ParticleCollisionDamage>();
        damage->damage = 4;
        effect = tvx::Object::create("Sparks");
        effect->setActive(false);
    }

    Tolvex::HealthScore* enemy(const char* tag = "Enemy", int health = 1000) {
        tvx::Object* e = tvx::Object::create("Walker");
        e->setTag(tag);
        e->setPosition({60, 0, 0});
        auto* h = e->addComponent<Tolvex::HealthScore>();
        h->health = health;
        return h;
    }
    void electric(float seconds, bool withEffect = true) {
        damage->enableElectricEffect = true;
        damage->destroyEffectAfter = seconds;
        damage->electricParticlesEffectForEnemy = withEffect ? effect : nullptr;
    }
    // Effects pinned to an enemy: its children.
    static int pinned(const tvx::Object& o) {
        int n = 0;
        for (const tvx::Object* c : o.children())
            n += !c->destroyPending();
        return n;
    }
    // One particle hit a frame for `n` frames.
    void burn(tvx::Object& target, int n) {
        for (int i = 0; i < n; ++i) {
            damage->onParticleHit(target);
            frames(1, kDt);
        }
    }

    tvx::Object* flamesObject = nullptr;
    Tolvex::ParticleCollisionDamage* damage = nullptr;
    tvx::Object* effect = nullptr;
};

TEST_F(ParticleCollisionDamageTest, WithoutTheEffectEveryHitOfTheTaggedCosts) {
    Tolvex::HealthScore* walker = enemy();
    Tolvex::HealthScore* crate = enemy("Untagged");
    frames(1, kDt);
    for (int i = 0; i < 5; ++i) {
        damage->onParticleHit(walker->object());
        damage->onParticleHit(crate->object());
    }
    EXPECT_EQ(walker->health, 1000 - 5 * 4) << "no protection between hits";
    EXPECT_EQ(crate->health, 1000) << "another tag is left alone";
    EXPECT_EQ(pinned(walker->object()), 0);
}

// With destroyEffectAfter 1 an enemy burning without pause takes damage about
// once a second; each hit's effect goes 2 seconds after it appeared.
TEST_F(ParticleCollisionDamageTest, WithTheEffectAnEnemyIsSparedWhileItLasts) {
    electric(1.0f);
    Tolvex::HealthScore* walker = enemy();
    frames(1, kDt);
    burn(walker->object(), 1);
    EXPECT_EQ(walker->health, 996);
    EXPECT_TRUE(walker->hited);
    ASSERT_EQ(pinned(walker->object()), 1);
    tvx::Ref<tvx::Object> first(walker->object().children()[0]);
    EXPECT_EQ(first->position(), walker->object().position()) << "placed on the enemy";
    burn(walker->object(), 44); // up to 0.9 s: spared
    EXPECT_EQ(walker->health, 996);
    burn(walker->object(), 10); // to 1.1 s: hurt again, a second effect
    EXPECT_EQ(walker->health, 992);
    EXPECT_EQ(pinned(walker->object()), 2);
    burn(walker->object(), 40); // to 1.9 s: the first still shows
    EXPECT_TRUE(first);
    burn(walker->object(), 10); // to 2.1 s: it went, and a third came
    EXPECT_FALSE(first);
    EXPECT_EQ(walker->health, 988);
    EXPECT_EQ(pinned(walker->object()), 2);
    // 3.5 s of burning in all: hurt at about 0, 1, 2 and 3 s.
    burn(walker->object(), 70);
    EXPECT_EQ(walker->health, 1000 - 4 * 4);
}

TEST_F(ParticleCollisionDamageTest, AnEnemyThatDiesWhileSparedTakesItsEffectAlong) {
    electric(1.0f);
    Tolvex::HealthScore* walker = enemy("Enemy", 8);
    tvx::Ref<tvx::Object> alive(&walker->object());
    frames(1, kDt);
    burn(walker->object(), 1);
    ASSERT_EQ(pinned(walker->object()), 1);
    tvx::Ref<tvx::Object> pinnedEffect(walker->object().children()[0]);
    walker->laserDamage(4); // a bullet, say: dead in its next frame, still spared
    frames(5, kDt);
    EXPECT_FALSE(alive) << "the enemy went";
    EXPECT_FALSE(pinnedEffect) << "and its effect with it";
    frames(150, kDt); // the routine that would have ended the protection went too
}

// The protection runs on the enemy, so putting the flamethrower away (its
// object's routines stop) does not leave an enemy spared for ever.
TEST_F(ParticleCollisionDamageTest, PuttingTheFlamesAwayDoesNotSpareTheEnemyForEver) {
    for (bool withEffect : {true, false}) {
        SCOPED_TRACE(withEffect ? "with an effect" : "without an effect template");
        electric(0.5f, withEffect);
        Tolvex::HealthScore* walker = enemy();
        frames(1, kDt);
        burn(walker->object(), 1);
        flamesObject->setActive(false);
        frames(30, kDt);
        EXPECT_FALSE(walker->hited);
        flamesObject->setActive(true);
        burn(walker->object(), 1);
        EXPECT_EQ(walker->health, 1000 - 2 * 4);
    }
}

TEST_F(ParticleCollisionDamageTest, AimedAtThePlayerItHurtsThePlayersHealth) {
    damage->_target = Tolvex::target::player;
    damage->damageRecieverTag = "Player";
    tvx::Object* player = tvx::Object::create("Player");
    player->setTag("Player");
    auto* health = player->addComponent<PlayerHealth>();
    frames(1, kDt);
    const float before = health->health;
    damage->onParticleHit(*player);
    EXPECT_FLOAT_EQ(health->health, before - 4);
}

TEST_F(ParticleCollisionDamageTest, AReceiverWithoutHealthIsNamedOnceAndLeftAlone) {
    tvx::Object* rock = tvx::Object::create("Rock");
    rock->setTag("Enemy");
    tvx::log::clear();
    for (int i = 0; i < 10; ++i)
        damage->onParticleHit(*rock);
    int said = 0;
    for (const auto& l : tvx::log::lines())
        if (l.text.find("Rock has no HealthScore") != std::string::npos) {
            ++said;
            EXPECT_NE(l.text.find("ParticleCollisionDamage on Flames"), std::string::npos) << l.text;
        }
    EXPECT_EQ(said, 1);
}

// The whole road: a colliding particle system beside the damage component, a
// stream into an enemy's circle.
TEST_F(ParticleCollisionDamageTest, AStreamOfParticlesBurnsTheEnemyItStrikes) {
    Tolvex::HealthScore* walker = enemy();
    walker->object().addComponent<tvx::RigidBody>()->setKinematic(true);
    walker->object().addComponent<tvx::CircleCollider>()->radius = 8;
    flamesObject->setAngle(-90); // up along +x, at the enemy
    auto* ps = flamesObject->addComponent<tvx::ParticleSystem>();
    ps->seed = 5;
    ps->emissionRate = 100;
    ps->spread = 10;
    ps->speedMin = ps->speedMax = 200;
    ps->collide = true;
    damage->damage = 1;
    frames(100, kDt); // two seconds
    EXPECT_LE(walker->health, 1000 - 150) << "most of 200 particles struck";
    EXPECT_GE(walker->health, 1000 - 200);
}

} // namespace
