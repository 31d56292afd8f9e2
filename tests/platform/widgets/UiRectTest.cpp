/*
 * Checks how rectangles become screen pixels and which widget a screen point hits. Anchors pick a
 * point or span of the parent, pivot, sizeDelta and anchoredPosition place the rectangle against
 * it in canvas units, and the canvas scale turns units into pixels. Hit tests go the other way,
 * from a pixel to the topmost widget there. Tests start at 1280 x 720 and often repeat their
 * checks after overrideSize(), since a layout that holds at scale 1 may still mix up units and
 * pixels.
 */
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/UI.h"
#include "platform/widgets/UiFixture.h"

using namespace tvx;

namespace {

class UiRectLayout : public tvxtest::UiFixture {};

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// The scale blends the ratios w / 1280 and h / 720 geometrically, match 0 taking the width alone
// and match 1 the height alone. For 1920 x 720 the ratios are 1.5 and 1, so a match of 0.5 gives
// the square root of 1.5, about 1.2247.
TEST_F(UiRectLayout, CanvasScaleFollowsTheScreenFromTheReferenceResolution) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1280, 720, 0.5f, 1.0f}, {2560, 1440, 0.5f, 2.0f}, {640, 360, 0.5f, 0.5f},
        {1920, 720, 0.0f, 1.5f}, {1920, 720, 1.0f, 1.0f},  {1920, 720, 0.5f, 1.2247449f},
        {720, 1280, 0.5f, 1.0f}, // portrait: width ratio 0.5625, height ratio 1.777..., geometric mean 1
    };
    for (const Case& c : cases) {
        Screen::overrideSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The canvas's own rectangle is in canvas units: 2560 x 1440 at scale 2 is 1280 x 720
        // again.
        expectRect(canvas->rect(), 0, 0, c.w / c.scale, c.h / c.scale);
    }
}

TEST_F(UiRectLayout, CornerAnchoredRectanglesKeepTheirPlaceAtTwoScreenSizes) {
    auto bottomLeft = widget("BottomLeft", {20, 30}, {200, 100});
    // The fire button: anchored to the bottom-right corner, pivot at its centre.
    Object* fire = Object::create("Fire", canvasObject);
    auto* fr = fire->addComponent<UiRect>();
    fr->anchorMin = fr->anchorMax = {1.0f, 0.0f};
    fr->pivot = {0.5f, 0.5f};
    fr->sizeDelta = {120, 120};
    fr->anchoredPosition = {-100, 100};

    expectRect(bottomLeft.rect->screenRect(), 20, 30, 200, 100);
    // The pivot sits at (1180, 100), and half of 120 off each way puts the bottom-left corner at
    // (1120, 40).
    expectRect(fr->screenRect(), 1280 - 100 - 60, 100 - 60, 120, 120);

    Screen::overrideSize(2560, 1440);
    expectRect(bottomLeft.rect->screenRect(), 40, 60, 400, 200);
    // Offsets scale along with sizes: the 100 units from the corner are now 200 pixels, and half
    // the button is 120.
    expectRect(fr->screenRect(), 2560 - 200 - 120, 200 - 120, 240, 240);
    // position() is the pivot's place in pixels, here the button's centre rather than its corner.
    EXPECT_NEAR(fr->position().x, 2560 - 200, 1e-3f);
    EXPECT_NEAR(fr->position().y, 200, 1e-3f);
}

TEST_F(UiRectLayout, StretchedRectanglesFollowTheirParentAndSizeDeltaShrinksThem) {
    Object* panel = Object::create("Panel", canvasObject);
    auto* pr = panel->addComponent<UiRect>();
    pr->anchorMin = {0, 0};
    pr->anchorMax = {1, 1};
    pr->sizeDelta = {-20, -20}; // a 10-unit margin all round

    Object* bar = Object::create("Bar", panel);
    auto* br = bar->addComponent<UiRect>();
    // The anchors span the left half of the panel's top edge. They are equal in y, so the height
    // comes from sizeDelta alone.
    br->anchorMin = {0.0f, 1.0f};
    br->anchorMax = {0.5f, 1.0f};
    br->pivot = {0.0f, 1.0f};
    br->sizeDelta = {0, 40};

    expectRect(pr->screenRect(), 10, 10, 1260, 700);
    // The panel is 1260 wide, half of which is 630. Its top is at 10 + 700 = 710, and a pivot y of
    // 1 hangs the bar 40 below that.
    expectRect(br->screenRect(), 10, 710 - 40, 630, 40);
    EXPECT_NEAR(br->size().x, 630, 1e-3f);

    Screen::overrideSize(1920, 720); // wider screen, scale 1.2247: the panel still spans it
    const float s = canvas->scaleFactor();
    expectRect(pr->screenRect(), 10 * s, 10 * s, 1920 - 20 * s, 720 - 20 * s);
    EXPECT_NEAR(br->screenRect().width, (1920 - 20 * s) / 2, 1e-2f);

    // setSize() takes the final size, not a delta. The x anchors still span half the panel, far
    // more than 100 units, so sizeDelta.x has to become negative to reach it.
    br->setSize({100, 50});
    EXPECT_NEAR(br->size().x, 100, 1e-3f);
    EXPECT_NEAR(br->size().y, 50, 1e-3f);
}

