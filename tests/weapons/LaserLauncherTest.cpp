// The laser launcher and its beam: the ray against layers and the first thing
// it meets, whom the shot hurts, the beam growing to the end point by a fixed
// share a frame and thinning out, the miss, the pools, and the impact effect
// that breaks the wall cell it lands in.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "enemies/AI_movement.h"
#include "enemies/EnemyWeaponTrigger.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "player/ShootButton.h"
#include "weapons/Ammo.h"
#include "weapons/HitScanFixture.h"
#include "weapons/ImpactWallDamage.h"
#include "weapons/Laser.h"
#include "weapons/LaserLauncher.h"

using namespace weapontest;
using Tolvex::Laser;
using Tolvex::LaserLauncher;

namespace {

// Fires a LaserLauncher mounted on the fixture's weapon at targets and wall rows, then reads
// health, wall cells and beam state back from the objects. SetUp() gives it a small fixed pool of
// beams, and each test adjusts the fields that the pools depend on before begin(). A shot comes
// from a direct call to Shoot() or from a held trigger while frames() steps the scene. Damage
// shows as soon as Shoot() returns, while the beam's growth, its thinning and the wall damage of
// the impact effect need later frames. Most tables rebuild the whole scene for each case, so no
// cooldown, pool or health carries over.
class LaserLauncherTest : public HitScanFixture {
  protected:
    void SetUp() override {
        HitScanFixture::SetUp();
        launcher = weapon->addComponent<LaserLauncher>();
        launcher->layers = kWallsAndEnemies;
        launcher->damage = 7;
        // Seconds between shots. A frame of kDt is 0.02 s, so the gaps of six frames used between
        // shots below last 0.12 s and clear it.
        launcher->fireRate = 0.1f;
        launcher->startWidth = 2;
        launcher->widthSpeed = 10;
        // At 1 the tip gains a tenth of the beam's length a frame. Smaller values grow faster: the
        // miss test uses 0.05 to cover the whole ray within two frames.
        launcher->lineDrawSpeed = 1;
        // Two beams and no growth of the pool, so its size stays known to the tests that count the
        // beams.
        launcher->lasers.amount = 2;
        launcher->lasers.expand = false;
        // Neither pool has a prefab here. A test that wants puffs or impact effects sets the
        // prefab and the flag together, before begin().
        launcher->Poof = false;
        launcher->ImpactEffect = false;
        beamTemplate = tvx::Object::create("Beam");
        // The template stays switched off so that it does not itself run as a beam in the scene.
        beamTemplate->setActive(false);
        beamTemplate->addComponent<tvx::LineRenderer>();
        beamTemplate->addComponent<Laser>();
        launcher->lasers.prefab = beamTemplate;
    }

    // The beam of the last shot.
    Laser* beam() const { return launcher->g ? launcher->g->getComponent<Laser>() : nullptr; }
    tvx::LineRenderer* line() const {
        return launcher->g ? launcher->g->getComponent<tvx::LineRenderer>() : nullptr;
    }
    int beamsShowing() const {
        int n = 0;
        for (const auto& b : launcher->lasers.objects)
            if (b && b->activeInScene()) ++n;
        return n;
    }
    // Fires once, past the cooldown.
    void fire() {
        // The frame goes before the shot, so the new beam has not been stepped when fire()
        // returns: it still has its full width and no length, and the frames a test counts start
        // from there.
        frames(1, kDt);
        launcher->Shoot();
    }

