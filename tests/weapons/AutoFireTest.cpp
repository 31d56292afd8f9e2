// Auto-fire with the preferences as a new player finds them: in touch mode the
// mount aims at the nearest enemy and the gun fires at it on its own while it
// is in sight and within the gun's reach; the fire button still fires by hand;
// keyboard play fires only when asked.
#include <cmath>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/PlayerPreferences.h"
#include "core/StoredKeys.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "player/ShootButton.h"
#include "support/GameFixture.h"
#include "ui/ApplyPreferences.h"
#include "ui/WeaponStats.h"
#include "ui/Weapons.h"
#include "weapons/WeaponFixture.h"

using namespace weapontest;

namespace {

class AutoFireTest : public WeaponFixture {
  protected:
    // Bullets fly 300 units a second for 0.4 s: the gun reaches 120.
    static constexpr float kReach = 120;
    // The levels' layers: the walls on 0, the player on 8, enemies on 9.
    static constexpr int kPlayerLayer = 8, kEnemyLayer = 9;

    void SetUp() override {
        WeaponFixture::SetUp();
        tvx::Preferences::resetInMemory();
        bulletTemplate->getComponent<MoveForward>()->destroyTime = kReach / 300;
        holder->maxDistance = 200; // the ring reaches beyond the gun
        holder->smoothValue = 1000;
        player->setLayer(kPlayerLayer);
        // The fire button is there, and nobody touches it.
        tvx::Object* buttonObject = tvx::Object::create("Fire Button");
        button = buttonObject->addComponent<ShootButton>();
        manager->shootOptions.shootTrigger = Tolvex::Button;
        manager->shootOptions.shootButton = buttonObject;
    }
    void TearDown() override {
        tvx::Preferences::resetInMemory();
        WeaponFixture::TearDown();
    }

    // Wakes the level as the game does: the preferences first, then the player.
    void play(bool touch, int frameCount) {
        tvx::Device::overrideMobile(touch);
        tvx::Object::create("Pause Menu")->addComponent<ApplyPreferences>();
        begin();
        frames(frameCount, kDt);
    }

    tvx::Object* enemyAt(glm::vec3 offset) {
        tvx::Object* e = makeEnemy(player->position() + offset);
        e->setLayer(kEnemyLayer);
        e->getComponent<tvx::RigidBody>()->setKinematic(true); // stands its ground under fire
        return e;
    }

    // Degrees between the gun's barrel and the way to `target`.
    float aimError(const tvx::Object& target) const {
        const glm::vec3 up = gunObject->up(), to = target.position() - gunObject->position();
        const float a = std::atan2(up.y, up.x) - std::atan2(to.y, to.x);
        return std::abs(std::remainder(a, 6.2831853f)) * 57.29578f;
    }

