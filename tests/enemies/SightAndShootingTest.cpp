// The enemies' eyes, weapon mounts, guns and bullets in the small arena of
// EnemyFixture: a player with a body and a circle on layer 8, published in the
// game manager's player slot, and enemies on layer 9.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/BulletDamageForEnemy.h"
#include "enemies/EnemyBulletFlight.h"
#include "enemies/EnemyComponents.h"
#include "enemies/EnemyShootingNew.h"
#include "enemies/FacesPlayerNew.h"
#include "enemies/TurnToward.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "player/PlayerHealth.h"

namespace enemytest {
namespace {

constexpr int kPlayerLayer = 8;
constexpr int kBulletLayer = BulletDamageForEnemy::kEnemyBulletLayer;
constexpr int kSight = (1 << 0) | (1 << kPlayerLayer); // walls and the player

class SightTest : public EnemyFixture {
  protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        counters.clear();                  // a table's cases start the arena afresh
        Tolvex::registerEnemyComponents(); // bullets are copied from a template
        player->setLayer(kPlayerLayer);
        playerBody = player->addComponent<tvx::RigidBody>();
        playerBody->freezeRotation = true;
        player->addComponent<tvx::CircleCollider>()->radius = 6;
        Tolvex::GameManager::_player = player;
    }
    void TearDown() override {
        Tolvex::GameManager::_player = nullptr;
        EnemyFixture::TearDown();
    }

    // An enemy at the origin with a close zone of `zone` that stands still
    // (its movement switched off) in `mode`, or moves on its own.
    Enemy standingEnemy(float zone, Tolvex::modes mode = Tolvex::activeMode) {
        Enemy e = makeEnemy({0, 0}, [zone](Tolvex::AI_movement& ai) {
            ai.radius = zone;
            ai.DistRangeMin = zone / 3;
        });
        e.eyes->rotSpeed = 1e6f; // turns all the way in one step
        e.eyes->layers = kSight;
        e.eyes->seekTimer = 10;
        e.body->setKinematic(true);
        e.ai->_modes = mode;
        return e;
    }

    // The mount as a child of the enemy, with `gunCount` gun objects below it.
    Tolvex::FacesPlayerNew* mountOn(Enemy& e, int gunCount = 2) {
        auto* mountObject = tvx::Object::create("Mount", e.object);
        mountObject->setActive(false);
        auto* mount = mountObject->addComponent<Tolvex::FacesPlayerNew>();
        mount->rotSpeed = 1e6f;
        mount->layers = kSight;
        for (int i = 0; i < gunCount; ++i)
            mount->weapons.push_back(tvx::Object::create("Gun", mountObject));
        mountObject->setActive(true);
        return mount;
    }

    // An enemy bullet template: tag, layer 14, a fast body, a small circle, its flight and its hits.
    tvx::Object* bulletTemplate(float speed) {
        auto* b = tvx::Object::create("Enemy Bullet");
        b->setActive(false);
        b->setTag("EnemyBullet");
        b->setLayer(kBulletLayer);
        auto* body = b->addComponent<tvx::RigidBody>();
        body->gravityScale = 0;
        body->continuous = true;
        body->mass = 0.05f;
        b->addComponent<tvx::CircleCollider>()->radius = 2;
        b->addComponent<Tolvex::EnemyBulletFlight>()->speed = speed;
        b->addComponent<BulletDamageForEnemy>();
        return b;
    }

    // A gun on its own object under the enemy, facing up (no mount), ready to fire.
    Tolvex::EnemyShootingNew* gunOn(Enemy& e, int pool, bool expand, float reach = 500) {
        auto* gunObject = tvx::Object::create("Gun", e.object);
        gunObject->setActive(false);
        auto* gun = gunObject->addComponent<Tolvex::EnemyShootingNew>();
        gun->bullets.prefab = bulletTemplate(300);
        gun->bullets.amount = pool;
        gun->bullets.expand = expand;
        gun->FireEnableDistance = reach;
        gun->fireDelay = 0.1f;
        gunObject->setActive(true);
        return gun;
    }

    static bool allActive(const Tolvex::FacesPlayerNew& mount, bool on) {
        for (const auto& w : mount.weapons)
            if (w.get()->activeSelf() != on) return false;
        return true;
    }

