/*
 * Checks how an Animator picks a clip and puts the name of its current frame into the
 * SpriteRenderer on the same object. Time moves either through whole engine frames or through
 * advance() with exact seconds, where the frame index matters. After a boolean parameter is set,
 * the tests take one more step before they look at the clip or sprite. The test art is registered
 * in SetUp, before a walker is built from it.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/TestArt.h"

using namespace tvx;

namespace {

class AnimatorTest : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tvxtest::registerTestArt();
    }
    std::pair<Animator*, SpriteRenderer*> makeWalker() {
        Object* o = Object::create("Walker");
        auto* r = o->addComponent<SpriteRenderer>();
        auto* a = o->addComponent<Animator>();
        a->spriteSet = "test_walker";
        a->onCreate(); // the set is read on creation; it was empty when the component was added
        return {a, r};
    }
};

TEST_F(AnimatorTest, ASpriteSetGivesIdleAndWalkClips) {
    auto [anim, rend] = makeWalker();
    ASSERT_NE(anim->findClip("idle"), nullptr);
    ASSERT_NE(anim->findClip("walk"), nullptr);
    EXPECT_EQ(anim->findClip("walk")->frames.size(), 6u);
    EXPECT_EQ(anim->findClip("walk")->frames.front(), "test_walker_walk_0");
    EXPECT_EQ(anim->defaultClip, "idle");
    frames(1);
    EXPECT_EQ(anim->currentClip(), "idle");
    EXPECT_EQ(rend->sprite, "test_walker_idle_0");
}

TEST_F(AnimatorTest, TheBooleanParameterSwitchesClips) {
    auto [anim, rend] = makeWalker();
    frames(1);
    anim->setBool("IsWalking", true);
    frames(1);
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_EQ(rend->sprite, "test_walker_walk_0");
    anim->setBool("IsWalking", false);
    frames(1);
    EXPECT_EQ(rend->sprite, "test_walker_idle_0");
    EXPECT_FALSE(anim->getBool("NeverSet"));
}

TEST_F(AnimatorTest, FramesAdvanceAtTheClipsRateAndLoop) {
    Object* o = Object::create("Blinker");
    auto* r = o->addComponent<SpriteRenderer>();
    auto* a = o->addComponent<Animator>();
    // At 10 frames a second each picture lasts 0.1 s; the last field says whether the clip loops.
    a->clips = {AnimationClip{"blink", {"blink_0", "blink_1", "blink_2"}, 10.0f, true},
                AnimationClip{"once", {"burst_0", "burst_5"}, 10.0f, false}};
    a->defaultClip = "blink";
    // When "Boom" is true, the animator goes to the clip "once".
    a->transitions = {{"Boom", true, "once"}};
    a->advance(0);
    EXPECT_EQ(r->sprite, "blink_0");
    // 0.15 s x 10 = 1.5, so frame index 1.
    a->advance(0.15f);
    EXPECT_EQ(r->sprite, "blink_1");
    a->advance(0.2f);
    EXPECT_EQ(r->sprite, "blink_0"); // 0.35 s: frame 3 wraps to 0
    a->setBool("Boom", true);
    // A step of no length still applies the transition, and the new clip starts from its own
    // beginning. Had the 0.35 s of "blink" carried over, the index would be 3, past the end, and
    // "burst_5" would show.
    a->advance(0.0f);
    EXPECT_EQ(r->sprite, "burst_0");
    a->advance(5.0f);
    EXPECT_EQ(r->sprite, "burst_5"); // a clip that does not loop holds its last frame
}

TEST_F(AnimatorTest, AFrameChangeOnlyWritesTheSprite) {
    auto [anim, rend] = makeWalker();
    frames(1);
    rend->sprite = "hit_flash"; // a hit flash set by game code
    // So short a step is expected to stay within the same picture. An animator that wrote its
    // sprite on every step would wipe out the flash here.
    anim->advance(0.01f);
    EXPECT_EQ(rend->sprite, "hit_flash");
}

} // namespace
