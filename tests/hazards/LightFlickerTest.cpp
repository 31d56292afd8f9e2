// The living light: noise keeps intensity and range inside their bounds and
// moves them smoothly; switched off, it leaves the light alone; a blink
// lights it for its delay, and a second blink takes over from the first.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "hazards/LightFlicker.h"
#include "platform/Object.h"
#include "platform/PointLight.h"
#include "support/GameFixture.h"

namespace {

class LightFlickerTest : public tvxtest::GameFixture {
  protected:
    LightFlickerTest() : GameFixture(17) {}
    LightFlicker* lamp(bool flicker, glm::vec3 at = {0, 0, 0}) {
        tvx::Object* o = tvx::Object::create("Lamp");
        o->setPosition(at);
        light = o->addComponent<tvx::PointLight>();
        light->intensity = 7;
        light->range = 70;
        LightFlicker* f = o->addComponent<LightFlicker>();
        f->minIntensity = 0.2f;
        f->maxIntensity = 0.9f;
        f->minRange = 30;
        f->maxRange = 50;
        f->point = light;
        f->startFlicker = flicker;
        return f;
    }
    tvx::PointLight* light = nullptr;
};

TEST_F(LightFlickerTest, FlickeringStaysInsideItsBoundsAndMovesSmoothly) {
    LightFlicker* f = lamp(true);
    frames(1);
    EXPECT_GE(f->random, 0.0f);
    EXPECT_LE(f->random, LightFlicker::kNoiseRows);
    float lo = 1e9f, hi = -1e9f, prev = light->intensity, biggestStep = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        ASSERT_GE(light->intensity, 0.2f);
        ASSERT_LE(light->intensity, 0.9f);
        ASSERT_GE(light->range, 30.0f);
        ASSERT_LE(light->range, 50.0f);
        // Range and intensity follow the same noise value.
        EXPECT_NEAR((light->range - 30) / 20, (light->intensity - 0.2f) / 0.7f, 1e-4f);
        lo = std::min(lo, light->intensity);
        hi = std::max(hi, light->intensity);
        biggestStep = std::max(biggestStep, std::abs(light->intensity - prev));
        prev = light->intensity;
    }
    EXPECT_GT(hi - lo, 0.2f) << "ten seconds of noise wander over a good part of the range";
    EXPECT_LT(biggestStep, 0.05f) << "smooth noise, no jumps from frame to frame";
}

// Lamps standing apart flicker apart; the row follows the place, so the same
// level flickers alike in every run.
TEST_F(LightFlickerTest, TwoLampsFlickerOnRowsOfTheirOwn) {
    LightFlicker* a = lamp(true, {40, 16, 0});
    tvx::PointLight* la = light;
    LightFlicker* b = lamp(true, {40, 32, 0});
    frames(30);
    EXPECT_NE(a->random, b->random);
    EXPECT_NE(la->intensity, light->intensity);
}

TEST_F(LightFlickerTest, SwitchedOffItLeavesIntensityAndRangeAsTheyAre) {
    lamp(false);
    frames(60);
    EXPECT_FLOAT_EQ(light->intensity, 7);
    EXPECT_FLOAT_EQ(light->range, 70);
}

TEST_F(LightFlickerTest, ABlinkLightsItForItsDelayAndASecondBlinkTakesOver) {
    LightFlicker* f = lamp(false);
    light->on = false;
    frames(1);
    ASSERT_TRUE(f->call("Blink", 0.5f));
    EXPECT_TRUE(light->on);
    frames(15); // a quarter second
    f->Blink(0.5f);
    frames(18); // 0.55 s after the first blink: the first one would have put it out
    EXPECT_TRUE(light->on) << "the first blink's routine was stopped";
    frames(15); // 0.55 s after the second
    EXPECT_FALSE(light->on);
}

} // namespace