    tvx::RigidBody* playerBody = nullptr;
};

TEST_F(SightTest, TheSightRayFindsThePlayerOutsideTheZoneUnlessAWallStandsBetween) {
    struct Case {
        const char* what;
        glm::vec2 playerAt;
        bool wall;
        bool seen;
    } cases[] = {
        {"in the open, outside the zone", {60, 0}, false, true},
        {"behind a wall", {60, 0}, true, false},
        {"beyond the ray's 100 units", {0, 130}, false, false},
        {"inside the close zone", {20, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        player->setPosition({c.playerAt, 0});
        if (c.wall) makeWall({30, 0}, {4, 40});
        Enemy e = standingEnemy(40);
        e.ai->setEnabled(false);
        e.ai->PlayerEnterTrigger = glm::length(c.playerAt) < 40;
        step(1);
        EXPECT_EQ(e.eyes->seePlayer, c.seen);
        EXPECT_EQ(e.eyes->seekPlayer, c.seen);
        // The eyes turned their up axis to the player whatever they saw.
        const glm::vec3 up = e.eyes->object().up();
        EXPECT_NEAR(glm::dot(glm::vec2(up), glm::normalize(c.playerAt)), 1.0f, 1e-3f);
        TearDown();
    }
    SetUp(); // the fixture's own TearDown follows
}

TEST_F(SightTest, ThePlayerEnteringTheZoneLowersBothFlags) {
    player->setPosition({60, 0, 0});
    Enemy e = standingEnemy(40);
    e.ai->setEnabled(false);
    step(1);
    ASSERT_TRUE(e.eyes->seePlayer);
    e.ai->PlayerEnterTrigger = true;
    step(1);
    EXPECT_FALSE(e.eyes->seePlayer);
    EXPECT_FALSE(e.eyes->seekPlayer);
}

TEST_F(SightTest, SeekingFollowsTheTrailAndStopsWhenAResetFindsThePlayerHidden) {
    player->setPosition({60, 0, 0});
    Enemy e = standingEnemy(40);
    e.ai->setEnabled(false);
    e.ai->onStart(); // the movement never had a frame: it finds the trail here
    e.eyes->seekTimer = 0.1f;
    e.eyes->timer = 0.1f;
    e.body->setKinematic(false);
    addMarker({0, 80});
    step(1);
    ASSERT_TRUE(e.eyes->seekPlayer);
    step(1); // following: the pursuit's velocity heads for the trail marker
    EXPECT_GT(e.body->velocity().y, 0.0f);
    makeWall({30, 0}, {4, 40});
    e.body->setKinematic(true);
    step(10); // the timer ran out with the player hidden
    EXPECT_FALSE(e.eyes->seePlayer);
    EXPECT_FALSE(e.eyes->seekPlayer);
}

TEST_F(SightTest, AnActiveEnemyThatSeesThePlayerSlipOutOfTheZonePursuesItAlongTheTrail) {
    struct Case {
        const char* what;
        bool wall; // between the enemy and where the player went
        bool pursues;
    } cases[] = {
        {"in sight", false, true},
        {"behind a wall", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        player->setPosition({20, 0, 0});
        Enemy e = standingEnemy(40);
        e.body->setKinematic(false);
        addMarker({50, 0});
        step(5);
        ASSERT_EQ(e.ai->_modes, Tolvex::activeMode);
        if (c.wall) makeWall({45, 0}, {4, 60});
        player->setPosition({70, 0, 0});
        bool pursued = false;
        for (int i = 0; i < 20 && !pursued; ++i) {
            step(1);
            pursued = e.ai->_modes == Tolvex::pursuitMode;
        }
        EXPECT_EQ(pursued, c.pursues);
        step(1); // the first pursuit step joins the pursuing list
        EXPECT_EQ(listed(manager->pursuitingEnemies, e.object), c.pursues);
        TearDown();
    }
    SetUp();
}

TEST_F(SightTest, InTheZoneTheMountTurnsAndKeepsItsWeaponsByTheRolledChance) {
    struct Case {
        const char* what;
        float chance;
        float roll; // the last roll, kept for the window
        bool on;
    } cases[] = {
        {"a sure chance", 100, 99, true},
        {"no chance", 0, 0, false},
        {"a roll of exactly the chance", 50, 50, false},
        {"a roll under the chance", 50, 49.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        player->setPosition({0, 20, 0});
        Enemy e = standingEnemy(40);
        auto* mount = mountOn(e);
        mount->shootChance = c.chance;
        mount->ShootPercentage = c.roll;
        mount->rTimr = 5; // no new roll in this step
        step(1);
        EXPECT_TRUE(allActive(*mount, c.on));
        TearDown();
    }
    SetUp();
}

TEST_F(SightTest, TheChanceIsRolledAtMostOnceASecondAndOnlyWithThePlayerInTheLineOfFire) {
    player->setPosition({0, 20, 0});
    Enemy e = standingEnemy(40);
    // Its legs stay still so the wall below stands between it and the player;
    // a roaming enemy could be anywhere by then, even where the wall goes.
    e.ai->SpeedMin = e.ai->SpeedMax = 0;
    auto* mount = mountOn(e);
    EXPECT_FALSE(allActive(*mount, true)) << "the weapons start switched off";
    step(1); // rTimr starts at 0: the first step in the line of fire rolls
    const float first = mount->ShootPercentage;
    EXPECT_FLOAT_EQ(mount->rTimr, Tolvex::FacesPlayerNew::kRollWindow);
    for (int i = 0; i < 45; ++i) {
        step(1);
        ASSERT_EQ(mount->ShootPercentage, first) << "step " << i;
    }
    step(10); // past one second: a new roll
    EXPECT_NE(mount->ShootPercentage, first);
    EXPECT_GT(mount->rTimr, 0.7f);

    // A wall in the line of fire switches the weapons off and rolls nothing.
    mount->shootChance = 100;
    makeWall({0, 10}, {40, 4});
    const float kept = mount->ShootPercentage;
    step(60);
    EXPECT_TRUE(allActive(*mount, false));
    EXPECT_EQ(mount->ShootPercentage, kept);
}

TEST_F(SightTest, OutsideTheZoneTheMountNeitherTurnsNorTouchesItsWeapons) {
    player->setPosition({60, 0, 0});
    Enemy e = standingEnemy(40);
    e.ai->setEnabled(false);
    auto* mount = mountOn(e);
    mount->shootChance = 100;
    mount->weapons[0].get()->setActive(true);
    step(5);
    EXPECT_FALSE(mount->PlayerEnterTrigger);
    EXPECT_TRUE(mount->weapons[0].get()->activeSelf());
    EXPECT_FALSE(mount->weapons[1].get()->activeSelf());
    EXPECT_NEAR(mount->object().angle(), 0.0f, 1e-4f);
}

TEST_F(SightTest, AMissingWeaponIsReportedAndStopsTheSwitchingOn) {
    player->setPosition({0, 20, 0});
    Enemy e = standingEnemy(40);
    auto* mount = mountOn(e, 1);
    mount->weapons.insert(mount->weapons.begin(), tvx::Ref<tvx::Object>());
    mount->shootChance = 100;
    step(1);
    EXPECT_TRUE(tvx::log::contains("Not all Enemy weapons has been set"));
    EXPECT_FALSE(mount->weapons[1].get()->activeSelf());
}

TEST_F(SightTest, AGunFiresEveryFireDelayOnlyInActiveModeAndWithinReach) {
    struct Case {
        const char* what;
        Tolvex::modes mode;
        float reach;
        int shots; // in one second
    } cases[] = {
        {"active, in reach", Tolvex::activeMode, 500, 10},
        {"active, the player beyond FireEnableDistance", Tolvex::activeMode, 50, 0},
        {"pursuit", Tolvex::pursuitMode, 500, 0},
        {"passive", Tolvex::passiveMode, 500, 0},
        {"flying", Tolvex::flyMode, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        player->setPosition({0, 80, 0});
        Enemy e = standingEnemy(100, c.mode);
        e.ai->setEnabled(false);
        auto* gun = gunOn(e, 4, true, c.reach);
        const int shots = counterOn(gun->onEnemyShoot);
        step(50); // one second; a shot at once, then one every 0.1 s
        EXPECT_EQ(count(shots), c.shots);
        TearDown();
    }
    SetUp();
}

TEST_F(SightTest, BulletsComeFromTheGunsOwnPoolUnderEnemyBullets) {
    player->setPosition({0, 80, 0});
    Enemy e = standingEnemy(100);
    e.ai->setEnabled(false);
    auto* fixed = gunOn(e, 2, false);
    fixed->bulletOffset = {0, 10, 0};
    step(1);
    ASSERT_EQ(fixed->bullets.objects.size(), 2u);
    const tvx::Object* pool = fixed->bullets.container.get();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->name(), "Enemy bullets");
    EXPECT_EQ(pool->parent(), manager->PoolParent.get());
    tvx::Object* first = fixed->bullets.objects[0].get();
    EXPECT_TRUE(first->activeSelf()) << "fired at once";
    EXPECT_EQ(first->parent(), pool);
    EXPECT_NEAR(first->position().y, 10.0f, 1e-4f) << "at the muzzle";
    step(1);
    EXPECT_NEAR(first->position().y, 10.0f + 300.0f * kDt, 0.5f) << "flying up";

    // Two in flight and no expanding: the third attempt passes silently but restarts the cooldown.
    step(5);
    EXPECT_EQ(fixed->bullets.objects.size(), 2u);
    EXPECT_TRUE(fixed->bullets.objects[1].get()->activeSelf());
    EXPECT_EQ(fixed->getBullet(), nullptr);

    auto* growing = gunOn(e, 0, true);
    const int shots = counterOn(growing->onEnemyShoot);
    step(8);
    EXPECT_EQ(count(shots), 2);
    EXPECT_EQ(growing->bullets.objects.size(), 2u) << "a new bullet each time all were flying";
}

TEST_F(SightTest, AnEmptyPoolThatCannotGrowNeverFiresButKeepsRestartingItsCooldown) {
    player->setPosition({0, 80, 0});
    Enemy e = standingEnemy(100);
    e.ai->setEnabled(false);
    auto* gun = gunOn(e, 0, false);
    const int shots = counterOn(gun->onEnemyShoot);
    step(1);
    EXPECT_FLOAT_EQ(gun->cooldownTimer, gun->fireDelay);
    step(30);
    EXPECT_EQ(count(shots), 0);
    EXPECT_GT(gun->cooldownTimer, 0.0f);
}

TEST_F(SightTest, ABulletCostsThePlayerOneHealthAndGoesBackToItsPool) {
    auto* health = player->addComponent<PlayerHealth>();
    player->setPosition({0, 60, 0});
    Enemy e = standingEnemy(100);
    e.ai->setEnabled(false);
    auto* gun = gunOn(e, 3, false);
    gun->bulletOffset = {0, 10, 0};
    gun->fireDelay = 10;
    step(1);
    const float before = health->health;
    step(15); // 50 units at 300 units/s
    EXPECT_FLOAT_EQ(health->health, before - 1);
    EXPECT_FALSE(gun->bullets.objects[0].get()->activeSelf());
}

TEST_F(SightTest, ABulletStoppedByAWallGoesBackToItsPool) {
    makeWall({0, 40}, {40, 8})->setTag("Walls");
    Enemy e = standingEnemy(100);
    e.ai->setEnabled(false);
    player->setPosition({0, 80, 0});
    auto* gun = gunOn(e, 1, false);
    gun->bulletOffset = {0, 10, 0};
    step(15);
    EXPECT_FALSE(gun->bullets.objects[0].get()->activeSelf());
    EXPECT_LT(gun->bullets.objects[0].get()->position().y, 36.0f);
}

TEST_F(SightTest, TwoEnemyBulletsTouchingSwitchLayerFourteenOffEverywhere) {
    auto& physics = tvx::PhysicsWorld::get();
    ASSERT_FALSE(physics.getIgnoreLayerCollision(kBulletLayer, kBulletLayer));
    tvx::Object* a = tvx::instantiate(*bulletTemplate(100), {-20, 200, 0}, tvx::maths::euler(-90));
    tvx::Object* b = tvx::instantiate(*bulletTemplate(100), {20, 200, 0}, tvx::maths::euler(90));
    a->setActive(true);
    b->setActive(true);
    step(20);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(kBulletLayer, kBulletLayer));
    EXPECT_TRUE(a->activeSelf()) << "bullets that meet each other fly on";
    EXPECT_GT(a->position().x, 0.0f) << "the two passed through each other";
    EXPECT_FALSE(physics.getIgnoreLayerCollision(kBulletLayer, kEnemyLayer)) << "only layer 14 with itself";
}

} // namespace
} // namespace enemytest
