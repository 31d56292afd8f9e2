// A canvas that keeps to the safe area: its children lay out inside the
// insets, full-screen rectangles still reach the edges, an edge-holding
// canvas (a banner) keeps its band clear, a content area slides and shrinks
// into what is left, and a known pixel density grows the scale to make touch
// targets 9 mm. Without insets, held edges or a density nothing changes.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/UI.h"
#include "platform/widgets/UiFixture.h"

using namespace tvx;

namespace {

class SafeAreaCanvas : public tvxtest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas->keepToSafeArea = true;
    }
    void TearDown() override {
        Screen::setSafeArea({});
        Screen::setDpi(0.0f);
        UiFixture::TearDown();
    }
    // A rectangle of the given size at the given anchor, pivoted there too.
    static UiRect* anchored(const char* name, Object* parent, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 at = {}) {
        auto* r = Object::create(name, parent)->addComponent<UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = anchor;
        r->sizeDelta = size;
        r->anchoredPosition = at;
        return r;
    }
    // A banner: a strip of 728 x 90 at the bottom centre of its own canvas.
    static Canvas* banner() {
        Object* root = Object::create("Banner");
        auto* c = root->addComponent<Canvas>();
        c->keepToSafeArea = true;
        c->holdsEdge = CanvasEdge::Bottom;
        anchored("Strip", root, {0.5f, 0.0f}, {728, 90});
        return c;
    }
};

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-2f);
    EXPECT_NEAR(r.y, y, 1e-2f);
    EXPECT_NEAR(r.width, w, 1e-2f);
    EXPECT_NEAR(r.height, h, 1e-2f);
}

TEST_F(SafeAreaCanvas, WithoutInsetsItLaysOutAsAnyCanvas) {
    UiRect* corner = anchored("Corner", canvasObject, {1, 1}, {100, 50}, {-10, -10});
    expectRect(canvas->rect(), 0, 0, 1280, 720);
    expectRect(corner->screenRect(), 1280 - 110, 720 - 60, 100, 50);
    Screen::overrideSize(2560, 1440);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    expectRect(corner->screenRect(), 2560 - 220, 1440 - 120, 200, 100);
}

TEST_F(SafeAreaCanvas, ChildrenKeepInsideTheInsetsAndFullScreenOnesReachTheEdges) {
    Screen::setSafeArea({100, 20, 40, 60});
    UiRect* bottomLeft = anchored("BottomLeft", canvasObject, {0, 0}, {50, 50});
    UiRect* topRight = anchored("TopRight", canvasObject, {1, 1}, {50, 50});
    UiRect* back = anchored("Background", canvasObject, {0, 0}, {0, 0});
    back->anchorMax = {1, 1};
    back->fullScreen = true;
    // A dimmer deep inside a panel still covers the whole screen.
    UiRect* panel = anchored("Panel", canvasObject, {0.5f, 0.5f}, {300, 200});
    UiRect* dim = anchored("Dim", &panel->object(), {0, 0}, {0, 0});
    dim->anchorMax = {1, 1};
    dim->fullScreen = true;

    expectRect(canvas->rect(), 100, 60, 1140, 640);
    expectRect(bottomLeft->screenRect(), 100, 60, 50, 50);
    expectRect(topRight->screenRect(), 1280 - 40 - 50, 720 - 20 - 50, 50, 50);
    expectRect(back->screenRect(), 0, 0, 1280, 720);
    expectRect(dim->screenRect(), 0, 0, 1280, 720);
    expectRect(panel->screenRect(), 100 + 570 - 150, 60 + 320 - 100, 300, 200);
}

TEST_F(SafeAreaCanvas, TheContentAreaSlidesAndShrinksClearOfAHeldEdge) {
    canvas->contentMin = {-460, -260};
    canvas->contentMax = {460, 314};
    UiRect* mid = anchored("Middle", canvasObject, {0.5f, 0.5f}, {10, 10});
    Canvas* b = banner();

    // 1280 x 720: the content's bottom (100 px) is above the banner's top (90 px).
    expectRect(b->heldBand(), 0, 0, 1280, 90);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    expectRect(mid->screenRect(), 635, 355, 10, 10);

    // 2400 x 1080: the banner is 151 px tall; 574 units at the usual 1.677
    // would not fit the 929 px above it, so the scale shrinks to fit and the
    // centre slides up to keep the content's bottom on the banner's top.
    Screen::overrideSize(2400, 1080);
    const float usual = std::sqrt(2400.0f / 1280.0f * 1080.0f / 720.0f);
    const float band = 90.0f * usual;
    expectRect(b->heldBand(), 0, 0, 2400, band);
    const float s = (1080.0f - band) / 574.0f;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
    const float centre = band + 260.0f * s;
    EXPECT_NEAR(mid->screenRect().y + 5.0f * s, centre, 1e-2f);
    EXPECT_NEAR(mid->screenRect().y + 5.0f * s + 314.0f * s, 1080.0f, 1e-2f) << "the top reaches the top";

    // The banner gone, the content is back about the screen's centre.
    b->object().setActive(false);
    EXPECT_NEAR(canvas->scaleFactor(), std::min(usual, 1080.0f / 574.0f), 1e-4f);
    EXPECT_NEAR(mid->screenRect().center().y, 540.0f, 1e-2f);
}

TEST_F(SafeAreaCanvas, AKnownDensityGrowsTheScaleUntilTouchTargetsMeasureNineMillimetres) {
    canvas->touchTarget = 64;
    Screen::overrideSize(2400, 1080);
    const float usual = canvas->scaleFactor();
    Screen::setDpi(405.0f);
    const float s = 9.0f / 25.4f * 405.0f / 64.0f;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
    UiRect* button = anchored("Button", canvasObject, {0, 1}, {64, 64});
    EXPECT_NEAR(Screen::millimetres(button->screenRect().height), 9.0f, 1e-3f);
    // As far as the content still fits: then the content wins.
    canvas->contentMin = {-100, -300};
    canvas->contentMax = {100, 300};
    EXPECT_NEAR(canvas->scaleFactor(), 1080.0f / 600.0f, 1e-4f);
    // A desktop window (no density) keeps the usual scale.
    canvas->contentMin = canvas->contentMax = {0, 0};
    Screen::setDpi(0.0f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), usual);
}

} // namespace
