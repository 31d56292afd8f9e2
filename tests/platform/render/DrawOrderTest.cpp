/*
 * Checks the back-to-front sequence in which enabled renderers are drawn. The tests place named
 * objects in a fresh scene, then compare the names that order() reads out of drawOrder() with an
 * expected list. The sorting layer decides first, then the order number within the layer, then
 * which renderer was enabled earlier. Names stand in for pointers so that a failed comparison
 * prints something readable.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Drawable.h"
#include "platform/LineRenderer.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace tvx;

namespace {

class DrawOrderTest : public tvxtest::EngineFixture {
  protected:
    SpriteRenderer* sprite(const char* name, const char* layer, int order) {
        auto* r = Object::create(name)->addComponent<SpriteRenderer>();
        r->sprite = "white";
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
    // Fills a new list on each call, so a test can change a renderer and ask again without running
    // a frame.
    static std::vector<std::string> order() {
        std::vector<Drawable*> list;
        drawOrder(list);
        std::vector<std::string> names;
        for (Drawable* d : list)
            names.push_back(d->object().name());
        return names;
    }
};

TEST_F(DrawOrderTest, LayersFollowTheFixedListBackToFront) {
    const auto layers = sortingLayerNames();
    ASSERT_EQ(layers.size(), 8u);
    EXPECT_EQ(layers.front(), "Background");
    EXPECT_EQ(layers.back(), "UI");
    for (size_t i = 0; i < layers.size(); ++i)
        EXPECT_EQ(sortingLayerIndex(layers[i]), int(i));
}

TEST_F(DrawOrderTest, LayerThenOrderThenEnableOrder) {
    sprite("ui", "UI", -5);
    sprite("hero", "Characters", 0);
    sprite("floorDecal", "Ground", 3);
    sprite("bulletB", "Effects", 1);
    sprite("bulletA", "Effects", 1);
    sprite("gun", "Characters", 1);
    sprite("shadow", "Characters", -1);
    // The -5 on "ui" counts only inside its own layer, so it still comes last. The two bullets tie
    // at Effects 1 and keep the order they were enabled in, bulletB first, not the order of their
    // names.
    EXPECT_EQ(order(),
              (std::vector<std::string>{"floorDecal", "shadow", "hero", "gun", "bulletB", "bulletA", "ui"}));
}

TEST_F(DrawOrderTest, EveryKindOfRendererTakesPart) {
    Object::create("line")->addComponent<LineRenderer>()->sortingLayerName = "Effects";
    auto* ps = Object::create("smoke")->addComponent<ParticleSystem>();
    ps->sortingLayerName = "Objects";
    sprite("wall", "Walls", 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"wall", "smoke", "line"}));
}

TEST_F(DrawOrderTest, AnUnknownLayerDrawsAsDefaultAndIsReportedOnce) {
    sprite("a", "Objects", 0);
    sprite("b", "NoSuchLayer", 0);
    sprite("c", "Default", 1);
    sprite("d", "NoSuchLayer", 2);
    // The unknown layer sorts among the Default sprites by order number, 0, 1, 2, and "a" follows
    // because Objects lies in front of Default.
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "c", "d", "a"}));
    int reports = 0;
    for (auto& l : log::lines())
        if (l.text.find("NoSuchLayer") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(DrawOrderTest, HiddenDisabledAndInactiveRenderersAreLeftOut) {
    sprite("shown", "Default", 0);
    sprite("hidden", "Default", 0)->visible = false;
    sprite("disabled", "Default", 0)->setEnabled(false);
    sprite("inactive", "Default", 0)->object().setActive(false);
    EXPECT_EQ(order(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawOrderTest, RaisingTheOrderAtRunTimeMovesARendererForward) {
    auto* a = sprite("a", "Characters", 0);
    sprite("b", "Characters", 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b"}));
    a->sortingOrder += 1;
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a"}));
    a->sortingLayerName = "Ground";
    // The layer outranks the number: "a" still has order 1 against 0, yet Ground lies behind
    // Characters.
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
