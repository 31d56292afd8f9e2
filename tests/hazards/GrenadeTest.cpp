/*
 * Drives pooled grenades through their timers, their touches with enemies, the player and walls,
 * and the limits on how many children they release. A test sets fields on the templates and pools,
 * calls begin(), throws through the launcher, and then steps game time to just before and just
 * after an expected event. Pool counts taken at those moments show what was released, what
 * exploded and what went back. The fixed times they lean on are a burst at 2 s, a main explosion
 * at 3 s, a child's explosion 1 s after release and an explosion 0.2 s after a touch.
 */
#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "hazards/GrenadeFixture.h"
#include "platform/Time.h"
#include "player/PlayerHealth.h"

using namespace grenadetest;

namespace {

class GrenadeTest : public GrenadeFixture {
  protected:
    // Throws one main grenade from the launcher and returns it.
    tvx::Object* throwOne() {
        // Notes which pooled grenades are at rest before the shot, so that one already in flight
        // is not taken for the new one. If the pool grew, the new grenade is its last entry;
        // otherwise it is the resting one that is now active.
        std::vector<tvx::Object*> resting;
        for (const auto& g : launcher->grenades.ObjectsPool)
            if (!g->activeInScene()) resting.push_back(g.get());
        const size_t before = launcher->grenades.ObjectsPool.size();
        launcher->Shoot();
        if (launcher->grenades.ObjectsPool.size() > before)
            return launcher->grenades.ObjectsPool.back().get();
        for (tvx::Object* g : resting)
            if (g->activeInScene()) return g;
        ADD_FAILURE() << "nothing thrown";
        return launcher->grenades.ObjectsPool.front().get();
    }
};

TEST_F(GrenadeTest, AMainGrenadeLeftAloneBurstsAtTwoSecondsAndExplodesAtThree) {
    // Set on the template before begin(), so that the pooled copies have it.
    mainTemplateGrenade()->amountOfChildren = 4;
    begin();
    tvx::Object* g = throwOne();
    const double thrown = tvx::Time::time();
    until(thrown, 1.98);
    EXPECT_EQ(childrenFlying(), 0);
    until(thrown, 2.02);
    EXPECT_EQ(childrenFlying(), 4);
    EXPECT_TRUE(g->activeSelf());
    until(thrown, 2.98);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_EQ(explosionsShown(), 0);
    until(thrown, 3.02);
    EXPECT_FALSE(g->activeSelf());
    // The children go off one second after their release.
    until(thrown, 3.1);
    EXPECT_EQ(childrenFlying(), 0);
    // Four children released at 2 s go off at 3 s, together with the main grenade. Explosions stay
    // for 0.5 s, so all five are still showing at 3.1 s.
    EXPECT_EQ(explosionsShown(), 5);
}

TEST_F(GrenadeTest, TheExplosionComesFromThePoolAtTheGrenadeAndGoesBack) {
    begin();
    tvx::Object* g = throwOne();
    const double thrown = tvx::Time::time();
    until(thrown, 3.02);
    ASSERT_EQ(explosionsShown(), 1);
    tvx::Object* boom = nullptr;
    for (const auto& e : launcher->childExplosions.ObjectsPool)
        if (e->activeInScene()) boom = e.get();
    EXPECT_EQ(boom->position(), g->position());
    // Under the launcher's temp object and not under the grenade, which is switched off by now.
    EXPECT_EQ(boom->parent(), launcher->temp.get());
    until(thrown, 3.02 + kExplosionShown + 0.05);
    EXPECT_EQ(explosionsShown(), 0);
    // Six more grenades, each exploding: still the eight made at start.
    for (int i = 0; i < 6; ++i) {
        // Each round lasts 3.1 s and an explosion shows for 0.5 s, so earlier ones are back in
        // time to be used again and the pool has no need to grow.
        throwOne();
        until(tvx::Time::time(), 3.1);
    }
    EXPECT_EQ(launcher->childExplosions.ObjectsPool.size(), 8u);
}

TEST_F(GrenadeTest, TouchingAnEnemyHurtsItReleasesTheEnemyChildrenAndExplodesSoonAfter) {
    auto* grenade = mainTemplateGrenade();
    grenade->Damage = 35;
    grenade->amountOfChildren = 5;
    grenade->amountOfChildrenOnEnemies = 3;
    begin();
    tvx::Object* g = throwOne();
    const double thrown = tvx::Time::time();
    until(thrown, 0.5);
    // The enemy is put onto the grenade, so the next step reports the entry.
    Tolvex::HealthScore* enemy = makeHealthyEnemy(g->position());
    frames(1, kDt);
    // 100 less the Damage of 35. The three children below are the count for enemies, not the five
    // of the timed burst.
    EXPECT_EQ(enemy->health, 65);
    EXPECT_EQ(childrenFlying(), 3);
    const double hit = tvx::Time::time();
    // The explosion is due 0.2 s after the touch, so the checks stand 0.02 s either side of it.
    until(hit, 0.18);
    EXPECT_TRUE(g->activeSelf());
    until(hit, 0.22);
    EXPECT_FALSE(g->activeSelf());
    // Neither the burst at 2 s nor the explosion at 3 s comes any more.
    until(thrown, 3.1);
    // The touch children, released at 0.5 s, are gone by 1.5 s at the latest and their explosions
    // by 2 s. A burst at 2 s would have left its explosions showing from 3 s to 3.5 s, so zero
    // here rules it out.
    EXPECT_EQ(childrenFlying(), 0);
    EXPECT_EQ(explosionsShown(), 0);
}

TEST_F(GrenadeTest, EveryTouchBeforeTheExplosionCountsAndReleasesChildren) {
    auto* grenade = mainTemplateGrenade();
    grenade->Damage = 10;
    grenade->amountOfChildrenOnEnemies = 2;
    begin();
    tvx::Object* g = throwOne();
    frames(2, kDt);
    Tolvex::HealthScore* first = makeHealthyEnemy(g->position());
    frames(1, kDt);
    Tolvex::HealthScore* second = makeHealthyEnemy(g->position());
    frames(1, kDt);
    EXPECT_EQ(first->health, 90);
    EXPECT_EQ(second->health, 90);
    // Two touches at two children each.
    EXPECT_EQ(childrenFlying(), 4);
    until(tvx::Time::time(), 0.25);
    EXPECT_FALSE(g->activeSelf()); // the first touch's explosion, the second's went with it
}

TEST_F(GrenadeTest, AMissingExplosionTemplateIsNamedAndTheGrenadeStillGoesOff) {
    // One good entry and one empty one: the empty entry must be reported without keeping the
    // grenade from switching off.
    launcher->childExplosions.objects = {explosionTemplate, nullptr};
    begin();
    tvx::Object* g = throwOne();
    until(tvx::Time::time(), 3.05);
    EXPECT_TRUE(weapontest::logMentions("No Explosion Prefab Attached!"));
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(GrenadeTest, WhomAGrenadeHurtsFollowsItsAim) {
    struct Case {
        const char* name;
        Tolvex::target aim;
        bool hurtsEnemy;
        bool hurtsPlayer;
    } cases[] = {{"aimed at enemies", Tolvex::target::enemies, true, false},
                 {"aimed at the player", Tolvex::target::player, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene, since begin() has already run with the last case's
        // settings. The first TearDown undoes the SetUp done by the test framework, and the
        // framework's own TearDown matches the last SetUp here.
        TearDown();
        SetUp();
        player->addComponent<PlayerHealth>()->startHealth = 100;
        auto* grenade = mainTemplateGrenade();
        grenade->AIMTarget = c.aim;
        grenade->Damage = 10;
        grenade->options = {.damage = 7, .playersTag = "Player"};
        begin();
        auto* ph = player->getComponent<PlayerHealth>();
        const float playerBefore = ph->health;
        tvx::Object* g = throwOne();
        frames(2, kDt);
        // The enemy is brought to the grenade first, and then the grenade to the player, all
        // within a few frames so that the explosion after a touch has not yet switched it off.
        Tolvex::HealthScore* enemy = makeHealthyEnemy(g->position());
        frames(1, kDt);
        g->setPosition(player->position()); // back onto the thrower
        frames(2, kDt);
        // Compared as booleans, so the target that is not aimed at must stay unhurt just as surely
        // as the other must lose health.
        EXPECT_EQ(enemy->health < 100, c.hurtsEnemy);
        EXPECT_EQ(ph->health < playerBefore, c.hurtsPlayer);
    }
}

TEST_F(GrenadeTest, ChildrenArePushedLeftOrDownOrNotAtAllButNeverRightOrUp) {
    auto* grenade = mainTemplateGrenade();
    grenade->amountOfChildren = 10;
    grenade->speed = 2;
    // Room to grow, so that the pool's ten children do not limit what a round can release.
    launcher->childGrenades.extraObjects = true;
    begin();
    int left = 0, down = 0;
    for (int round = 0; round < 4; ++round) {
        tvx::Object* g = throwOne();
        const glm::vec3 from = g->position();
        // Released by hand straight after the throw, so the children can be compared with a known
        // starting point.
        grenadeOf(g)->FireGrenade();
        frames(5, kDt);
        for (const auto& c : launcher->childGrenades.ObjectsPool) {
            if (!c->activeInScene()) continue;
            const glm::vec2 v = c->getComponent<tvx::RigidBody>()->velocity();
            EXPECT_LE(v.x, 1e-4f);
            EXPECT_LE(v.y, 1e-4f);
            EXPECT_LE(c->position().x, from.x + 1e-3f);
            EXPECT_LE(c->position().y, from.y + 1e-3f);
            left += v.x < 0;
            down += v.y < 0;
        }
        // Waits out the grenade's own burst at 2 s and the children it releases, which go off at 3
        // s, so the next round begins with none flying.
        until(tvx::Time::time(), 3.1);
    }
    // Single children may get no push in a direction, so each direction is asked for just once
    // over all four rounds.
    EXPECT_GT(left, 0);
    EXPECT_GT(down, 0);
}

TEST_F(GrenadeTest, ChildrenComeOnlyAsFarAsThePoolGoesUnlessItMayGrow) {
    mainTemplateGrenade()->amountOfChildren = 15;
    for (bool grow : {false, true}) {
        SCOPED_TRACE(grow ? "growing" : "fixed");
        TearDown();
        SetUp();
        mainTemplateGrenade()->amountOfChildren = 15;
        launcher->childGrenades.extraObjects = grow;
        begin();
        grenadeOf(throwOne())->FireGrenade();
        // Fifteen are asked for and the pool starts with ten: a fixed pool stops at 10, a growing
        // one makes the other 5.
        EXPECT_EQ(childrenFlying(), grow ? 15 : 10);
        for (const auto& c : launcher->childGrenades.ObjectsPool)
            EXPECT_EQ(grenadeOf(c.get())->grenadeLauncher.get(), launcher);
    }
}

TEST_F(GrenadeTest, AGrenadeSwitchedOnAgainStartsItsTimersAfresh) {
    mainTemplateGrenade()->amountOfChildren = 2;
    launcher->grenades.maxObjects = 1;
    begin();
    tvx::Object* g = throwOne();
    until(tvx::Time::time(), 1.0);
    g->setActive(false); // early, before any timer ran
    g->setActive(true);
    const double again = tvx::Time::time();
    until(again, 1.98);
    // This is 2.98 s after the first throw. Had the old timer survived, its burst at 2 s would
    // have left two children flying now.
    EXPECT_EQ(childrenFlying(), 0);
    until(again, 2.02);
    EXPECT_EQ(childrenFlying(), 2);
    until(again, 3.02);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(GrenadeTest, AGrenadeMadeByAGrowingPoolBurstsTwice) {
    mainTemplateGrenade()->amountOfChildren = 2;
    // An empty pool that may grow forces the launcher to make the grenade during the shot, which
    // is the case under test.
    launcher->grenades.maxObjects = 0;
    launcher->grenades.extraObjects = true;
    begin();
    tvx::Object* g = throwOne(); // made now, already on: timers from creation and from switch-on
    const double thrown = tvx::Time::time();
    until(thrown, 2.02);
    // Two bursts of two children, one from each set of timers.
    EXPECT_EQ(childrenFlying(), 4);
    until(thrown, 3.02);
    EXPECT_FALSE(g->activeSelf());
    until(thrown, 3.1);
    // Four children and one main explosion: the second explosion went with the first switch-off.
    EXPECT_EQ(explosionsShown(), 5);
}

} // namespace

namespace {

// Adds a wall to the grenade scene. Cells are 16 units wide, so column 25 covers x 400 to 416 and
// a grenade at 408 flies up its middle.
class GrenadeWallTest : public GrenadeTest {
  protected:
    // Two rows of wall above the player: y 320 to 336 (row 20) and 336 to 352 (row 21).
    void SetUp() override {
        GrenadeTest::SetUp();
        std::vector<tvx::Cell> cells;
        for (int x = 22; x <= 28; ++x)
            for (int y = 20; y <= 21; ++y)
                cells.push_back({x, y, 0});
        makeWalls(cells, kWallHealth);
    }
    // A grenade sent straight up into row 20 at x = 408 (column 25).
    tvx::Object* throwAtTheWall() {
        tvx::Object* g = throwOne();
        // The trigger circle's top is at 314, 6 units under the wall's face at 320. At 60 units a
        // second it arrives after about 0.1 s.
        g->setPosition({408, 310, 0});
        g->getComponent<tvx::RigidBody>()->setVelocity({0, 60});
        return g;
    }
    float healthOf(tvx::Cell c) {
        const float* h = levelGen->healthValues.find(c);
        // A cell with no health entry gives -1, which cannot be mistaken for the healths expected
        // in these tests.
        return h ? *h : -1;
    }
    static constexpr float kWallHealth = 100;
};

TEST_F(GrenadeWallTest, StrikingAWallDamagesTheCellTenUnitsBehindTheSurface) {
    auto* grenade = mainTemplateGrenade();
    grenade->DamageWalls = 30;
    grenade->amountOfChildren = 6;
    grenade->amountOfChildrenOnWalls = 2;
    begin();
    tvx::Object* g = throwAtTheWall();
    frames(10, kDt);
    // The face is at y = 320; ten units in is row 20, not the row behind it.
    EXPECT_EQ(healthOf({25, 20, 0}), kWallHealth - 30);
    EXPECT_EQ(healthOf({25, 21, 0}), kWallHealth);
    EXPECT_EQ(healthOf({24, 20, 0}), kWallHealth);
    // The count for walls is used, not the six of the timed burst.
    EXPECT_EQ(childrenFlying(), 2);
    until(tvx::Time::time(), 0.25);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(GrenadeWallTest, ACellStruckOftenEnoughBreaksAndTheNextGrenadeGoesDeeper) {
    mainTemplateGrenade()->DamageWalls = 60;
    begin();
    // Two hits of 60 use up the 100: the first leaves 40, the second breaks the cell. Half a
    // second covers the 0.1 s flight and the 0.2 s until the explosion.
    for (int i = 0; i < 2; ++i) {
        throwAtTheWall();
        until(tvx::Time::time(), 0.5);
    }
    EXPECT_EQ(walls->getTile({25, 20, 0}), nullptr);
    EXPECT_EQ(healthOf({25, 21, 0}), kWallHealth);
    throwAtTheWall();
    until(tvx::Time::time(), 0.6);
    // With row 20 open in this column the face is at 336, and ten units in is 346, inside row 21.
    // The way there is 22 units, about 0.37 s, so the wait is longer than before.
    EXPECT_EQ(healthOf({25, 21, 0}), kWallHealth - 60);
}

TEST_F(GrenadeWallTest, NoWallDamageMeansWallsAreIgnoredAltogether) {
    auto* grenade = mainTemplateGrenade();
    grenade->DamageWalls = 0;
    grenade->amountOfChildrenOnWalls = 2;
    begin();
    tvx::Object* g = throwAtTheWall();
    const double thrown = tvx::Time::time();
    frames(15, kDt);
    EXPECT_EQ(healthOf({25, 20, 0}), kWallHealth);
    EXPECT_EQ(childrenFlying(), 0);
    // A wall touch would have ended the grenade about 0.3 s after the throw, so being active at
    // 2.9 s shows that none was counted.
    until(thrown, 2.9);
    EXPECT_TRUE(g->activeSelf()); // only its own fuse ends it
    until(thrown, 3.02);
    EXPECT_FALSE(g->activeSelf());
}

} // namespace

namespace {

// A line that ends with `text` (the lines begin with the object's name).
bool saidEnding(const std::string& text) {
    for (const tvx::log::Line& l : tvx::log::lines())
        if (l.text.size() >= text.size() &&
            l.text.compare(l.text.size() - text.size(), text.size(), text) == 0)
            return true;
    return false;
}

// A release of billions comes down to the ceiling: the frame ends, the child
// pool grows to the ceiling and no further, and the grenade says which field
// it brought down.
TEST_F(GrenadeTest, HugeChildCountsAreBroughtDownToTheCeilingByName) {
    struct Case {
        // A pointer to member lets one loop body set and read whichever of the three counts the
        // case names.
        int Tolvex::Grenade::*field;
        const char* name;
    };
    for (const Case& c :
         {Case{&Tolvex::Grenade::amountOfChildren, "Grenade.amountOfChildren"},
          Case{&Tolvex::Grenade::amountOfChildrenOnEnemies, "Grenade.amountOfChildrenOnEnemies"},
          Case{&Tolvex::Grenade::amountOfChildrenOnWalls, "Grenade.amountOfChildrenOnWalls"}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The largest value a 32-bit int can hold.
        mainTemplateGrenade()->*c.field = 2147483647;
        launcher->childGrenades.extraObjects = true;
        begin();
        Tolvex::Grenade* g = grenadeOf(throwOne());
        // The field itself has been lowered to 100 before any release, so later reads of it get
        // the lowered count.
        EXPECT_EQ(g->*c.field, Tolvex::Grenade::kMaxChildren);
        EXPECT_TRUE(saidEnding(std::string(c.name) + " of 2147483647 is more than 100; 100 used."));
        g->FireGrenadeWithParameter(g->*c.field);
        // The pool starts with 10 children and has to grow to 100 for this to hold.
        EXPECT_EQ(childrenFlying(), Tolvex::Grenade::kMaxChildren);
    }
    // An event list's argument is data too.
    launcher->nextFire = -1;
    Tolvex::Grenade* g = grenadeOf(throwOne());
    // Here the huge number comes in as an argument, past the lowered fields, so the call has to
    // limit it. The scene is still that of the last case, with its 100 children in the pool.
    g->FireGrenadeWithParameter(2147483647);
    EXPECT_TRUE(saidEnding("FireGrenadeWithParameter's amount of 2147483647 is more than 100; 100 used."));
    EXPECT_LE(launcher->childGrenades.ObjectsPool.size(), size_t(Tolvex::ObjectPool::kMaxObjects));
}

} // namespace
