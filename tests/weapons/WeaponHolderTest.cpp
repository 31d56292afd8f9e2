/*
 * Exercises the weapon mount's search for enemies, its choice among them, and the way the sight
 * and the mount's angle follow. Enemies reach the mount through the game manager's list: a search
 * filters that list by distance into nearestEnemies, a mode picks tempTarget from there, the sight
 * moves to it and the mount turns to the sight. Settings are made before begin(), because begin()
 * already runs one frame and the first search happens in it. Some tests call the searches
 * directly, the others feed input, step frames and read the sight, the target and the angle.
 */
#include <gtest/gtest.h>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "platform/Input.h"
#include "player/VirtualJoystick2.h"
#include "weapons/WeaponFixture.h"

using namespace weapontest;
using Tolvex::Aim;

namespace {

class WeaponHolderTest : public WeaponFixture {
  protected:
    // The mount sits at the player's own position, so these offsets are also distances from the
    // mount.
    glm::vec3 at(float dx, float dy) const { return player->position() + glm::vec3(dx, dy, 0); }
};

// Both radii belong to the ring: exactly 10 is in and 9.99 is out. (12, 16) is exactly 20 away,
// since 144 + 256 = 400, and so still in; (0, 0, 21) is out by its depth alone.
TEST_F(WeaponHolderTest, TheRingHoldsBothBoundsAndCountsAllThreeCoordinates) {
    begin();
    struct Case {
        glm::vec3 offset;
        bool inRange;
    } cases[] = {
        {{9.99f, 0, 0}, false}, {{10, 0, 0}, true},      {{0, -15, 0}, true},
        {{12, 16, 0}, true},    {{20.01f, 0, 0}, false}, {{0, 0, 21}, false},
    };
    for (const Case& c : cases) {
        // Enemies of earlier cases still exist as objects, but the search reads the list, so
        // clearing it leaves one candidate per case.
        manager->enemiesPositions.clear();
        tvx::Object* e = makeEnemy(player->position() + c.offset);
        holder->FindEnemiesInRange(10, 20);
        EXPECT_EQ(holder->nearestEnemies.size(), c.inRange ? 1u : 0u)
            << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
        EXPECT_EQ(holder->FindClosestEnemy(10, 20), c.inRange ? e : nullptr);
    }
}

TEST_F(WeaponHolderTest, TheClosestEnemyTiesGoToTheEarliestInTheManagersList) {
    begin();
    tvx::Object* first = makeEnemy(at(30, 0));
    tvx::Object* second = makeEnemy(at(0, -30));
    makeEnemy(at(200, 0)); // beyond the ring
    // Both stand 30 away, so only a strictly smaller distance may replace the one already held;
    // the enemy at 29 then does so although it is last in the list.
    EXPECT_EQ(holder->FindClosestEnemy(0, 100), first);
    tvx::Object* nearer = makeEnemy(at(-29, 0));
    EXPECT_EQ(holder->FindClosestEnemy(0, 100), nearer);
    EXPECT_EQ(holder->nearestEnemies.size(), 3u);
    (void)second;
}

TEST_F(WeaponHolderTest, TheMountSharesTheManagersListOfEnemiesItself) {
    begin();
    // Addresses are compared, not contents: a copy would hold the same enemies now and miss those
    // added or removed later.
    EXPECT_EQ(&holder->enemies(), &manager->enemiesPositions);
    makeEnemy(at(30, 0));
    EXPECT_EQ(holder->enemies().size(), 1u);
}

TEST_F(WeaponHolderTest, ManualCyclingTables) {
    begin();
    struct Case {
        int enemies;
        bool next;
        std::vector<int> indices; // index after each press, starting from 0
    } cases[] = {
        {1, true, {0, 0, 0}},
        {1, false, {0, 0, 0}},
        {3, true, {1, 2, 0, 1}},
        {3, false, {2, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        manager->enemiesPositions.clear();
        for (int i = 0; i < c.enemies; ++i)
            makeEnemy(at(20.0f + float(i), 0));
        // Cycling steps through the result of the last search, so that list has to be filled
        // first. With three enemies, next runs 1, 2, 0 and previous runs 2, 1, 0; with one, both
        // stay at 0.
        holder->FindEnemiesInRange(0, 100);
        holder->index = 0;
        for (int expected : c.indices) {
            c.next ? holder->ChooseNextTarget() : holder->ChoosePreviousTarget();
            EXPECT_EQ(holder->index, expected) << c.enemies << (c.next ? " next" : " previous");
        }
    }
}

TEST_F(WeaponHolderTest, ManualModeStepsWithItsKeysAndResetsAnIndexBeyondAShrunkenList) {
    holder->AIMMode = Aim::Manual;
    holder->maxDistance = 100;
    holder->smoothValue = 1000; // the sight jumps onto the target
    holder->nextTarget = "E";
    holder->previousTarget = "Q";
    tvx::Object* a = makeEnemy(at(20, 0));
    tvx::Object* b = makeEnemy(at(0, 30));
    tvx::Object* c = makeEnemy(at(-40, 0));
    begin();
    EXPECT_EQ(holder->tempTarget.get(), a);
    tvx::Input::feedKey("E", true);
    frames(1, kDt);
    EXPECT_EQ(holder->tempTarget.get(), b);
    EXPECT_EQ(sight->position(), b->position());
    // The key is released for a frame before the other goes down, so each step of the index comes
    // from a single press.
    tvx::Input::feedKey("E", false);
    frames(1, kDt);
    tvx::Input::feedKey("Q", true);
    frames(1, kDt);
    EXPECT_EQ(holder->tempTarget.get(), a);
    tvx::Input::feedKey("Q", false);

    holder->index = 5; // the list shrank under it
    frames(1, kDt);
    // Index 5 with three enemies in range starts over at 0; it is not pulled back to the last
    // valid index, 2.
    EXPECT_EQ(holder->index, 0);
    EXPECT_EQ(holder->tempTarget.get(), a);
    (void)c;
}

TEST_F(WeaponHolderTest, TheSightGlidesOntoTheTargetOrJumpsWhenTheStepCoversTheWay) {
    holder->AIMMode = Aim::FindClosestTarget;
    holder->maxDistance = 200;
    holder->smoothValue = 10; // 10 x 0.02 = a fifth of the way per frame
    tvx::Object* e = makeEnemy(at(100, 0));
    sight->setPosition(player->position());
    begin();
    // The target is 100 to the right, so the first frame, run by begin(), takes the sight 20 units
    // along: from x = 400 to 420.
    const glm::vec3 expected = player->position() + (e->position() - player->position()) * 0.2f;
    EXPECT_NEAR(sight->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(sight->position().y, expected.y, 1e-3f);
    EXPECT_EQ(holder->pointer, sight->position());
    EXPECT_TRUE(move->EnemyNear);

    holder->smoothValue = 50; // 50 x 0.02 = 1: all the way
    frames(1, kDt);
    EXPECT_EQ(sight->position(), e->position());
    // The mount faces where the sight was at the end of the last frame: to the right, -90 degrees.
    EXPECT_NEAR(mount->angle(), -90.0f, 1e-3f);
}

TEST_F(WeaponHolderTest, WithNoEnemyTheSightParksAboveTheMountAndNothingIsNear) {
    for (Aim mode : {Aim::Manual, Aim::FindClosestTarget, Aim::ChooseRandomTarget}) {
        holder->AIMMode = mode;
        // The offset and EnemyNear start with values that a frame without enemies must clear; left
        // at their defaults they would prove nothing.
        follow->offset = 36;
        move->EnemyNear = true;
        holder->tempTarget = nullptr;
        // Only the first mode starts the scene; the later ones go on in the running scene with one
        // more frame.
        if (!player->activeSelf())
            begin();
        else
            frames(1, kDt);
        EXPECT_EQ(sight->position(), mount->position() + glm::vec3(0, 300, 0)) << int(mode);
        EXPECT_FALSE(move->EnemyNear);
        EXPECT_EQ(follow->offset, 0.0f);
    }
}

TEST_F(WeaponHolderTest, AVanishedTargetIsSoughtAgainTheNextFrameWhileOthersAreInRange) {
    holder->AIMMode = Aim::FindClosestTarget;
    holder->maxDistance = 200;
    holder->delay = 100; // no timed search during the test
    holder->smoothValue = 1000;
    tvx::Object* near = makeEnemy(at(30, 0));
    tvx::Object* far = makeEnemy(at(0, 80));
    begin();
    EXPECT_EQ(holder->tempTarget.get(), near);
    // It dies and leaves the list, as an enemy does; it is gone at the end of the frame.
    tvx::destroy(near);
    // The first entry is the near enemy, because makeEnemy appends and it was made first.
    manager->enemiesPositions.erase(manager->enemiesPositions.begin());
    frames(1, kDt);
    frames(1, kDt); // no target, others in range: look again at once
    // A zero here makes the next frame search at once instead of after the delay of 100. In this
    // frame there is still no target, so the sight is parked above the mount.
    EXPECT_EQ(holder->nextFire, 0.0f);
    EXPECT_EQ(sight->position(), mount->position() + glm::vec3(0, 300, 0));
    frames(1, kDt);
    EXPECT_EQ(holder->tempTarget.get(), far);
}

TEST_F(WeaponHolderTest, ARandomTargetIsDrawnFromTheRing) {
    holder->AIMMode = Aim::ChooseRandomTarget;
    holder->minDistance = 20;
    holder->maxDistance = 100;
    makeEnemy(at(5, 0)); // inside the inner radius
    tvx::Object* a = makeEnemy(at(50, 0));
    tvx::Object* b = makeEnemy(at(0, 50));
    begin();
    for (int i = 0; i < 20; ++i) {
        // Clearing the time of the next search forces a fresh draw in each frame.
        holder->nextFire = 0;
        frames(1, kDt);
        tvx::Object* t = holder->tempTarget.get();
        // Either enemy passes, so the test does not depend on the random sequence, only on the one
        // at distance 5 never being drawn.
        EXPECT_TRUE(t == a || t == b);
    }
}

TEST_F(WeaponHolderTest, KeyboardPlayDrawsTheWeaponBehindThePlayerAtTheBackAngles) {
    begin();
    // The background layer applies strictly between the limits: 15 and 310 are behind, while 0, 30
    // and 300 themselves stay in front. -50 is the same direction as 310 and must give the same
    // layer, so the angle's sign may not matter.
    struct Case {
        float angle;
        const char* layer;
    } cases[] = {{0, "Characters"},   {15, "Objects"},     {310, "Objects"}, {30, "Characters"},
                 {300, "Characters"}, {180, "Characters"}, {-50, "Objects"}};
    auto* spr = mount->getComponent<tvx::SpriteRenderer>();
    for (const Case& c : cases) {
        mount->setLocalAngle(c.angle); // no mouse yet: aim mode none leaves the mount as it is
        frames(1, kDt);
        EXPECT_EQ(spr->sortingLayerName, c.layer) << c.angle;
    }
}

TEST_F(WeaponHolderTest, TheMountMirrorsThePlayersSprite) {
    begin();
    sprite->flipX = true;
    frames(1, kDt);
    EXPECT_TRUE(mount->getComponent<tvx::SpriteRenderer>()->flipX);
}

TEST_F(WeaponHolderTest, TouchAimingTurnsOnlyWhenTheStickIsOffBothAxes) {
    Tolvex::GameManager::Mobile = true;
    begin();
    mount->setLocalAngle(0);
    // With one axis at zero the stick counts as not aiming, even when the other is pushed all the
    // way.
    for (glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(0, -1, 0)}) {
        VirtualJoystick2::InputDirection2 = d;
        frames(1, kDt);
        EXPECT_EQ(mount->localAngle(), 0.0f);
    }
    VirtualJoystick2::InputDirection2 = {0.5f, 0.5f, 0};
    frames(1, kDt);
    // Angle 0 points up and turning right is negative, so up and right is -45. Adding 360 before
    // the remainder gives 315 whether the mount stores -45 or 315.
    EXPECT_NEAR(std::fmod(mount->localAngle() + 360.0f, 360.0f), 315.0f, 1e-3f);
    // No pointer to aim at: the sight rides ahead of the gun.
    const glm::vec3 ahead = mount->position() + glm::vec3(1, 1, 0) * (56.0f / std::sqrt(2.0f));
    EXPECT_NEAR(sight->position().x, ahead.x, 1e-3f);
    EXPECT_NEAR(sight->position().y, ahead.y, 1e-3f);
}

// With an aim assist on a touch screen the target turns the mount; with none
// in range the aiming stick does, so the fire button still aims by hand.
TEST_F(WeaponHolderTest, TouchAssistFollowsTheStickOnlyWithNothingInRange) {
    Tolvex::GameManager::Mobile = true;
    holder->AIMMode = Aim::FindClosestTarget;
    holder->maxDistance = 100;
    holder->smoothValue = 1000;
    begin();
    VirtualJoystick2::InputDirection2 = {0.5f, 0.5f, 0};
    frames(1, kDt);
    EXPECT_NEAR(std::fmod(mount->localAngle() + 360.0f, 360.0f), 315.0f, 1e-3f)
        << "no target: the stick aims";
    makeEnemy(at(-40, 0));
    // Several frames are needed because the steps follow one another: the enemy is found, the
    // sight lands on it, and the mount turns to where the sight was a frame earlier. A target on
    // the left gives 90.
    frames(3, kDt);
    EXPECT_NEAR(std::fmod(mount->localAngle() + 360.0f, 360.0f), 90.0f, 1e-2f)
        << "the target wins over the stick";
}

// A controller has no pointer: the sight rides ahead of the gun (never parked
// over the player) until the mouse moves, and goes back ahead once the stick
// is pushed again; the mouse's still position does not pull the gun round then.
TEST_F(WeaponHolderTest, TheSightFollowsWhicheverAimedLastTheStickOrTheMouse) {
    begin();
    // Worked out anew at each call, since the direction of the gun changes between the checks.
    auto ahead = [&] { return mount->position() + mount->up() * 56.0f; };
    // A single axis is enough on a controller, unlike the touch stick.
    tvx::Input::feedAxis("Aim Horizontal", 1.0f);
    frames(1, kDt);
    EXPECT_NEAR(sight->position().x, ahead().x, 1e-3f);
    EXPECT_NEAR(sight->position().y, ahead().y, 1e-3f);
    EXPECT_GT(sight->position().x, mount->position().x + 50.0f) << "the stick points right";

    tvx::Input::feedAxis("Aim Horizontal", 0.0f);
    tvx::Input::feedPointer(0, tvx::PointerPhase::Move, {100, 100});
    frames(1, kDt);
    const glm::vec3 onMouse = sight->position();
    EXPECT_GT(glm::length(onMouse - ahead()), 1.0f) << "the mouse aims now";
    const float facingMouse = mount->localAngle();

    tvx::Input::feedAxis("Aim Vertical", 1.0f);
    frames(1, kDt);
    // The stick is let go and the pointer has not moved since, so two more frames show that the
    // last device to act keeps the aim, not the one still holding a position.
    tvx::Input::feedAxis("Aim Vertical", 0.0f);
    frames(2, kDt);
    EXPECT_NEAR(sight->position().x, ahead().x, 1e-3f);
    EXPECT_NEAR(sight->position().y, ahead().y, 1e-3f);
    EXPECT_NE(mount->localAngle(), facingMouse) << "the resting mouse does not take the gun back";
}

TEST_F(WeaponHolderTest, TheMovementLearnsTheSightAndTheAimModeOnStartAndOnEachEnable) {
    holder->AIMMode = Aim::FindClosestTarget;
    begin();
    EXPECT_EQ(move->sight.get(), sight);
    EXPECT_EQ(move->AIMModes, Aim::FindClosestTarget);
    move->AIMModes = Aim::none;
    // No frame runs between switching on and the check, so the mode has to be handed over within
    // the enable itself.
    holder->setEnabled(false);
    holder->setEnabled(true);
    EXPECT_EQ(move->AIMModes, Aim::FindClosestTarget);
}

TEST_F(WeaponHolderTest, WithoutACameraFollowerTargetingGoesOnAndSaysSo) {
    // Removed at once and before begin(), so the mount already finds no camera when it starts.
    tvx::destroyImmediate(cameraObject);
    holder->AIMMode = Aim::FindClosestTarget;
    holder->maxDistance = 100;
    tvx::Object* e = makeEnemy(at(30, 0));
    begin();
    // Matched as a part of a log line, letter for letter, including the double space.
    EXPECT_TRUE(logMentions("Please insert camera holder  in Gamemanager component!"));
    EXPECT_EQ(holder->tempTarget.get(), e);
}

// The marker holds field names as plain strings, which the compiler cannot check. Looking each up
// among the described public members catches a field that was renamed, dropped from the
// description or given another type.
TEST_F(WeaponHolderTest, TheSortingLayerMarkerNamesTwoTextFieldsOfTheMount) {
    const auto& names = Tolvex::weaponHolder::sortingLayerFields().Names;
    ASSERT_EQ(names, (std::vector<std::string>{"foregroundLayer", "backgroundLayer"}));
    for (const std::string& n : names) {
        bool isTextField = false;
        using Fields = boost::describe::describe_members<Tolvex::weaponHolder, boost::describe::mod_public>;
        // Each D describes one member at compile time. The type is stripped of its reference
        // before the comparison, because reading a member through declval yields a reference and
        // would never equal std::string.
        boost::mp11::mp_for_each<Fields>([&](auto D) {
            if constexpr (std::is_same_v<
                              std::remove_cvref_t<decltype(std::declval<Tolvex::weaponHolder>().*D.pointer)>,
                              std::string>)
                if (n == D.name) isTextField = true;
        });
        EXPECT_TRUE(isTextField) << n;
    }
}

} // namespace
