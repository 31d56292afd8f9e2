// The props replays in tests/hazards/replays through the game's own scenes:
// the player shoots a TNT barrel and a crate to pieces, walks over a treasure
// chest (or a crystal shrine), which opens and scatters its loot, and steps into the fire portal,
// which takes it to the loader and on to the menu. Broken props leave their
// money text over the spot, and the state dump tells what broke, what was
// heard and which scene is open.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "hazards/PropsRecord.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "support/ReplayFixture.h"

namespace {

struct PropsCase {
    const char* name;
    int scene;
    uint64_t seed;
    const char* replay;
    int frames;          // the portal is entered a little before the end
    const char* changer; // what the player walks over on the way: a chest or a shrine
};
void PrintTo(const PropsCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kReplays = tvxtest::replaysOf("hazards");
constexpr const char* kBarrel = "prefabs/level/tnt_barrel.json";
constexpr const char* kCrate = "prefabs/level/crate.json";
constexpr const char* kChest = "prefabs/level/chest.json";
constexpr const char* kShrine = "prefabs/level/shrine.json";
constexpr int kMenu = 1; // where the loader goes on to

class PropsReplay : public tvxtest::ReplayFixture<PropsCase> {
  protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        Tolvex::PropsRecord::reset();
    }
    static int count(const std::map<std::string, int>& m, const char* key) {
        const auto it = m.find(key);
        return it == m.end() ? 0 : it->second;
    }
};

TEST_P(PropsReplay, ABarrelAndACrateBreakAChestOpensAndThePortalLeadsToTheMenu) {
    const PropsCase& c = GetParam();
    ASSERT_TRUE(start(c.scene, c.seed, false, kReplays + c.replay));
    tvx::Engine& engine = tvx::Engine::get();
    int barrel = -1, crate = -1, chest = -1, portal = -1;
    std::string moneyShown;
    for (int frame = 0; frame < c.frames; ++frame) {
        engine.frame(1.0f / 60.0f);
        using R = Tolvex::PropsRecord;
        if (barrel < 0 && count(R::broken, kBarrel) > 0) barrel = frame;
        if (crate < 0 && count(R::broken, kCrate) > 0) crate = frame;
        if (chest < 0 && count(R::opened, c.changer) > 0) chest = frame;
        if (portal < 0 && R::portals > 0) portal = frame;
        // A break's money text floats in the level's world-space canvas.
        if (const tvx::Object* texts = engine.scene().find("Floating Texts"))
            for (const tvx::Object* t : texts->children())
                if (const auto* label = t->getComponent<tvx::Text>(); label && !t->destroyPending())
                    if (moneyShown.find(label->text) == std::string::npos) moneyShown += label->text + " ";
    }
    std::printf(
        "[ %s ] barrel broke at frame %d, crate at %d, %s opened at %d, portal at %d; money shown: %s\n",
        c.name, barrel, crate, c.changer, chest, portal, moneyShown.c_str());
    EXPECT_GE(barrel, 0) << "no barrel broke";
    EXPECT_GE(crate, 0) << "no crate broke";
    EXPECT_GE(chest, 0) << "no " << c.changer << " opened";
    ASSERT_GE(portal, 0) << "the portal was never entered";
    EXPECT_GT(portal, std::max({barrel, crate, chest})) << "the portal ends the level, so it comes last";
    EXPECT_NE(moneyShown.find("25"), std::string::npos) << "the barrel's blast shows its money";
    EXPECT_NE(moneyShown.find("10"), std::string::npos) << "the broken crate shows its money";

    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), kMenu);
    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_EQ(dump["scene"], kMenu);
    const nlohmann::json& props = dump["props"];
    EXPECT_GE(props["broken"][kBarrel].get<int>(), 1);
    EXPECT_GE(props["broken"][kCrate].get<int>(), 1);
    EXPECT_GE(props["opened"][c.changer].get<int>(), 1);
    EXPECT_EQ(props["portals"], 1);
    EXPECT_EQ(props["standing"], nlohmann::json::object()) << "the menu has no props";

    // Each is heard: the barrel's knocks and blast, the crate's end, and one
    // opening sound however many things the chest or shrine scatters.
    const nlohmann::json& played = dump["sounds"]["played"];
    EXPECT_GE(played.value("explosion", 0), 1) << "the barrel's blast is silent";
    EXPECT_GE(played.value("crate_break", 0), 1);
    EXPECT_GE(played.value("hit_wall", 0), 1);
    EXPECT_EQ(played.value(c.changer == kChest ? "chest_open" : "shrine_wake", 0), 1) << played.dump();
}

INSTANTIATE_TEST_SUITE_P(
    BothLevels, PropsReplay,
    ::testing::Values(PropsCase{"Cave", 2, 5, "props_cave.json", 1000, kChest},
                      PropsCase{"Tunnels", 3, 35, "props_tunnels.json", 1840, kChest},
                      // A crystal shrine instead of a chest: it lights and scatters an electric field.
                      PropsCase{"TunnelsShrine", 3, 7, "props_shrine_tunnels.json", 900, kShrine}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