    ShootButton* button = nullptr;
};

TEST_F(AutoFireTest, TheDefaultsPointTheGunAtTheNearestEnemyAndFireOnlyByTouch) {
    struct Case {
        const char* name;
        bool touch;
        Tolvex::Aim aim;
        bool autoFire;
    } cases[] = {
        {"touch", true, Tolvex::Aim::FindClosestTarget, true},
        {"keyboard", false, Tolvex::Aim::none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder->AIMMode = Tolvex::Aim::none; // as the scene sets it
        holder->autoFire = false;
        tvx::Device::overrideMobile(c.touch);
        tvx::Object::create("Pause Menu")->addComponent<ApplyPreferences>();
        EXPECT_EQ(holder->AIMMode, c.aim);
        EXPECT_EQ(holder->autoFire, c.autoFire);
    }
}

// What lies halfway between the player and the enemy.
enum class Between { nothing, wall, shell };

struct SightCase {
    const char* name;
    bool touch;
    glm::vec3 enemyOffset;
    Between between;
    bool fires;
};
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoFireSight : public AutoFireTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(AutoFireSight, TheGunFiresAtAnEnemyInSightAndInReachWithoutTheFireButton) {
    const SightCase& c = GetParam();
    tvx::Object* enemy = enemyAt(c.enemyOffset);
    const glm::vec3 halfway = player->position() + c.enemyOffset * 0.5f;
    if (c.between == Between::wall) {
        // A column of rock there (cells of 16 units).
        const int x = int(halfway.x / 16), y = int(halfway.y / 16);
        makeWalls({{x, y - 1, 0}, {x, y, 0}, {x, y + 1, 0}}, 1e6f);
    } else if (c.between == Between::shell) {
        // A spent shell on the floor, on the walls' layer, as the gun's shells are.
        tvx::Object* shell = tvx::Object::create("Shell");
        shell->setPosition(halfway);
        shell->addComponent<tvx::BoxCollider>()->size = {4, 4};
    }
    const int shotsBefore = Tolvex::PlayerWeapon::shotsFired;
    play(c.touch, 60);
    EXPECT_FALSE(button->buttonDown);
    if (c.touch) {
        EXPECT_EQ(holder->tempTarget.get(), enemy) << "the mount aims at it all the same";
    }
    const int shots = Tolvex::PlayerWeapon::shotsFired - shotsBefore;
    if (c.fires) {
        EXPECT_GT(shots, 8) << "one shot every 0.1 s for over a second";
        EXPECT_LT(aimError(*enemy), 2.0f) << "the shots go at the enemy";
    } else {
        EXPECT_EQ(shots, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoFireSight,
    ::testing::Values(SightCase{"InSightAhead", true, {60, 0, 0}, Between::nothing, true},
                      SightCase{"InSightBehind", true, {-40, -50, 0}, Between::nothing, true},
                      SightCase{"PastAShellOnTheFloor", true, {60, 0, 0}, Between::shell, true},
                      SightCase{"BehindAWall", true, {60, 0, 0}, Between::wall, false},
                      SightCase{"BehindAWallBelow", true, {-40, -50, 0}, Between::wall, false},
                      SightCase{"OutOfReachInTheRing", true, {150, 0, 0}, Between::nothing, false},
                      SightCase{
                          "KeyboardPlayWaitsForTheTrigger", false, {60, 0, 0}, Between::nothing, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoFireTest, NoShotGoesOffWhileTheSightGlidesOntoTheTarget) {
    holder->smoothValue = 6;                    // slower than the prefab's 12: a few frames on the way
    tvx::Object* enemy = enemyAt({60, -20, 0}); // right and a little down, the gun pointing up
    play(true, 1);
    int shots = Tolvex::PlayerWeapon::shotsFired, firstShotFrame = -1;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1, kDt);
        if (Tolvex::PlayerWeapon::shotsFired == shots) continue;
        shots = Tolvex::PlayerWeapon::shotsFired;
        if (firstShotFrame < 0) firstShotFrame = frame;
        EXPECT_LT(aimError(*enemy), Tolvex::weaponHolder::kAutoFireAim) << "frame " << frame;
    }
    EXPECT_GT(firstShotFrame, 2) << "the gun turned first";
}

TEST_F(AutoFireTest, TheFireButtonStillFiresWithNothingInSight) {
    play(true, 2);
    const int shotsBefore = Tolvex::PlayerWeapon::shotsFired;
    button->buttonDown = true;
    frames(30, kDt);
    EXPECT_GT(Tolvex::PlayerWeapon::shotsFired - shotsBefore, 3);
    button->buttonDown = false;
    frames(2, kDt);
    const int stopped = Tolvex::PlayerWeapon::shotsFired;
    frames(30, kDt);
    EXPECT_EQ(Tolvex::PlayerWeapon::shotsFired, stopped) << "let go, and no target: the gun is quiet";
}

TEST_F(AutoFireTest, TheGunStopsWhenItsTargetDies) {
    tvx::Object* enemy = enemyAt({60, 0, 0});
    const int shotsBefore = Tolvex::PlayerWeapon::shotsFired;
    play(true, 30);
    EXPECT_GT(Tolvex::PlayerWeapon::shotsFired, shotsBefore);
    manager->enemiesPositions.clear();
    tvx::destroy(enemy);
    frames(3, kDt);
    const int stopped = Tolvex::PlayerWeapon::shotsFired;
    frames(30, kDt);
    EXPECT_EQ(Tolvex::PlayerWeapon::shotsFired, stopped);
}

TEST_F(AutoFireTest, ThePlayersChoiceOfOffKeepsTouchPlayAsBefore) {
    tvx::Preferences::set(Tolvex::PlayerPreferences::aimAssistKey, int(Tolvex::Aim::none));
    tvx::Preferences::set(Tolvex::PlayerPreferences::autoFireKey, 0);
    tvx::Object* enemy = enemyAt({60, 0, 0});
    const int shotsBefore = Tolvex::PlayerWeapon::shotsFired;
    play(true, 60);
    EXPECT_EQ(holder->AIMMode, Tolvex::Aim::none);
    EXPECT_EQ(Tolvex::PlayerWeapon::shotsFired, shotsBefore);
    (void)enemy;
}

} // namespace

namespace {

class WeaponReach : public tvxtest::GameFixture {
  protected:
    WeaponReach() : GameFixture(5) {}
    void SetUp() override {
        GameFixture::SetUp();
        playertest::resetPlayerSlots();
        std::string error;
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
    }
    void TearDown() override {
        playertest::resetPlayerSlots();
        GameFixture::TearDown();
    }
};

TEST_F(WeaponReach, EachShippedWeaponReachesAsFarAsTheMenuSays) {
    const std::optional<Tolvex::Weapons> w = Tolvex::Weapons::read();
    ASSERT_TRUE(w);
    std::set<std::string> seen;
    for (const std::vector<int>& loadout : std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5, 6}, {7}}) {
        tvx::Settings::resetInMemory();
        for (int n : loadout)
            tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(n), 1);
        ASSERT_TRUE(tvx::SceneManager::loadScene(2));
        frames(2);
        auto* holder = scene().findComponent<Tolvex::weaponHolder>(true);
        ASSERT_TRUE(holder);
        std::vector<Tolvex::PlayerWeapon*> weapons;
        holder->object().getComponentsInChildren(weapons, true);
        for (const Tolvex::PlayerWeapon* weapon : weapons) {
            const std::string name = weapon->object().name();
            const Tolvex::WeaponRecord* r = w->byName(name);
            if (!r) continue; // a weapon's own parts (the flamethrower's searing light)
            std::string why;
            const std::optional<Tolvex::WeaponStats> s = Tolvex::weaponStats(*r, why);
            ASSERT_TRUE(s) << why;
            EXPECT_GT(weapon->reach(), 0.0f) << name;
            EXPECT_FLOAT_EQ(weapon->reach(), s->reach) << name;
            seen.insert(name);
        }
    }
    EXPECT_EQ(seen.size(), w->records.size()) << "every shipped weapon was on a mount";
}

} // namespace
