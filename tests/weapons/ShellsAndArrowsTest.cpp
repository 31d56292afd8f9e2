/*
 * Throws shells from the gun's pool and sends arrows at a wall, an enemy and the player, then
 * steps frames and reads back what is left of their components. A shell runs on two times counted
 * from the throw: the shorter freezes it where it lies, the longer switches it off, and a new
 * throw has to undo both. An arrow that sticks loses its body and collider and from then on is
 * carried by what it hit.
 */
#include <gtest/gtest.h>

#include "platform/Collision.h"
#include "player/PlayerHealth.h"
#include "weapons/ArrowScript.h"
#include "weapons/WeaponFixture.h"

using namespace weapontest;

namespace {

class ShellsAndArrowsTest : public WeaponFixture {
  protected:
    // Built inactive, so a test can place the arrow and attach a counter before the script first
    // runs.
    tvx::Object* makeArrow(Tolvex::target aimedAt) {
        tvx::Object* a = tvx::Object::create("Arrow");
        a->setActive(false);
        auto* body = a->addComponent<tvx::RigidBody>();
        body->gravityScale = 0;
        body->continuous = true;
        a->addComponent<tvx::BoxCollider>()->size = {2, 6};
        auto* script = a->addComponent<ArrowScript>();
        script->Damage = 7;
        script->timer = 100;
        script->enemyTag = "Enemy";
        script->playerTag = "Player";
        script->wallTag = "Walls";
        script->_target = aimedAt;
        return a;
    }
};

TEST_F(ShellsAndArrowsTest, AShellSkidsThenLiesStillThenSwitchesOff) {
    gun->ActivateShell = true;
    gun->shells.prefab = makeShell(0.3f, 1.0f);
    // With one shell in the pool the second throw is expected to bring back this same object, so
    // anything left frozen by the first throw would show.
    gun->shells.amount = 1;
    begin();
    gun->Shoot();
    tvx::Object* shell = gun->shells.objects[0].get();
    auto* body = shell->getComponent<tvx::RigidBody>();
    frames(5, kDt); // 0.1 s
    EXPECT_GT(glm::length(body->velocity()), 0.0f);
    EXPECT_FALSE(body->isKinematic());
    // 5 + 11 frames make 0.32 s, just past the shell's 0.3 s; one more physics step could not move
    // it now, as it is kinematic and its collider is off.
    frames(11, kDt); // 0.32 s
    EXPECT_EQ(body->velocity(), glm::vec2(0.0f));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->freezeRotation);
    EXPECT_FALSE(shell->getComponent<tvx::BoxCollider>()->enabled());
    const glm::vec3 lying = shell->position();
    frames(20, kDt); // 0.72 s
    EXPECT_TRUE(shell->activeSelf());
    EXPECT_EQ(shell->position(), lying);
    frames(15, kDt); // 1.02 s
    EXPECT_FALSE(shell->activeSelf());

    // Thrown again: free, solid and counting down from the start.
    gun->nextFire = 0;
    gun->Shoot();
    EXPECT_TRUE(shell->activeSelf());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(body->freezeRotation);
    EXPECT_TRUE(shell->getComponent<tvx::BoxCollider>()->enabled());
    frames(5, kDt);
    EXPECT_GT(glm::length(body->velocity()), 0.0f);
}

TEST_F(ShellsAndArrowsTest, AnArrowSticksInAWallAndMovesWithIt) {
    makeWalls({{40, 18, 0}, {40, 19, 0}}, 5);
    tvx::Object* arrow = makeArrow(Tolvex::target::enemies);
    const int impacts = counterOn(arrow->getComponent<ArrowScript>()->onArrowImpact);
    begin();
    arrow->setPosition({600, 300, 0});
    arrow->setActive(true);
    // 200 units a second is 4 per frame, so 30 frames would carry the arrow from 600 to 720 if the
    // wall did not stop it short of 640.
    arrow->getComponent<tvx::RigidBody>()->setVelocity({200, 0});
    frames(30, kDt);
    EXPECT_EQ(counters[impacts]->count, 1);
    EXPECT_EQ(arrow->parent(), &walls->object());
    EXPECT_EQ(arrow->getComponent<tvx::RigidBody>(), nullptr);
    EXPECT_EQ(arrow->getComponent<tvx::BoxCollider>(), nullptr);
    const glm::vec3 stuck = arrow->position();
    EXPECT_LT(stuck.x, 640.0f);
    // The arrow has no body of its own any more, so its place follows from its parent: 10 units
    // for the wall are 10 for the arrow.
    walls->object().setPosition({10, 0, 0});
    EXPECT_NEAR(arrow->position().x, stuck.x + 10, 1e-3f);
}

TEST_F(ShellsAndArrowsTest, AnArrowHurtsWhomItIsAimedAtAndPassesTheOther) {
    struct Case {
        Tolvex::target aimedAt;
        bool atEnemy; // what it touches: an enemy or the player
        bool sticks;
    } cases[] = {{Tolvex::target::enemies, true, true},
                 {Tolvex::target::enemies, false, false},
                 {Tolvex::target::player, false, true}};
    auto* health = player->addComponent<PlayerHealth>();
    begin();
    for (const Case& c : cases) {
        tvx::Object* victim = c.atEnemy ? makeEnemy({600, 100, 0}, false) : player;
        tvx::Object* arrow = makeArrow(c.aimedAt);
        arrow->setActive(true);
        frames(1, kDt);
        auto* script = arrow->getComponent<ArrowScript>();
        tvx::Collision hit;
        hit.other = victim;
        const float healthBefore = health->health;
        // The contact is handed over directly, so the outcome rests on whom the arrow is aimed at
        // and not on its flight. The frame before lets the script start; the one after lets the
        // removal of the body take effect.
        script->onContact(hit);
        frames(1, kDt);
        EXPECT_EQ(arrow->getComponent<tvx::RigidBody>() == nullptr, c.sticks);
        if (c.sticks) {
            EXPECT_EQ(arrow->position(), victim->position());
        }
        if (c.atEnemy) {
            EXPECT_EQ(victim->getComponent<DamageTaker>()->taken, c.sticks ? 7 : 0);
        } else if (c.sticks) {
            EXPECT_FLOAT_EQ(health->health, healthBefore - 7);
        }
    }
}

} // namespace
