// The catalogue as the engine keeps it: its own sprites, painters handed in
// (here neutral test ones), families and their variants. The catalogue lives for
// the whole process, so every painter here paints names of its own.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/Sprites.h"
#include "platform/paint/Palette.h"
#include "support/TestArt.h"

using namespace tvx;

namespace {

int latePaints = 0;

void paintLate(paint::SpriteSink& out) {
    ++latePaints;
    paint::add(out, "sprites_test_late",
               paint::fromRows({"ab", "ba"}, {{'a', paint::hex(0xff0000)}, {'b', paint::hex(0x0000ff)}}));
}

void paintFirst(paint::SpriteSink& out) {
    paint::PixelCanvas c(3, 2);
    c.fill(paint::hex(0x00ff00));
    paint::add(out, "sprites_test_twice", std::move(c), {0.5f, 0.0f}, {1, 0, 1, 0});
}

void paintSecond(paint::SpriteSink& out) {
    paint::add(out, "sprites_test_twice", paint::PixelCanvas(5, 5));
}

TEST(SpritesTest, TheEnginePaintsWhatItDrawsWith) {
    const SpriteInfo* white = Sprites::find("white");
    ASSERT_NE(white, nullptr);
    for (uint32_t p : Sprites::pixels("white"))
        EXPECT_EQ(p, 0xffffffffu);
    // Glows fade from the middle to nothing at the rim.
    for (const char* n : {"glow", "particle_soft"}) {
        const SpriteInfo* s = Sprites::find(n);
        ASSERT_NE(s, nullptr) << n;
        const auto px = Sprites::pixels(n);
        const int w = s->size.x, h = s->size.y;
        EXPECT_GT(px[size_t(h / 2) * size_t(w) + size_t(w / 2)] >> 24, 200u) << n;
        EXPECT_EQ(px[0] >> 24, 0u) << n;
    }
}

TEST(SpritesTest, APainterIsPaintedWhenASpriteIsFirstAskedFor) {
    Sprites::addPainter(paintLate);
    Sprites::addPainter(paintLate); // the same painter again counts once
    EXPECT_EQ(latePaints, 0);
    const SpriteInfo* s = Sprites::find("sprites_test_late");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size, glm::ivec2(2, 2));
    const auto px = Sprites::pixels("sprites_test_late");
    ASSERT_EQ(px.size(), 4u);
    EXPECT_EQ(px[0], 0xff0000ffu); // red, R in the lowest byte
    EXPECT_EQ(px[1], 0xffff0000u);
    Sprites::names();
    EXPECT_EQ(latePaints, 1);
    // Sprites already handed out stay where they are when more are painted.
    tvxtest::registerTestArt();
    EXPECT_EQ(Sprites::find("sprites_test_late"), s);
    EXPECT_NE(Sprites::find("test_marker"), nullptr);
}

TEST(SpritesTest, OfTwoSpritesWithOneNameTheFirstIsKept) {
    Sprites::addPainter(paintFirst);
    Sprites::addPainter(paintSecond);
    const SpriteInfo* s = Sprites::find("sprites_test_twice");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size, glm::ivec2(3, 2));
    EXPECT_EQ(s->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(s->border, glm::ivec4(1, 0, 1, 0));
    const auto names = Sprites::names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "sprites_test_twice"), 1);
}

TEST(SpritesTest, AFamilyGivesEachCellAStableMember) {
    tvxtest::registerTestArt();
    const auto members = Sprites::family("test_ground");
    ASSERT_EQ(members.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(members[size_t(i)], "test_ground_" + std::to_string(i));
    std::set<std::string> seen;
    for (int x = 0; x < 16; ++x)
        seen.insert(Sprites::variantFor("test_ground", x, 3));
    EXPECT_GE(seen.size(), 2u); // neighbouring cells do not all look the same
    EXPECT_EQ(Sprites::variantFor("test_ground", 5, 9), Sprites::variantFor("test_ground", 5, 9));
    // A plain sprite, and a name that is neither, stand for themselves.
    EXPECT_TRUE(Sprites::family("test_marker").empty());
    EXPECT_EQ(Sprites::variantFor("test_marker", 1, 2), "test_marker");
    EXPECT_EQ(Sprites::variantFor("no_such_sprite", 1, 2), "no_such_sprite");
    EXPECT_FALSE(Sprites::exists("no_such_sprite"));
    EXPECT_TRUE(Sprites::pixels("no_such_sprite").empty());
}

} // namespace
