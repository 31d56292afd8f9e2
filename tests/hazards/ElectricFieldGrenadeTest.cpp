/*
 * Throws an electric field grenade by switching it on, then steps game time past its three-second
 * fuse to see the field, the burst effect and the blow event. The effect comes from a pool holding
 * a single copy, so one test can keep it busy and see what a burst does without it. The grenade is
 * reused rather than destroyed, so what one throw leaves switched on or off matters to the next.
 */
#include <gtest/gtest.h>

#include "core/TimedDisable.h"
#include "hazards/ElectricFieldGrenade.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "weapons/WeaponFixture.h"

namespace {

class ElectricFieldGrenadeTest : public weapontest::WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        boom = tvx::Object::create("Field Boom");
        boom->setActive(false);
        // The effect switches itself off after 0.3 s, which is what returns it to the pool.
        boom->addComponent<TimedDisable>()->time = 0.3f;
        grenade = tvx::Object::create("Field Grenade");
        grenade->setActive(false);
        grenade->addComponent<tvx::SpriteRenderer>()->sprite = "grenade";
        // The order matters: the tests reach the children by index, Sparks as 1 and Field as 2.
        for (const char* name : {"Shadow", "Sparks", "Field"}) {
            tvx::Object* c = tvx::Object::create(name, grenade);
            c->setActive(false);
        }
        field = grenade->addComponent<Tolvex::ElectricFieldGrenade>();
        field->booms = {boom};
        field->maxBooms = 1;
        // This holds an index into counters, not a number of blows; the count is read from
        // counters[blows].
        blows = counterOn(field->onGrenadeBlow);
    }
    tvx::Object* fieldChild() const { return grenade->children()[2]; }
    int boomsShown() const {
        int n = 0;
        for (const auto& b : field->boomPool)
            n += b->activeInScene();
        return n;
    }
    // The grenade is placed before it is switched on, because switching on is what starts the
    // throw.
    void throwAt(glm::vec3 at) {
        grenade->setPosition(at);
        grenade->setActive(true);
    }
    tvx::Object* boom = nullptr;
    tvx::Object* grenade = nullptr;
    Tolvex::ElectricFieldGrenade* field = nullptr;
    int blows = 0;
};

TEST_F(ElectricFieldGrenadeTest, TheFieldShowsForThreeSecondsThenTheGrenadeBurstsAndGoesOff) {
    begin();
    throwAt({200, 100, 0});
    EXPECT_TRUE(fieldChild()->activeSelf());
    EXPECT_FALSE(grenade->children()[1]->activeSelf());
    frames(1, kDt); // the first frame makes the effect pool
    ASSERT_EQ(field->boomPool.size(), 1u);
    EXPECT_EQ(field->t->name(), "ElectricFieldGrenade");
    // One frame has already passed since the grenade was switched on, so it is taken off again to
    // get the moment of the throw.
    const double thrown = tvx::Time::time() - kDt;
    // Stops just short of three seconds; the three frames that follow carry the clock over the
    // mark.
    while (tvx::Time::time() < thrown + 2.96)
        frames(1, kDt);
    EXPECT_TRUE(grenade->activeSelf());
    EXPECT_EQ(boomsShown(), 0);
    frames(3, kDt);
    EXPECT_FALSE(grenade->activeSelf());
    EXPECT_EQ(boomsShown(), 1);
    EXPECT_EQ(field->boomPool.front()->position(), glm::vec3(200, 100, 0));
    EXPECT_EQ(counters[size_t(blows)]->count, 1);
    EXPECT_FALSE(grenade->getComponent<tvx::SpriteRenderer>()->enabled());
    // Thrown again: seen again, and the field stays on from last time.
    throwAt({210, 100, 0});
    EXPECT_TRUE(grenade->getComponent<tvx::SpriteRenderer>()->enabled());
    EXPECT_TRUE(fieldChild()->activeSelf());
}

TEST_F(ElectricFieldGrenadeTest, WithNoFreeEffectNothingShowsButTheGrenadeStillGoesOff) {
    begin();
    throwAt({200, 100, 0});
    frames(1, kDt);
    // With a time of 100 s the effect cannot switch itself off during the 160 frames, so the pool
    // has nothing free when the grenade bursts.
    field->boomPool.front()->getComponent<TimedDisable>()->time = 100;
    field->boomPool.front()->setActive(true); // the one effect is busy
    frames(160, kDt);
    EXPECT_FALSE(grenade->activeSelf());
    // The event belongs to showing the effect: the grenade goes away, yet the event is not raised,
    // and the pool does not grow to help.
    EXPECT_EQ(counters[size_t(blows)]->count, 0);
    EXPECT_EQ(field->boomPool.size(), 1u);
}

TEST_F(ElectricFieldGrenadeTest, SwitchedOffEarlyItNeverBursts) {
    begin();
    throwAt({200, 100, 0});
    frames(50, kDt);
    grenade->setActive(false);
    // With the first 50 this makes 200 frames since the throw, well past the burst, so a fuse that
    // survived the switching off would show.
    frames(150, kDt);
    EXPECT_EQ(boomsShown(), 0);
    EXPECT_EQ(counters[size_t(blows)]->count, 0);
}

} // namespace
