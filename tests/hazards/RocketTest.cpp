/*
 * Flies a homing rocket in a small scene and checks how it picks a target, steers, reacts to
 * touches, times out and draws from its effect pools. SetUp builds the rocket switched off; a test
 * then sets its fields, calls begin() and uses launch() to place it and switch it on, which is the
 * moment it looks for a target. After that the test steps frames of kDt and reads the rocket's
 * public state. The player, the game manager and its enemy list come from the weapon fixture and
 * are shared by the helpers.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "enemies/HealthScore.h"
#include "hazards/Rocket.h"
#include "platform/Maths.h"
#include "platform/Time.h"
#include "player/PlayerHealth.h"
#include "weapons/WeaponFixture.h"

namespace {

class RocketTest : public weapontest::WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        rocketObject = tvx::Object::create("Rocket");
        // Off before the Rocket component is added, so nothing that runs on switching on happens
        // until a test launches it.
        rocketObject->setActive(false);
        rocketObject->setTag("Missile");
        auto* body = rocketObject->addComponent<tvx::RigidBody>();
        // No gravity and no spin from contacts: the flight is left to the rocket's own steering.
        body->gravityScale = 0;
        body->freezeRotation = true;
        body->mass = 0.1f;
        rocketObject->addComponent<tvx::CircleCollider>()->radius = 2;
        rocket = rocketObject->addComponent<Tolvex::Rocket>();
        rocket->MissileSpeed = 100;
        rocket->destroyTime = 5;
    }
    // An enemy in the game manager's list of every enemy.
    tvx::Object* enemyAt(glm::vec3 at) {
        tvx::Object* e = makeEnemy(at, false);
        manager->Enemies.push_back(e);
        return e;
    }
    // Place and heading are set before switching on, because the target is chosen from the
    // position the rocket has at that moment.
    void launch(glm::vec3 at, float heading = 0) {
        rocketObject->setPosition(at);
        rocketObject->setRotation(tvx::maths::euler(heading));
        rocketObject->setActive(true);
    }
    // Degrees about z: 0 points up along +y and -90 points right along +x.
    float heading() const { return tvx::maths::angleZ(rocketObject->rotation()); }

    tvx::Object* rocketObject = nullptr;
    Tolvex::Rocket* rocket = nullptr;
};

// The search is called directly on a rocket that is still off. The far limit is inclusive,
// anything nearer than the minimum is skipped, and a tie keeps the earlier entry. In the last case
// the first enemy is only 30 away in x and y, but its z makes it 50, so the one at 45 wins.
TEST_F(RocketTest, TheNearestEnemyInRangeIsChosen) {
    begin();
    const glm::vec3 r{100, 100, 0};
    rocketObject->setPosition(r);
    struct Case {
        const char* name;
        std::vector<glm::vec3> enemies; // offsets from the rocket
        int chosen;                     // index, -1 for none
    } cases[] = {
        {"exactly 100 away", {{100, 0, 0}}, 0},
        {"100.01 away", {{100.01f, 0, 0}}, -1},
        {"nearer than 0.1", {{0.05f, 0, 0}, {50, 0, 0}}, 1},
        {"the nearer of two", {{0, 80, 0}, {-30, 0, 0}}, 1},
        {"equally near: the earlier", {{0, 40, 0}, {40, 0, 0}}, 0},
        {"over all three axes", {{30, 0, 40}, {0, 45, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->Enemies.clear();
        std::vector<tvx::Object*> made;
        for (const glm::vec3& off : c.enemies)
            made.push_back(enemyAt(r + off));
        tvx::Object* got = rocket->FindClosestEnemy(0.1f, 100);
        EXPECT_EQ(got, c.chosen < 0 ? nullptr : made[size_t(c.chosen)]);
        for (tvx::Object* e : made)
            tvx::destroy(e);
        // Destroyed enemies are given a frame to go before the next case fills the list again.
        frames(1, kDt);
    }
}

TEST_F(RocketTest, SwitchedOnItHuntsTheNearestEnemyOrThePlayer) {
    begin();
    tvx::Object* near = enemyAt({300, 200, 0});
    enemyAt({300, 280, 0});
    launch({300, 150, 0});
    EXPECT_EQ(rocket->target.get(), near);
    // Off first, so that the next launch is a real switch-on and picks a target again.
    rocketObject->setActive(false);
    rocket->AIMTarget = Tolvex::target::player;
    launch({300, 150, 0});
    EXPECT_EQ(rocket->target.get(), player);
}

TEST_F(RocketTest, WithNothingInRangeItLogsAndKeepsItsLastTarget) {
    begin();
    tvx::Object* e = enemyAt({300, 200, 0});
    launch({300, 150, 0});
    rocketObject->setActive(false);
    launch({900, 150, 0}); // 600 away now
    EXPECT_TRUE(weapontest::logMentions("No Enemies"));
    EXPECT_EQ(rocket->target.get(), e);
}

// The step itself grows: at 0.02 s a frame it rises by 0.02 each time, giving 2.52, 2.56, 2.62 and
// so on. The 81 frames take 1.62 s, well inside the 5 s of destroyTime.
TEST_F(RocketTest, TheTurnRateGrowsEverFasterUntilItPassesForty) {
    begin();
    launch({300, 150, 0});
    float turn = Tolvex::Rocket::kStartTurn, last = 0;
    int steps = 0;
    while (rocket->turn < Tolvex::Rocket::kMaxTurn) {
        frames(1, kDt);
        ++steps;
        last += kDt * kDt * 50;
        turn += last;
        ASSERT_NEAR(rocket->turn, turn, 1e-3f) << "step " << steps;
    }
    EXPECT_EQ(steps, 61); // 2.5 + 0.01 n (n + 1) first reaches 40 at n = 61 (39.1 at 60)
    // Growth stops once the limit is passed, but the value is not cut back to it: it stays at
    // about 40.32.
    const float reached = rocket->turn;
    frames(20, kDt);
    EXPECT_EQ(rocket->turn, reached);
}

TEST_F(RocketTest, ItTurnsTowardItsTargetAndFliesNoseFirst) {
    begin();
    tvx::Object* e = enemyAt({380, 150, 0}); // due right: heading -90
    // Slow enough not to arrive: 81 frames at 20 a second cover about 32 of the 80 units.
    rocket->MissileSpeed = 20;
    launch({300, 150, 0}, 0);
    frames(1, kDt);
    // One step turns by at most dt * turn of the way.
    const float first = heading();
    EXPECT_LT(first, 0);
    // The bound is 90 * 0.02 * 2.6 = 4.68 degrees, just above the 4.5 that the starting rate of
    // 2.5 gives.
    EXPECT_GT(first, -90 * kDt * 2.6f);
    frames(80, kDt);
    const glm::vec3 d = e->position() - rocketObject->position();
    // atan2 measures from +x in radians; the factor turns it into degrees, and the 90 comes off
    // because heading 0 is +y.
    EXPECT_NEAR(heading(), std::atan2(d.y, d.x) * 57.29578f - 90, 1);
    const glm::vec2 v = rocketObject->getComponent<tvx::RigidBody>()->velocity();
    const glm::vec3 up = rocketObject->up();
    EXPECT_NEAR(v.x, up.x * 20, 0.1f);
    EXPECT_NEAR(v.y, up.y * 20, 0.1f);
}

TEST_F(RocketTest, WithoutATargetTheHeadingFollowsTheLineFromTheOrigin) {
    begin();
    rocket->turn = 1000; // arrive in one step
    // Standing still keeps the rocket on the listed point, so the expected angle is exact.
    rocket->MissileSpeed = 0;
    struct Case {
        glm::vec3 at;
        float heading;
    } cases[] = {{{100, 100, 0}, 45}, {{-100, 100, 0}, -45}, {{0, 50, 0}, 0}, {{100, -173.2f, 0}, -60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        rocketObject->setActive(false);
        launch(c.at, 120);
        // Cleared after the launch, since switching on is what sets it.
        rocket->target = nullptr;
        frames(1, kDt);
        EXPECT_NEAR(heading(), c.heading, 0.1f);
    }
}

TEST_F(RocketTest, WhatATouchDoesDependsOnWhomItHunts) {
    struct Case {
        const char* name;
        Tolvex::target aim;
        const char* touched;
        bool staysOn;
        bool hurtsPlayer;
    } cases[] = {
        {"hunting the player, touching the player", Tolvex::target::player, "Player", true, true},
        {"hunting enemies, touching the player", Tolvex::target::enemies, "Player", true, false},
        {"hunting the player, touching an enemy", Tolvex::target::player, "Enemy", false, false},
        {"hunting enemies, touching an enemy", Tolvex::target::enemies, "Enemy", false, false},
        {"touching a wall", Tolvex::target::enemies, "Walls", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world. The first TearDown closes the SetUp the framework ran, and
        // the framework's own TearDown closes the last one, so the pairs balance. Pointers such as
        // player and rocket must be read again after this.
        TearDown();
        SetUp();
        auto* health = player->addComponent<PlayerHealth>();
        rocket->AIMTarget = c.aim;
        rocket->options = {.damage = 9, .playersTag = "Player"};
        rocket->MissileSpeed = 0;
        const int hitPlayer = counterOn(rocket->onHitPlayer);
        begin();
        const float before = health->health;
        tvx::Object* other = nullptr;
        if (std::string_view(c.touched) == "Player") {
            other = player;
        } else if (std::string_view(c.touched) == "Enemy") {
            other = enemyAt({200, 100, 0});
        } else {
            makeWalls({{12, 6, 0}}, 100);
            other = &walls->object();
        }
        const glm::vec3 at =
            std::string_view(c.touched) == "Walls" ? glm::vec3{200, 100, 0} : other->position();
        // Four units below the centre and with no speed, so the touch comes from overlapping
        // shapes and not from flight.
        launch(at + glm::vec3(0, -4, 0));
        frames(2, kDt);
        EXPECT_EQ(rocketObject->activeSelf(), c.staysOn);
        EXPECT_EQ(health->health < before, c.hurtsPlayer);
        EXPECT_EQ(counters[size_t(hitPlayer)]->count > 0, c.hurtsPlayer);
    }
}

TEST_F(RocketTest, AnEnemyTouchedByAMissileLosesTwoThousand) {
    begin();
    tvx::Object* e = enemyAt({300, 200, 0});
    auto* h = e->addComponent<Tolvex::HealthScore>();
    // More than 2000, so the enemy survives and the exact loss can be read.
    h->health = 2500;
    h->enableFlash = false;
    rocket->MissileSpeed = 0;
    launch({300, 196, 0});
    frames(2, kDt);
    EXPECT_EQ(h->health, 500);
    EXPECT_FALSE(rocketObject->activeSelf());
}

TEST_F(RocketTest, ItSwitchesOffAfterDestroyTimeUnlessSwitchedOffSooner) {
    begin();
    rocket->destroyTime = 1;
    launch({300, 150, 0});
    frames(45, kDt);
    EXPECT_TRUE(rocketObject->activeSelf());
    frames(10, kDt);
    EXPECT_FALSE(rocketObject->activeSelf());
    // Off at 0.5 s and on again: the first call is gone, the second counts from then.
    launch({300, 150, 0});
    frames(25, kDt);
    rocketObject->setActive(false);
    launch({300, 150, 0});
    // This is 0.9 s into the second flight but 1.4 s after the first launch, so a leftover first
    // call would have switched it off by now.
    frames(45, kDt);
    EXPECT_TRUE(rocketObject->activeSelf());
    frames(10, kDt);
    EXPECT_FALSE(rocketObject->activeSelf());
}

TEST_F(RocketTest, ASecondFlightTurnsAtTheRateTheFirstReached) {
    begin();
    rocket->destroyTime = 2;
    launch({300, 150, 0});
    // 2.2 s: past the 2 s limit, and long enough for the turn rate to pass 40, which takes 61
    // frames.
    frames(110, kDt);
    ASSERT_FALSE(rocketObject->activeSelf());
    const float reached = rocket->turn;
    EXPECT_GE(reached, 40);
    launch({300, 150, 0});
    // Switching on does not reset the rate, so a reused rocket steers hard from its first step.
    EXPECT_EQ(rocket->turn, reached);
}

TEST_F(RocketTest, ItsPoolsShowEffectsWhereItIs) {
    tvx::Object* puff = tvx::Object::create("Trail Puff");
    puff->setActive(false);
    rocket->ObjectPooling = {{.objects = {puff}, .maxObjects = 2, .extraObjects = false, .ObjectsPool = {}}};
    begin();
    launch({300, 150, 0});
    tvx::Object* temp = rocket->temp.get();
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->name(), "RocketObjects");
    EXPECT_EQ(temp->parent(), manager->PoolParent.get());
    ASSERT_EQ(rocket->ObjectPooling[0].ObjectsPool.size(), 2u);
    // Three requests for a pool of two. No frame runs in between, so the rocket has not moved and
    // the positions can be compared exactly.
    for (int i = 0; i < 3; ++i)
        rocket->GetEnabledObjectFromPool(0);
    int shown = 0;
    for (const auto& o : rocket->ObjectPooling[0].ObjectsPool) {
        shown += o->activeSelf();
        EXPECT_EQ(o->position(), rocketObject->position());
    }
    EXPECT_EQ(shown, 2); // no third: the pool may not grow
    // There is one pool, at index 0; an index past the end is logged.
    rocket->GetEnabledObjectFromPool(3);
    EXPECT_TRUE(weapontest::logMentions("Rocket : no pool 3"));
}

} // namespace

namespace {

TEST_F(RocketTest, WithoutABodyEachStepIsNamedAndTheTurnRateStillGrows) {
    tvx::destroy(rocketObject->getComponent<tvx::RigidBody>());
    begin();
    rocketObject->setPosition({300, 150, 0});
    rocketObject->setActive(true);
    // Switching on with no enemy about logs the same words, so the log is emptied first and only
    // the ten steps are counted.
    tvx::log::clear();
    frames(10, kDt);
    int named = 0;
    for (const auto& l : tvx::log::lines())
        named += l.text == "No Enemies";
    EXPECT_EQ(named, 10);
    EXPECT_GT(rocket->turn, Tolvex::Rocket::kStartTurn);
}

} // namespace
