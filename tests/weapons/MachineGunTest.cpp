/*
 * Fires a machine gun in a small scene and checks what a shot leaves behind: bullets, shells,
 * puffs, spent ammunition, events, recoil and camera shake. A test first sets fields on the gun
 * and its templates, then calls begin(), which fills the pools and checks the counts, so later
 * changes to pool sizes come too late. Shots come either from fire input held over frames, where
 * the cooldown sets the pace, or from direct Shoot() calls, with nextFire put back to 0 between
 * them. Results are read from the pools, where an active object is one in use, and from event
 * counters and the log.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "platform/Input.h"
#include "platform/Maths.h"
#include "platform/Text.h"
#include "player/ShootButton.h"
#include "weapons/Ammo.h"
#include "weapons/WeaponFixture.h"

using namespace weapontest;

namespace {

// Adds an ammunition counter, the gun's fire flag and a flight angle to what WeaponFixture
// supplies, such as the gun, its mount and the bullet template.
class MachineGunTest : public WeaponFixture {
  protected:
    // An ammunition counter on a text object, linked to the gun.
    Ammo* giveAmmo(int count) {
        tvx::Object* text = tvx::Object::create("Ammo Text");
        text->addComponent<tvx::Text>();
        auto* counter = text->addComponent<Ammo>();
        // Has to be set before begin(), since this is the count the gun starts firing from. Both
        // enableAmmo and the link to the text object are set as well, so that shots draw on this
        // counter.
        counter->startAmmo = count;
        gun->enableAmmo = true;
        gun->AmmoText = text;
        return counter;
    }
    // Holds the gun's own fire flag (as an on-screen button bound to buttondown does).
    void hold() { gun->buttondown(); }
    void release() { gun->buttonup(); }
    // Turns a velocity into the angle convention of objects, where 0 is straight up and positive
    // is counterclockwise: (0, 1) gives 90 - 90 = 0 and (-1, 0) gives 180 - 90 = 90. Results run
    // from -270 to 90, so a flight at 100 would read -260. The angles tested here stay between -60
    // and 40.
    float flightAngle(tvx::Object* bullet) const {
        const glm::vec2 v = bullet->getComponent<tvx::RigidBody>()->velocity();
        return std::atan2(v.y, v.x) * 57.29578f - 90.0f;
    }
};

TEST_F(MachineGunTest, ThePoolsHangUnderTheirContainersInThePoolParent) {
    gun->shells.prefab = makeShell();
    gun->shells.amount = 3;
    gun->Poof = true;
    gun->puffs.prefab = tvx::Object::create("Puff");
    gun->puffs.prefab->setActive(false);
    gun->puffs.amount = 2;
    // No frame is run before the checks, so the pools must be complete as soon as begin() returns.
    // The five bullets come from the fixture's own setting.
    begin();
    tvx::Object* pools = manager->PoolParent.get();
    ASSERT_TRUE(pools);
    struct Case {
        const char* name;
        const std::vector<tvx::Ref<tvx::Object>>& pool;
        size_t size;
    } cases[] = {{"Player bullets", gun->bullets.objects, 5},
                 {"Player shells", gun->shells.objects, 3},
                 {"Player puffs", gun->puffs.objects, 2}};
    for (const Case& c : cases) {
        tvx::Object* container = pools->findChild(c.name);
        ASSERT_TRUE(container) << c.name;
        EXPECT_EQ(c.pool.size(), c.size) << c.name;
        for (const auto& o : c.pool) {
            EXPECT_EQ(o->parent(), container) << c.name;
            EXPECT_FALSE(o->activeSelf()) << c.name;
        }
    }
}

TEST_F(MachineGunTest, TheCooldownLetsOneShotThroughPerFireRate) {
    gun->fireRate = 0.1f;
    begin();
    hold();
    frames(1, kDt); // t = 0.04: shot, next at 0.14
    EXPECT_EQ(bulletsInFlight(), 1);
    frames(4, kDt); // up to 0.12
    EXPECT_EQ(bulletsInFlight(), 1);
    // These frames fall at 0.14 and 0.16. The first lands on the limit itself, where rounding
    // could decide either way, so the count is taken after the second. A third shot is not due
    // before 0.24.
    frames(2, kDt); // 0.16: the second shot
    EXPECT_EQ(bulletsInFlight(), 2);
    release();
    // Ten frames are 0.2 s, long enough for further shots if the flag were still up.
    frames(10, kDt);
    EXPECT_EQ(bulletsInFlight(), 2); // still flying, no more fired
}

TEST_F(MachineGunTest, EachShotTakesOneUnitAndAnEmptyGunOnlyReportsItself) {
    Ammo* counter = giveAmmo(2);
    gun->amountOfGuns = 3;
    // Room for three full shots of three barrels, so the two units of ammunition are what stops
    // the gun and not the pool. A shot costs one unit however many barrels it fires.
    gun->bullets.amount = 9;
    // counterOn() returns an index into counters, not the counter itself, so counts are read later
    // through counters[start].
    const int start = counterOn(gun->onPlayerStartShooting);
    const int stop = counterOn(gun->onPlayerStopShooting);
    const int empty = counterOn(gun->onPlayerOutOfAmmo);
    begin();
    hold();
    frames(16, kDt); // 0.32 s: time for more than two shots
    EXPECT_EQ(counter->ammo, 0);
    EXPECT_EQ(bulletsInFlight(), 6); // two shots of three barrels
    EXPECT_EQ(counters[start]->count, 2);
    EXPECT_EQ(counters[stop]->count, 2);
    // Once the mirror reads 0, every frame past the cooldown reports it (the cooldown does not restart).
    const int before = counters[empty]->count;
    EXPECT_GT(before, 0);
    frames(5, kDt);
    EXPECT_EQ(counters[empty]->count, before + 5);
    EXPECT_EQ(counters[start]->count, 2);
    EXPECT_EQ(counter->ammo, 0);
}

TEST_F(MachineGunTest, WithoutAmmunitionCountingTheMirrorReadsTheLargestCount) {
    begin();
    // The gun's own Ammo is a mirror of the counter, and a gun reports itself empty when it reads
    // 0. Held at the largest int, it lets an uncounted gun fire without end, and the 30 frames of
    // firing must not lower it.
    EXPECT_EQ(gun->Ammo, 2147483647);
    hold();
    frames(30, kDt);
    EXPECT_EQ(gun->Ammo, 2147483647);
}

TEST_F(MachineGunTest, BarrelsFireFromOnePointWithinTheSpread) {
    gun->amountOfGuns = 3;
    gun->bulletSprey = {-10, 10};
    gun->force = 100;
    gun->forceMode = tvx::ForceMode::Impulse;
    gun->bullets.amount = 3;
    // With its own push left on, a bullet would also be driven by MoveForward, and its velocity
    // would no longer show the impulse direction alone.
    for (auto* m : {bulletTemplate->getComponent<MoveForward>()})
        m->addForce = false; // flown by the impulse alone
    mount->setAngle(30);
    begin();
    gun->Shoot();
    ASSERT_EQ(bulletsInFlight(), 3);
    // The offset is in the gun's own axes, so it is turned with the gun before being added. No
    // frame has run since the shot, so the bullets must still be exactly there.
    const glm::vec3 muzzle = gunObject->position() + gunObject->rotation() * gun->bulletOffset;
    std::vector<float> angles;
    for (const auto& b : gun->bullets.objects) {
        EXPECT_LT(glm::length(b->position() - muzzle), 1e-3f);
        // The spread turns the flight, not the bullet.
        EXPECT_NEAR(b->angle(), 30.0f, 1e-3f);
        // Taking away the mount's 30 degrees leaves the spread. The limits allow a thousandth of a
        // degree for rounding.
        const float a = flightAngle(b.get()) - 30.0f;
        EXPECT_GE(a, -10.001f);
        EXPECT_LE(a, 10.001f);
        angles.push_back(a);
    }
    // Differing neighbours show that a new spread is drawn for each barrel and not once for the
    // shot.
    EXPECT_NE(angles[0], angles[1]);
    EXPECT_NE(angles[1], angles[2]);
}

TEST_F(MachineGunTest, WithNoSpreadBulletsFlyExactlyAlongTheGunsUpAxis) {
    gun->force = 100;
    gun->forceMode = tvx::ForceMode::Impulse;
    bulletTemplate->getComponent<MoveForward>()->addForce = false;
    mount->setAngle(-60);
    begin();
    gun->Shoot();
    ASSERT_EQ(bulletsInFlight(), 1);
    // A turn of -60 is clockwise, so the bullet flies up and to the right at 30 degrees above the
    // x axis, and flightAngle() gives 30 - 90 = -60.
    EXPECT_NEAR(flightAngle(gun->bullets.objects[0].get()), -60.0f, 1e-3f);
}

TEST_F(MachineGunTest, RecoilPushesThePlayerBackByTheRecoilVector) {
    gun->Recoil = true;
    gun->recoilVector = {0.5f, -0.25f};
    begin();
    const glm::vec3 before = player->position();
    gun->Shoot();
    // The vector is subtracted from the position: (0.5, -0.25) moves the player 0.5 left and 0.25
    // up, and leaves z untouched.
    EXPECT_NEAR(player->position().x, before.x - 0.5f, 1e-4f);
    EXPECT_NEAR(player->position().y, before.y + 0.25f, 1e-4f);
    EXPECT_EQ(player->position().z, before.z);
}

TEST_F(MachineGunTest, ShellsAreThrownToEitherSideAsTheDrawsSay) {
    gun->ActivateShell = true;
    gun->shells.prefab = makeShell();
    gun->shells.amount = 2;
    mount->setAngle(40);
    begin();
    for (Tolvex::direction side : {Tolvex::direction::left, Tolvex::direction::right}) {
        gun->shellDirection = side;
        gun->nextFire = 0;
        // The shot's draws: the barrel's spread, then R, then S.
        tvx::Random::seed(5);
        tvx::Random::range(0.0f, 0.0f);
        const float r = tvx::Random::range(0.0f, 2.0f);
        tvx::Random::seed(5);
        gun->Shoot();
        const glm::vec3 right = gunObject->right();
        // At 40 degrees the gun's right is about (0.77, 0.64). Left gives (0.77 - r, 0.64) and
        // right is its exact opposite, (r - 0.77, -0.64), with r between 0 and 2.
        const glm::vec2 expected = side == Tolvex::direction::left ? glm::vec2(right.x - r, right.y)
                                                                   : glm::vec2(r - right.x, -right.y);
        EXPECT_NEAR(gun->shellVector.x, expected.x, 1e-5f);
        EXPECT_NEAR(gun->shellVector.y, expected.y, 1e-5f);
        frames(1, kDt);
    }
    // Both shells out, at the shell offset, dynamic and solid.
    const glm::vec3 at = gunObject->position() + gunObject->rotation() * gun->ShellOffset;
    for (const auto& s : gun->shells.objects) {
        ASSERT_TRUE(s->activeSelf());
        EXPECT_FALSE(s->getComponent<tvx::RigidBody>()->isKinematic());
        EXPECT_TRUE(s->getComponent<tvx::BoxCollider>()->enabled());
        EXPECT_LT(glm::length(s->position() - at), 5.0f); // thrown a little way in one frame
    }
}

TEST_F(MachineGunTest, AFullPoolWithoutGrowthEndsTheShotButSpendsIt) {
    Ammo* counter = giveAmmo(10);
    gun->ActivateShell = true;
    gun->shells.prefab = makeShell(5, 5);
    // Twice the bullet pool, so a missing sixth shell can only come from the shot ending early,
    // not from a lack of shells.
    gun->shells.amount = 10;
    // Keeps the bullets out for the whole test. One returning to the pool would give the sixth
    // shot something to fire.
    bulletTemplate->getComponent<MoveForward>()->destroyTime = 100;
    bulletTemplate->getComponent<MoveForward>()->maxSpeed = 0;
    const int stop = counterOn(gun->onPlayerStopShooting);
    begin();
    // Six shots against five bullets fix the order inside a shot: the unit is spent first, then a
    // bullet is sought, and the shell and the stop event come after. Hence 10 - 6 = 4 units left,
    // but five shells and five stop events.
    for (int i = 0; i < 6; ++i) {
        gun->nextFire = 0;
        gun->Shoot();
        frames(1, kDt);
    }
    EXPECT_EQ(bulletsInFlight(), 5);
    EXPECT_EQ(gun->bullets.objects.size(), 5u);
    EXPECT_EQ(counter->ammo, 4);         // the sixth shot spent its unit
    EXPECT_EQ(counters[stop]->count, 5); // but ended before the stop event
    int shells = 0;
    for (const auto& s : gun->shells.objects)
        shells += s->activeSelf();
    EXPECT_EQ(shells, 5); // and threw no shell
}

TEST_F(MachineGunTest, GrowingPoolsAddOneCopyUnderTheirOwnContainer) {
    gun->bullets.expand = true;
    // An empty pool that may grow: the first shot already has to make its bullet.
    gun->bullets.amount = 0;
    gun->ActivateShell = true;
    gun->shells.prefab = makeShell(5, 5);
    gun->shells.expand = true;
    gun->Poof = true;
    gun->puffs.prefab = tvx::Object::create("Puff");
    gun->puffs.prefab->setActive(false);
    gun->puffs.amount = 1;
    bulletTemplate->getComponent<MoveForward>()->destroyTime = 100;
    begin();
    // No frame runs between the shots, so nothing returns to a pool and each shot needs one more
    // copy. The newest is last in the list, which is why back() is the one examined.
    for (int i = 1; i <= 3; ++i) {
        gun->nextFire = 0;
        gun->Shoot();
        EXPECT_EQ(gun->bullets.objects.size(), size_t(i));
        EXPECT_EQ(gun->shells.objects.size(), size_t(i));
        EXPECT_EQ(gun->bullets.objects.back()->parent()->name(), "Player bullets");
        EXPECT_EQ(gun->shells.objects.back()->parent()->name(), "Player shells");
        EXPECT_EQ(gun->puffs.objects.back()->parent()->name(), "Player puffs");
    }
    EXPECT_EQ(gun->puffs.objects.size(), 3u); // one made at start, two grown
    // A bullet back in the pool is handed out again instead of a new one.
    gun->bullets.objects[1]->setActive(false);
    gun->nextFire = 0;
    gun->Shoot();
    EXPECT_EQ(gun->bullets.objects.size(), 3u);
    EXPECT_TRUE(gun->bullets.objects[1]->activeSelf());
}

TEST_F(MachineGunTest, EachShotShakesTheCameraAsAsked) {
    gun->cameraShakeType = Tolvex::simpleShake;
    gun->simpleShakeSettings = {2.5f, 0.2f};
    begin();
    auto* shake = cameraObject->getComponent<Tolvex::CameraShake>();
    gun->Shoot();
    // The timer still reads the full 0.2 because no frame has run since the shot.
    EXPECT_EQ(shake->shakeAmount, 2.5f);
    EXPECT_EQ(shake->shakeTimer, 0.2f);

    gun->cameraShakeType = Tolvex::sineShake;
    gun->sineShakeSettings = {.angle = 0, .strength = 3, .maxSpeed = 50, .minSpeed = 10, .duration = 0.5f};
    gun->nextFire = 0;
    gun->Shoot();
    EXPECT_TRUE(shake->dampedShakeRunning());
}

TEST_F(MachineGunTest, WithoutAShakeComponentTheShotGoesOnAndSaysSo) {
    // Destroyed at once and before begin(), so there is no camera left to find when the gun starts
    // or shoots.
    tvx::destroyImmediate(cameraObject);
    gun->cameraShakeType = Tolvex::simpleShake;
    const int stop = counterOn(gun->onPlayerStopShooting);
    begin();
    gun->Shoot();
    EXPECT_TRUE(logMentions("No Active Camera or 'Camera Shake' Script doesn't attached to Camera! "));
    EXPECT_EQ(counters[stop]->count, 1);
    EXPECT_EQ(bulletsInFlight(), 1);
}

// Unlike a full pool, a missing template does not end the shot: the unit is spent, 5 to 4, and the
// stop event still comes.
TEST_F(MachineGunTest, AMissingTemplateSkipsTheSpawningButNotTheStopEvent) {
    Ammo* counter = giveAmmo(5);
    gun->bullets.prefab = nullptr;
    gun->bullets.amount = 0;
    const int stop = counterOn(gun->onPlayerStopShooting);
    begin();
    frames(1, kDt); // the counter's first frame
    gun->Shoot();
    EXPECT_TRUE(logMentions("Prefab Needed!"));
    EXPECT_EQ(counters[stop]->count, 1);
    EXPECT_EQ(counter->ammo, 4);
}

TEST_F(MachineGunTest, KeyboardFireRepeatsInBurstAndFiresOncePerPressInSingle) {
    gun->bullets.amount = 20;
    bulletTemplate->getComponent<MoveForward>()->destroyTime = 100;
    struct Case {
        Tolvex::ShootMode mode;
        int shots; // in 25 frames (0.5 s) of holding the key, fireRate 0.1
    } cases[] = {{Tolvex::burst, 5}, {Tolvex::single, 1}};
    begin();
    for (const Case& c : cases) {
        // Puts the previous mode's bullets back, so that each case counts from zero.
        for (const auto& b : gun->bullets.objects)
            b->setActive(false);
        // Set on the holder and not on the gun. The gun has to take the mode over while frames
        // run, which the last check of the loop confirms.
        holder->shootMode = c.mode;
        tvx::Input::feedKey("Space", true);
        // A shot each 0.1 s is due five frames after the last, or six if the limit itself does not
        // count. Both give five shots in 25 frames: 1, 6, 11, 16, 21 or 1, 7, 13, 19, 25.
        frames(25, kDt);
        tvx::Input::feedKey("Space", false);
        // Shows that nothing fires after the key is up, and lets the cooldown run out before the
        // next case.
        frames(10, kDt);
        EXPECT_EQ(bulletsInFlight(), c.shots) << int(c.mode);
        EXPECT_EQ(gun->shootMode, c.mode);
    }
}

TEST_F(MachineGunTest, TheMouseAndAControllersTriggerFireToo) {
    gun->bullets.amount = 20;
    bulletTemplate->getComponent<MoveForward>()->destroyTime = 100;
    begin();
    tvx::Input::feedKey("Mouse Left", true);
    frames(1, kDt);
    tvx::Input::feedKey("Mouse Left", false);
    // Lets the cooldown pass, so the trigger's pull gets a shot of its own. The first bullet stays
    // out, so the total becomes 2.
    frames(10, kDt);
    EXPECT_EQ(bulletsInFlight(), 1);
    tvx::Input::feedAxis("Fire", 1.0f);
    frames(1, kDt);
    tvx::Input::feedAxis("Fire", 0.0f);
    frames(1, kDt);
    EXPECT_EQ(bulletsInFlight(), 2);
}

TEST_F(MachineGunTest, TouchFireFollowsTheStickOffBothAxesOrTheButton) {
    Tolvex::GameManager::Mobile = true;
    tvx::Object* knobObject = tvx::Object::create("Knob");
    auto* knob = knobObject->addComponent<tvx::UiRect>();
    Tolvex::GameManager::fRt = knob;
    tvx::Object* buttonObject = tvx::Object::create("Fire Button");
    auto* button = buttonObject->addComponent<ShootButton>();
    manager->shootOptions.shootButton = buttonObject;
    begin();
    // Both axes must be off centre. Distance does not decide it: (30, 0) is 30 out and does not
    // fire, while (20, 20) is about 28.3 out and does.
    struct Case {
        glm::vec2 knob;
        bool fires;
    } cases[] = {{{0, 0}, false}, {{30, 0}, false}, {{0, -30}, false}, {{20, 20}, true}};
    for (const Case& c : cases) {
        knob->anchoredPosition = c.knob;
        frames(1, kDt);
        // The fire flag is checked instead of bullets, so the cooldown has no say in the result.
        EXPECT_EQ(gun->shot, c.fires) << c.knob.x << ", " << c.knob.y;
    }
    gun->trigger = Tolvex::Button;
    // Centred again, so that the button alone can raise the flag.
    knob->anchoredPosition = {0, 0};
    button->buttonDown = true;
    frames(1, kDt);
    EXPECT_TRUE(gun->shot);
    button->buttonDown = false;
    frames(1, kDt);
    EXPECT_FALSE(gun->shot);
}

// Angles here are counted from the x axis, so 90 degrees is (0, 1) and half a turn points to -x,
// unlike flightAngle(), where 0 is up.
TEST_F(MachineGunTest, DegreesAndRadiansBecomeUnitVectors) {
    EXPECT_NEAR(Tolvex::MachineGun::DegreeToVector2(90).x, 0.0f, 1e-6f);
    EXPECT_NEAR(Tolvex::MachineGun::DegreeToVector2(90).y, 1.0f, 1e-6f);
    EXPECT_NEAR(Tolvex::MachineGun::RadianToVector2(3.14159265f).x, -1.0f, 1e-6f);
}

} // namespace

namespace {

// A line that ends with `text` (the lines begin with the object's name).
bool saidEnding(const std::string& text) {
    // The length is tested first because sizes are unsigned: for a line shorter than the text the
    // subtraction would wrap round to a huge start position.
    for (const tvx::log::Line& l : tvx::log::lines())
        if (l.text.size() >= text.size() &&
            l.text.compare(l.text.size() - text.size(), text.size(), text) == 0)
            return true;
    return false;
}

// Counts of billions in the gun's data: the pools are refused and the barrels
// brought down to their ceiling, each with a line naming the field; a shot
// still finishes and the pools grow no further than their ceiling.
TEST_F(MachineGunTest, HugeCountsAreRefusedOrBroughtDownByName) {
    gun->amountOfGuns = 2147483647;
    gun->bullets.amount = 2147483647;
    gun->shells.amount = 2147483647;
    // Growth stays allowed, so the refused bullet pool starts empty yet can still serve shots. The
    // first one has to make all 64 bullets.
    gun->bullets.expand = true;
    begin();
    EXPECT_EQ(gun->amountOfGuns, Tolvex::MachineGun::kMaxGuns);
    EXPECT_TRUE(saidEnding("MachineGun.amountOfGuns of 2147483647 is more than 64; 64 used."));
    EXPECT_TRUE(
        saidEnding("MachineGun.bullets.amount of 2147483647 is more than 1000; the pool stays empty."));
    EXPECT_TRUE(
        saidEnding("MachineGun.shells.amount of 2147483647 is more than 1000; the pool stays empty."));
    EXPECT_TRUE(gun->shells.objects.empty());
    gun->Shoot();
    EXPECT_EQ(bulletsInFlight(), Tolvex::MachineGun::kMaxGuns);
    // No frame runs, so no bullet comes back. At 64 a shot, 15 shots make 960 and the 16th passes
    // 1000, well within the 21 fired here, so growth must have stopped at the ceiling.
    for (int i = 0; i < 20; ++i) {
        gun->nextFire = 0;
        gun->Shoot();
    }
    EXPECT_EQ(gun->bullets.objects.size(), size_t(Tolvex::ObjectPool::kMaxObjects));
}

} // namespace
