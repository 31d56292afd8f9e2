// The breakable prop: contacts counted by tag, the flash, the break in the
// contact that takes the last point; and the game's crates breaking under the
// machine gun in a shipped level.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/GameManager.h"
#include "hazards/TNT.h"
#include "platform/Canvas.h"
#include "platform/Collision.h"
#include "platform/EventList.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/PointLight.h"
#include "platform/Random.h"
#include "platform/SceneFile.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "player/CameraShake.h"
#include "support/GameFixture.h"
#include "weapons/PlayerWeapon.h"

namespace {

// Made-up contacts go straight into onContact, so health, sprite and break are checked before any
// frame runs; frames follow only where a flash must end or a broken object must leave the scene.
// prop() builds the barrel and ties its two event lists to hits and breaks, touchBy() supplies the
// contact, and debrisCopies() counts what the break left. The later fixtures in turn load the
// barrel prefab and a whole level, where real bullets do the hitting.
class TNTTest : public tvxtest::GameFixture {
  protected:
    TNTTest() : GameFixture(11) {}
    void SetUp() override {
        GameFixture::SetUp();
        // Event lists call an object's own "setActive"; a counter object that
        // each list switches tells how often it ran.
        hits = tvx::Object::create("Hits");
        breaks = tvx::Object::create("Breaks");
    }
    // Health and tags are set before the frame that ends the setup. A second call in one test
    // replaces debris, after which debrisCopies() would count the earlier template as a copy.
    TNT* prop(float health, bool withPrefab = true) {
        tvx::Object* o = tvx::Object::create("Barrel");
        o->setPosition({30, 40, 0});
        o->setAngle(20);
        o->addComponent<tvx::SpriteRenderer>()->sprite = "tnt";
        TNT* t = o->addComponent<TNT>();
        t->health = health;
        t->Tags = {"Bullet", "Missile"};
        if (withPrefab) {
            debris = tvx::Object::create("Debris");
            debris->setActive(false);
            t->AnimationPrefab = debris;
        }
        // Once off, a counter stays off and hides later runs, so a test must switch it on again
        // before it looks for another one.
        EXPECT_TRUE(t->onCollision.add(hits, "Object", "setActive", false));
        EXPECT_TRUE(t->onDestroy.add(breaks, "Object", "setActive", false));
        frames(1);
        return t;
    }
    // Only the other object is filled in. That object stays in the scene, so a test that compares
    // object counts has to call this before taking the first count.
    static tvx::Collision touchBy(const char* tag) {
        tvx::Object* other = tvx::Object::create(std::string(tag) + " Shot");
        other->setTag(tag);
        tvx::Collision c;
        c.other = other;
        return c;
    }
    // The template is skipped by pointer because its copies share its name. Inactive copies count
    // too, since only pending destruction is checked.
    int debrisCopies() const {
        int n = 0;
        for (tvx::Object* o : scene().roots())
            if (o->name() == "Debris" && o != debris && !o->destroyPending()) ++n;
        return n;
    }
    tvx::Object* hits = nullptr;
    tvx::Object* breaks = nullptr;
    tvx::Object* debris = nullptr;
};

TEST_F(TNTTest, ContactsFromListedTagsCostAPointEachAndTheLastOneBreaksIt) {
    TNT* t = prop(3);
    tvx::Object* barrel = &t->object();
    // "EnemyBullet" contains a listed tag and "bullet" differs from one only in case, so the match
    // has to be on the whole string.
    for (const char* tag : {"Player", "Enemy", "bullet", "EnemyBullet", ""})
        t->onContact(touchBy(tag));
    EXPECT_FLOAT_EQ(t->health, 3) << "unlisted tags (and a tag in the wrong case) change nothing";
    EXPECT_TRUE(hits->activeSelf());

    t->onContact(touchBy("Bullet"));
    t->onContact(touchBy("Missile"));
    EXPECT_FLOAT_EQ(t->health, 1);
    EXPECT_FALSE(barrel->destroyPending());
    EXPECT_EQ(debrisCopies(), 0);
    EXPECT_FALSE(hits->activeSelf()) << "onCollision runs on each counted contact";
    // Switched on again so that the next check proves onCollision also runs in the contact that
    // breaks the prop.
    hits->setActive(true);

    t->onContact(touchBy("Bullet"));
    EXPECT_FALSE(hits->activeSelf());
    EXPECT_TRUE(barrel->destroyPending()) << "broken in the contact that takes the last point";
    EXPECT_FALSE(breaks->activeSelf());
    ASSERT_EQ(debrisCopies(), 1);
    for (tvx::Object* o : scene().roots())
        if (o->name() == "Debris" && o != debris) {
            EXPECT_NEAR(glm::distance(o->position(), glm::vec3(30, 40, 0)), 0, 1e-3f);
            EXPECT_NEAR(o->angle(), 20, 1e-3f);
        }

    // More bullets of the same step find it broken already: no second break.
    breaks->setActive(true);
    // The barrel is only marked for destruction until the frame ends, so contacts can still reach
    // it. With breaks on again, a second run of onDestroy would show.
    t->onContact(touchBy("Bullet"));
    EXPECT_TRUE(breaks->activeSelf());
    EXPECT_EQ(debrisCopies(), 1);
    frames(1);
    EXPECT_EQ(scene().find("Barrel"), nullptr) << "gone at the end of the frame";
}

TEST_F(TNTTest, APropWithNoHitPointsBreaksOnItsFirstCountedContact) {
    // Starting at or below zero must not break the prop by itself: the unlisted tag leaves it
    // standing. Taking a point from 0 or -2 also skips past exactly zero, so a break tied to
    // equality would be missed.
    for (float health : {0.0f, -2.0f}) {
        TNT* t = prop(health);
        t->onContact(touchBy("Enemy"));
        EXPECT_FALSE(t->object().destroyPending()) << health;
        t->onContact(touchBy("Bullet"));
        EXPECT_TRUE(t->object().destroyPending()) << health;
        // Lets the broken barrel leave the scene before the next round builds another of the same
        // name.
        frames(1);
    }
}

TEST_F(TNTTest, WithoutAnAnimationPrefabItStillRunsOnDestroyAndDisappears) {
    TNT* t = prop(1, false);
    // Made before the count, so the shot is in both totals and the difference of one is the barrel
    // alone.
    const tvx::Collision shot = touchBy("Bullet");
    const size_t before = scene().objectCount();
    t->onContact(shot);
    EXPECT_FALSE(breaks->activeSelf());
    frames(1);
    EXPECT_EQ(scene().find("Barrel"), nullptr);
    EXPECT_EQ(scene().objectCount(), before - 1) << "the prop goes, nothing comes in its place";
}

TEST_F(TNTTest, EachHitFlashesForItsFramesThenTheSpriteComesBack) {
    TNT* t = prop(5);
    // Set after prop() has run its frame, so the contact has to use the values as they stand at
    // that moment. With 2, the flash outlasts the first frame and ends in the second.
    t->flashSprite = "crate_hit";
    t->framesToFlash = 2;
    tvx::SpriteRenderer* sprite = t->object().getComponent<tvx::SpriteRenderer>();
    t->onContact(touchBy("Bullet"));
    EXPECT_EQ(sprite->sprite, "crate_hit");
    frames(1);
    EXPECT_EQ(sprite->sprite, "crate_hit");
    frames(1);
    EXPECT_EQ(sprite->sprite, "tnt") << "back after the second frame";

    t->flashSprite.clear(); // no flash sprite, no flash
    t->onContact(touchBy("Bullet"));
    EXPECT_EQ(sprite->sprite, "tnt");
    // Two contacts from 5 leave 3: the hit without a flash still costs its point.
    EXPECT_FLOAT_EQ(t->health, 3);
}

// The shipped barrel: its flash and fuse light at each hit, and the blast it
// breaks into, which leaves burning ground and its money where it stood.
class TNTBarrelPrefab : public tvxtest::GameFixture {
  protected:
    TNTBarrelPrefab() : GameFixture(23) {}
};

TEST_F(TNTBarrelPrefab, ItFlashesBlinksItsFuseAndBlastsIntoBurningGroundWithItsMoney) {
    tvx::Object* texts = tvx::Object::create("Floating Texts");
    texts->addComponent<tvx::Canvas>()->renderMode = tvx::CanvasRenderMode::WorldSpace;
    tvx::Object* camera = tvx::Object::create("Main Camera");
    camera->addComponent<Tolvex::CameraShake>();
    Tolvex::GameManager* gm = tvx::Object::create("GameManager")->addComponent<Tolvex::GameManager>();
    // The manager gets its canvas and camera before the barrel exists. The money text is later
    // looked for under this same canvas.
    gm->textCanvas = texts;
    gm->mainCamera = camera;
    std::string error;
    const tvx::Object* original = tvx::SceneFile::prefab("prefabs/level/tnt_barrel.json", &error);
    ASSERT_TRUE(original) << error;
    tvx::Object* barrel = tvx::instantiate(*original, {64, 32, 0}, glm::quat(1, 0, 0, 0));
    frames(1);
    const TNT* t = barrel->getComponent<TNT>();
    const tvx::SpriteRenderer* sprite = barrel->getComponent<tvx::SpriteRenderer>();
    const tvx::PointLight* fuse = barrel->getComponentInChildren<tvx::PointLight>(true);
    ASSERT_TRUE(t && sprite && fuse);
    EXPECT_FALSE(fuse->on);

    tvx::Object* shot = tvx::Object::create("Shot");
    shot->setTag("Bullet");
    tvx::Collision c;
    // One shot object serves all three contacts, so hits are counted by contact and not by
    // distinct object.
    c.other = shot;
    barrel->getComponent<TNT>()->onContact(c);
    EXPECT_EQ(sprite->sprite, "tnt_hit");
    EXPECT_TRUE(fuse->on) << "each hit blinks the fuse";
    // At sixty frames a second, eight frames are about 0.133 s, just past the tenth of a second
    // the light stays on.
    frames(8);
    EXPECT_EQ(sprite->sprite, "tnt");
    EXPECT_FALSE(fuse->on) << "a tenth of a second later";

    barrel->getComponent<TNT>()->onContact(c);
    barrel->getComponent<TNT>()->onContact(c);
    EXPECT_TRUE(barrel->destroyPending()) << "three hits";
    // This frame removes the barrel and gives the blast time to set up, so the ground and the
    // money are looked for only afterwards.
    frames(1);
    const tvx::Object* blast = scene().find("Barrel Blast");
    const tvx::Object* ground = scene().find("Burning Ground");
    ASSERT_TRUE(blast && ground);
    EXPECT_EQ(blast->position(), glm::vec3(64, 32, 0));
    EXPECT_EQ(ground->position(), glm::vec3(64, 32, 0)) << "the blast's trigger where the barrel stood";
    ASSERT_EQ(texts->children().size(), 1u);
    const tvx::Text* money = texts->children()[0]->getComponent<tvx::Text>();
    ASSERT_TRUE(money);
    EXPECT_EQ(money->text, "25");
}

// A crate of the cave set in front of the player's machine gun: the bullets
// break it into the broken crate.
class TNTInTheLevel : public tvxtest::GameFixture {
  protected:
    TNTInTheLevel() : GameFixture(5) {}
};

// Scene 2 is loaded by its number in the build list, so the list has to be loaded first. The crate
// is held in the line of fire until it breaks or 240 frames have passed.
TEST_F(TNTInTheLevel, TheMachineGunBreaksACrate) {
    ASSERT_TRUE(tvx::SceneManager::loadBuildList());
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 120; ++i) // the crates come between 0.5 and 1.5 s
        engine.frame(1.0f / 60.0f);
    std::vector<TNT*> props;
    engine.scene().findComponents(props);
    TNT* crate = nullptr; // the barrels are TNT too
    // The first match is kept, and the name is what leaves out the barrels.
    for (TNT* p : props)
        if (!crate && p->object().name() == "Crate") crate = p;
    ASSERT_TRUE(crate);
    const float health = crate->health;
    EXPECT_GE(health, 2) << "a crate takes a few bullets";

