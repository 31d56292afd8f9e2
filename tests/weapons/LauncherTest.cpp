// The launcher's continuous weapons on the player's mount: flames and the light
// object run from the press of the trigger to its release, burn 10 units a
// second each from the counter, and go dark once it has run dry.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/Text.h"
#include "player/ShootButton.h"
#include "weapons/Ammo.h"
#include "weapons/Launcher.h"
#include "weapons/WeaponFixture.h"

namespace {

// Runs a Launcher on the player's mount with a flame particle system, a light object and an
// ammunition counter, and checks when the two effects are on and what they burn. A test picks the
// kinds with carry(), calls begin(), then feeds input that the launcher sees in the next frame
// stepped by frames(). The launcher keeps its own copy of the counter in Ammo, refreshed a frame
// at a time, and decides by that copy whether to run. The counter itself can therefore drop below
// zero before the effects stop.
class LauncherTest : public weapontest::WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // The machine gun beside it would fire on the same key: out of the way.
        gunObject->setActive(false);
        launcherObject = tvx::Object::create("Flamethrower", mount);
        launcher = launcherObject->addComponent<Tolvex::Launcher>();
        tvx::Object* flamesObject = tvx::Object::create("Flames", launcherObject);
        flames = flamesObject->addComponent<tvx::ParticleSystem>();
        // The flames must not start by themselves, so that isPlaying() tells what the launcher
        // did.
        flames->playOnAwake = false;
        // A fixed seed keeps the particles the same from run to run.
        flames->seed = 9;
        light = tvx::Object::create("Light", launcherObject);
        light->setActive(false);
        counterObject = tvx::Object::create("Flame Ammo");
        counterObject->addComponent<tvx::Text>();
        counter = counterObject->addComponent<Ammo>();
        counter->continuous = true;
        // At 10 units a second this is ten seconds of one kind or five of both.
        counter->startAmmo = 100;
        launcher->AmmoText = counterObject;
    }

    // Which kinds the launcher carries.
    void carry(bool fire, bool lamp) {
        // A kind needs both its flag and its object. A flag without an object makes the launcher
        // log a line for every frame it runs, as the test of the missing effects expects.
        launcher->isFlamethrower = fire;
        launcher->Flamethrower = fire ? flames : nullptr;
        launcher->isLight = lamp;
        launcher->WeaponToLaunch = lamp ? light : nullptr;
    }

    // Feeding a key only records the input; nothing changes in the launcher until the next frame.
    static void press() { tvx::Input::feedKey("Space", true); }
    static void release() { tvx::Input::feedKey("Space", false); }

    tvx::Object* launcherObject = nullptr;
    Tolvex::Launcher* launcher = nullptr;
    tvx::ParticleSystem* flames = nullptr;
    tvx::Object* light = nullptr;
    tvx::Object* counterObject = nullptr;
    Ammo* counter = nullptr;
};

TEST_F(LauncherTest, BothKindsRunFromThePressOfTheTriggerToItsRelease) {
    carry(true, true);
    begin();
    EXPECT_FALSE(flames->isPlaying());
    EXPECT_FALSE(light->activeSelf());
    press();
    frames(1, kDt);
    EXPECT_TRUE(launcher->startFlamethrower);
    EXPECT_TRUE(launcher->startLight);
    EXPECT_TRUE(flames->isPlaying()) << "in the frame of the press";
    EXPECT_TRUE(light->activeSelf());
    // Further frames with no new key event: the effects must last through the hold, and the
    // emitter gets time to put particles out.
    frames(10, kDt);
    EXPECT_TRUE(flames->isPlaying()) << "held";
    EXPECT_GT(flames->particleCount(), 0);
    release();
    frames(1, kDt);
    EXPECT_FALSE(flames->isPlaying()) << "in the frame of the release";
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(launcher->startFlamethrower);
    EXPECT_FALSE(launcher->startLight);
}

