/*
 * Checks how an enemy's health takes damage and what its death sets off: the score, the explosion,
 * the pickups and the removal from the manager's lists. The usual path is that victim() builds an
 * enemy and runs its first frame, a hit changes the health at once, and the following step()
 * carries out the death. The score and the random generator are shared state; the fixture resets
 * both before each test, and a test that needs other values sets them just before the hit.
 * Whatever is needed from a dying enemy is read before that step(), because its object is gone
 * afterwards.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "platform/Collision.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

using Tolvex::HealthScore;

class HealthScoreTest : public enemytest::EnemyFixture {
  protected:
    // An enemy without movement (so nothing else draws random numbers), with
    // an explosion template and two pickups.
    Enemy victim(glm::vec2 at = {40, 60}) {
        Enemy e = makeEnemy(
            at, [](Tolvex::AI_movement&) {}, false);
        // The enemy stands at 30 degrees and the explosion template at 45, so the tests can tell
        // whose rotation a copy was given.
        e.object->setAngle(30);
        boom = tvx::Object::create("Boom Template");
        boom->setActive(false);
        boom->setAngle(45);
        e.health->boom = boom;
        e.health->scoreValue = 25;
        for (const char* name : {"Ammo A", "Ammo B"}) {
            tvx::Object* t = tvx::Object::create(name);
            t->setActive(false);
            e.health->cartridges.push_back(t);
        }
        step(); // its first frame
        return e;
    }
    std::vector<tvx::Object*> allObjects() {
        std::vector<tvx::Object*> out;
        // The walk lists an object before its children and keeps the scene's own order, which the
        // drop test relies on when it compares names by index.
        for (tvx::Object* o : scene().roots())
            collect(o, out);
        return out;
    }
    static void collect(tvx::Object* o, std::vector<tvx::Object*>& out) {
        out.push_back(o);
        for (tvx::Object* c : o->children())
            collect(c, out);
    }
    // Copies of the enemy's pickups: named like a template, not one of them.
    static bool isDrop(const tvx::Object* o, const std::vector<tvx::Ref<tvx::Object>>& templates) {
        // The templates stay in the scene beside their copies and share their names, so the name
        // alone would count them as drops too.
        if (o->name() != "Ammo A" && o->name() != "Ammo B") return false;
        for (const auto& t : templates)
            if (t.get() == o) return false;
        return true;
    }
    // Only the other object is filled in. The tests hand the result straight to onContact(), where
    // its tag decides which rule applies.
    tvx::Collision touchBy(const char* tag) {
        tvx::Object* other = tvx::Object::create(std::string(tag) + " Shot");
        other->setTag(tag);
        tvx::Collision c;
        c.other = other;
        return c;
    }

    // The template of the latest victim() call; the searches for an explosion use it to tell the
    // copy from its original.
    tvx::Object* boom = nullptr;
};

TEST_F(HealthScoreTest, DamageCountsAtOnceAndDeathComesInTheNextFrame) {
    Enemy e = victim();
    const int hurt = counterOn(e.health->onEnemyTakeDamage);
    const int died = counterOn(e.health->onEnemyDie);
    e.health->laserDamage(4);
    EXPECT_EQ(e.health->health, 6);
    EXPECT_EQ(count(hurt), 1);
    // The second hit takes the health from 6 to exactly 0, which is already enough to die.
    e.health->laserDamage(6);
    EXPECT_EQ(e.health->health, 0);
    EXPECT_FALSE(e.object->destroyPending()) << "not before its next frame";
    EXPECT_EQ(ScoreManager::score, 0);
    // The Ref turns false once the object is removed, so it can be tested after the step, when the
    // raw pointer can't be used any more.
    const tvx::Ref<tvx::Object> gone = e.object;
    const glm::vec3 at = e.object->position();
    step();
    EXPECT_FALSE(gone) << "removed at the end of that frame";
    EXPECT_EQ(ScoreManager::score, 25);
    EXPECT_EQ(count(died), 1);
    tvx::Object* explosion = nullptr;
    for (tvx::Object* o : allObjects())
        if (o->name() == "Boom Template" && o != boom) explosion = o;
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->position(), at);
    EXPECT_NEAR(explosion->angle(), 45, 1e-3f) << "the template's rotation, not the enemy's";
}

// A stored score near the top of the range (the reader takes any int) and
// scores of either extreme from a prefab: the running score stops at the ends
// of the range instead of wrapping round to the other end.
TEST_F(HealthScoreTest, TheScoreStopsAtTheEndsOfItsRange) {
    struct Case {
        int start, value, expected;
    };
    // 2147483600 + 100 would be 53 above the largest int, so it stops at 2147483647. The last
    // case, 100 - 2147483648 = -2147483548, fits and must come out exact. The lowest int is
    // written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    for (const Case c :
         {Case{2147483600, 100, 2147483647}, Case{2147483647, 2147483647, 2147483647},
          Case{-2147483647, -2147483647 - 1, -2147483647 - 1}, Case{100, -2147483647 - 1, -2147483548}}) {
        ScoreManager::score = c.start;
        Enemy e = victim();
        e.health->scoreValue = c.value;
        e.health->laserDamage(10);
        step();
        EXPECT_EQ(ScoreManager::score, c.expected) << c.start << " + " << c.value;
    }
}

TEST_F(HealthScoreTest, SeveralHitsInOneFrameAllCountAndDeathRunsOnce) {
    Enemy e = victim();
    const int died = counterOn(e.health->onEnemyDie);
    // The second hit already brings the health to 0; the later ones still count, down to -10, and
    // the missile takes another 2000.
    for (int i = 0; i < 4; ++i)
        e.health->laserDamage(5);
    e.health->onContact(touchBy("Missile"));
    EXPECT_EQ(e.health->health, 10 - 20 - 2000);
    step();
    EXPECT_EQ(count(died), 1);
    EXPECT_EQ(ScoreManager::score, 25) << "one score addition";
    int explosions = 0;
    for (tvx::Object* o : allObjects())
        explosions += o->name() == "Boom Template" && o != boom;
    EXPECT_EQ(explosions, 1);
}

TEST_F(HealthScoreTest, NegativeDamageHealsAndNothingIsClamped) {
    Enemy e = victim();
    e.health->laserDamage(-15);
    EXPECT_EQ(e.health->health, 25);
    step();
    EXPECT_TRUE(e.object->activeSelf());
}

// Health and damage as a prefab may hold them, to the integers' ends: the
// health stops there instead of wrapping round (which would also be undefined).
TEST_F(HealthScoreTest, HealthStopsAtTheEndsOfTheIntegersWhateverTheDamage) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct Case {
        int health;
        double damage;
        int left;
    };
    // The damage is first brought into the int range, then the exact difference is limited: 1e300
    // counts as kMax, so 10 is left at 10 - kMax and not at kMin. kMin less kMin must give 0,
    // although kMin has no positive counterpart in an int. -1 less kMax lands exactly on kMin.
    for (const Case c :
         {Case{10, kMax, 10 - kMax}, Case{-10, kMax, kMin}, Case{kMin, 1, kMin}, Case{kMin, kMax, kMin},
          Case{0, kMin, kMax}, Case{10, kMin, kMax}, Case{kMax, -1, kMax}, Case{kMax, kMin, kMax},
          Case{kMin, kMin, 0}, Case{kMax, kMax, 0}, Case{-1, kMax, kMin}, Case{10, 1e300, 10 - kMax},
          Case{10, -1e300, kMax}, Case{kMin, -1, kMin + 1}}) {
        Enemy e = victim();
        e.health->health = c.health;
        // The health is read before another frame runs, so an enemy brought to zero or below is
        // still there to look at.
        e.health->takeDamage(c.damage, {});
        EXPECT_EQ(e.health->health, c.left) << c.health << " less " << c.damage;
    }
}

TEST_F(HealthScoreTest, DeathLeavesEveryEnemyListAndOnlyItsOwnEntries) {
    Enemy e = victim();
    tvx::Object* other = tvx::Object::create("Other Enemy");
    for (auto* list : {&manager->Enemies, &manager->enemiesPositions, &manager->activeEnemies,
                       &manager->pursuitingEnemies}) {
        // This enemy has no movement and joins no list by itself, so the test enters it, behind
        // another object that must survive the removal.
        list->push_back(other);
        list->push_back(e.object);
    }
    e.health->laserDamage(10);
    step();
    for (auto* list : {&manager->Enemies, &manager->enemiesPositions, &manager->activeEnemies,
                       &manager->pursuitingEnemies}) {
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ((*list)[0].get(), other);
    }
}

TEST_F(HealthScoreTest, AMovingEnemyKilledLeavesTheListsItJoined) {
    player->setPosition({0, 0, 0});
    // Unlike victim(), this enemy has its movement, and 50 units from the player is inside its
    // close zone of 100, so it enters the lists by itself.
    Enemy e = makeEnemy({50, 0});
    e.health->boom = tvx::Object::create("Boom");
    step(2);
    // Without these checks the empty lists at the end would prove nothing.
    ASSERT_TRUE(listed(manager->Enemies, e.object));
    ASSERT_TRUE(listed(manager->activeEnemies, e.object));
    e.health->laserDamage(100);
    step();
    EXPECT_TRUE(manager->Enemies.empty());
    EXPECT_TRUE(manager->enemiesPositions.empty());
    EXPECT_TRUE(manager->activeEnemies.empty());
}

// Drops: the roll is the first draw of the death sequence, so with a known
// seed the test draws it first and then lets the enemy die on the same seed.
struct DropCase {
    float chance;
    uint64_t seed;
};

class DropTest : public HealthScoreTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, AllPickupsOrNoneByCartridgeChance) {
    const DropCase c = GetParam();
    Enemy e = victim();
    e.health->CartridgeChance = c.chance;
    // Seeding comes after victim(), so draws made while the enemy is built don't count. The second
    // seeding below rewinds the generator, and nothing may draw between it and the death, or the
    // enemy would get another roll than the test did.
    tvx::Random::seed(c.seed);
    const float roll = tvx::Random::range(0.0f, 100.0f);
    tvx::Random::seed(c.seed);
    const glm::vec3 at = e.object->position();
    const auto templates = e.health->cartridges; // the enemy is gone after the frame
    e.health->laserDamage(10);
    step();
    std::vector<tvx::Object*> drops;
    for (tvx::Object* o : allObjects())
        if (isDrop(o, templates)) drops.push_back(o);
    // The comparison is strict, so a chance of 0 drops nothing even on a roll of 0.
    const bool dropped = c.chance > roll;
    ASSERT_EQ(drops.size(), dropped ? 2u : 0u) << "chance " << c.chance << ", roll " << roll;
    if (dropped) {
        EXPECT_EQ(drops[0]->name(), "Ammo A") << "in array order";
        EXPECT_EQ(drops[1]->name(), "Ammo B");
    }
    for (tvx::Object* d : drops) {
        // The offset is measured from the place of death: 1 to 4 units in x and 1 to 3 in y, so a
        // pickup never lies exactly on that spot.
        const glm::vec3 off = d->position() - at;
        EXPECT_GE(off.x, 1);
        EXPECT_LE(off.x, 4);
        EXPECT_GE(off.y, 1);
        EXPECT_LE(off.y, 3);
        EXPECT_NEAR(d->angle(), 30, 1e-3f) << "with the enemy's rotation";
    }
}

INSTANTIATE_TEST_SUITE_P(Chances, DropTest,
                         ::testing::Values(DropCase{0, 1}, DropCase{0, 2}, DropCase{100, 1}, DropCase{100, 2},
                                           DropCase{30, 3}, DropCase{30, 4}, DropCase{50, 5}, DropCase{50, 6},
                                           DropCase{70, 7}, DropCase{70, 8}));

TEST_F(HealthScoreTest, BulletHitsFlashAndWithoutAWeaponSelectorDealNothing) {
    Enemy e = victim();
    e.health->muzzleFlash = "muzzle_flash";
    e.health->framesToFlash = 2;
    const int hurt = counterOn(e.health->onEnemyTakeDamage);
    // The fixture's manager has no weapon selector to give the bullet's damage, so the hit is
    // logged and costs nothing, but the flash still runs.
    e.health->onContact(touchBy("Bullet"));
    EXPECT_TRUE(tvx::log::contains("No Weapon Selection attached in GameManger."));
    EXPECT_EQ(e.health->health, 10);
    EXPECT_EQ(count(hurt), 0);
    EXPECT_EQ(e.sprite->sprite, "muzzle_flash");
    step();
    EXPECT_EQ(e.sprite->sprite, "muzzle_flash");
    step();
    EXPECT_EQ(e.sprite->sprite, "enemy_idle_0") << "back after framesToFlash frames";
}

TEST_F(HealthScoreTest, FlashRules) {
    struct Case {
        bool enable;
        int frames;
        const char* afterHit;
    };
    // A flash needs both the switch and at least one frame. The sprite is read right after the
    // hit, before a frame could put it back.
    for (const Case c :
         {Case{true, 0, "enemy_idle_0"}, Case{false, 3, "enemy_idle_0"}, Case{true, 3, "hit"}}) {
        Enemy e = victim();
        e.health->muzzleFlash = "hit";
        e.health->enableFlash = c.enable;
        e.health->framesToFlash = c.frames;
        e.health->onContact(touchBy("Bullet"));
        EXPECT_EQ(e.sprite->sprite, c.afterHit) << "enable " << c.enable << ", frames " << c.frames;
    }
}

TEST_F(HealthScoreTest, AMissileCostsTwoThousandAndOtherTagsNothing) {
    Enemy e = victim();
    // 2500 leaves 500 after the missile, so the enemy is still alive when the other tags touch it.
    e.health->health = 2500;
    const int hurt = counterOn(e.health->onEnemyTakeDamage);
    e.health->onContact(touchBy("Missile"));
    EXPECT_EQ(e.health->health, 500);
    EXPECT_EQ(count(hurt), 1);
    e.health->onContact(touchBy("EnemyBullet"));
    e.health->onContact(touchBy("Walls"));
    EXPECT_EQ(e.health->health, 500);
    EXPECT_EQ(count(hurt), 1);
}

TEST_F(HealthScoreTest, WithBulletsTagMissileAMissileRunsBothRules) {
    Enemy e = victim();
    e.health->health = 2500;
    e.health->bulletsTag = "Missile";
    e.health->muzzleFlash = "hit";
    // One contact matches both rules: the bullet rule flashes and deals nothing for want of a
    // selector, the missile rule takes 2000.
    e.health->onContact(touchBy("Missile"));
    EXPECT_EQ(e.health->health, 500);
    EXPECT_TRUE(tvx::log::contains("No Weapon Selection attached in GameManger.")) << "the bullet rule ran";
    EXPECT_EQ(e.sprite->sprite, "hit");
}

TEST_F(HealthScoreTest, TheHitFlagOperationsAllRaiseTakeDamage) {
    Enemy e = victim();
    const int hurt = counterOn(e.health->onEnemyTakeDamage);
    EXPECT_FALSE(e.health->wasHit());
    e.health->hit(true);
    EXPECT_TRUE(e.health->wasHit());
    // Reading the flag raises the event as well: wasHit(), hit(true) and wasHit() again make
    // three.
    EXPECT_EQ(count(hurt), 3);
    EXPECT_EQ(e.health->health, 10);
}

TEST_F(HealthScoreTest, WithoutAnExplosionTheEnemyStillDies) {
    Enemy e = victim();
    // A missing explosion is only reported; the score and the removal must not depend on it.
    e.health->boom = nullptr;
    e.health->laserDamage(10);
    const tvx::Ref<tvx::Object> gone = e.object;
    step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(ScoreManager::score, 25);
    EXPECT_TRUE(tvx::log::contains("HealthScore: \"Enemy\" has no boom; it dies without an explosion."));
}

} // namespace
