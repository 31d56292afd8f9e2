// The breakable prop: contacts counted by tag, the flash, the break in the
// contact that takes the last point; and the game's crates breaking under the
// machine gun in a shipped level.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "hazards/TNT.h"
#include "platform/Collision.h"
#include "platform/EventList.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "support/GameFixture.h"
#include "weapons/PlayerWeapon.h"

namespace {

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
        EXPECT_TRUE(t->onCollision.add(hits, "Object", "setActive", false));
        EXPECT_TRUE(t->onDestroy.add(breaks, "Object", "setActive", false));
        frames(1);
        return t;
    }
    static tvx::Collision touchBy(const char* tag) {
        tvx::Object* other = tvx::Object::create(std::string(tag) + " Shot");
        other->setTag(tag);
        tvx::Collision c;
        c.other = other;
        return c;
    }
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
    t->onContact(touchBy("Bullet"));
    EXPECT_TRUE(breaks->activeSelf());
    EXPECT_EQ(debrisCopies(), 1);
    frames(1);
    EXPECT_EQ(scene().find("Barrel"), nullptr) << "gone at the end of the frame";
}

TEST_F(TNTTest, APropWithNoHitPointsBreaksOnItsFirstCountedContact) {
    for (float health : {0.0f, -2.0f}) {
        TNT* t = prop(health);
        t->onContact(touchBy("Enemy"));
        EXPECT_FALSE(t->object().destroyPending()) << health;
        t->onContact(touchBy("Bullet"));
        EXPECT_TRUE(t->object().destroyPending()) << health;
        frames(1);
    }
}

TEST_F(TNTTest, WithoutAnAnimationPrefabItStillRunsOnDestroyAndDisappears) {
    TNT* t = prop(1, false);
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
    EXPECT_FLOAT_EQ(t->health, 3);
}

// A crate of the cave set in front of the player's machine gun: the bullets
// break it into the broken crate.
class TNTInTheLevel : public tvxtest::GameFixture {
  protected:
    TNTInTheLevel() : GameFixture(5) {}
};

TEST_F(TNTInTheLevel, TheMachineGunBreaksACrate) {
    ASSERT_TRUE(tvx::SceneManager::loadBuildList());
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 120; ++i) // the crates come between 0.5 and 1.5 s
        engine.frame(1.0f / 60.0f);
    std::vector<TNT*> props;
    engine.scene().findComponents(props);
    TNT* crate = nullptr; // the barrels are TNT too
    for (TNT* p : props)
        if (!crate && p->object().name() == "Crate") crate = p;
    ASSERT_TRUE(crate);
    const float health = crate->health;
    EXPECT_GE(health, 2) << "a crate takes a few bullets";

    // The gun points where the player faces; put the crate 30 units along it.
    std::vector<Tolvex::PlayerWeapon*> guns;
    engine.scene().findComponents(guns);
    Tolvex::PlayerWeapon* gun = nullptr;
    for (auto* g : guns)
        if (g->object().activeInScene()) gun = g;
    ASSERT_TRUE(gun);
    const tvx::Ref<tvx::Object> crateObject = &crate->object();
    int broke = -1;
    tvx::Input::feedKey("Space", true);
    for (int frame = 0; frame < 240 && broke < 0; ++frame) {
        if (tvx::Object* c = crateObject.get()) {
            const glm::vec3 muzzle = gun->object().position();
            const glm::vec3 up = gun->object().rotation() * glm::vec3(0, 1, 0);
            c->setPosition(muzzle + up * 30.0f);
        } else {
            broke = frame;
        }
        engine.frame(1.0f / 60.0f);
    }
    tvx::Input::feedKey("Space", false);
    ASSERT_GE(broke, 0) << "the crate stood four seconds of fire";
    std::printf("[ cave ] the crate broke after %d frames of fire\n", broke);
    int debris = 0;
    for (tvx::Object* o : engine.scene().roots())
        if (o->name() == "Broken Crate" && !o->destroyPending()) ++debris;
    EXPECT_EQ(debris, 1);
}

} // namespace
