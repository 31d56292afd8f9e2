// The destruction toolbox's operations, called by name as scene data calls
// them, and a kill in a shipped level shaking the camera through it.
#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/GameManager.h"
#include "enemies/HealthScore.h"
#include "hazards/Destroy.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "player/CameraShake.h"
#include "support/GameFixture.h"

namespace {

using Tolvex::Destroy;

// Puts a camera, a text canvas and a manager pointing at both into an otherwise empty scene, with
// one prop carrying the toolbox. The prop stands away from the origin and is turned by 30 degrees,
// so a copy left at the default place or angle fails the position checks. One frame has run before
// a test body begins.
class DestroyTest : public tvxtest::GameFixture {
  protected:
    DestroyTest() : GameFixture(3) {}
    void SetUp() override {
        GameFixture::SetUp();
        camera = tvx::Object::create("Main Camera");
        shake = camera->addComponent<Tolvex::CameraShake>();
        canvas = tvx::Object::create("Texts");
        canvas->addComponent<tvx::Canvas>();
        tvx::Object* hub = tvx::Object::create("GameManager");
        gm = hub->addComponent<Tolvex::GameManager>();
        gm->mainCamera = camera;
        gm->textCanvas = canvas;
        prop = tvx::Object::create("Broken Crate");
        prop->setPosition({40, -20, 0});
        prop->setAngle(30);
        destroy = prop->addComponent<Destroy>();
        frames(1);
    }
    // Compares whole lines, so the expected text must match the logged one to the last character.
    static bool logSays(const std::string& text) {
        for (const auto& l : tvx::log::lines())
            if (l.text == text) return true;
        return false;
    }
    // The template is switched off, so it is never itself the thing on show; a test that looks for
    // copies by name must still skip it, because copies keep that name.
    static tvx::Object* inactiveTemplate(const char* name) {
        tvx::Object* t = tvx::Object::create(name);
        t->setActive(false);
        return t;
    }
    // The assertion is fatal only to this helper: if the name is unknown the failure is recorded,
    // but the calling test runs on.
    void call(const char* operation) { ASSERT_TRUE(destroy->call(operation)) << operation; }

