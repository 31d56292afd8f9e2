// The floating text: its speed by phase (both neighbours at a shared
// boundary), the rise along the world's up, the flash cycle of fonts, and its
// end `destroyTime` seconds after its first frame.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Text.h"
#include "support/GameFixture.h"
#include "ui/TextFadeInOut.h"

namespace {

class TextFadeInOutTest : public tvxtest::GameFixture {
  protected:
    TextFadeInOutTest() : GameFixture(19) {}
    TextFadeInOut* floating(tvx::Object* parent = nullptr) {
        tvx::Object* o = tvx::Object::create("Money Text", parent);
        text = o->addComponent<tvx::Text>();
        text->font = "Plain";
        text->fontSize = 30;
        TextFadeInOut* f = o->addComponent<TextFadeInOut>();
        f->BounceSpeed2 = 100;
        f->bounceSpeed1 = 10;
        f->verticalSpeed = 1;
        f->destroyTime = 1;
        f->FramesToFlash = 2;
        f->fonts = {"F0", "F1", "F2", "F3"};
        return f;
    }
    tvx::Text* text = nullptr;
};

TEST_F(TextFadeInOutTest, TheSpeedOfEachPhaseAndBothNeighboursAtASharedBoundary) {
    const TextFadeInOut* f = floating();
    struct Case {
        float t, speed;
    } cases[] = {
        {0.0f, 100},   {0.05f, 100}, {0.1f, 0},   // first bounce up, then up and down at once
        {0.15f, -100}, {0.2f, -90},  {0.25f, 10}, // down, then down and the second bounce up
        {0.3f, 0},     {0.35f, -10}, {0.4f, -9},  // the second bounce down, then down and the rise
        {1.0f, 1},     {3.0f, 1},    {3.001f, 0}, {10.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(f->speedAt(c.t), c.speed) << "t = " << c.t;
}

TEST_F(TextFadeInOutTest, ItMovesAlongTheWorldsUpByItsSpeedEachFrame) {
    // Under a turned parent: the world's up, not the parent's.
    tvx::Object* turned = tvx::Object::create("Canvas");
    turned->setAngle(90);
    TextFadeInOut* f = floating(turned);
    tvx::Object& o = f->object();
    o.setPosition({10, 20, 0});
    const float dt = 1.0f / 50.0f;
    float expected = 20;
    for (int i = 0; i < 40; ++i) {
        frames(1, dt);
        expected += f->speedAt(f->elapsedTime) * dt;
        ASSERT_NEAR(o.position().y, expected, 1e-3f) << "frame " << i;
        ASSERT_NEAR(o.position().x, 10, 1e-3f);
    }
    EXPECT_NEAR(f->elapsedTime, 40 * dt, 1e-5f);
}

TEST_F(TextFadeInOutTest, OneFlashCyclesTheFourFontsInYellowAtSizeTwo) {
    TextFadeInOut* f = floating();
    f->FramesToFlash = 1.5f; // waits two whole frames a step
    frames(1);
    // Only the first frame's flash from here on: the component's own frames stop.
    f->setEnabled(false);
    EXPECT_EQ(text->font, "F0");
    EXPECT_EQ(text->fontSize, TextFadeInOut::kFlashFontSize);
    EXPECT_EQ(text->color, glm::vec4(255, 255, 0, 1));
    std::vector<std::string> seen;
    for (int i = 0; i < 18; ++i) {
        frames(1);
        seen.push_back(text->font);
    }
    // Two frames a step, one more frame after the fourth, then round again.
    const std::vector<std::string> cycle = {"F0", "F1", "F1", "F2", "F2", "F3", "F3", "F3", "F0",
                                            "F0", "F1", "F1", "F2", "F2", "F3", "F3", "F3", "F0"};
    EXPECT_EQ(seen, cycle);
}

TEST_F(TextFadeInOutTest, ItIsGoneDestroyTimeAfterItsFirstFrame) {
    TextFadeInOut* f = floating();
    const tvx::Ref<tvx::Object> ref = &f->object();
    frames(1);  // its first frame: t0 = 1/60
    frames(58); // 59/60 s
    EXPECT_TRUE(ref.get()) << "asked again every frame, it is still the first request that counts";
    frames(3);
    EXPECT_FALSE(ref.get());
}

} // namespace
