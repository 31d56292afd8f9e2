// The flame replays in tests/weapons/replays through the game's own scenes,
// with the flamethrower chosen as the menu would store it: the player holds
// the trigger from frame 30 to 1000, pouring flames at the enemies that close
// in, at a wall between frames 600 and 720, and at the enemies again until the
// counter (300 units, 10 a second for the flames and 10 for the searing light
// that shares their trigger) runs dry. Enemies burn to death; flames stop at
// the wall, and none is ever seen inside rock; the light is on while they pour
// and goes off with them when the counter is dry.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "level/LevelGeneration.h"
#include "platform/Assets.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/TileMap.h"
#include "platform/Toggle.h"
#include "support/ReplayFixture.h"
#include "support/WeaponNumbers.h"
#include "weapons/Launcher.h"

namespace {

struct FlameCase {
    const char* name;
    int scene;
    bool touch;
    uint64_t seed;
};
void PrintTo(const FlameCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kReplays = tvxtest::replaysOf("weapons");
constexpr int kPress = 30, kAtWall = 620, kOffWall = 720, kFrames = 1010;

// What the flames strike, by the tag of what they struck.
class FlameHits : public tvx::Component {
  public:
    int walls = 0, enemies = 0, other = 0;
    void onParticleHit(tvx::Object& hit) override {
        if (hit.compareTag("Walls"))
            ++walls;
        else if (hit.compareTag("Enemy"))
            ++enemies;
        else
            ++other;
    }
    BOOST_DESCRIBE_CLASS(FlameHits, (tvx::Component), (), (), ())
};

int flamethrowerNumber() {
    return tvxtest::weaponNumber("Flamethrower");
}

using FlameReplay = tvxtest::ReplayFixture<FlameCase>;

TEST_P(FlameReplay, TheFlamesBurnEnemiesToDeathAndStopAtTheWall) {
    const FlameCase& c = GetParam();
    const int number = flamethrowerNumber();
    ASSERT_GT(number, 0) << "no Flamethrower entry on the weapon panel";
    tvx::Settings::set("weaponNumber" + std::to_string(number), 1);
    if (c.touch) aimAndFireByHand(); // the sticks aim and fire, as recorded
    ASSERT_TRUE(
        start(c.scene, c.seed, c.touch, kReplays + (c.touch ? "flame_touch.json" : "flame_keyboard.json")));

    tvx::Engine& engine = tvx::Engine::get();
    engine.frame(1.0f / 60.0f);
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_NE(player, nullptr);
    Tolvex::Launcher* launcher = player->getComponentInChildren<Tolvex::Launcher>(true);
    ASSERT_NE(launcher, nullptr);
    tvx::ParticleSystem* flames = launcher->Flamethrower.get();
    ASSERT_NE(flames, nullptr);
    auto* hits = flames->object().addComponent<FlameHits>();
    const tvx::TileMap* walls = Tolvex::GameManager::_gameManager->levelGeneration->wallsMap.get();
    ASSERT_NE(walls, nullptr);

    int wallHitsAtWall = 0, enemyHitsBefore = 0, firstKill = -1, dryAt = -1, inRock = 0;
    for (int frame = 1; frame < kFrames; ++frame) {
        engine.frame(1.0f / 60.0f);
        if (frame == kAtWall) {
            const nlohmann::json flowing = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
            EXPECT_EQ(flowing["flames"][0]["running"], true);
            EXPECT_GT(flowing["flames"][0]["particles"].get<int>(), 0);
            EXPECT_EQ(flowing["flames"][0]["light"], true);
        }
        if (frame == kAtWall) wallHitsAtWall = hits->walls;
        if (frame == kAtWall) enemyHitsBefore = hits->enemies;
        if (frame == kOffWall) wallHitsAtWall = hits->walls - wallHitsAtWall;
        if (firstKill < 0 && ScoreManager::enemiesKilled > 0) firstKill = frame;
        if (dryAt < 0 && frame > kPress + 10 && !flames->isPlaying()) dryAt = frame;
        for (const tvx::Particle& p : flames->particles())
            inRock += walls->hasTile(walls->worldToCell({p.position, 0.0f}));
    }
    const nlohmann::json end = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    std::printf("[ %s ] first kill at frame %d, %d killed; flame hits: %d on enemies, %d on walls (%d aimed "
                "at the wall), %d else; dry at frame %d; light burns %d\n",
                c.name, firstKill, ScoreManager::enemiesKilled, hits->enemies, hits->walls, wallHitsAtWall,
                hits->other, dryAt, end["flames"][0]["lightHits"].get<int>());

    EXPECT_GT(enemyHitsBefore, 0) << "the flames reached an enemy before the wall";
    EXPECT_GT(wallHitsAtWall, 100) << "aimed at the wall, the flames struck it";
    EXPECT_EQ(inRock, 0) << "flames seen inside rock";
    EXPECT_GE(ScoreManager::enemiesKilled, 1);
    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_GE(dump["enemies"]["killed"].get<int>(), 1);
    EXPECT_EQ(dump["player"]["weapon"], "Flamethrower");
    // 300 units at 20 a second: dry after 15 s of fire, with the trigger still held.
    EXPECT_NEAR(dryAt, kPress + 15 * 60, 3);
    EXPECT_LE(dump["player"]["ammo"]["Flamethrower"].get<float>(), 0.0f);
    EXPECT_GT(dump["player"]["ammo"]["Flamethrower"].get<float>(), -20.0f / 60.0f)
        << "by one frame's burn at most";
    ASSERT_EQ(dump["flames"].size(), 1u);
    EXPECT_EQ(dump["flames"][0]["weapon"], "Flamethrower");
    EXPECT_EQ(dump["flames"][0]["running"], false) << "dry";
    EXPECT_EQ(dump["flames"][0]["light"], false) << "dry";
}

// The menu's toggle stores the number the level's panel reads as the flamethrower's.
class FlameMenu : public tvxtest::ReplayFixture<int> {};

TEST_F(FlameMenu, ItsToggleChoosesTheFlamethrowerForTheLevel) {
    const int number = flamethrowerNumber();
    ASSERT_TRUE(tvx::SceneManager::loadBuildList(nullptr));
    ASSERT_TRUE(tvx::SceneManager::loadScene(1));
    tvx::Engine::get().frame(1.0f / 60.0f);
    // The menu's toggles go by weapon number; this one must say what it chooses.
    tvx::Object* entry = tvx::Engine::get().scene().find("Menu/Canvas/Weapon " + std::to_string(number));
    ASSERT_NE(entry, nullptr);
    const tvx::Text* label = entry->getComponentInChildren<tvx::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text.find("Flamethrower"), std::string::npos) << label->text;
    auto* toggle = entry->getComponent<tvx::Toggle>();
    ASSERT_NE(toggle, nullptr);
    toggle->setIsOn(true);
    EXPECT_TRUE(tvx::Settings::has("weaponNumber" + std::to_string(number)));
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    for (int i = 0; i < 3; ++i)
        tvx::Engine::get().frame(1.0f / 60.0f);
    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_EQ(dump["player"]["weapon"], "Flamethrower");
    EXPECT_EQ(dump["player"]["ammo"]["Flamethrower"].get<float>(), 300.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FlameReplay,
                         ::testing::Values(FlameCase{"CaveKeyboard", 2, false, 5},
                                           FlameCase{"TunnelsTouch", 3, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