    tvx::Object* camera = nullptr;
    Tolvex::CameraShake* shake = nullptr;
    tvx::Object* canvas = nullptr;
    Tolvex::GameManager* gm = nullptr;
    tvx::Object* prop = nullptr;
    Destroy* destroy = nullptr;
};

TEST_F(DestroyTest, CameraShakeStartsTheSimpleShakeOnTheMainCamera) {
    call("CameraShake");
    EXPECT_FLOAT_EQ(shake->shakeTimer, 0.4f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.8f);
    gm->mainCamera = {};
    // A value below zero means no shake is running. A shake would set 0.4 here, so a timer still
    // negative after the call proves that nothing was started.
    shake->shakeTimer = -0.1f;
    call("CameraShake"); // no camera: nothing to shake, and no harm
    EXPECT_LT(shake->shakeTimer, 0);
}

TEST_F(DestroyTest, ActivateAndActivateTriggerCopyTheirTemplatesInPlace) {
    destroy->Particles = inactiveTemplate("Splinters");
    destroy->Trigger = inactiveTemplate("Blast Zone");
    call("activate");
    call("activateTrigger");
    call("activateParticles"); // does nothing
    const glm::vec3 at = prop->position();
    for (const char* name : {"Splinters", "Blast Zone"}) {
        int found = 0;
        // The copies are looked for among the scene's roots, which also shows that they are not
        // hung under the prop. The templates are roots of the same name and are skipped by
        // identity. Had activateParticles made a copy too, Splinters would be found twice.
        for (tvx::Object* o : scene().roots())
            if (o->name() == name && o != destroy->Particles.get() && o != destroy->Trigger.get()) {
                ++found;
                EXPECT_NEAR(glm::distance(o->position(), at), 0, 1e-3f) << name;
                EXPECT_NEAR(o->angle(), 30, 1e-3f) << name;
            }
        EXPECT_EQ(found, 1) << name;
    }
}

TEST_F(DestroyTest, MissingTemplatesAreNamedInTheLog) {
    struct Case {
        const char* operation;
        const char* line;
    };
    for (const Case& c :
         {Case{"activate", "No Particles Attached!"}, Case{"activateTrigger", "No Trigger Attached!"},
          Case{"ActivateText", "No Text Attached!"}}) {
        // Each case starts from an empty log, so a line left by the case before cannot satisfy it.
        tvx::log::clear();
        // The object count must not change, which shows that a missing template leaves no empty
        // object behind.
        const size_t before = scene().objectCount();
        call(c.operation);
        EXPECT_TRUE(logSays(c.line)) << c.operation;
        EXPECT_EQ(scene().objectCount(), before) << c.operation;
    }
}

TEST_F(DestroyTest, ActivateTextShowsTheMoneyUnderTheTextCanvas) {
    tvx::Object* text = inactiveTemplate("Money Text");
    text->addComponent<tvx::Text>()->text = "template";
    destroy->MoneyText = text;
    // Zero and a negative amount are written out like any other number, as "0" and "-5", without
    // being hidden or clamped.
    for (int money : {0, 250, -5}) {
        destroy->Money = money;
        call("ActivateText");
        ASSERT_FALSE(canvas->children().empty());
        // The newest copy is the last child. Earlier ones stay, so the three amounts leave three
        // children.
        tvx::Object* shown = canvas->children().back();
        EXPECT_EQ(shown->getComponent<tvx::Text>()->text, std::to_string(money));
        EXPECT_NEAR(glm::distance(shown->position(), prop->position()), 0, 1e-3f);
    }
    EXPECT_EQ(canvas->children().size(), 3u);
    EXPECT_EQ(text->getComponent<tvx::Text>()->text, "template") << "the template is left as it was";

    // With the canvas gone the copy becomes a root instead. The three earlier copies are children
    // of the canvas and the template is skipped, so exactly one root is counted.
    gm->textCanvas = {};
    call("ActivateText");
    EXPECT_TRUE(logSays("Please insert text Canvas in Gamemanager textCanvas field."));
    int loose = 0;
    for (tvx::Object* o : scene().roots())
        if (o->name() == "Money Text" && o != text) {
            ++loose;
            EXPECT_NEAR(glm::distance(o->position(), prop->position()), 0, 1e-3f);
        }
    EXPECT_EQ(loose, 1) << "shown anyway, where the prop stands";
}

TEST_F(DestroyTest, RemovalOperationsTakeTheObjectAwayOrSwitchItOff) {
    // Each removal gets an object of its own, since the first one is already marked to go when the
    // second runs. The mark is only carried out later, which is why the object can still be asked
    // about it right after the call.
    for (const char* op : {"Dest", "DestroyWithoutScreenShake"}) {
        tvx::Object* o = tvx::Object::create(std::string("Debris ") + op);
        Destroy* d = o->addComponent<Destroy>();
        ASSERT_TRUE(d->call(op));
        EXPECT_TRUE(o->destroyPending()) << op;
        EXPECT_LT(shake->shakeTimer, 0) << op << " does not shake";
    }
    // Switching off is not removal: the prop must end up inactive but not marked to go.
    call("DisableGameObject");
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_FALSE(prop->destroyPending());
}

// An enemy killed in the cave explodes, and the explosion shakes the camera for
// a while: longer than any gun's shot does.
class DestroyInTheLevel : public tvxtest::GameFixture {
  protected:
    DestroyInTheLevel() : GameFixture(5) {}
};

TEST_F(DestroyInTheLevel, AKillShakesTheCamera) {
    ASSERT_TRUE(tvx::SceneManager::loadBuildList());
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    tvx::Engine& engine = tvx::Engine::get();
    Tolvex::HealthScore* enemy = nullptr;
    // Waits up to 600 frames of 1/60 s, ten seconds in all, and stops at the first enemy found.
    for (int i = 0; i < 600 && !enemy; ++i) {
        engine.frame(1.0f / 60.0f);
        enemy = engine.scene().findComponent<Tolvex::HealthScore>();
    }
    ASSERT_TRUE(enemy) << "no enemy in ten seconds";
    auto* shake =
        Tolvex::GameManager::_gameManager.get()->mainCamera.get()->getComponent<Tolvex::CameraShake>();
    ASSERT_TRUE(shake);
    // A frame with the enemy alive gives the baseline: without a negative timer here, the later
    // check could pass on a shake from something else.
    engine.frame(1.0f / 60.0f);
    EXPECT_LT(shake->shakeTimer, 0) << "nothing shakes before the kill";
    // About a million points of damage (1 << 20), so that one call is enough to kill whatever
    // enemy came first.
    enemy->laserDamage(1 << 20);
    engine.frame(1.0f / 60.0f); // dies and explodes in this frame
    // The shake starts at 0.4 s, and even two frames of countdown leave about 0.367, so 0.3 tells
    // a fresh shake from an old one without depending on the order of updates.
    EXPECT_GT(shake->shakeTimer, 0.3f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.8f);
}

} // namespace
