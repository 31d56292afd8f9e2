/*
 * Checks how images, sliders, toggles and buttons hold their state, when they notify listeners,
 * and how they answer the pointer. Plain value rules are tested on bare Image and Slider objects;
 * the rest build widgets on the fixture's canvas, feed pointer events and run a frame so that the
 * events take effect. Listeners record what they hear, so a missing notification and a superfluous
 * one both show.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/UI.h"
#include "platform/widgets/UiFixture.h"

using namespace tvx;

namespace {

class Widgets : public tvxtest::UiFixture {
  protected:
    // Press and release are queued together and handled in the same frame. Different points make a
    // press that is let go elsewhere.
    void click(glm::vec2 at, glm::vec2 releaseAt) {
        Input::feedPointer(1, PointerPhase::Down, at);
        Input::feedPointer(1, PointerPhase::Up, releaseAt);
        frames(1);
    }
    void click(glm::vec2 at) { click(at, at); }
};

TEST(ImageFill, FillAmountStaysBetweenEmptyAndFull) {
    // Values outside 0 to 1 are pulled to the nearer end, and NaN reads back as 0, so a bad
    // division cannot leave NaN in the fill.
    struct Case {
        float set, read;
    } cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.2f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}};
    Image image;
    EXPECT_EQ(image.fillAmount(), 1.0f);
    for (const Case& c : cases) {
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.read) << "set " << c.set;
    }
}

TEST(SliderValue, ValueIsClampedAndOnlyChangesNotify) {
    Slider s;
    std::vector<float> heard;
    s.onValueChanged.add([&](float v) { heard.push_back(v); });
    s.setValue(0.9f);
    s.setValue(0.9f);
    // 3.0 is clamped to 1.0 before it is compared and announced: listeners hear 1.0, and the
    // setValue(1.0f) that follows is no change.
    s.setValue(3.0f);
    s.setValue(1.0f);
    EXPECT_EQ(s.value(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.9f, 1.0f}));
}

TEST_F(Widgets, TogglesNotifyEachActualChange) {
    auto w = widget("Toggle", {0, 0}, {50, 50});
    auto* t = w.object->addComponent<Toggle>();
    auto check = widget("Check", {0, 0}, {50, 50}, w.object);
    t->graphic = check.object->getComponent<Image>();
    std::vector<bool> heard;
    t->onValueChanged.add([&](bool on) { heard.push_back(on); });

    EXPECT_TRUE(t->isOn());
    t->setIsOn(true); // no change, no word
    t->setIsOn(false);
    EXPECT_FALSE(check.object->getComponent<Image>()->enabled());
    // The silent setter still updates the check mark but adds nothing to heard. The two false
    // entries come from setIsOn(false) and from the first click.
    t->setIsOnWithoutNotify(true);
    EXPECT_TRUE(check.object->getComponent<Image>()->enabled());
    click({25, 25}); // on the check mark, a child: the toggle flips
    EXPECT_FALSE(t->isOn());
    click({25, 25}, {300, 300}); // released elsewhere: no click
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));

    t->interactable = false;
    click({25, 25});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Widgets, AListenerMayChangeOtherTogglesWhileBeingNotified) {
    // The shape of a toggle group: switching one on switches another off.
    auto a = widget("A", {0, 0}, {50, 50});
    auto b = widget("B", {100, 0}, {50, 50});
    auto* ta = a.object->addComponent<Toggle>();
    auto* tb = b.object->addComponent<Toggle>();
    // Set silently so that changes starts from 0. The click turns A on (1), and its listener turns
    // B off, which notifies in turn (2) while A's notification is still running.
    ta->setIsOnWithoutNotify(false);
    int changes = 0;
    ta->onValueChanged.add([&](bool on) {
        ++changes;
        if (on) tb->setIsOn(false);
    });
    tb->onValueChanged.add([&](bool) { ++changes; });
    click({25, 25});
    EXPECT_TRUE(ta->isOn());
    EXPECT_FALSE(tb->isOn());
    EXPECT_EQ(changes, 2);
}

TEST_F(Widgets, ButtonsClickOnReleaseOverThemselves) {
    auto w = widget("Play", {500, 300}, {200, 80});
    auto* button = w.object->addComponent<Button>();
    auto label = widget("Label", {10, 10}, {180, 60}, w.object);
    label.object->addComponent<Text>()->text = "Play";
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });

    click({600, 340});
    click({520, 320}); // on the label
    click({600, 340}, {100, 100});
    EXPECT_EQ(clicks, 2);
    button->interactable = false;
    click({600, 340});
    // press() obeys interactable just as a pointer click does, so the count stays at 2 until the
    // button is enabled again.
    button->press();
    EXPECT_EQ(clicks, 2);
    button->interactable = true;
    button->press();
    EXPECT_EQ(clicks, 3);
}

TEST_F(Widgets, AnInteractableSliderFollowsThePointer) {
    Object* o = Object::create("Volume", canvasObject);
    auto* r = o->addComponent<UiRect>();
    // With anchors and pivot at the corner the slider spans x 100 to 300, so a press at 150 gives
    // (150 - 100) / 200 = 0.25.
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {100, 100};
    r->sizeDelta = {200, 20};
    auto* s = o->addComponent<Slider>(); // it catches pointers by itself
    Input::feedPointer(0, PointerPhase::Down, {150, 110});
    frames(1);
    EXPECT_NEAR(s->value(), 0.25f, 1e-5f);
    Input::feedPointer(0, PointerPhase::Move, {500, 110}); // past the end
    frames(1);
    EXPECT_EQ(s->value(), 1.0f);
    Input::feedPointer(0, PointerPhase::Up, {500, 110});
    s->interactable = false;
    // The left end would set the value to 0 if the disabled slider still listened.
    Input::feedPointer(0, PointerPhase::Down, {100, 110});
    frames(1);
    EXPECT_EQ(s->value(), 1.0f);
}

} // namespace