    // The gun points where the player faces; put the crate 30 units along it.
    std::vector<Tolvex::PlayerWeapon*> guns;
    engine.scene().findComponents(guns);
    Tolvex::PlayerWeapon* gun = nullptr;
    // Unlike the crate search, this keeps the last active gun found; inactive ones are passed over
    // as they would not fire.
    for (auto* g : guns)
        if (g->object().activeInScene()) gun = g;
    ASSERT_TRUE(gun);
    // The crate will be destroyed while the loop runs, so it is followed through a Ref that reads
    // null afterwards; the raw crate pointer must not be used from here on.
    const tvx::Ref<tvx::Object> crateObject = &crate->object();
    int broke = -1;
    tvx::Input::feedKey("Space", true);
    // The Ref is read before the frame is stepped, so a crate destroyed during the step of frame
    // 99 is noticed at frame 100, and broke then equals the number of frames fired. One more frame
    // still runs before the loop ends.
    for (int frame = 0; frame < 240 && broke < 0; ++frame) {
        if (tvx::Object* c = crateObject.get()) {
            const glm::vec3 muzzle = gun->object().position();
            const glm::vec3 up = gun->object().rotation() * glm::vec3(0, 1, 0);
            // Placed anew before each step, so the crate stays in line even if the player moves or
            // turns or a hit pushes it. The gun's local up axis is the way it fires.
            c->setPosition(muzzle + up * 30.0f);
        } else {
            broke = frame;
        }
        engine.frame(1.0f / 60.0f);
    }
    // The key is released before the assertion, which would leave the test on failure with Space
    // still held down.
    tvx::Input::feedKey("Space", false);
    ASSERT_GE(broke, 0) << "the crate stood four seconds of fire";
    std::printf("[ cave ] the crate broke after %d frames of fire\n", broke);
    int debris = 0;
    for (tvx::Object* o : engine.scene().roots())
        if (o->name() == "Broken Crate" && !o->destroyPending()) ++debris;
    // Exactly one: several bullets may strike in the same step, but the crate must break only
    // once.
    EXPECT_EQ(debris, 1);
}

} // namespace
