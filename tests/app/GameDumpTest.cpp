// The game's sections of the state dump, read from a level scene while it plays:
// the player after damage, the enemies after a kill, the walls after a break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameDump.h"
#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "enemies/HealthScore.h"
#include "level/LevelGeneration.h"
#include "platform/Dump.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "player/PlayerHealth.h"
#include "support/GameFixture.h"

namespace {

using OJson = nlohmann::ordered_json;

// Each test starts in the cave scene after 180 frames of play, with the game's dump sections
// registered.
class GameDump : public tvxtest::GameFixture {
  public:
    GameDump() : GameFixture(7) {}
    void SetUp() override {
        GameFixture::SetUp();
        // Providers are registered for the whole process. Clearing them before and after keeps
        // sections of another test out of this dump, and these sections out of later tests.
        tvx::dump::clearProviders();
        Tolvex::provideDumpValues();
        // The score and the kill count are statics that outlive a scene, and the tests below
        // expect exact values such as 0 and 1 kills.
        ScoreManager::score = 0;
        ScoreManager::enemiesKilled = 0;
        // A fatal failure in SetUp makes googletest skip the test body, so the tests need not
        // check again that the scene is there.
        ASSERT_TRUE(tvx::SceneManager::loadBuildList());
        ASSERT_TRUE(tvx::SceneManager::loadScene(2));
        // The spawners wait real time; a few seconds bring the first batches.
        frames(180);
    }
    void TearDown() override {
        tvx::dump::clearProviders();
        GameFixture::TearDown();
    }
    static OJson snapshot() { return tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber()); }

    // The enemies as the per-object entries show them: active AI_movement carriers.
    static int enemiesInObjects(const OJson& d) {
        // Counts through the general object list and not through the enemies section, which gives
        // the test a second, independent way to the same number.
        int n = 0;
        for (const OJson& o : d["objects"]) {
            if (!o["active"].get<bool>()) continue;
            for (const OJson& c : o["components"])
                if (c == "AI_movement") ++n;
        }
        return n;
    }
};

// ordered_json keeps its members in the order they were inserted, so the result shows the order of
// the sections. The plain json type would sort them by name.
std::vector<std::string> keysOf(const OJson& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST_F(GameDump, TheSectionsComeUnderTheirNamesBeforeTheLog) {
    const OJson d = snapshot();
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"frame", "time",    "scene",      "objects", "settings",
                                                   "score", "statics", "player",     "enemies", "walls",
                                                   "shots", "ads",     "explosives", "hitScan", "preferences",
                                                   "menus", "flames",  "props",      "sounds",  "autoplay",
                                                   "phone", "run",     "log"}));
    EXPECT_EQ(keysOf(d["menus"]), (std::vector<std::string>{"timeScale", "openPanels", "focus", "widgets"}));
    EXPECT_EQ(keysOf(d["player"]), (std::vector<std::string>{"health", "startHealth", "alive", "weapon",
                                                             "ammo", "hurtFlash", "lowHealth"}));
    EXPECT_EQ(keysOf(d["enemies"]), (std::vector<std::string>{"alive", "killed", "byPrefab"}));
    EXPECT_EQ(keysOf(d["ads"]), (std::vector<std::string>{"idsholder", "downloadFailure", "bannerShown",
                                                          "onScreen", "interstitialReady", "rewardedReady",
                                                          "retries", "deaths", "coins", "bannerRect"}));
    EXPECT_EQ(d["ads"]["idsholder"].size(), 14u);
    EXPECT_EQ(d["statics"]["GameManager._player"], "Player");
    // No frame is played between the two snapshots, so a section whose reading altered the game
    // would show as a difference in the text.
    EXPECT_EQ(snapshot().dump(1), d.dump(1)) << "reading the state changes nothing";
}

TEST_F(GameDump, ThePhoneSectionShowsTheDensityTheSafeAreaAndTouchFirst) {
    EXPECT_EQ(snapshot()["phone"].dump(),
              R"({"dpi":0.0,"safeArea":{"left":0,"top":0,"right":0,"bottom":0},"touchFirst":false,)"
              R"("vibrations":{}})")
        << "a desktop run: no density, no insets, every device heard";
    tvx::Screen::setDpi(405);
    tvx::Screen::setSafeArea({96, 0, 48, 63});
    tvx::Input::setTouchOnly(true);
    // The section is copied out before the screen and input statics are put back, so the desktop
    // values return for later tests whatever the comparison below says.
    const OJson phone = snapshot()["phone"];
    tvx::Screen::setDpi(0);
    tvx::Screen::setSafeArea({});
    tvx::Input::setTouchOnly(false);
    EXPECT_EQ(phone.dump(),
              R"({"dpi":405.0,"safeArea":{"left":96,"top":0,"right":48,"bottom":63},"touchFirst":true,)"
              R"("vibrations":{}})");
}

TEST_F(GameDump, ASceneWithoutPlayerEnemiesOrWallsSaysSo) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(1)); // the menu; the cave's player went with its scene
    // What is absent shows differently by section: the player is null, the enemies are an object
    // with zero counts, and the walls and flames are empty arrays.
    const OJson d = snapshot();
    EXPECT_TRUE(d["player"].is_null()) << d["player"].dump();
    EXPECT_EQ(d["enemies"].dump(), R"({"alive":0,"killed":0,"byPrefab":{}})");
    EXPECT_EQ(d["walls"].dump(), "[]");
    EXPECT_EQ(d["hitScan"].dump(), R"({"beams":0,"strokes":0})");
    EXPECT_EQ(d["flames"].dump(), "[]");
    EXPECT_TRUE(d["autoplay"].is_null()) << "no --autoplay";
}

