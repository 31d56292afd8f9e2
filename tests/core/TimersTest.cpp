/*
 * Checks two countdown components, one that destroys its object and one that switches it off, by
 * running frames of known length and looking before and after the delay runs out.
 */
#include <gtest/gtest.h>

#include "core/TimedDestroy.h"
#include "core/TimedDisable.h"
#include "platform/Object.h"
#include "support/EngineFixture.h"

namespace {

class Timers : public tvxtest::EngineFixture {};

TEST_F(Timers, ATimedDestroyWithDelayZeroRemovesItsObjectAtTheEndOfItsFirstFrame) {
    tvx::Object* o = tvx::Object::create("Spark");
    o->addComponent<TimedDestroy>();
    tvx::Ref<tvx::Object> ref = o;
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Timers, ATimedDestroyWaitsItsDelayInGameTime) {
    tvx::Object* o = tvx::Object::create("Spark");
    o->addComponent<TimedDestroy>()->delay = 0.5f;
    tvx::Ref<tvx::Object> ref = o;
    frames(5, 0.1f);
    EXPECT_TRUE(ref);
    // Two more frames bring the total to 0.7 s, past the 0.5 s delay by more than any rounding.
    frames(2, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Timers, ATimedDisableSwitchesItsObjectOffAfterEachActivation) {
    tvx::Object* o = tvx::Object::create("Shell");
    o->setActive(false);
    o->addComponent<TimedDisable>()->time = 0.3f;
    o->setActive(true);
    frames(2, 0.1f);
    EXPECT_TRUE(o->activeSelf());
    frames(2, 0.1f);
    EXPECT_FALSE(o->activeSelf());

    // Off early and on again: only the new countdown counts.
    o->setActive(true);
    // These frames use 0.2 s of the 0.3 s countdown. If it survived the switch-off, it would run
    // out within the next two frames and fail the check that the object is still on.
    frames(2, 0.1f);
    o->setActive(false);
    o->setActive(true);
    frames(2, 0.1f);
    EXPECT_TRUE(o->activeSelf());
    frames(2, 0.1f);
    EXPECT_FALSE(o->activeSelf());
}

} // namespace
