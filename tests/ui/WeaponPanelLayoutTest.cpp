// The weapon panel packs the entries shown against its right edge, in the
// number keys' reading order, and wraps a long loadout into rows below
// instead of reaching across the screen.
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
        {8,
         {},
         {{-336, 0}, {-224, 0}, {-112, 0}, {0, 0}, {-336, -112}, {-224, -112}, {-112, -112}, {0, -112}},
         {436, 212}},
        // A short last row keeps to the right edge, under the end of the row above.
        {6, {}, {{-336, 0}, {-224, 0}, {-112, 0}, {0, 0}, {-112, -112}, {0, -112}}, {436, 212}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<tvx::UiRect*> entries = panel(c.count, c.hidden);
        std::vector<glm::vec2> at;
        for (tvx::UiRect* r : entries)
            if (r->object().activeSelf()) at.push_back(r->anchoredPosition);
        EXPECT_EQ(at, c.shownAt);
        EXPECT_EQ(root->getComponent<tvx::UiRect>()->sizeDelta, c.panelSize);
        tvx::destroy(root);
        frames(1);
    }
}

} // namespace