TEST_F(UiRectLayout, ScreenPointsMapIntoLocalSpaceAroundThePivot) {
    // A stick background with its pivot at the bottom-left corner...
    auto stick = widget("Stick", {100, 100}, {200, 200});
    glm::vec2 p;
    ASSERT_TRUE(stick.rect->screenPointToLocalPoint({200, 200}, p));
    EXPECT_NEAR(p.x, 100, 1e-3f);
    EXPECT_NEAR(p.y, 100, 1e-3f);
    // ...and at the top-right one: local points run negative.
    stick.rect->pivot = {1, 1};
    // anchoredPosition places the pivot, so the pivot stays at (100, 100) and the rectangle moves
    // to lie left of and below it.
    ASSERT_TRUE(stick.rect->screenPointToLocalPoint({0, 0}, p));
    EXPECT_NEAR(p.x, -100, 1e-3f);
    EXPECT_NEAR(p.y, -100, 1e-3f);

    Screen::overrideSize(2560, 1440); // twice the pixels per canvas unit, pivot now at (200, 200)
    ASSERT_TRUE(stick.rect->screenPointToLocalPoint({100, 100}, p));
    // The distance from the pivot in pixels over the scale: (100 - 200) / 2 = -50.
    EXPECT_NEAR(p.x, -50, 1e-3f);
    EXPECT_NEAR(p.y, -50, 1e-3f);

    stick.object->setLocalScale({0, 1, 1}); // squashed flat: no point maps back
    EXPECT_FALSE(stick.rect->screenPointToLocalPoint({200, 200}, p));
}

TEST_F(UiRectLayout, AnchoredPositionChangesShowAtOnceInTheWorldPosition) {
    auto knob = widget("Knob", {0, 0}, {50, 50});
    knob.rect->anchoredPosition = {0, 80};
    EXPECT_NEAR(knob.rect->position().y, 80, 1e-3f);
    // The second write follows a read, so a position kept from that read would show up here as 80.
    knob.rect->anchoredPosition = {10, 79};
    EXPECT_NEAR(knob.rect->position().y, 79, 1e-3f);
}

class UiHitTest : public tvxtest::UiFixture {};

TEST_F(UiHitTest, TheTopmostWidgetUnderThePointWinsAtTwoScreenSizes) {
    auto back = widget("Back", {0, 0}, {400, 400});
    auto front = widget("Front", {100, 100}, {100, 100});        // a later sibling draws on top
    auto child = widget("Child", {0, 0}, {20, 20}, back.object); // under Front

    struct Case {
        glm::vec2 point;
        Object* hit;
    };
    // Points grow with the canvas. At k = 2 the miss at (401, 10) becomes (802, 20), just past
    // Back's right edge at 800.
    auto check = [&](float k) {
        const Case cases[] = {
            {{50 * k, 50 * k}, back.object},  {{150 * k, 150 * k}, front.object},
            {{10 * k, 10 * k}, child.object}, {{399 * k, 399 * k}, back.object},
            {{401 * k, 10 * k}, nullptr},     {{100 * k, 100 * k}, front.object}, // edges count
        };
        for (const Case& c : cases)
            EXPECT_EQ(Ui::raycast(c.point), c.hit)
                << "at " << c.point.x << "," << c.point.y << " scale " << k;
    };
    check(1.0f);
    Screen::overrideSize(2560, 1440);
    check(2.0f);
}

TEST_F(UiHitTest, HiddenObjectsAndNonTargetsLetPointersThrough) {
    auto back = widget("Back", {0, 0}, {400, 400});
    auto front = widget("Front", {100, 100}, {100, 100});
    front.object->setActive(false);
    EXPECT_EQ(Ui::raycast({150, 150}), back.object);
    front.object->setActive(true);
    // This takes only the image out of hit testing. The object stays active, so the Button added
    // below can still catch the pointer.
    front.object->getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(Ui::raycast({150, 150}), back.object);
    // A button catches pointers even without a graphic.
    front.object->addComponent<Button>();
    EXPECT_EQ(Ui::raycast({150, 150}), front.object);
}

TEST_F(UiHitTest, HigherSortingOrderCanvasesLieOnTop) {
    Object* overlay = Object::create("Overlay");
    auto* oc = overlay->addComponent<Canvas>();
    auto top = widget("Top", {0, 0}, {100, 100}, overlay);
    auto low = widget("Low", {0, 0}, {100, 100});
    EXPECT_EQ(Ui::raycast({50, 50}), top.object); // equal order: the later canvas lies on top
    // Sorting order outranks the order of creation, so the later canvas now lies below the
    // fixture's.
    oc->sortingOrder = -1;
    EXPECT_EQ(Ui::raycast({50, 50}), low.object);
}

TEST_F(UiHitTest, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn) {
    auto w = widget("Turned", {200, 200}, {100, 20});
    w.rect->pivot = {0.5f, 0.5f};
    w.object->setLocalAngle(90); // now 20 wide and 100 tall around (200, 200)
    // 45 above the centre is inside the turned half-height of 50; unturned, the half-height was
    // only 10.
    EXPECT_EQ(Ui::raycast({200, 245}), w.object);
    EXPECT_EQ(Ui::raycast({245, 200}), nullptr);
    // Scale works along the widget's own axes, before the turn. Doubling y thickens the 20-unit
    // side, which now lies along the screen's x, so a point 15 off the centre is within the new
    // half-width of 20.
    w.object->setLocalScale({1, 2, 1}); // 40 wide now
    EXPECT_EQ(Ui::raycast({215, 200}), w.object);
}

} // namespace
