/*
 * Checks the tool that builds and clears a level while editing. GenerateLevelInEditMode() runs the
 * scene's generator and sets canGenerateInEditMode, the mark of a stored level. ClearMap() empties
 * the maps and cell lists and removes enemies and spawned objects, but leaves wall health and the
 * mark alone.
 */
#include <gtest/gtest.h>

#include "level/GenerateLevel.h"
#include "level/LevelFixture.h"

using namespace leveltest;

namespace {

// Stands in for the enemies' health component, known to the tool by name.
class FakeHealth : public tvx::Component {
  public:
    BOOST_DESCRIBE_CLASS(FakeHealth, (tvx::Component), (), (), ())
};

class GenerateLevelTool : public LevelFixture {
  public:
    void SetUp() override {
        LevelFixture::SetUp();
        // Without this registered name ClearMap() would not take the object carrying the fake for
        // an enemy.
        tvx::componentTypeOf<FakeHealth>().name = "HealthScore";
        tool = tvx::Object::create("Tool")->addComponent<Tolvex::GenerateLevel>();
        cellular(16, 12, 45, 4, 4, 3);
        addSurface("Moss", mossTile, 1, 55, 4, 3, 1);
    }
    Tolvex::GenerateLevel* tool = nullptr;
};

TEST_F(GenerateLevelTool, BuildsTheLevelIntoTheSceneAndMarksItStored) {
    tool->GenerateLevelInEditMode();
    EXPECT_TRUE(gen->canGenerateInEditMode);
    EXPECT_FALSE(gen->CreatedTiles.empty());
    // Walls and ground make two rows, the enabled moss the third.
    EXPECT_EQ(gen->surfacesData.size(), 3u);
    EXPECT_GT(map("Moss")->tileCount(), 0u);
}

TEST_F(GenerateLevelTool, ClearingEmptiesMapsAndListsButKeepsHealthAndTheFlag) {
    tool->GenerateLevelInEditMode();
    tvx::Object* enemy = tvx::Object::create("Enemy");
    enemy->addComponent<FakeHealth>();
    // The Ref turns false once its object is destroyed, where the raw pointer would dangle.
    tvx::Ref<tvx::Object> enemyRef = enemy;
    tvx::Object::create("Spawned Objects");
    const size_t health = gen->healthValues.size();
    // With no entries to begin with, the comparison after clearing would prove nothing.
    ASSERT_GT(health, 0u);

    tool->ClearMap();
    EXPECT_FALSE(enemyRef);
    EXPECT_EQ(scene().find("LevelParent", true), nullptr);
    EXPECT_EQ(scene().find("Spawned Objects", true), nullptr);
    EXPECT_EQ(walls->tileCount(), 0u);
    EXPECT_EQ(ground->tileCount(), 0u);
    EXPECT_EQ(map("Moss")->tileCount(), 0u);
    EXPECT_TRUE(gen->wallTiles.empty());
    EXPECT_TRUE(gen->CreatedTiles.empty());
    EXPECT_TRUE(gen->MapProperties.extraSurface[0]._tempIntMap.empty());
    EXPECT_EQ(gen->healthValues.size(), health);
    EXPECT_TRUE(gen->canGenerateInEditMode);
}

} // namespace
