/*
 * Tests enemy movement by placing an enemy, a player and trail markers, stepping physics and
 * reading the resulting mode, list membership, velocity and destination. The mode decides what a
 * step does, and the shared manager lists with their caps decide which enemies may be active or
 * pursuing. Tests often overwrite the enemy's public fields after creating it, so that the next
 * step starts from a known state. The searches for destinations are called by hand with movement
 * switched off, and flying is followed through its growing and shrinking.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "support/AllocationCounter.h"

namespace {

using Tolvex::AI_movement;
using Tolvex::modes;

class AI_movementTest : public enemytest::EnemyFixture {
  protected:
    // Fills a manager list with stand-ins for other enemies.
    void fill(std::vector<tvx::Ref<tvx::Object>>& list, int n) {
        for (int i = 0; i < n; ++i)
            list.push_back(tvx::Object::create("Other Enemy"));
    }
};

TEST_F(AI_movementTest, JoinsTheEnemyListsOnItsFirstFrameOnce) {
    Enemy e = makeEnemy({0, 0});
    EXPECT_EQ(e.ai->_modes, Tolvex::activeMode) << "the mode starts active";
    step(3);
    EXPECT_TRUE(listed(manager->Enemies, e.object));
    EXPECT_TRUE(listed(manager->enemiesPositions, e.object));
    EXPECT_EQ(e.ai->Player.get(), player);
    EXPECT_EQ(e.ai->path.get(), trail);
}

TEST_F(AI_movementTest, WithoutAGameManagerItSaysNoPlayerAndStaysUnlisted) {
    tvx::destroy(&manager->object());
    // This step lets the manager's destruction finish before the enemy is created and looks for
    // one.
    step();
    Enemy e = makeEnemy({0, 0});
    step(2);
    EXPECT_TRUE(tvx::log::contains("No Player"));
    EXPECT_FALSE(e.ai->Player);
}

TEST_F(AI_movementTest, ADistRangeMinBeyondTheRadiusBecomesTenLess) {
    Enemy e = makeEnemy({0, 0}, [](AI_movement& ai) { ai.DistRangeMin = 150; });
    // The radius is 100, so the 150 given is replaced by 100 - 10 = 90.
    EXPECT_FLOAT_EQ(e.ai->DistRangeMin, 90);
}

// One physics step from a given mode; the close zone is 100, the give-up distance 300.
struct ModeCase {
    const char* name;
    // Written over the enemy's own mode after creation, so the step begins from it.
    modes from;
    float playerX; // the enemy stands at the origin, the player on the x axis
    bool sees;
    int activeListed;  // other enemies already in activeEnemies (cap 5)
    int pursuitListed; // other enemies already in pursuitingEnemies (cap 3)
    bool trail;        // a trail marker lies beside the player
    modes to;
    bool inActive, inPursuit;
};

// A step that changes the mode does not also join the new mode's list: an active enemy that sees
// the player at 150 turns to pursuit but is not yet a pursuer, and a passive one at 50 turns
// active but is still unlisted. The caps count against an unlisted enemy even when the distance
// suits it, as the row with five active enemies at distance 50 shows.
const ModeCase kModeCases[] = {
    {"ActiveTooFarTurnsPassive", Tolvex::activeMode, 400, false, 0, 0, true, Tolvex::passiveMode, false,
     false},
    {"ActiveWithTheListAtItsCapTurnsPassive", Tolvex::activeMode, 50, false, 5, 0, true, Tolvex::passiveMode,
     false, false},
    {"ActiveInTheZoneMovesAndJoinsTheList", Tolvex::activeMode, 50, false, 0, 0, true, Tolvex::activeMode,
     true, false},
    {"ActiveOutsideTheZoneUnseenKeepsApproaching", Tolvex::activeMode, 150, false, 0, 0, true,
     Tolvex::activeMode, true, false},
    {"ActiveOutsideTheZoneSeenPursues", Tolvex::activeMode, 150, true, 0, 0, true, Tolvex::pursuitMode, false,
     false},
    {"ActiveInsideTheZoneSeenStaysActive", Tolvex::activeMode, 50, true, 0, 0, true, Tolvex::activeMode, true,
     false},
    {"PassiveInTheZoneWithRoomTurnsActive", Tolvex::passiveMode, 50, false, 0, 0, true, Tolvex::activeMode,
     false, false},
    {"PassiveInTheZoneWithoutRoomStaysPassive", Tolvex::passiveMode, 50, false, 5, 0, true,
     Tolvex::passiveMode, false, false},
    {"PassiveOutsideTheZoneStaysPassive", Tolvex::passiveMode, 150, true, 0, 0, true, Tolvex::passiveMode,
     false, false},
    {"PursuitSeenWithRoomJoinsThePursuers", Tolvex::pursuitMode, 150, true, 0, 0, true, Tolvex::pursuitMode,
     false, true},
    {"PursuitUnseenTurnsPassive", Tolvex::pursuitMode, 150, false, 0, 0, true, Tolvex::passiveMode, false,
     false},
    {"PursuitWithThePursuersAtTheirCapTurnsPassive", Tolvex::pursuitMode, 150, true, 0, 3, true,
     Tolvex::passiveMode, false, false},
    {"PursuitWithTheTrailTooFarTurnsPassive", Tolvex::pursuitMode, 350, true, 0, 0, true, Tolvex::passiveMode,
     false, false},
    {"PursuitWithoutATrailKeepsItsMode", Tolvex::pursuitMode, 150, true, 0, 0, false, Tolvex::pursuitMode,
     false, false},
};

class ModeChangeTest : public AI_movementTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChangeTest, OneStep) {
    const ModeCase& c = GetParam();
    player->setPosition({c.playerX, 0, 0});
    // The marker lies five units nearer than the player: for a player at 350 it is at 345, still
    // past the give-up distance of 300, and for one at 150 it is at 145, within reach.
    if (c.trail) addMarker({c.playerX - 5, 0});
    Enemy e = makeEnemy({0, 0});
    // Mode and sight are set after creation and before the step, as the step reads both.
    e.ai->_modes = c.from;
    e.eyes->seePlayer = c.sees;
    fill(manager->activeEnemies, c.activeListed);
    fill(manager->pursuitingEnemies, c.pursuitListed);
    step();
    EXPECT_EQ(e.ai->_modes, c.to);
    EXPECT_EQ(listed(manager->activeEnemies, e.object), c.inActive);
    EXPECT_EQ(listed(manager->pursuitingEnemies, e.object), c.inPursuit);
    // Cleared sight is required in the row that gives up because the pursuers are at their cap.
    // The row that gives up on distance also starts with sight but has no pursuers listed, so it
    // passes either way.
    if (c.from == Tolvex::pursuitMode && c.to == Tolvex::passiveMode) {
        EXPECT_FALSE(e.eyes->seePlayer && c.pursuitListed > 0)
            << "a pursuer that gives up clears its eyes' sight";
    }
    if (c.inPursuit) {
        EXPECT_TRUE(e.eyes->seekPlayer);
    }
    if (!c.trail) {
        EXPECT_TRUE(tvx::log::contains("No players Path!"));
    }
}

// The case name becomes the test's suffix, so names have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ModeChangeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AI_movementTest, APursuerThatLosesTheRaceForTheLastPlaceClearsItsSight) {
    // With room for one pursuer and two enemies that both see the player, whichever steps first
    // takes the place.
    manager->maxPersuitingEnemies = 1;
    player->setPosition({150, 0, 0});
    addMarker({145, 0});
    Enemy a = makeEnemy({0, 0});
    Enemy b = makeEnemy({0, 40});
    for (Enemy* e : {&a, &b}) {
        e->ai->_modes = Tolvex::pursuitMode;
        e->eyes->seePlayer = true;
    }
    step();
    ASSERT_EQ(manager->pursuitingEnemies.size(), 1u);
    // The test does not rely on the stepping order; it finds the winner from the list and takes
    // the other as the loser.
    const Enemy& in = listed(manager->pursuitingEnemies, a.object) ? a : b;
    const Enemy& out = &in == &a ? b : a;
    EXPECT_EQ(in.ai->_modes, Tolvex::pursuitMode);
    EXPECT_EQ(out.ai->_modes, Tolvex::passiveMode);
    EXPECT_FALSE(out.eyes->seePlayer);
}

TEST_F(AI_movementTest, TheActiveListNeverStaysFullForAWholeStep) {
    manager->maxActiveEnemies = 3;
    player->setPosition({0, 0, 0});
    std::vector<Enemy> enemies;
    // The four stand at x = -45, -15, 15 and 45, all 40 above the player. The farthest is about 60
    // away, so all of them are inside the close zone of 100.
    for (int i = 0; i < 4; ++i)
        enemies.push_back(makeEnemy({30.0f * float(i) - 45, 40}));
    step();
    EXPECT_EQ(manager->activeEnemies.size(), 3u) << "three join; the fourth finds the list full";
    EXPECT_EQ(enemies[3].ai->_modes, Tolvex::passiveMode);
    // The unlisted fourth enemy may turn active once there is room, but joining takes a further
    // step, so the list goes from three to two here and not back to three.
    step();
    EXPECT_EQ(manager->activeEnemies.size(), 2u) << "the first listed enemy to step finds it full and leaves";
    EXPECT_EQ(enemies[0].ai->_modes, Tolvex::passiveMode);
    // Enemies keep leaving and joining over these steps; the cap and the match between list and
    // mode must hold after every one.
    for (int s = 0; s < 40; ++s) {
        step();
        EXPECT_LE(manager->activeEnemies.size(), 3u);
        for (const Enemy& e : enemies)
            if (listed(manager->activeEnemies, e.object)) {
                EXPECT_EQ(e.ai->_modes, Tolvex::activeMode) << "only active enemies are listed";
            }
    }
}

TEST_F(AI_movementTest, AtExactlyTheRadiusTheZoneKeepsWhatItWas) {
    player->setPosition({100, 0, 0});
    Enemy e = makeEnemy({0, 0});
    // Gravity and contacts do not push a kinematic body, so the distance stays at exactly 100.
    e.body->setKinematic(true);
    e.ai->_modes = static_cast<modes>(7); // no mode: only the zone test runs
    step();
    EXPECT_FALSE(e.ai->PlayerEnterTrigger);
    // At exactly 100 the flag stayed false above and must stay true here, so the equal distance
    // counts as neither entering nor leaving. At 99.5 a false flag turns true.
    e.ai->PlayerEnterTrigger = true;
    step();
    EXPECT_TRUE(e.ai->PlayerEnterTrigger);
    player->setPosition({99.5f, 0, 0});
    e.ai->PlayerEnterTrigger = false;
    step();
    EXPECT_TRUE(e.ai->PlayerEnterTrigger);
}

TEST_F(AI_movementTest, AnActiveEnemyHeadsForItsDestinationAndStandsWithinTwoOfIt) {
    player->setPosition({0, 0, 0});
    Enemy e = makeEnemy({60, 0});
    step();
    const glm::vec3 target = e.ai->RandomPointAroundPlayer;
    // The destination starts at zero, so a zero here would mean that the search found nothing.
    ASSERT_NE(target, glm::vec3(0.0f)) << "a destination was found in the open";
    const glm::vec2 pos = glm::vec2(e.object->position());
    // A distance of 60 give or take 40 is the ring from 20 to 100 around the player; the extra
    // 0.01 is for rounding.
    EXPECT_NEAR(glm::distance(glm::vec2(target), glm::vec2(player->position())), 60, 40.0f + 0.01f);
    // The velocity set this step: (target - position) x Speed x step length.
    const glm::vec2 v = e.body->velocity();
    const glm::vec2 expected = (glm::vec2(target) - pos) * e.ai->Speed * kDt;
    // The position was read after the step had already moved the enemy a little, so the match is
    // loose: five percent of the expected speed plus half a unit.
    EXPECT_NEAR(glm::length(v - expected), 0, glm::length(expected) * 0.05f + 0.5f);
    // One unit beside the destination is inside the arrival distance of two, but not exactly on
    // it, so the test shows that there is a tolerance.
    e.object->setPosition(target + glm::vec3(1, 0, 0));
    step();
    EXPECT_EQ(e.body->velocity(), glm::vec2(0, 0)) << "arrived: stands until the next destination time";
}

// --- FollowPlayerPath -------------------------------------------------------------

struct FollowCase {
    bool followPlayer, randomly;
    bool offset; // the random offset is added
};

class FollowTest : public AI_movementTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, AimsAtTheOldestMarkerWithOrWithoutTheOffset) {
    const FollowCase c = GetParam();
    player->setPosition({150, 0, 0});
    // The order of adding is the age: this marker is the oldest, so it is the one aimed at.
    addMarker({120, 30});
    addMarker({140, 10}); // newer: not the one aimed at
    Enemy e = makeEnemy({0, 0}, [&](AI_movement& ai) {
        ai.followPlayer = c.followPlayer;
        ai.randomlyFollowPlayer = c.randomly;
    });
    e.body->setKinematic(true);
    e.ai->_modes = Tolvex::pursuitMode;
    e.eyes->seePlayer = true;
    // The step lets the enemy find its player and trail, which the direct calls to
    // FollowPlayerPath below depend on.
    step();
    if (!c.randomly) {
        EXPECT_EQ(e.ai->randomFollowVect, glm::vec2(0, 0)) << "never drawn";
    }
    // Replacing the random offset with a fixed one makes the expected velocity exact. The method
    // is then called directly, so no physics step comes between the call and the check.
    e.ai->randomFollowVect = {7, 11}; // a known offset
    e.ai->FollowPlayerPath();
    // With the offset the target is (127, 41), without it (120, 30).
    const glm::vec2 target = glm::vec2(120, 30) + (c.offset ? glm::vec2(7, 11) : glm::vec2(0));
    const glm::vec2 expected = (target - glm::vec2(e.object->position())) * 8.0f * tvx::Time::deltaTime();
    EXPECT_NEAR(e.body->velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(e.body->velocity().y, expected.y, 1e-3f);
    // tempPath holds the bare marker position even when the velocity aimed at marker plus offset.
    EXPECT_EQ(e.ai->tempPath, glm::vec2(120, 30));

    // An empty trail keeps the last point aimed at.
    trail->tir.clear();
    e.ai->FollowPlayerPath();
    EXPECT_EQ(e.ai->tempPath, glm::vec2(120, 30));
}

// The four rows are all the combinations of the two flags. The offset is left out in one of them,
// followPlayer without randomlyFollowPlayer; with both flags off it is still added.
INSTANTIATE_TEST_SUITE_P(Follow, FollowTest,
                         ::testing::Values(FollowCase{true, false, false}, FollowCase{false, false, true},
                                           FollowCase{true, true, true}, FollowCase{false, true, true}));

TEST_F(AI_movementTest, TheRandomPursuitOffsetIsWholeNumbersUnderThirtyRedrawnAtMostEveryTenthSecond) {
    player->setPosition({150, 0, 0});
    addMarker({140, 0});
    Enemy e = makeEnemy({0, 0}, [](AI_movement& ai) { ai.randomlyFollowPlayer = true; });
    e.body->setKinematic(true);
    e.ai->_modes = Tolvex::pursuitMode;
    e.eyes->seePlayer = true;
    std::vector<glm::vec2> seen;
    int draws = 0;
    float lastRedraw = -1;
    for (int s = 0; s < 100; ++s) {
        step();
        ASSERT_EQ(e.ai->_modes, Tolvex::pursuitMode);
        const glm::vec2 v = e.ai->randomFollowVect;
        for (float a : {v.x, v.y}) {
            // A value equal to its own floor is whole, so together with the bounds each part is
            // one of 0 to 29.
            EXPECT_EQ(a, std::floor(a));
            EXPECT_GE(a, 0);
            EXPECT_LT(a, 30);
        }
        // The redraw time is compared and not the offset, because two draws in a row can give the
        // same numbers.
        if (e.ai->timeBetweenRandomize != lastRedraw) {
            // The starting value of -1 means that no draw has been seen yet, so the first one has
            // no interval to check.
            if (lastRedraw >= 0) {
                EXPECT_GE(e.ai->timeBetweenRandomize - lastRedraw, 0.1f - 1e-4f);
            }
            lastRedraw = e.ai->timeBetweenRandomize;
            ++draws;
            seen.push_back(v);
        }
    }
    // Two seconds of steps of 0.02 s: a draw every sixth step at most.
    EXPECT_GE(draws, 15);
    // A draw every sixth of 100 steps gives about 17. The upper limit of 20 is what a draw every
    // fifth step would give, should rounding let one through at 0.1 s.
    EXPECT_LE(draws, 20);
    int different = 0;
    for (size_t i = 1; i < seen.size(); ++i)
        different += seen[i] != seen[i - 1];
    // Equal neighbours can turn up by chance, so the test asks for more than ten changes and not
    // for a change at every draw.
    EXPECT_GT(different, 10);
}

// --- destination searches ---------------------------------------------------------

class SearchTest : public AI_movementTest {
  protected:
    // An enemy whose movement is switched off after its first frame, so the
    // tests run the searches by hand.
    Enemy quietEnemy(glm::vec2 at) {
        Enemy e = makeEnemy(at);
        e.body->setKinematic(true);
        // The first step has to run before the switch-off, so that the enemy has done its
        // first-frame set-up when the searches are called.
        step();
        e.ai->setEnabled(false);
        // With movement off nothing refreshes these two positions, so they are filled in by hand.
        // A test that moves the player afterwards has to set playerPos again.
        e.ai->playerPos = glm::vec2(player->position());
        e.ai->enemyPos = at;
        return e;
    }
    // The overlap query returns null when no collider on the masked layers touches the circle.
    static bool clearOf(glm::vec2 c, float radius, uint32_t mask) {
        return tvx::PhysicsWorld::get().overlapCircle(c, radius, mask) == nullptr;
    }
};

TEST_F(SearchTest, ActiveDestinationsAreInTheRingAroundThePlayerClearOfAvoidLayersAndInViewOfTheEnemy) {
    player->setPosition({0, 0, 0});
    // Walls on an avoided layer fill the left half of the zone; a box on a
    // layer not avoided sits in the right half.
    makeWall({-50, 0}, {100, 200});
    // The box covers x from 35 to 65 and y from 25 to 55, the same area that the landing test in
    // the loop checks.
    tvx::Object* ignored = makeWall({50, 40}, {30, 30}, 3);
    Enemy e = quietEnemy({80, -10});
    bool landedOnIgnored = false;
    for (int i = 0; i < 300; ++i) {
        // Zeroed before each search, because a failed search keeps the old destination and would
        // otherwise look like a find.
        e.ai->RandomPointAroundPlayer = glm::vec3(0);
        e.ai->FindRandomPoint();
        const glm::vec2 c = glm::vec2(e.ai->RandomPointAroundPlayer);
        ASSERT_NE(c, glm::vec2(0, 0)) << "a search in the open half finds a point";
        // The player stands at the origin, so the length of the point is its distance from the
        // player.
        const float r = glm::length(c);
        EXPECT_GT(r, 20.0f);
        EXPECT_LE(r, 100.0f);
        EXPECT_TRUE(clearOf(c, 4, kAvoid)) << c.x << ", " << c.y;
        tvx::RaycastHit hits[4];
        // The enemy's own collider is on an avoided layer, so a free line of sight gives exactly
        // one hit; a wall between would add another.
        EXPECT_EQ(tvx::PhysicsWorld::get().linecastAll(c, e.ai->enemyPos, kAvoid, hits), 1);
        EXPECT_EQ(hits[0].object.get(), e.object) << "the one hit on the line is the enemy itself";
        // timr differs by outcome: 2 after a destination is found here, 5 after an active search
        // that finds nothing, and 10 after a passive search.
        EXPECT_FLOAT_EQ(e.ai->timr, 2);
        landedOnIgnored |= std::abs(c.x - 50) < 15 && std::abs(c.y - 40) < 15;
    }
    EXPECT_TRUE(landedOnIgnored)
        << "a collider on a layer outside avoidLayers does not keep destinations off";
    (void)ignored;
}

TEST_F(SearchTest, TheSearchesAllocateNothing) {
    // Walls and a neighbour in the way, so the searches cast and overlap.
    makeWall({-50, 0}, {100, 200});
    makeWall({60, 60}, {20, 20});
    makeEnemy({70, 20}).body->setKinematic(true);
    Enemy e = quietEnemy({80, -10});
    e.ai->FindRandomPoint(); // a first call may size what later calls reuse
    e.ai->FindPassiveMovementPoint();
    // Counting starts after the warm-up calls above, so buffers sized once are not held against
    // the searches.
    tvxtest::AllocationCounter allocations;
    for (int i = 0; i < 200; ++i) {
        e.ai->FindRandomPoint();
        e.ai->FindPassiveMovementPoint();
    }
    // The count is stopped before the last assertion, so that the test framework's own allocations
    // cannot get into it.
    EXPECT_EQ(allocations.stop(), 0);
    EXPECT_NE(e.ai->RandomPointAroundPlayer, glm::vec3(0)) << "the active search found places";
}

TEST_F(SearchTest, WithNothingAcceptableTheOldDestinationStays) {
    player->setPosition({0, 0, 0});
    // The wall reaches 120 each way from the player, farther than the ring's outer edge of 100, so
    // every candidate is blocked. The enemy at 200 stands outside it.
    makeWall({0, 0}, {240, 240}); // everything near the player is wall ...
    Enemy e = quietEnemy({200, 0});
    e.ai->playerPos = {0, 0};
    // A recognisable non-zero value shows that the search left the destination alone and did not
    // reset it.
    e.ai->RandomPointAroundPlayer = {5, 5, 0};
    e.ai->FindRandomPoint();
    EXPECT_EQ(e.ai->RandomPointAroundPlayer, glm::vec3(5, 5, 0))
        << "nothing acceptable: the old destination stays";
    EXPECT_FLOAT_EQ(e.ai->timr, 5) << "and the budget starts afresh";
}

TEST_F(SearchTest, PassiveDestinationsLieNearTheEnemyClearOfAvoidLayers) {
    // A player 1000 away is far outside the close zone, which a passive search needs; with the
    // player inside, it chooses nothing.
    player->setPosition({1000, 0, 0});
    makeWall({-20, 0}, {40, 200}); // the left half of the wander circle is wall
    Enemy e = quietEnemy({0, 0});
    for (int i = 0; i < 300; ++i) {
        e.ai->RandomPointAround = glm::vec3(0);
        e.ai->FindPassiveMovementPoint();
        const glm::vec2 c = glm::vec2(e.ai->RandomPointAround);
        // The right half of the circle is open, so every one of the 300 searches is expected to
        // find a spot.
        ASSERT_NE(c, glm::vec2(0, 0));
        // The enemy is at the origin, so this length is the distance from the enemy, at most 50.
        EXPECT_LE(glm::length(c), 50.0f);
        EXPECT_TRUE(clearOf(c, 2, kAvoid)) << c.x << ", " << c.y;
        EXPECT_FALSE(glm::length(c) < 8.0f) << "the enemy's own circle (layer avoided) keeps its spot off";
        EXPECT_FLOAT_EQ(e.ai->timr, 10);
    }
}

TEST_F(SearchTest, APassiveSearchWithThePlayerInTheZoneChoosesNothing) {
    Enemy e = quietEnemy({0, 0});
    // The flag is set by hand, since movement is off and no step will update it from the distance.
    e.ai->PlayerEnterTrigger = true;
    e.ai->RandomPointAround = {3, 4, 0};
    e.ai->FindPassiveMovementPoint();
    EXPECT_EQ(e.ai->RandomPointAround, glm::vec3(3, 4, 0));
}

TEST_F(SearchTest, APassiveSearchWithNowhereToGoKeepsItsDestination) {
    // The wall reaches 200 each way from the enemy, well past the 50 a passive destination may lie
    // away, so no spot is free.
    makeWall({0, 0}, {400, 400}, 0);
    player->setPosition({1000, 0, 0});
    Enemy e = quietEnemy({0, 0});
    e.ai->RandomPointAround = {3, 4, 0};
    e.ai->FindPassiveMovementPoint();
    EXPECT_EQ(e.ai->RandomPointAround, glm::vec3(3, 4, 0));
    EXPECT_FLOAT_EQ(e.ai->timr, 10);
}

TEST_F(AI_movementTest, APassiveEnemyWandersAndStaysClearOfWalls) {
    // At 1000 the player is past the give-up distance of 300, so the enemy leaves active mode and
    // wanders.
    player->setPosition({1000, 0, 0});
    makeWall({-40, 0}, {20, 400});
    Enemy e = makeEnemy({0, 0}, [](AI_movement& ai) { ai.passiveMovementSpeed = 50; });
    const int moved = counterOn(e.ai->enemyEvents.onEnemyMoveInPassiveMode);
    // The bounds start inside out, so the first position sets both corners.
    glm::vec2 lowest{1e9f}, highest{-1e9f};
    for (int s = 0; s < 600; ++s) {
        step();
        const glm::vec2 p = glm::vec2(e.object->position());
        lowest = glm::min(lowest, p);
        highest = glm::max(highest, p);
    }
    EXPECT_EQ(e.ai->_modes, Tolvex::passiveMode);
    // The length is the diagonal of the box around all positions visited: over 20 shows real
    // movement, under 150 shows that it did not drift away.
    EXPECT_GT(glm::length(highest - lowest), 20.0f) << "it wandered";
    EXPECT_LT(glm::length(highest - lowest), 150.0f) << "about its own place";
    // The wall's face is at x = -30, so the enemy's centre has to stay right of -30 + 6 - 1 = -25.
    EXPECT_GT(lowest.x, -30.0f + 6.0f - 1.0f) << "never into the wall";
    EXPECT_GT(count(moved), 0);
}

// --- flying -----------------------------------------------------------------------

TEST_F(AI_movementTest, AFlyGrowsWithoutItsShapeToWherePlayerStoodAndShrinksBackToActive) {
    player->setPosition({90, 0, 0});
    Enemy e = makeEnemy({0, 0}, [](AI_movement& ai) {
        ai.flyOptions.canFly = true;
        ai.flyOptions.flySpeed = 100;
        ai.flyOptions.minDistToFly = 30;
        ai.flyOptions.timeBetweenFly = {0, 0};
        ai.flyOptions.scaleDuration = 0.1f;
        ai.flyOptions._targetScale = {2, 2, 1};
    });
    e.ai->r = -1; // the first check is due at once
    const int started = counterOn(e.ai->enemyEvents.onEnemyStartFly);
    const int flying = counterOn(e.ai->enemyEvents.onEnemyMoveInFlyMode);
    const int ended = counterOn(e.ai->enemyEvents.onEnemyEndFly);
    // The check must come due on this very step, because an enemy already in the active list runs
    // no fly check.
    step();
    ASSERT_EQ(e.ai->_modes, Tolvex::flyMode) << "the check passes as the enemy joins the active list";
    EXPECT_EQ(e.ai->tempPlayerPosition, glm::vec3(90, 0, 0));
    player->setPosition({90, 200, 0}); // it flies to where the player stood, not where it is

    float largest = 1;
    int steps = 0;
    // The step limit ends the loop if the flight never finishes; the assertion after it then
    // reports the mode.
    while (e.ai->_modes == Tolvex::flyMode && steps < 200) {
        step();
        ++steps;
        largest = std::max(largest, e.object->localScale().x);
        // The mode is read again because the step just run may have ended the flight and put back
        // the shape and the sorting order.
        if (e.ai->_modes == Tolvex::flyMode && e.ai->startUnScale) {
            EXPECT_FALSE(e.circle->enabled()) << "no shape while flying out";
            EXPECT_EQ(e.sprite->sortingOrder, 1) << "drawn a step higher";
        }
    }
    ASSERT_EQ(e.ai->_modes, Tolvex::activeMode) << "back to active at the end of the shrink";
    // The scale is set once per frame and can stop just short of its target of 2, so 1.9 is
    // enough.
    EXPECT_GT(largest, 1.9f);
    EXPECT_EQ(e.object->localScale(), glm::vec3(1, 1, 1));
    EXPECT_TRUE(e.circle->enabled());
    EXPECT_EQ(e.sprite->sortingOrder, 0);
    // The landing is measured from where the player stood at take-off; the player is now 200 above
    // that, so an enemy that followed it would fail.
    EXPECT_LE(glm::distance(glm::vec2(e.object->position()), glm::vec2(90, 0)), 30.0f);
    EXPECT_EQ(count(started), 1);
    EXPECT_EQ(count(flying), 1);
    EXPECT_EQ(count(ended), 1);
}

TEST_F(AI_movementTest, AShrinkThatFallsShortLeavesTheEnemyInFlyMode) {
    // Frames of 0.02 s over 0.09 s: the last scale set is at t = 8/9, so the
    // grow ends at 9 of 10 and the shrink at about 1.9, above 1.1, with the
    // safety timer still running.
    player->setPosition({90, 0, 0});
    Enemy e = makeEnemy({0, 0}, [](AI_movement& ai) {
        ai.flyOptions.canFly = true;
        ai.flyOptions.flySpeed = 100;
        ai.flyOptions.minDistToFly = 30;
        // Growing from 1 towards 10 stops at 1 + 9 x 8/9 = 9, and shrinking from 9 towards 1 stops
        // at 9 - 8 x 8/9, about 1.89.
        ai.flyOptions.scaleDuration = 0.09f;
        ai.flyOptions._targetScale = {10, 10, 1};
    });
    e.ai->r = -1;
    const int flying = counterOn(e.ai->enemyEvents.onEnemyMoveInFlyMode);
    // These 150 steps last three seconds, far longer than the 0.09 s of each scaling, so the mode
    // has had time to change if it were going to.
    step(150);
    EXPECT_EQ(e.ai->_modes, Tolvex::flyMode);
    EXPECT_GT(e.object->localScale().x, 1.1f);
    EXPECT_FALSE(e.circle->enabled());
    EXPECT_EQ(count(flying), 0) << "the grow fell short too";
}

TEST_F(AI_movementTest, NoFlyWhileThePlayerIsNearerThanMinDistToFly) {
    player->setPosition({20, 0, 0});
    Enemy e = makeEnemy({0, 0}, [](AI_movement& ai) {
        ai.flyOptions.canFly = true;
        ai.flyOptions.minDistToFly = 30;
        ai.flyOptions.timeBetweenFly = {0, 0};
    });
    e.ai->r = -1;
    step();
    EXPECT_EQ(e.ai->_modes, Tolvex::activeMode);
    // Staying active alone would not prove much, as the check might not have been due; the
    // recorded position shows that it ran and turned the flight down on distance.
    EXPECT_EQ(e.ai->tempPlayerPosition, glm::vec3(20, 0, 0)) << "the check ran and recorded the player";
}

TEST_F(AI_movementTest, AListedActiveEnemyRunsNoFlyCheck) {
    player->setPosition({90, 0, 0});
    Enemy e = makeEnemy({0, 0}, [](AI_movement& ai) {
        ai.flyOptions.canFly = true;
        ai.flyOptions.minDistToFly = 30;
        // The first check is due after one second, by which time the enemy has long been in the
        // active list.
        ai.flyOptions.timeBetweenFly = {1, 1};
    });
    e.body->setKinematic(true);
    step(100); // two seconds: the first check came due after one
    EXPECT_EQ(e.ai->_modes, Tolvex::activeMode);
    // The player stands at (90, 0, 0), so a check that ran would have left something other than
    // zero here.
    EXPECT_EQ(e.ai->tempPlayerPosition, glm::vec3(0)) << "never checked";
}

} // namespace
