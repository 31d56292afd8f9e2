/*
 * Drives a grenade launcher through its pools, its ammo counter, its buttons and its camera shake,
 * and checks what lands in the scene. A test first sets templates, pool sizes and ammo on the
 * launcher, then calls begin(), after which the pools stand filled. Shots come from Shoot()
 * directly, or from the button calls with frames run after them so that the launcher can act on
 * its fire flag. Frames also have to pass between two direct shots, because the launcher has a
 * cooldown.
 */
#include <optional>

#include <gtest/gtest.h>

#include "hazards/GrenadeFixture.h"
#include "platform/Maths.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "weapons/Ammo.h"
#include "weapons/PlayerWeapon.h"

using namespace grenadetest;
using Tolvex::CameraShake;

namespace {

class GrenadeLauncherTest : public GrenadeFixture {
  protected:
    // Gives the launcher a counter of `count` rounds on a text object of its own and returns it,
    // so that a test can read what is left. Both users call it before begin(), and a frame has to
    // run before the launcher sees the count.
    Ammo* giveAmmo(int count) {
        tvx::Object* text = tvx::Object::create("Grenade Ammo");
        text->addComponent<tvx::Text>();
        auto* counter = text->addComponent<Ammo>();
        counter->startAmmo = count;
        launcher->enableAmmo = true;
        launcher->AmmoText = text;
        return counter;
    }
    CameraShake* shake() { return cameraObject->getComponent<CameraShake>(); }
};

TEST_F(GrenadeLauncherTest, ThePoolsMixTheirTemplatesUnderOneContainerAndPointBackAtTheLauncher) {
    tvx::Object* other = makeGrenade("Other Grenade", true);
    launcher->grenades.objects = {mainTemplate, other};
    launcher->grenades.maxObjects = 10;
    launcher->puffs.objects = {explosionTemplate};
    launcher->puffs.maxObjects = 2;
    begin();
    tvx::Object* container = launcher->temp.get();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->name(), "Grenades");
    EXPECT_EQ(container->parent(), manager->PoolParent.get());
    // Counts the pooled grenades made from the second template. Strictly between 0 and 10 means
    // that both templates were used, without fixing the proportion.
    int fromOther = 0;
    for (const auto& g : launcher->grenades.ObjectsPool) {
        EXPECT_EQ(g->parent(), container);
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(grenadeOf(g.get())->grenadeLauncher.get(), launcher);
        fromOther += g->name().starts_with("Other");
    }
    EXPECT_EQ(launcher->grenades.ObjectsPool.size(), 10u);
    EXPECT_GT(fromOther, 0);
    EXPECT_LT(fromOther, 10);
    // The other pools hang under the same container. Only the puffs' size of 2 is set in this
    // test; the 10 and the 8 are sizes the launcher already had.
    struct Pool {
        const char* name;
        const std::vector<tvx::Ref<tvx::Object>>& pool;
        size_t size;
    } pools[] = {{"children", launcher->childGrenades.ObjectsPool, 10},
                 {"puffs", launcher->puffs.ObjectsPool, 2},
                 {"explosions", launcher->childExplosions.ObjectsPool, 8}};
    for (const Pool& p : pools) {
        EXPECT_EQ(p.pool.size(), p.size) << p.name;
        for (const auto& o : p.pool)
            EXPECT_EQ(o->parent(), container) << p.name;
    }
}