// One trigger for every fire input: the kinds run from the first press until
// the last input held comes up, whichever order the inputs go in.
TEST_F(LauncherTest, TheKindsRunWhileAnyFireInputIsHeld) {
    carry(true, true);
    begin();
    // Inputs overlap and hand over to each other. Space is still held when the controller's
    // trigger comes in, so letting Space go changes nothing, and the effects stop when the
    // controller's trigger follows. The second half does the same from the mouse to the
    // controller, starting from idle.
    struct Step {
        const char* input; // a key, or the controller's trigger ("Fire")
        bool down;
        bool runs; // after the step's frame
    } steps[] = {
        {"Space", true, true},      {"Mouse Left", true, true}, {"Mouse Left", false, true},
        {"Fire", true, true},       {"Space", false, true},     {"Fire", false, false},
        {"Mouse Left", true, true}, {"Fire", true, true},       {"Mouse Left", false, true},
        {"Fire", false, false},
    };
    for (const Step& step : steps) {
        // The controller's trigger is an axis and not a key, so it is fed as 1 or 0.
        if (std::string(step.input) == "Fire")
            tvx::Input::feedAxis("Fire", step.down ? 1.0f : 0.0f);
        else
            tvx::Input::feedKey(step.input, step.down);
        frames(1, kDt);
        EXPECT_EQ(flames->isPlaying(), step.runs) << step.input << (step.down ? " down" : " up");
        EXPECT_EQ(light->activeSelf(), step.runs) << step.input << (step.down ? " down" : " up");
        // Two frames without any new input check that the state holds and was not just set for the
        // frame of the change.
        frames(2, kDt);
        EXPECT_EQ(flames->isPlaying(), step.runs) << step.input << (step.down ? " down" : " up") << ", held";
    }
}

// Holding fire through frames that add up to 2 seconds takes the counter from
// 100 down by 10 units a second for each kind that runs.
TEST_F(LauncherTest, EachRunningKindBurnsTenUnitsASecond) {
    // Two seconds at 10 units a second take 20 for one kind, leaving 80, and 40 for both, leaving
    // 60.
    struct Case {
        const char* name;
        bool fire, lamp;
        float left;
    } cases[] = {{"flames", true, false, 80}, {"light", false, true, 80}, {"both", true, true, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        carry(c.fire, c.lamp);
        counter->ammo = 100;
        // The cases share one launcher, so the counter and the launcher's copy are both refilled
        // from what the case before left.
        launcher->Ammo = 100;
        // The scene is started once, on the first case; later cases find the launcher already
        // running and just change what it carries.
        if (!launcher->isActiveAndEnabled()) begin();
        press();
        // Frame times that add up to 2 s: 50 of 0.02, 40 of 0.01, 10 of 0.06.
        frames(50, 0.02f);
        frames(40, 0.01f);
        frames(10, 0.06f);
        release();
        // The frame that sees the release burns nothing, so the 2 s above are the whole of the
        // burn.
        frames(1, kDt);
        EXPECT_NEAR(counter->ammo, c.left, 1e-3f);
        EXPECT_NEAR(launcher->Ammo, c.left, 1e-3f) << "the mirror follows the counter";
    }
}

TEST_F(LauncherTest, ACounterRunningDryRunsOneMoreFrameThenShowsNothing) {
    carry(true, true);
    const int shoot = counterOn(launcher->onPlayerShoot);
    begin();
    counter->ammo = 0.05f;
    frames(1, kDt); // the mirror reads it
    press();
    // The launcher's copy still reads 0.05, so both kinds run for this frame and burn 0.2 each,
    // which leaves the counter at -0.35. The next frame reads that value and stops them.
    frames(1, kDt);
    EXPECT_TRUE(flames->isPlaying());
    EXPECT_TRUE(light->activeSelf());
    EXPECT_NEAR(counter->ammo, 0.05f - 2 * 10 * kDt, 1e-5f) << "below 0 by up to a frame's burn";
    frames(1, kDt);
    EXPECT_FALSE(flames->isPlaying());
    EXPECT_FALSE(light->activeSelf());
    frames(20, kDt);
    EXPECT_FALSE(flames->isPlaying());
    EXPECT_EQ(counters[shoot]->count, 2) << "one event a kind, in the one frame with ammunition";
    EXPECT_NEAR(counter->ammo, 0.05f - 2 * 10 * kDt, 1e-5f) << "nothing burns while dry";
    EXPECT_TRUE(launcher->startFlamethrower) << "the trigger is still held";
    // A counter below zero is still shown as 0.
    EXPECT_EQ(Ammo::format(counter->ammo), "0");
    // A pickup fills it: the flames come back while the trigger is held.
    counter->addAmmo(20);
    // The launcher acts on its copy of the counter, so the refill gets a frame to be read and one
    // to run on. No new press is needed.
    frames(2, kDt);
    EXPECT_TRUE(flames->isPlaying());
}

// Without counting, the launcher's copy is infinite and cannot run dry. A minute of flames would
// otherwise burn 600 units, six times what the counter holds.
TEST_F(LauncherTest, WithoutCountingTheLauncherRunsForEver) {
    carry(true, false);
    launcher->enableAmmo = false;
    begin();
    EXPECT_TRUE(std::isinf(launcher->Ammo));
    press();
    frames(3000, 0.02f); // a minute
    EXPECT_TRUE(flames->isPlaying());
    EXPECT_EQ(counter->ammo, 100) << "no counter is read or burned";
}

TEST_F(LauncherTest, AMissingEffectIsNamedEveryFrameItRunsAndTheCameraStillShakes) {
    launcher->isFlamethrower = true;
    launcher->isLight = true;
    launcher->cameraShakeType = Tolvex::simpleShake;
    launcher->simpleShakeSettings = {0.5f, 0.2f};
    begin();
    // Clearing after begin() leaves only the lines of the three frames below, one for each missing
    // effect in each frame.
    tvx::log::clear();
    press();
    frames(3, kDt);
    int flamesSaid = 0, lightSaid = 0;
    for (const auto& l : tvx::log::lines()) {
        flamesSaid += l.text == Tolvex::Launcher::kNoFlames;
        lightSaid += l.text == Tolvex::Launcher::kNoLight;
    }
    EXPECT_EQ(flamesSaid, 3);
    EXPECT_EQ(lightSaid, 3);
    EXPECT_EQ(std::string(Tolvex::Launcher::kNoFlames), "No 'FlameThrower' Attached!!");
    const auto* shake = cameraObject->getComponent<Tolvex::CameraShake>();
    EXPECT_GT(shake->shakeTimer, 0.0f);
    // The first of the two shake settings is the amount. The timer above is still running after
    // three frames.
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.5f);
}