    LaserLauncher* launcher = nullptr;
    tvx::Object* beamTemplate = nullptr;
};

// A target's surface lies 6 units from its centre, so an enemy at 130 is met at 124 and the beam
// ends at 125; the wall is met at 160 and the beam ends at 161. A hit takes the launcher's 7 from
// 100 and leaves 93.
TEST_F(LaserLauncherTest, TheRayHurtsOnlyTheFirstThingOnItsLayersAndEndsOneUnitInsideIt) {
    // The gun at (100, 100) points up; a wall row from y = 160.
    struct Case {
        const char* name;
        float enemyY; // 0: no enemy
        int enemyLayer;
        bool hurt;
        float endY; // where the beam ends
    } cases[] = {
        {"an enemy in front of the wall", 130, kEnemyLayer, true, 125},
        {"an enemy on a layer the ray ignores", 130, 5, false, 161},
        {"an enemy behind the wall", 190, kEnemyLayer, false, 161},
        {"only the wall", 0, kEnemyLayer, false, 161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp() once, so each case first tears down the scene
        // before it. The last case's scene is left for the framework's own TearDown().
        TearDown();
        SetUp();
        wallRow(10);
        tvx::Object* enemy = c.enemyY > 0 ? makeTarget({100, c.enemyY, 0}, c.enemyLayer) : nullptr;
        begin();
        fire();
        ASSERT_TRUE(launcher->hit);
        if (enemy) {
            EXPECT_EQ(healthOf(enemy), c.hurt ? 93 : 100);
        }
        EXPECT_NEAR(launcher->endPosition.x, 100, 1e-3f);
        EXPECT_NEAR(launcher->endPosition.y, c.endY, 1e-3f);
        EXPECT_EQ(launcher->endPosition.z, 0);
        EXPECT_EQ(launcher->hitObj->position(), launcher->endPosition) << "the end marker moves there";
        EXPECT_EQ(launcher->hitObj->name(), "tempLaser");
        ASSERT_TRUE(beam());
        EXPECT_EQ(beam()->endPosition, launcher->endPosition);
    }
}

TEST_F(LaserLauncherTest, AimedAtThePlayerItHurtsOnlyThePlayer) {
    struct Case {
        const char* name;
        Tolvex::target aimedAt;
        float playerHealth;
        int enemyHealth;
    } cases[] = {
        {"aimed at enemies", Tolvex::target::enemies, 100, 93},
        {"aimed at the player", Tolvex::target::player, 93, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        launcher->_target = c.aimedAt;
        // The ray can meet both the player and the enemy, so what spares one of them is the
        // launcher's target and not its layers.
        launcher->layers = kWallsAndEnemies | kWallsAndPlayer;
        player->setPosition({100, 130, 0});
        tvx::Object* enemy = makeTarget({100, 60, 0});
        begin();
        fire(); // up: the player
        weapon->setAngle(180);
        // Ten frames are 0.2 s, twice the fire rate, so the second shot is not held back by the
        // first.
        frames(10, kDt);
        launcher->Shoot(); // down: the enemy
        EXPECT_EQ(playerHealth->health, c.playerHealth);
        EXPECT_EQ(healthOf(enemy), c.enemyHealth);
    }
}

TEST_F(LaserLauncherTest, TheTipRunsOutATenthAFrameAndTheBeamThinsAwayIntoItsPool) {
    // The end point 10 units ahead (an enemy's surface 9 units up, plus one).
    makeTarget({100, 115, 0});
    begin();
    fire();
    ASSERT_NEAR(launcher->endPosition.y, 110, 1e-3f);
    ASSERT_TRUE(beam());
    EXPECT_TRUE(beam()->le);
    EXPECT_EQ(line()->widthMultiplier, 2);
    EXPECT_EQ(line()->getPosition(1), line()->getPosition(0)) << "a beam of length 0";
    for (int frame = 1; frame <= 5; ++frame) {
        // The tip gains 1 of the 10 units a frame. After frame 5 it is at 105, exactly 5 units
        // short, and still grows; frame 6 brings it to 106, within 5 units, and that ends the
        // growth.
        frames(1, kDt);
        EXPECT_NEAR(line()->getPosition(1).y, 100 + frame, 1e-3f) << "frame " << frame;
        EXPECT_TRUE(beam()->le) << "frame " << frame;
    }
    frames(1, kDt);
    EXPECT_NEAR(line()->getPosition(1).y, 106, 1e-3f) << "4 units short of the end";
    EXPECT_FALSE(beam()->le);
    EXPECT_TRUE(beam()->en);
    EXPECT_NEAR(line()->widthMultiplier, 2 - 10 * kDt, 1e-4f) << "thinning starts in the same frame";
    // 2 width units at 10 a second: gone 0.2 s later.
    frames(8, kDt);
    EXPECT_EQ(beamsShowing(), 1);
    EXPECT_NEAR(line()->widthMultiplier, 0.2f, 1e-4f);
    // Thinning takes 0.2 a frame from a width of 2, so nine frames leave 0.2 and the tenth uses it
    // up. The second frame here leaves room for rounding.
    frames(2, kDt);
    EXPECT_EQ(beamsShowing(), 0) << "switched off, back in the pool";
    EXPECT_FALSE(beam()->le);
    EXPECT_FALSE(beam()->en);
    EXPECT_NEAR(line()->getPosition(1).y, 106, 1e-3f) << "the tip never reaches the end";
}

// The enemy's surface is at 102 and the end point at 103. The distance left is under 5 units from
// the start, so the beam goes to thinning without growing to its end.
TEST_F(LaserLauncherTest, AnEndWithinFiveUnitsEndsTheGrowthInTheFirstStep) {
    makeTarget({100, 108, 0}); // the end point 3 units ahead
    begin();
    fire();
    frames(1, kDt);
    EXPECT_FALSE(beam()->le);
    EXPECT_TRUE(beam()->en);
}

TEST_F(LaserLauncherTest, AMissEndsAtZeroOneAndTheBeamRunsToTheEndOfTheRay) {
    launcher->ImpactEffect = true;
    launcher->impacts.prefab = tvx::Object::create("Effect");
    launcher->impacts.prefab->setActive(false);
    launcher->impacts.amount = 1;
    launcher->impacts.expand = false;
    launcher->lineDrawSpeed = 0.05f; // two frames to full length
    makeTarget({100, 130, 0}, 5);    // on no layer of the ray
    begin();
    fire();
    EXPECT_FALSE(launcher->hit);
    EXPECT_EQ(launcher->endPosition, glm::vec3(0, 1, 0));
    // On a miss endPosition holds a fixed value that is no place on the ray. The marker goes to
    // the far end instead, 1000 units up from the gun at y = 100, and the beam's tip below is
    // checked against that same 1100.
    EXPECT_NEAR(launcher->hitObj->position().y, 100 + LaserLauncher::kRange, 1e-2f);
    EXPECT_FALSE(launcher->impacts.objects[0]->activeSelf()) << "nothing struck, nothing shown";
    frames(2, kDt);
    EXPECT_NEAR(line()->getPosition(1).y, 1100, 0.5f);
    EXPECT_NEAR(line()->getPosition(1).x, 100, 1e-3f);
}

TEST_F(LaserLauncherTest, OneShotPerFireRateAndOneUnitEachUntilTheCounterIsEmpty) {
    tvx::Object* text = tvx::Object::create("Ammo Text");
    text->addComponent<tvx::Text>();
    auto* counter = text->addComponent<Ammo>();
    counter->startAmmo = 2;
    launcher->enableAmmo = true;
    launcher->AmmoText = text;
    launcher->lasers.expand = true;
    tvx::Object* enemy = makeTarget({100, 130, 0});
    begin();
    launcher->buttondown();
    frames(1, kDt); // t = 0.04: a shot, the next after 0.14
    EXPECT_EQ(healthOf(enemy), 93);
    // Four more frames reach t = 0.12, still inside the cooldown. The next two reach 0.16, past
    // 0.14, and bring the second shot, which takes the health from 93 to 86 and the last of the
    // two units.
    frames(4, kDt);
    EXPECT_EQ(healthOf(enemy), 93);
    frames(2, kDt);
    EXPECT_EQ(healthOf(enemy), 86);
    EXPECT_EQ(counter->ammo, 0);
    // The trigger is still held for 0.4 s, long enough for several more shots if the counter
    // allowed them.
    frames(20, kDt);
    EXPECT_EQ(healthOf(enemy), 86) << "an empty counter stops the gun";
    EXPECT_EQ(launcher->Ammo, 0);
}

TEST_F(LaserLauncherTest, BeamsWaitSwitchedOffInTheirContainerAndAFullPoolStillHurts) {
    launcher->Poof = true;
    launcher->puffs.prefab = tvx::Object::create("Puff");
    launcher->puffs.prefab->setActive(false);
    launcher->puffs.amount = 1;
    launcher->puffs.expand = false;
    tvx::Object* enemy = makeTarget({100, 130, 0});
    begin();
    // The pools are filled by the time this frame has run, so their containers can be looked up.
    frames(1, kDt);
    tvx::Object* lasers = manager->PoolParent->findChild("Player Lasers");
    ASSERT_TRUE(lasers);
    ASSERT_EQ(launcher->lasers.objects.size(), 2u);
    for (const auto& b : launcher->lasers.objects) {
        EXPECT_EQ(b->parent(), lasers);
        EXPECT_FALSE(b->activeSelf());
    }
    ASSERT_TRUE(launcher->puffs.container);
    EXPECT_EQ(launcher->puffs.container->parent(), nullptr) << "puffs stay at the top of the scene";
    EXPECT_FALSE(launcher->impacts.container) << "no effects asked for, no pool";
    // Each shot deals its damage before it asks for a puff. The first takes the only puff and
    // shows its beam; the other two find none and stop there, yet the enemy still loses 7 to each.
    for (int shot = 0; shot < 3; ++shot) {
        frames(6, kDt);
        launcher->Shoot();
    }
    EXPECT_EQ(healthOf(enemy), 100 - 3 * 7) << "every shot hurts, shown or not";
    // The first beam is still on 12 frames after its shot: it has 25 units to cover at 2.5 a
    // frame, so it grows for about nine frames and then needs ten to thin out.
    EXPECT_EQ(beamsShowing(), 1) << "the one puff ends the later shots before their beam shows";
}

TEST_F(LaserLauncherTest, TheImpactEffectBreaksTheWallCellItLandsInTheFrameAfter) {
    // The second argument is the health of each cell. Cells are 16 units wide, so the beam's end
    // at (100, 161) falls in column 6, row 10; ending one unit past the surface puts the point
    // inside the cell and not on its edge.
    wallRow(10, 15);
    launcher->ImpactEffect = true;
    tvx::Object* effect = tvx::Object::create("Effect");
    effect->setActive(false);
    effect->addComponent<ImpactWallDamage>()->damage = 10;
    launcher->impacts.prefab = effect;
    launcher->impacts.amount = 1;
    begin();
    frames(1, kDt);
    EXPECT_FLOAT_EQ(levelGen->healthValues.at({6, 10, 0}), 15) << "filling the pool breaks nothing";
    launcher->Shoot();
    // The shot only places the effect. The wall loses its 10 when the effect runs in the next
    // frame, so a check straight after Shoot() still finds 15.
    EXPECT_FLOAT_EQ(levelGen->healthValues.at({6, 10, 0}), 15);
    frames(1, kDt);
    EXPECT_FLOAT_EQ(levelGen->healthValues.at({6, 10, 0}), 5);
    EXPECT_EQ(walls->getTile({6, 10, 0}), wallTile);
    // Switching the effect off returns it to its pool of one, free for the second shot. That shot
    // takes the remaining 5 below zero and the tile goes.
    launcher->impacts.objects[0]->setActive(false);
    frames(6, kDt);
    launcher->Shoot();
    frames(1, kDt);
    EXPECT_EQ(walls->getTile({6, 10, 0}), nullptr) << "broken";
    EXPECT_EQ(walls->getTile({5, 10, 0}), wallTile);
}

// A launcher given its record's wall damage hands it to the impact effect as
// it shows it; one without (an enemy's) leaves the effect's own.
TEST_F(LaserLauncherTest, TheImpactEffectDealsTheLaunchersWallDamageWhenItHasOne) {
    struct Case {
        std::optional<float> launcher;
        float left; // of the cell's 15
    };
    // With no value the effect's own 10 applies and leaves 5 of 15; 4 leaves 11. Zero counts as a
    // value and leaves the cell whole, which is why the field is an optional and not a number with
    // 0 for none.
    for (const Case c : {Case{std::nullopt, 5}, Case{4.0f, 11}, Case{0.0f, 15}}) {
        SCOPED_TRACE(c.launcher ? *c.launcher : -1);
        TearDown();
        SetUp();
        wallRow(10, 15);
        launcher->ImpactEffect = true;
        launcher->wallDamage = c.launcher;
        tvx::Object* effect = tvx::Object::create("Effect");
        effect->setActive(false);
        effect->addComponent<ImpactWallDamage>()->damage = 10;
        launcher->impacts.prefab = effect;
        launcher->impacts.amount = 1;
        begin();
        frames(1, kDt);
        launcher->Shoot();
        frames(1, kDt);
        EXPECT_FLOAT_EQ(levelGen->healthValues.at({6, 10, 0}), c.left);
    }
}

// With a reach of 100, a player at y = 160 is near enough to the enemy at 90 and one at 240 is
// not. The three shots take 21 from the player, and both the mode and the distance must allow
// them.
TEST_F(LaserLauncherTest, AnEnemysTriggerHoldsItsLaserOnThePlayerOnlyWhileActiveAndNear) {
    // The enemy's movement is switched off, so its mode stays as the case sets it.
    struct Case {
        const char* name;
        Tolvex::modes mode;
        float playerY;
        bool hurt;
    } cases[] = {
        {"active, the player near", Tolvex::activeMode, 160, true},
        {"active, the player too far", Tolvex::activeMode, 240, false},
        {"passive, the player near", Tolvex::passiveMode, 160, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        tvx::Object* enemy = makeTarget({100, 90, 0});
        auto* move = enemy->addComponent<Tolvex::AI_movement>();
        move->setEnabled(false);
        move->_modes = c.mode;
        weapon->setParent(enemy);
        launcher->_target = Tolvex::target::player;
        launcher->layers = kWallsAndPlayer;
        launcher->fireRate = 0.2f;
        weapon->addComponent<Tolvex::EnemyWeaponTrigger>()->FireEnableDistance = 100;
        player->setPosition({100, c.playerY, 0});
        begin();
        const int shotsBefore = Tolvex::PlayerWeapon::shotsFired;
        frames(30, kDt); // 0.6 s: three shots at 0.2 s
        EXPECT_FLOAT_EQ(playerHealth->health, c.hurt ? 100 - 3 * 7 : 100);
        EXPECT_EQ(healthOf(enemy), 100) << "its own laser starts inside it and passes it by";
        EXPECT_EQ(Tolvex::PlayerWeapon::shotsFired, shotsBefore) << "an enemy's shots are not the player's";
    }
}

// On touch screens the laser fires on the one trigger, whichever control holds
// it: the fire stick off both axes, or the fire button.
TEST_F(LaserLauncherTest, OnTouchScreensItFiresWhileTheStickOrTheButtonHoldsTheTrigger) {
    Tolvex::GameManager::Mobile = true;
    auto* knob = tvx::Object::create("Knob")->addComponent<tvx::UiRect>();
    Tolvex::GameManager::fRt = knob;
    tvx::Object* buttonObject = tvx::Object::create("Fire Button");
    auto* button = buttonObject->addComponent<ShootButton>();
    manager->shootOptions.shootButton = buttonObject;
    weapon->setParent(mount); // a mount: the player's laser
    // counterOn() returns an index into counters. The shots are counted by the event because there
    // is no target here to lose health.
    const int shots = counterOn(launcher->onPlayerShoot);
    begin();
    struct Case {
        Tolvex::M_ShootTrigger trigger;
        glm::vec2 knob;
        bool buttonDown;
        bool fires;
    } cases[] = {{Tolvex::Joystick, {0, 0}, true, false},    {Tolvex::Joystick, {30, 0}, false, false},
                 {Tolvex::Joystick, {0, -30}, false, false}, {Tolvex::Joystick, {20, 20}, false, true},
                 {Tolvex::Button, {20, 20}, false, false},   {Tolvex::Button, {0, 0}, true, true}};
    // The cases share one scene. With the joystick the button is ignored and the knob must be off
    // zero on both axes, so (30, 0) and (0, -30) do not fire and (20, 20) does; with the button
    // the knob is ignored.
    for (const Case& c : cases) {
        launcher->trigger = c.trigger;
        knob->anchoredPosition = c.knob;
        button->buttonDown = c.buttonDown;
        // One frame of 0.02 s between cases is shorter than the fire rate, so without this a shot
        // in one case could silence the next.
        launcher->nextFire = 0; // past the cooldown
        const int before = counters[shots]->count;
        frames(1, kDt);
        EXPECT_EQ(counters[shots]->count - before, c.fires ? 1 : 0)
            << int(c.trigger) << ": " << c.knob.x << ", " << c.knob.y
            << (c.buttonDown ? ", button down" : "");
        EXPECT_FALSE(launcher->shot) << "the fire flag is the scene's controls', not the trigger's";
    }
}

} // namespace