TEST_F(GameDump, ThePlayerSectionFollowsDamageAndDeath) {
    PlayerHealth* health = Tolvex::GameManager::_player->getComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    // Read from the dump and not taken as 100, because enemies may already have hurt the player
    // during the frames in SetUp.
    const float before = snapshot()["player"]["health"].get<float>();
    EXPECT_EQ(before, health->health);
    health->laserDamage(25);
    OJson player = snapshot()["player"];
    EXPECT_FLOAT_EQ(player["health"].get<float>(), before - 25);
    EXPECT_EQ(player["startHealth"], 100.0);
    // Computed from the starting value for the same reason: a player who had 25 or less left is
    // dead after this hit.
    EXPECT_EQ(player["alive"], before - 25 > 0);

    health->laserDamage(1000);
    frames(1);
    player = snapshot()["player"];
    // Health is not clamped at zero in the dump: starting from 100 it must be -925 or less. The
    // check is an inequality because the frame in between can bring more damage.
    EXPECT_LE(player["health"].get<float>(), before - 1025);
    EXPECT_EQ(player["alive"], false);
}

TEST_F(GameDump, TheEnemiesSectionCountsTheLivingByPrefabAndTheKilled) {
    OJson d = snapshot();
    // A copy, since d is replaced after the kill and the old counts are still needed then.
    const OJson enemies = d["enemies"];
    ASSERT_GT(enemies["alive"].get<int>(), 3);
    EXPECT_EQ(enemies["killed"], 0);
    // Asserted because the lookups further down use operator[] on a const object, which must not
    // be given a missing key.
    ASSERT_TRUE(enemies["byPrefab"].contains("prefabs/enemies/walker.json")) << enemies.dump();
    ASSERT_TRUE(enemies["byPrefab"].contains("prefabs/enemies/brute.json")) << enemies.dump();
    int sum = 0;
    for (const auto& [file, kind] : enemies["byPrefab"].items()) {
        sum += kind["alive"].get<int>();
        // Each living enemy of a kind has one entry in modes, so the two sizes must agree.
        ASSERT_EQ(kind["modes"].size(), size_t(kind["alive"].get<int>())) << file;
        for (const OJson& mode : kind["modes"])
            EXPECT_TRUE(mode == "passiveMode" || mode == "activeMode" || mode == "pursuitMode" ||
                        mode == "flyMode")
                << mode;
    }
    EXPECT_EQ(sum, enemies["alive"].get<int>());
    EXPECT_EQ(enemiesInObjects(d), sum) << "the objects' component lists find the same enemies";

    // Kill one brute: the count falls by one in its kind and in all.
    std::vector<Tolvex::HealthScore*> all;
    scene().findComponents(all);
    Tolvex::HealthScore* brute = nullptr;
    // Keeps the last brute found; any one serves, as just the count by prefab is compared.
    for (Tolvex::HealthScore* h : all)
        if (h->object().prefabFile() == "prefabs/enemies/brute.json") brute = h;
    ASSERT_NE(brute, nullptr);
    const int brutes = enemies["byPrefab"]["prefabs/enemies/brute.json"]["alive"].get<int>();
    const int walkers = enemies["byPrefab"]["prefabs/enemies/walker.json"]["alive"].get<int>();
    // Far more than a brute can take, so one hit kills. The two frames after it let the death run
    // its course before the next snapshot.
    brute->laserDamage(1000000);
    frames(2);
    d = snapshot();
    EXPECT_EQ(d["enemies"]["killed"], 1);
    EXPECT_EQ(d["enemies"]["alive"], enemies["alive"].get<int>() - 1);
    EXPECT_EQ(d["enemies"]["byPrefab"]["prefabs/enemies/brute.json"]["alive"], brutes - 1);
    // The walkers must be unchanged, so this also relies on no walker dying or spawning within
    // those two frames.
    EXPECT_EQ(d["enemies"]["byPrefab"]["prefabs/enemies/walker.json"]["alive"], walkers);
    EXPECT_EQ(d["score"], ScoreManager::score);
    EXPECT_GT(ScoreManager::score, 0);
}

TEST_F(GameDump, TheWallsSectionCountsTheCellsLeftToBreak) {
    Tolvex::LevelGeneration* gen = scene().findComponent<Tolvex::LevelGeneration>(true);
    ASSERT_NE(gen, nullptr);
    OJson walls = snapshot()["walls"];
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]["name"], gen->wallsMap->object().name());
    const size_t cells = walls[0]["cells"].get<size_t>();
    ASSERT_GT(cells, 100u);
    // At most the number of tiles on the map, because a wall without a health entry is still a
    // tile but is not left to break.
    EXPECT_LE(cells, gen->wallsMap->tileCount());

    tvx::Cell wall{};
    bool found = false;
    // Looks for a cell that has a health entry, since Destruct leaves a cell without one as it is
    // and the count would not move.
    for (const tvx::Cell& c : gen->wallTiles)
        if (gen->healthValues.contains(c)) {
            wall = c;
            found = true;
            break;
        }
    ASSERT_TRUE(found);
    // Half of the full wall health leaves the cell standing, so the count stays; the second hit
    // exceeds what remains and takes exactly one cell away.
    gen->Destruct(wall, gen->wallsHealth / 2); // a scratch: the cell stays
    EXPECT_EQ(snapshot()["walls"][0]["cells"], cells);
    gen->Destruct(wall, 1e6f);
    EXPECT_EQ(snapshot()["walls"][0]["cells"], cells - 1);
}

} // namespace
