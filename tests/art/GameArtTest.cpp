/*
 * Checks the registered sprite catalogue and tile definitions by their pixel data and metadata
 * instead of comparing against reference images. Registration happens once for the suite, and most
 * tests then look sprites up by name or family and test sizes, alpha, borders or brightness
 * against thresholds. The name-clash test goes round the catalogue and runs the painters directly
 * into sinks of its own, because a clash can no longer be seen once the catalogue has dropped the
 * second sprite. Pixels are packed with red in the lowest byte and alpha in the highest, which the
 * shifts throughout rely on.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/GameArt.h"
#include "platform/Sprites.h"
#include "platform/Tile.h"
#include "platform/paint/Rgba.h"

using namespace tvx;

namespace {

class GameArtTest : public testing::Test {
  protected:
    // Runs once before the first test of the suite, so the tests share one filled catalogue and
    // must only read it.
    static void SetUpTestSuite() { Tolvex::registerGameArt(); }
};

TEST_F(GameArtTest, EveryDocumentedSpriteIsPainted) {
    const char* names[] = {"player_idle_0",
                           "player_idle_3",
                           "player_walk_0",
                           "player_walk_5",
                           "enemy_idle_1",
                           "enemy_walk_3",
                           "enemy_flyer_2",
                           "gun_machine",
                           "gun_laser",
                           "gun_lightning",
                           "gun_grenade",
                           "gun_flamethrower",
                           "bullet",
                           "bullet_enemy",
                           "shell",
                           "muzzle_flash",
                           "grenade",
                           "rocket",
                           "arrow",
                           "pickup_health",
                           "pickup_ammo",
                           "coin",
                           "particle_spark",
                           "particle_smoke",
                           "particle_square",
                           "explosion_0",
                           "explosion_5",
                           "puff_3",
                           "trail_marker",
                           "tnt",
                           "crate",
                           "crate_hit",
                           "crate_broken_3",
                           "splinter",
                           "portal_3",
                           "ui_joystick_base",
                           "ui_joystick_knob",
                           "ui_button",
                           "ui_button_round",
                           "ui_bar_bg",
                           "ui_bar_fill",
                           "ui_panel",
                           "ui_toggle_off",
                           "ui_toggle_on",
                           "icon_machinegun",
                           "icon_laser",
                           "icon_lightning",
                           "icon_grenade",
                           "icon_flamethrower",
                           "icon_heart",
                           "icon_ammo",
                           "icon_coin",
                           "circle",
                           "ring"};
    for (const char* n : names) {
        const SpriteInfo* s = Sprites::find(n);
        // A fatal check, since the lines after it dereference the pointer; the streamed name tells
        // which entry of the loop failed.
        ASSERT_NE(s, nullptr) << n;
        EXPECT_GT(s->size.x, 0) << n;
        const auto px = Sprites::pixels(n);
        ASSERT_EQ(px.size(), size_t(s->size.x * s->size.y)) << n;
        bool visible = false;
        // One pixel with alpha above 64, about a quarter opaque, is enough: a sprite whose
        // strongest alpha is exactly 64 still counts as blank.
        for (uint32_t p : px)
            visible |= (p >> 24) > 64;
        EXPECT_TRUE(visible) << n << " shows nothing";
    }
}

TEST_F(GameArtTest, TilesAreWholeOpaqueCellsWithVariation) {
    for (const char* family : {"floor", "wall", "burned", "moss", "crystal", "vein"}) {
        const auto members = Sprites::family(family);
        // At least three members, so the variation check further down has something to choose
        // between.
        ASSERT_GE(members.size(), 3u) << family;
        for (const std::string& m : members) {
            EXPECT_EQ(Sprites::find(m)->size, glm::ivec2(16, 16)) << m;
            for (uint32_t p : Sprites::pixels(m))
                ASSERT_EQ(p >> 24, 255u) << m << " has a hole";
        }
        // Neighbouring cells do not all look the same.
        std::set<std::string> seen;
        // Walks sixteen neighbouring cells along row 3. Two different names among them are enough,
        // so runs of the same variant are allowed.
        for (int x = 0; x < 16; ++x)
            seen.insert(Sprites::variantFor(family, x, 3));
        EXPECT_GE(seen.size(), 2u) << family;
        // The choice must depend on the cell alone: asking twice for cell (5, 9) has to give the
        // same variant.
        EXPECT_EQ(Sprites::variantFor(family, 5, 9), Sprites::variantFor(family, 5, 9));
    }
    // A sprite without variants comes back under its own name, whatever the cell.
    EXPECT_EQ(Sprites::variantFor("bullet", 1, 2), "bullet");
}

// The catalogue keeps the first of two sprites with one name, so a clash would
// hide a sprite: every name is painted once, and none is one of the engine's.
TEST_F(GameArtTest, EveryNameIsPaintedOnce) {
    // Starting with the engine's names makes a painter that reuses one fail the same insert check
    // as a duplicate.
    std::set<std::string> seen = {"white", "glow", "particle_soft"};
    for (auto painter :
         {Tolvex::art::paintTiles, Tolvex::art::paintPlayer, Tolvex::art::paintItems, Tolvex::art::paintProps,
          Tolvex::art::paintEffects, Tolvex::art::paintUi, Tolvex::art::paintEnemies,
          Tolvex::art::paintWeapons, Tolvex::art::paintExplosives, Tolvex::art::paintHitScan,
          Tolvex::art::paintFlames, Tolvex::art::paintFurnishings, Tolvex::art::paintSearingLight}) {
        // The sink is new for each painter while the set of names lives on, so clashes within one
        // painter and between two are both caught.
        paint::SpriteSink sink;
        painter(sink);
        EXPECT_FALSE(sink.empty());
        for (const auto& s : sink)
            EXPECT_TRUE(seen.insert(s.name).second) << s.name;
    }
}

TEST_F(GameArtTest, NineSliceBordersFitInsideTheirImages) {
    for (const std::string& n : Sprites::names()) {
        const SpriteInfo* s = Sprites::find(n);
        // The x and z borders share the width, y and w the height. In an image 16 wide, borders of
        // 9 and 9 would overlap and fail, while 8 and 8 just fit.
        EXPECT_LE(s->border.x + s->border.z, s->size.x) << n;
        EXPECT_LE(s->border.y + s->border.w, s->size.y) << n;
    }
    // Keeps the loop above from passing merely because no sprite has a border at all.
    EXPECT_GT(Sprites::find("ui_button")->border.x, 0);
}

TEST_F(GameArtTest, TheGameTilesAreDefinedWithTheirSprites) {
    TileRef wall = Tiles::find("wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->solid);
    EXPECT_EQ(wall->sprite, "wall");
    for (const char* n : {"floor", "burned", "moss", "crystal"}) {
        ASSERT_NE(Tiles::find(n), nullptr) << n;
        EXPECT_FALSE(Tiles::find(n)->solid) << n;
        // A tile's sprite is looked up as a family, so it may name a group of variants and not one
        // image.
        EXPECT_FALSE(Sprites::family(Tiles::find(n)->sprite).empty()) << n;
    }
}

// Veins cover wall cells that bullets cannot break, so they must not pass for
// the rock that does: a hard dark seam all round each cell where the rock's
// cobbles run on across cell edges, and cold dark stone against warm stone.
TEST_F(GameArtTest, UnbreakableVeinsDoNotPassForBreakableRock) {
    struct Look {
        double luma = 0, warmth = 0; // median brightness (the stone, not the crystal), mean red minus blue
        int darkEdge = 0;            // edge pixels darker than any cobble
    };
    auto look = [](const std::string& n) {
        Look l;
        const auto px = Sprites::pixels(n);
        std::vector<double> lumas;
        // 256 is a whole 16 by 16 tile read row by row: index 37 is x 5, y 2.
        for (int i = 0; i < 256; ++i) {
            const paint::Rgba c = paint::unpack(px[size_t(i)]);
            const double luma = c.r * 0.3 + c.g * 0.59 + c.b * 0.11;
            lumas.push_back(luma);
            l.warmth += (int(c.r) - int(c.b)) / 256.0;
            const int x = i % 16, y = i / 16;
            if ((x == 0 || x == 15 || y == 0 || y == 15) && luma < 24) ++l.darkEdge;
        }
        // Puts the value of rank 128 in its sorted place without sorting the rest, which is all a
        // median needs.
        std::nth_element(lumas.begin(), lumas.begin() + 128, lumas.end());
        l.luma = lumas[128];
        return l;
    };
    // Starts above any possible brightness, then falls to the median of the darkest rock variant,
    // the strictest one to compare veins with.
    double rockLuma = 1e9;
    for (const std::string& w : Sprites::family("wall")) {
        const Look l = look(w);
        EXPECT_GT(l.warmth, 40) << w;
        EXPECT_LT(l.darkEdge, 15) << w << ": the rock has no rim";
        rockLuma = std::min(rockLuma, l.luma);
    }
    const auto veins = Sprites::family("vein");
    ASSERT_GE(veins.size(), 3u);
    for (const std::string& v : veins) {
        const Look l = look(v);
        EXPECT_LT(l.warmth, 0) << v;
        // A 16 by 16 cell has 4 * 16 - 4 = 60 edge pixels, corners counted once, so a single
        // bright one breaks the seam.
        EXPECT_EQ(l.darkEdge, 60) << v << ": the seam runs all round the cell";
        EXPECT_LT(l.luma, rockLuma * 0.9) << v << ": darker than any cobble";
    }
}

TEST_F(GameArtTest, ThePlayerStandsOutFromTheFloor) {
    // Average brightness of the player's opaque pixels against the floor's
    // (the soft dark halo round the player's figure is not the figure).
    auto brightness = [](const char* n) {
        double sum = 0;
        int count = 0;
        for (uint32_t p : Sprites::pixels(n)) {
            if ((p >> 24) < 250) continue;
            sum += (p & 255u) * 0.3 + ((p >> 8) & 255u) * 0.59 + ((p >> 16) & 255u) * 0.11;
            ++count;
        }
        // With no opaque pixel this is 0.0 / 0, a NaN, which makes the comparison below fail.
        return sum / count;
    };
    // A floor averaging 20 needs a player above 60.
    EXPECT_GT(brightness("player_idle_0"), brightness("floor_0") * 3);
}

} // namespace
