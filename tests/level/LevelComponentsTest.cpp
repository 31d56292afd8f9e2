// The level generator in scene files: a level built at edit time is written with
// the scene and comes back as it was, lists shared as a build leaves them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "level/GenerateLevel.h"
#include "level/LevelGeneration.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneFile.h"
#include "platform/Settings.h"
#include "platform/Sprites.h"
#include "support/GameFixture.h"

namespace {

using Tolvex::LevelGeneration;

class StoredLevel : public tvxtest::GameFixture {
  public:
    StoredLevel() : GameFixture(99) {}
    // A parse error is recorded as a failure but does not end the test, and the result is then
    // null, so callers must check it before use.
    static std::unique_ptr<tvx::Scene> load(const std::string& text) {
        std::string error;
        auto s = tvx::SceneFile::fromText(text, "scenes/cave.json", &error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    static LevelGeneration* generatorOf(const tvx::Scene& s) {
        return s.findComponent<LevelGeneration>(true);
    }
};

// Goes the whole way: load a scene, build into it, write it as text, read that back, compare the
// two, then play the copy.
TEST_F(StoredLevel, ABuiltLevelRoundTripsThroughTheSceneFile) {
    std::string error;
    std::unique_ptr<tvx::Scene> edited = tvx::SceneFile::load("scenes/cave.json", &error);
    ASSERT_TRUE(edited) << error;
    ASSERT_TRUE(Tolvex::GenerateLevel::GenerateLevelIn(*edited));
    // The pointer belongs to `edited`, which has to stay alive until the last comparison with it.
    const LevelGeneration* built = generatorOf(*edited);
    const std::string text = tvx::SceneFile::toText(*edited, "scenes/cave.json", &error);
    ASSERT_FALSE(text.empty()) << error;

    std::unique_ptr<tvx::Scene> back = load(text);
    ASSERT_TRUE(back);
    LevelGeneration* gen = generatorOf(*back);
    ASSERT_NE(gen, nullptr);
    EXPECT_TRUE(gen->canGenerateInEditMode);
    EXPECT_EQ(gen->wallTiles, built->wallTiles);
    EXPECT_EQ(gen->CreatedTiles, built->CreatedTiles);
    ASSERT_EQ(gen->surfacesData.size(), built->surfacesData.size());
    // Equality compares cells, while sameList asks whether both are one and the same list. Reading
    // must restore that sharing, or a cell removed through a row would stay in the generator's own
    // list.
    EXPECT_TRUE(gen->surfacesData[0]._positions.sameList(gen->wallTiles));
    EXPECT_TRUE(gen->surfacesData[1]._positions.sameList(gen->CreatedTiles));
    // This needs the first extra surface in scenes/cave.json to be enabled, and row 3 below needs
    // a second enabled one.
    EXPECT_TRUE(gen->surfacesData[2]._positions.sameList(gen->MapProperties.extraSurface[0]._tempIntMap));
    EXPECT_EQ(gen->surfacesData[3]._positions, built->surfacesData[3]._positions);
    EXPECT_EQ(gen->wallsMap->tileCount(), built->wallsMap->tileCount());
    EXPECT_EQ(gen->surfacesData[2]._tileMap->tileCount(), built->surfacesData[2]._tileMap->tileCount());

    // Playing it keeps the stored level and arms every stored wall.
    const Tolvex::CellList walls(gen->wallTiles.cells());
    tvx::Engine::get().switchScene(std::move(back));
    frames(1);
    // The engine owns the scene now, so the generator is looked up again in the running scene
    // instead of trusting the earlier pointer.
    gen = generatorOf(scene());
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->wallTiles, walls);
    EXPECT_EQ(gen->healthValues.size(), walls.size());
    EXPECT_EQ(gen->settingsProblem(), "");
}

TEST_F(StoredLevel, AWrongCellInAStoredListIsReportedWithItsPlace) {
    const std::string text = R"({"objects": [{"name": "Gen", "components": [
        {"type": "LevelGeneration", "wallTiles": [[1, 2, 0], [3, "x", 0]]}]}]})";
    std::string error;
    EXPECT_FALSE(tvx::SceneFile::fromText(text, "scenes/bad.json", &error));
    // Places count from 0: wallTiles[1][1] is the y of the second cell, where the text stands
    // instead of a number.
    EXPECT_NE(error.find("scenes/bad.json: objects[0].components[0].wallTiles[1][1]: expected"),
              std::string::npos)
        << error;
}

} // namespace
