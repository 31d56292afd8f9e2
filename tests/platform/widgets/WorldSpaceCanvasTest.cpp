// A world-space canvas: it stays where its object is, its own rectangles are
// placed by their transforms (so code may move them), what lies below them
// lays out inside them, and it takes no pointers.
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/UI.h"
#include "platform/widgets/UiFixture.h"

using namespace tvx;

namespace {

class WorldSpaceCanvas : public tvxtest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        world = Object::create("Labels");
        world->setPosition({300, -40, 0});
        world->setLocalScale({2, 2, 1});
        worldCanvas = world->addComponent<Canvas>();
        worldCanvas->renderMode = CanvasRenderMode::WorldSpace;
    }
    Object* world = nullptr;
    Canvas* worldCanvas = nullptr;
};

TEST_F(WorldSpaceCanvas, KeepsItsObjectsPlaceAndScaleWhateverTheScreen) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1440}}) {
        Screen::overrideSize(w, h);
        worldCanvas->applyLayout();
        EXPECT_FLOAT_EQ(worldCanvas->scaleFactor(), 1.0f);
        EXPECT_EQ(world->position(), glm::vec3(300, -40, 0));
        EXPECT_EQ(world->localScale(), glm::vec3(2, 2, 1));
    }
    // A screen canvas beside it still sits at the screen's corner.
    canvasObject->setPosition({5, 5, 0});
    canvas->applyLayout();
    EXPECT_EQ(canvasObject->position(), glm::vec3(0));
}

TEST_F(WorldSpaceCanvas, ItsRectanglesGoWhereTheirObjectsAreMovedAndTheirChildrenLayOutInside) {
    Object* label = Object::create("Label", world);
    auto* r = label->addComponent<UiRect>();
    r->anchoredPosition = {999, 999}; // not applied directly under a world-space canvas
    r->sizeDelta = {10, 4};
    label->setPosition({320, -30, 0});
    EXPECT_EQ(r->position(), glm::vec3(320, -30, 0));
    label->setPosition(label->position() + glm::vec3(0, 7, 0));
    EXPECT_NEAR(r->position().y, -23, 1e-4f) << "moved by code, it stays moved";
    const Rect local = r->rect();
    EXPECT_FLOAT_EQ(local.width, 10);
    EXPECT_FLOAT_EQ(local.x, -5) << "pivot in the middle";

    // A child stretched over the label follows it.
    Object* inner = Object::create("Inner", label);
    auto* ir = inner->addComponent<UiRect>();
    ir->anchorMin = {0, 0};
    ir->anchorMax = {1, 1};
    ir->sizeDelta = {0, 0};
    const auto corners = ir->worldCorners();
    EXPECT_NEAR(corners[0].x, 320 - 5 * 2, 1e-3f) << "the canvas's scale of 2 applies";
    EXPECT_NEAR(corners[2].y, -23 + 2 * 2, 1e-3f);
}

TEST_F(WorldSpaceCanvas, TakesNoPointers) {
    Object* button = Object::create("Button", world);
    auto* r = button->addComponent<UiRect>();
    r->sizeDelta = {1000, 1000};
    button->setPosition({640, 360, 0});
    button->addComponent<Image>();
    EXPECT_EQ(Ui::raycast({640, 360}), nullptr);
    auto onScreen = widget("On Screen", {600, 300}, {100, 100});
    EXPECT_EQ(Ui::raycast({640, 360}), onScreen.object);
}

} // namespace
