/*
 * Fires bullets cloned from the fixture's template into a small world of walls and enemies, then
 * checks flight, lifetime, muzzle flash, wall damage and splashes. The tests set fields on the
 * template first, call begin(), and fire afterwards, so that each clone starts with those values.
 * Time moves by frames(n, kDt), where 50 steps make one second. Walls are checked through both the
 * level generator's health values and the tile map, which have to agree when a cell breaks.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/Collision.h"
#include "platform/Time.h"
#include "weapons/WeaponFixture.h"

using namespace weapontest;

namespace {

class BulletsTest : public WeaponFixture {
  protected:
    // A bullet of its own (not the gun's), switched on at `at` heading `angle`.
    tvx::Object* fire(glm::vec3 at, float angle) {
        // The clone is placed and turned before it is switched on, because switching on starts its
        // flight, lifetime and muzzle flash.
        tvx::Object* b = tvx::instantiate(*bulletTemplate);
        b->setPosition(at);
        b->setAngle(angle);
        b->setActive(true);
        return b;
    }
    // Has to run before fire(): the splash is hung on the template, and a bullet cloned earlier
    // would not have it.
    tvx::Object* makeSplash() {
        tvx::Object* s = tvx::Object::create("Splash");
        s->setActive(false);
        bulletTemplate->getComponent<BulletDamage>()->splash = s;
        return s;
    }
};

TEST_F(BulletsTest, ABulletFliesAlongItsUpAxisAndSwitchesOffAfterItsLifetime) {
    auto* move = bulletTemplate->getComponent<MoveForward>();
    move->maxSpeed = 5;
    begin();
    tvx::Object* b = fire({100, 100, 0}, 90);                // heading left
    b->getComponent<tvx::RigidBody>()->setVelocity({40, 0}); // and its body drifting right
    frames(50, kDt);                                         // one second
    // The bullet's own speed and its body's velocity add up: 5 units left and 40 right in one
    // second put it at x = 135.
    EXPECT_NEAR(b->position().x, 100 - 5 + 40, 0.05f);
    EXPECT_NEAR(b->position().y, 100, 1e-3f);
    EXPECT_TRUE(b->activeSelf());
    // 50 + 101 steps make 3.02 s, just past the lifetime.
    frames(101, kDt); // past three seconds
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(BulletsTest, AnEarlySwitchOffCancelsTheLifetimeOfThatFlight) {
    bulletTemplate->getComponent<MoveForward>()->destroyTime = 0.5f;
    begin();
    tvx::Object* b = fire({100, 100, 0}, 0);
    frames(10, kDt); // 0.2 s
    b->setActive(false);
    b->setActive(true);
    // Had the first flight's 0.5 s timer survived the switch-off, the bullet would be gone by now.
    frames(20, kDt); // 0.6 s after the first switch-on, 0.4 after the second
    EXPECT_TRUE(b->activeSelf());
    // 26 steps since the second switch-on make 0.52 s, so the new timer has run out.
    frames(6, kDt);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(BulletsTest, TheMuzzleFlashShowsForItsFramesAfterEachSwitchOn) {
    begin();
    tvx::Object* b = fire({100, 100, 0}, 0);
    auto* s = b->getComponent<tvx::SpriteRenderer>();
    EXPECT_EQ(s->sprite, "bullet_flash");
    frames(1, kDt);
    EXPECT_EQ(s->sprite, "bullet_flash");
    // The flash lasts through the first frame and gives way on the second; switching on again
    // starts the count anew.
    frames(1, kDt);
    EXPECT_EQ(s->sprite, "bullet");
    b->setActive(false);
    b->setActive(true);
    EXPECT_EQ(s->sprite, "bullet_flash");
}

TEST_F(BulletsTest, ABulletWithoutASpriteStillFliesAndSaysSo) {
    tvx::Object* plain = tvx::Object::create("Plain Bullet");
    plain->setActive(false);
    auto* move = plain->addComponent<MoveForward>();
    move->maxSpeed = 50;
    begin();
    plain->setActive(true);
    frames(10, kDt);
    EXPECT_TRUE(logMentions("no sprite or spriterenderer"));
    // Angle 0 is straight up: 50 units a second for 0.2 s gives y = 10.
    EXPECT_NEAR(plain->position().y, 10.0f, 1e-3f);
}

TEST_F(BulletsTest, ABulletStrikingAWallBreaksTheCellBehindTheContact) {
    // Cells are 16 units wide, and 2 health takes two hits at the template's damage of 1. The
    // cells above and below show that a hit stays in its own row.
    makeWalls({{30, 18, 0}, {30, 19, 0}, {30, 20, 0}}, 2);
    tvx::Object* splash = makeSplash();
    begin();
    // From the left, level with the middle of cell (30, 19): x = 480, y = 304..320.
    tvx::Object* b = fire({440, 312, 0}, -90);
    frames(20, kDt);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FLOAT_EQ(levelGen->healthValues.at({30, 19, 0}), 1);
    EXPECT_EQ(walls->getTile({30, 19, 0}), wallTile);
    // Its own splash, under "Splashes And Blows", shown where it struck.
    tvx::Object* own = b->getComponent<BulletDamage>()->_splash.get();
    ASSERT_TRUE(own);
    EXPECT_NE(own, splash);
    EXPECT_EQ(own->parent(), manager->SplashesAndBlows.get());
    EXPECT_TRUE(own->activeSelf());
    EXPECT_NEAR(own->position().y, 312, 1e-3f);

    // The same bullet is used again, as a pooled one would be. Its second hit takes the cell from
    // 1 to 0, which removes both the health entry and the tile.
    b->setPosition({440, 312, 0});
    b->setActive(true);
    frames(20, kDt);
    EXPECT_FALSE(levelGen->healthValues.contains({30, 19, 0}));
    EXPECT_EQ(walls->getTile({30, 19, 0}), nullptr);
    EXPECT_EQ(walls->getTile({30, 18, 0}), wallTile);
}

TEST_F(BulletsTest, EachContactPointDamagesItsCellAndNotANumberDamagesNone) {
    makeWalls({{10, 10, 0}, {10, 11, 0}}, 10);
    begin();
    tvx::Object* b = fire({100, 100, 0}, 180);
    frames(1, kDt); // its first frame finds the level generator
    auto* damage = b->getComponent<BulletDamage>();
    damage->damage = 2;
    tvx::Collision c;
    c.other = &walls->object();
    c.contactCount = 2;
    // Both on the wall's left face (x = 160), normals out of the wall toward the bullet.
    c.contacts[0] = {{160, 170}, {-1, 0}, 0};
    c.contacts[1] = {{160, 175}, {-1, 0}, 0};
    damage->onContact(c);
    // Two points at 2 damage each: 10 - 4 = 6.
    EXPECT_FLOAT_EQ(levelGen->healthValues.at({10, 10, 0}), 6); // twice the same cell
    EXPECT_FLOAT_EQ(levelGen->healthValues.at({10, 11, 0}), 10);
    EXPECT_FALSE(b->activeSelf());

    // A NaN subtracted from the health would stick there and fail later comparisons, so the hit
    // has to leave the value at 6 and be logged.
    damage->damage = std::numeric_limits<float>::quiet_NaN();
    damage->onContact(c);
    EXPECT_FLOAT_EQ(levelGen->healthValues.at({10, 10, 0}), 6);
    EXPECT_EQ(walls->getTile({10, 10, 0}), wallTile);
    EXPECT_TRUE(logMentions("not a number"));
}

TEST_F(BulletsTest, ABulletStrikingAnEnemyLeavesTheDamageToTheEnemy) {
    makeSplash();
    tvx::Object* enemy = makeEnemy({500, 300, 0});
    // The listener goes on the template's event before the clone is made, and the bullet carries
    // it along.
    const int hits = counterOn(bulletTemplate->getComponent<BulletDamage>()->onBulletImpactEnemy);
    begin();
    tvx::Object* b = fire({440, 300, 0}, -90);
    frames(20, kDt);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(counters[hits]->count, 1);
    EXPECT_EQ(enemy->getComponent<DamageTaker>()->calls, 0);
    EXPECT_TRUE(b->getComponent<BulletDamage>()->_splash->activeSelf());
    EXPECT_FALSE(logMentions("Please add Splash Prefab!"));
}

TEST_F(BulletsTest, AnEnemyStruckByABulletWithoutASplashIsReported) {
    makeEnemy({500, 300, 0});
    begin();
    tvx::Object* b = fire({440, 300, 0}, -90);
    frames(20, kDt);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(logMentions("Please add Splash Prefab!"));
}

TEST_F(BulletsTest, SleepSlowsTheGameAndWakingRemovesTheBullet) {
    begin();
    tvx::Object* b = fire({100, 100, 0}, 0);
    // The reference turns false once the object is destroyed, whereas the plain pointer b would
    // dangle.
    tvx::Ref<tvx::Object> ref = b;
    auto* damage = b->getComponent<BulletDamage>();
    damage->ProjectileSleep();
    EXPECT_FLOAT_EQ(tvx::Time::timeScale(), 0.001f);
    damage->WakeUp();
    EXPECT_FLOAT_EQ(tvx::Time::timeScale(), 1.0f);
    // The removal is checked after a further frame, not straight after WakeUp().
    frames(1, kDt);
    EXPECT_FALSE(ref);
}

} // namespace