// A launcher on the player's mount carries its weapon record's damage, and
// hands it to each grenade it throws; without a record (an enemy's mortar) a
// grenade keeps what its prefab says, and a record may give one of the two.
TEST_F(GrenadeLauncherTest, AThrownGrenadeDealsWhatTheLaunchersRecordSays) {
    // Set on the template before begin(), since the pooled grenades are copies of it.
    grenadeOf(mainTemplate)->Damage = 40;
    grenadeOf(mainTemplate)->DamageWalls = 30;
    launcher->grenades.maxObjects = 3;
    begin();
    // An empty optional leaves the template's number standing: with "damage only" the 12 replaces
    // the 40 while the walls keep their 30.
    struct Case {
        const char* name;
        std::optional<int32_t> damage, wallDamage;
        int wantDamage, wantWalls;
    } cases[] = {{"no record", std::nullopt, std::nullopt, 40, 30},
                 {"damage only", 12, std::nullopt, 12, 30},
                 {"both", 55, 9, 55, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the last case's grenades back, so that the next shot takes the front one again,
        // which is the one the checks read.
        for (const auto& g : launcher->grenades.ObjectsPool)
            g->setActive(false);
        launcher->damage = c.damage;
        launcher->wallDamage = c.wallDamage;
        frames(60, kDt); // past the launcher's cooldown
        launcher->Shoot();
        tvx::Object* g = launcher->grenades.ObjectsPool.front().get();
        ASSERT_TRUE(g->activeSelf());
        EXPECT_EQ(grenadeOf(g)->Damage, c.wantDamage);
        EXPECT_EQ(grenadeOf(g)->DamageWalls, c.wantWalls);
    }
}

TEST_F(GrenadeLauncherTest, AShotPlacesTheGrenadeAtTheMuzzleAndKicksItAlongTheUpAxis) {
    launcher->force = 3;
    launcher->GrenadeOffset = {0, 10, 0};
    begin();
    // The offset of 10 lies along the launcher's own up axis, so after this turn the grenade must
    // appear 10 to the right at the same height.
    launcherObject->setRotation(tvx::maths::euler(-90.0f)); // up axis along +x
    launcher->Shoot();
    tvx::Object* g = launcher->grenades.ObjectsPool.front().get();
    ASSERT_TRUE(g->activeSelf());
    const glm::vec3 at = launcherObject->position();
    EXPECT_NEAR(g->position().x, at.x + 10, 1e-3f);
    EXPECT_NEAR(g->position().y, at.y, 1e-3f);
    EXPECT_NEAR(tvx::maths::angleZ(g->rotation()), tvx::maths::angleZ(launcherObject->rotation()), 1e-3f);
    frames(1, kDt);
    const glm::vec2 v = g->getComponent<tvx::RigidBody>()->velocity();
    // An impulse of 3 on a mass of 0.1 gives 30 units a second.
    EXPECT_NEAR(v.x, 3 / 0.1f, 0.5f); // impulse / mass
    EXPECT_NEAR(v.y, 0, 0.5f);
}

TEST_F(GrenadeLauncherTest, AnExhaustedPoolStillSpendsTheShotAndShakesButThrowsNothing) {
    Ammo* counter = giveAmmo(10);
    launcher->grenades.maxObjects = 2;
    launcher->cameraShakeType = Tolvex::simpleShake;
    launcher->simpleShakeSettings = {.shakePower = 1, .shakeDuration = 5};
    begin();
    frames(1, kDt); // the counter reaches the mirror
    // Two shots empty the pool of two. The six frames after each let the cooldown pass, so the
    // third shot below is not held back by it.
    for (int i = 0; i < 2; ++i) {
        launcher->Shoot();
        frames(6, kDt);
    }
    EXPECT_EQ(mainsFlying(), 2);
    // The earlier shots' shake may still be running; with the timer below zero, a positive value
    // afterwards can only come from the third shot.
    shake()->shakeTimer = -1;
    launcher->Shoot();
    EXPECT_EQ(mainsFlying(), 2);
    EXPECT_EQ(launcher->grenades.ObjectsPool.size(), 2u);
    // Ten rounds less three shots: the one that found no grenade is paid for too.
    EXPECT_EQ(counter->ammo, 7);
    EXPECT_GT(shake()->shakeTimer, 0);
}

TEST_F(GrenadeLauncherTest, AnEmptyCounterFiresNothingAndInvokesNothing) {
    giveAmmo(0);
    // The index of this event's counter in `counters`, hooked up before anything can fire.
    const int shots = counterOn(launcher->onPlayerShoot);
    begin();
    launcher->buttondown();
    frames(30, kDt);
    EXPECT_EQ(mainsFlying(), 0);
    EXPECT_EQ(counters[size_t(shots)]->count, 0);
}

TEST_F(GrenadeLauncherTest, ReleasingTheButtonDropsADelayedPress) {
    begin();
    launcher->ButtonDownWithDelay(0.5f);
    launcher->call("buttonup");
    // Longer than the half second of delay, so a press that survived the release would have fired
    // by now.
    frames(50, kDt);
    EXPECT_FALSE(launcher->shot);
    EXPECT_EQ(mainsFlying(), 0);
    // The same delayed press without a release does fire, which shows that the release was what
    // stopped the first one.
    launcher->ButtonDownWithDelay(0.5f);
    frames(30, kDt);
    EXPECT_TRUE(launcher->shot);
    EXPECT_EQ(mainsFlying(), 1);
}

TEST_F(GrenadeLauncherTest, MissingPiecesAreNamedAndTheRestOfTheShotGoesOn) {
    // No shake component: named, and the grenade is still thrown.
    tvx::destroy(cameraObject->getComponent<CameraShake>());
    launcher->cameraShakeType = Tolvex::simpleShake;
    launcher->Poof = true;
    launcher->puffs.objects = {explosionTemplate};
    launcher->puffs.maxObjects = 2;
    begin();
    launcher->Shoot();
    EXPECT_TRUE(weapontest::logMentions("There is no Active Camera in the Scene."));
    EXPECT_EQ(mainsFlying(), 1);
    // No grenade templates: named, and the puff still shows.
    launcher->grenades.objects.clear();
    frames(10, kDt);
    launcher->Shoot();
    EXPECT_TRUE(weapontest::logMentions("No Grenade Prefab Attached!"));
    // One puff from each shot, the first still showing ten frames later.
    EXPECT_EQ(active(launcher->puffs.ObjectsPool), 2);
}

} // namespace

namespace {

// The shocker's mortar is a grenade launcher on no weapon mount: its lobs are
// not the player's shots, which the state dump counts.
TEST_F(GrenadeLauncherTest, OnlyALauncherOnTheWeaponMountCountsItsShotsAsThePlayers) {
    begin();
    // The count is static and carries over from earlier tests, so only the difference from here
    // means anything.
    const int before = Tolvex::PlayerWeapon::shotsFired;
    launcher->Shoot();
    EXPECT_EQ(Tolvex::PlayerWeapon::shotsFired, before + 1) << "the player's shot";
    launcher->holder = {}; // as on an enemy's mount
    frames(12, kDt);       // past the cooldown
    launcher->Shoot();
    EXPECT_EQ(Tolvex::PlayerWeapon::shotsFired, before + 1) << "an enemy's lob";
    // Both grenades are out, so the count stood still because of the missing mount and not because
    // the second shot failed.
    EXPECT_EQ(mainsFlying(), 2);
}

} // namespace
