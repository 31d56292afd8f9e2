// The menu's weapon cards: an unchosen card's icon and texts are dimmed and a
// chosen one's lit, with the limit's fade on top of the dimming.
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "player/PlayerFixture.h"
#include "support/GameFixture.h"

namespace {

// Opens the menu scene with nothing stored, so that each test starts from cards in their unchosen
// look. The helpers look a card up by its number each time they are called and read only the red
// channel, which is enough to tell dimmed from lit.
class ChosenLookTest : public tvxtest::GameFixture {
  protected:
    ChosenLookTest() : GameFixture(5) {}
    void SetUp() override {
        GameFixture::SetUp();
        playertest::resetPlayerSlots();
        tvx::Preferences::resetInMemory();
        std::string error;
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
        ASSERT_TRUE(tvx::SceneManager::loadScene(1));
        frames(2);
    }
    void TearDown() override {
        tvx::Preferences::resetInMemory();
        playertest::resetPlayerSlots();
        GameFixture::TearDown();
    }
    static tvx::Object* card(int n) {
        return tvx::Engine::get().scene().find("Menu/Canvas/Weapon " + std::to_string(n));
    }
    static float iconRed(int n) { return card(n)->findChild("Icon")->getComponent<tvx::Image>()->color.r; }
    static float textRed(int n, const char* child) {
        return card(n)->findChild(child)->getComponent<tvx::Text>()->color.r;
    }
    static float plateRed(int n) { return card(n)->findChild("Box")->getComponent<tvx::Image>()->color.r; }
};

TEST_F(ChosenLookTest, AnUnchosenCardIsDimAndAChosenOneLit) {
    const float plate = plateRed(1);
    // The unchosen colours are read before anything is toggled, and later checks are relative to
    // them. Dimming multiplies by 0.75, so a lit colour is the dim one divided by 0.75: a red of
    // 0.6 when dim would be 0.8 when lit.
    const float iconOff = iconRed(1), labelOff = textRed(1, "Label"), otherOff = iconRed(2);
    EXPECT_FLOAT_EQ(textRed(8, "Label"), textRed(1, "Label") / 0.75f)
        << "the always-carried machine gun shows as chosen";

    // Sets the toggle directly, without a pointer click. The card's look is read only after the
    // next frame.
    card(1)->getComponent<tvx::Toggle>()->setIsOn(true);
    frames(1);
    ASSERT_TRUE(card(1)->getComponent<tvx::Toggle>()->isOn());
    EXPECT_FLOAT_EQ(iconRed(1), iconOff / 0.75f);
    EXPECT_FLOAT_EQ(textRed(1, "Label"), labelOff / 0.75f);
    EXPECT_FLOAT_EQ(plateRed(1), plate) << "the plate keeps its colour; the check over it shows the choice";
    EXPECT_FLOAT_EQ(iconRed(2), otherOff);

    // At the limit the unchosen ones fade as well, and stay dim.
    card(3)->getComponent<tvx::Toggle>()->setIsOn(true);
    // Cards 1 and 3 together reach the limit. The fade works on alpha and the dimming on the
    // colour, so card 2 keeps its dim red while its alpha falls below one half.
    frames(1);
    const tvx::Image* icon2 = card(2)->findChild("Icon")->getComponent<tvx::Image>();
    EXPECT_FLOAT_EQ(icon2->color.r, otherOff);
    EXPECT_LT(icon2->color.a, 0.5f);

    // Giving up one choice frees a place again, so card 1 returns to its dim colour but is not
    // faded: its alpha is back at 1.
    card(1)->getComponent<tvx::Toggle>()->setIsOn(false);
    frames(1);
    EXPECT_FLOAT_EQ(iconRed(1), iconOff);
    EXPECT_FLOAT_EQ(card(1)->findChild("Icon")->getComponent<tvx::Image>()->color.a, 1.0f);
}

} // namespace
