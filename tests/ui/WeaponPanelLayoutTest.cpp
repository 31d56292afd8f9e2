// The weapon panel packs the entries shown against its right edge, in the
// number keys' reading order, and wraps a long loadout into rows below
// instead of reaching across the screen; a loadout of four or more shrinks
// its cards.
#include <vector>

#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/UiRect.h"
#include "support/GameFixture.h"
#include "ui/WeaponPanelLayout.h"

namespace {

class WeaponPanelLayoutTest : public tvxtest::GameFixture {
  protected:
    WeaponPanelLayoutTest() : GameFixture(1) {}
    // A panel of `count` 100-unit entries, those in `hidden` switched off.
    std::vector<tvx::UiRect*> panel(int count, std::vector<int> hidden = {}) {
        root = tvx::Object::create("Weapon Panel");
        root->addComponent<tvx::UiRect>();
        std::vector<tvx::UiRect*> entries;
        for (int i = 0; i < count; ++i) {
            tvx::Object* e = tvx::Object::create("Entry", root);
            auto* r = e->addComponent<tvx::UiRect>();
            r->sizeDelta = {100, 100};
            r->anchoredPosition = {-1000.0f + float(i), 37};
            entries.push_back(r);
        }
        for (int i : hidden)
            entries[size_t(i)]->object().setActive(false);
        root->addComponent<WeaponPanelLayout>();
        frames(1);
        return entries;
    }
    tvx::Object* root = nullptr;
};

TEST_F(WeaponPanelLayoutTest, ShownEntriesPackFromTheRightAndWrapIntoRows) {
    struct Case {
        int count;
        std::vector<int> hidden;
        std::vector<glm::vec2> shownAt; // panel order, hidden ones left out
        glm::vec2 panelSize;
    };
    const std::vector<Case> cases = {
        {3, {}, {{-224, 0}, {-112, 0}, {0, 0}}, {324, 100}},
        {5, {0, 2}, {{-224, 0}, {-112, 0}, {0, 0}}, {324, 100}},
        // From four shown the cards shrink to 66 units, 70 apart.
        {4, {}, {{-210, 0}, {-140, 0}, {-70, 0}, {0, 0}}, {276, 66}},
        {8,
         {},
         {{-210, 0}, {-140, 0}, {-70, 0}, {0, 0}, {-210, -70}, {-140, -70}, {-70, -70}, {0, -70}},
         {276, 136}},
        // A short last row keeps to the right edge, under the end of the row above.
        {6, {}, {{-210, 0}, {-140, 0}, {-70, 0}, {0, 0}, {-70, -70}, {0, -70}}, {276, 136}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<tvx::UiRect*> entries = panel(c.count, c.hidden);
        std::vector<glm::vec2> at;
        for (tvx::UiRect* r : entries)
            if (r->object().activeSelf()) at.push_back(r->anchoredPosition);
        EXPECT_EQ(at, c.shownAt);
        const glm::vec2 size = root->getComponent<tvx::UiRect>()->sizeDelta;
        EXPECT_NEAR(size.x, c.panelSize.x, 1e-3f);
        EXPECT_NEAR(size.y, c.panelSize.y, 1e-3f);
        const float scale = at.size() >= 4 ? 0.66f : 1.0f;
        for (tvx::UiRect* r : entries)
            if (r->object().activeSelf()) {
                EXPECT_EQ(r->object().localScale().x, scale);
            }
        tvx::destroy(root);
        frames(1);
    }
}

} // namespace
