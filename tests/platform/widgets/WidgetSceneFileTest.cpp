/*
 * Loads a small menu from JSON text and checks the widgets it yields, the text they are written
 * back to, and the errors given for bad values. The tests go through SceneFile::fromText, which
 * returns a scene, or a false result with the reason in error. The fixture registers the platform
 * components beforehand because the JSON names component types by string. One test also makes the
 * scene the engine's current one, so that a tap and a copy act on live widgets.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/SceneFile.h"
#include "platform/UI.h"
#include "support/EngineFixture.h"

using namespace tvx;

namespace {

class WidgetSceneFile : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerPlatformComponents();
    }
};

// Values differ from what a fresh widget holds where it matters: a new Toggle is on and a new
// Image is full, so isOn false and fillAmount 0.25 can come from nothing but the text.
const char* kMenu = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}],
  "children": [
    {"name": "Health", "components": [
        {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 30]},
        {"type": "Image", "sprite": "ui_bar_fill", "imageType": "Filled", "fillAmount": 0.25, "color": [1, 0, 0]}]},
    {"name": "Sound", "components": [
        {"type": "UiRect", "anchoredPosition": [0, -100]},
        {"type": "Toggle", "isOn": false, "interactable": false}]},
    {"name": "Play", "components": [
        {"type": "UiRect", "sizeDelta": [200, 80]},
        {"type": "Button", "onClick": [{"target": "Canvas/Sound", "component": "Toggle", "operation": "setIsOn",
                                        "argument": true}]},
        {"type": "Text", "text": "Play", "fontSize": 32, "alignment": "MiddleCenter"}]},
    {"name": "Loading", "components": [{"type": "UiRect", "anchoredPosition": [0, 200]}, {"type": "Slider", "value": 0.5}]}
  ]}]})";

TEST_F(WidgetSceneFile, WidgetsLoadWithTheirStateAndEventLists) {
    std::string error;
    auto scene = SceneFile::fromText(kMenu, "scenes/menu.json", &error);
    ASSERT_TRUE(scene) << error;
    // The scene is moved away here, so later lookups go through the engine's current scene and not
    // through the local pointer.
    Engine::get().switchScene(std::move(scene));
    Scene& s = Engine::get().scene();

    auto* health = s.find("Canvas/Health")->getComponent<Image>();
    EXPECT_EQ(health->imageType, ImageType::Filled);
    EXPECT_EQ(health->fillAmount(), 0.25f);
    // The JSON gives three numbers for the colour; the missing alpha is read as 1.
    EXPECT_EQ(health->color, glm::vec4(1, 0, 0, 1));
    auto* sound = s.find("Canvas/Sound")->getComponent<Toggle>();
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(sound->interactable);
    EXPECT_EQ(s.find("Canvas/Loading")->getComponent<Slider>()->value(), 0.5f);
    EXPECT_EQ(s.find("Canvas/Play")->getComponent<Text>()->alignment, TextAnchor::MiddleCenter);

    // The button's event list switches the toggle on, and a tap in the screen's centre presses it.
    Input::feedPointer(1, PointerPhase::Down, {640, 360});
    Input::feedPointer(1, PointerPhase::Up, {640, 360});
    tvxtest::EngineFixture::frames(1);
    EXPECT_TRUE(sound->isOn());

    // Copies keep the state that lives behind setters.
    Object* copy = instantiate(*s.find("Canvas/Health"), s.find("Canvas"));
    EXPECT_EQ(copy->getComponent<Image>()->fillAmount(), 0.25f);
}

TEST_F(WidgetSceneFile, WrittenWidgetsReadBackTheSame) {
    std::string error;
    auto scene = SceneFile::fromText(kMenu, "scenes/menu.json", &error);
    ASSERT_TRUE(scene) << error;
    const std::string once = SceneFile::toText(*scene, "scenes/menu.json", &error);
    ASSERT_TRUE(error.empty()) << error;
    auto again = SceneFile::fromText(once, "scenes/menu.json", &error);
    ASSERT_TRUE(again) << error << "\n" << once;
    // Text is compared with text from the second writing, not with kMenu, whose layout and omitted
    // fields need not match what the writer produces.
    EXPECT_EQ(SceneFile::toText(*again, "scenes/menu.json"), once);
    // A field the writer dropped would be missing from both texts and they would still be equal,
    // so two values are looked for by name.
    EXPECT_NE(once.find("\"fillAmount\": 0.25"), std::string::npos) << once;
    EXPECT_NE(once.find("\"isOn\": false"), std::string::npos) << once;
}

TEST_F(WidgetSceneFile, OutOfRangeStateIsRefusedWithItsPlace) {
    struct Case {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({"type": "Image", "fillAmount": 1.5})",
         "scenes/bad.json: objects[0].components[0].fillAmount: expected a number from 0 to 1, got 1.5"},
        {R"({"type": "Slider", "value": "full"})",
         "scenes/bad.json: objects[0].components[0].value: expected a number, got a string"},
        {R"({"type": "Toggle", "isOn": 1})",
         "scenes/bad.json: objects[0].components[0].isOn: expected true or false, got 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The component under test is the first one of the first object, which is why the expected
        // messages point to objects[0].components[0].
        const std::string doc =
            std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}";
        EXPECT_FALSE(SceneFile::fromText(doc, "scenes/bad.json", &error));
        // Just the first line of the error is compared. Without a newline, find returns npos and
        // substr keeps the whole text.
        EXPECT_EQ(error.substr(0, error.find('\n')), c.message);
    }
}

} // namespace