// Put away with the trigger held, the launcher sees no release; taken out
// again it waits for a new press.
TEST_F(LauncherTest, ALauncherPutAwayWhileFiringIsIdleWhenTakenOutAgain) {
    carry(true, true);
    begin();
    press();
    frames(5, kDt);
    launcherObject->setActive(false);
    // The key comes up while the launcher is switched off, so it gets no frame in which to see it.
    // The start flags must not survive the switch.
    release();
    frames(5, kDt);
    launcherObject->setActive(true);
    frames(5, kDt);
    EXPECT_FALSE(flames->isPlaying());
    EXPECT_FALSE(light->activeSelf());
    // Five frames of both kinds at 10 units a second burn 2 units and leave 98. Any burning while
    // put away, or in the five frames after, would show here.
    EXPECT_NEAR(counter->ammo, 100 - 5 * 2 * 10 * kDt, 1e-3f);
}

TEST_F(LauncherTest, OnScreenControlsStartOnlyTheKindsTheLauncherHas) {
    carry(true, false);
    begin();
    // The controls set the start flags directly, whether or not the launcher has the kind, so a
    // flag alone is no sign that an effect is running.
    launcher->FlamethrowerbuttonDown(true);
    launcher->LightbuttonDown(true);
    frames(3, kDt);
    EXPECT_TRUE(flames->isPlaying()) << "no key event: the flag stays as the control set it";
    EXPECT_TRUE(launcher->startLight);
    EXPECT_FALSE(light->activeSelf()) << "a light flag without a light object";
    launcher->FlamethrowerbuttonDown(false);
    frames(1, kDt);
    EXPECT_FALSE(flames->isPlaying());
}

TEST_F(LauncherTest, TouchFireFollowsTheStickOffBothAxesOrTheButton) {
    Tolvex::GameManager::Mobile = true;
    auto* knob = tvx::Object::create("Knob")->addComponent<tvx::UiRect>();
    Tolvex::GameManager::fRt = knob;
    tvx::Object* buttonObject = tvx::Object::create("Fire Button");
    auto* button = buttonObject->addComponent<ShootButton>();
    manager->shootOptions.shootButton = buttonObject;
    carry(true, false);
    begin();
    struct Case {
        glm::vec2 knob;
        bool runs;
    } cases[] = {{{0, 0}, false}, {{30, 0}, false}, {{0, -30}, false}, {{20, 20}, true}, {{0, 0}, false}};
    // The cases run in one scene and in order: the knob at (20, 20) starts the flames, and its
    // return to the centre in the last case must stop them.
    for (const Case& c : cases) {
        knob->anchoredPosition = c.knob;
        frames(1, kDt);
        EXPECT_EQ(flames->isPlaying(), c.runs) << c.knob.x << ", " << c.knob.y;
        EXPECT_FALSE(launcher->startLight) << "the light flag moves only when the launcher has one";
    }
    // The knob was left at the centre by the last case, so what starts the flames from here on is
    // the button alone.
    launcher->trigger = Tolvex::Button;
    button->buttonDown = true;
    frames(1, kDt);
    EXPECT_TRUE(flames->isPlaying());
    button->buttonDown = false;
    frames(1, kDt);
    EXPECT_FALSE(flames->isPlaying());
}

} // namespace
