// The gun in the player's hands looks like the weapon chosen, at the level's
// start and after each switch, in both game scenes.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "support/GameFixture.h"
#include "support/WeaponNumbers.h"
#include "ui/Weapons.h"
#include "weapons/WeaponSelection.h"

namespace {

// The test parameter is the number of the scene to load, so one test body serves each game scene.
class WeaponLookInTheLevels : public tvxtest::GameFixture, public ::testing::WithParamInterface<int> {
  protected:
    WeaponLookInTheLevels() : GameFixture(5) {}
};

TEST_P(WeaponLookInTheLevels, TheMountShowsTheChosenWeapon) {
    // The choice is stored before the scene loads, as the weapon has to be right from the level's
    // start.
    tvx::Settings::set("weaponNumber" + std::to_string(tvxtest::weaponNumber("Laser")),
                       1); // chosen in the menu
    ASSERT_TRUE(tvx::SceneManager::loadScene(GetParam()));
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 5; ++i)
        engine.frame(0.02f);
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_NE(player, nullptr);
    auto* selection = player->getComponentInChildren<WeaponSelection>();
    ASSERT_NE(selection, nullptr);
    const auto* picture = selection->object().getComponent<tvx::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    const std::optional<Tolvex::Weapons> weapons = Tolvex::Weapons::read();
    ASSERT_TRUE(weapons);
    // The sprite is compared with the weapon data, and the next check pins that data to a known
    // name, so two empty strings cannot pass as a match.
    EXPECT_EQ(picture->sprite, weapons->byName("Laser")->look);
    EXPECT_EQ(weapons->byName("Laser")->look, "gun_laser");
    // The position is looked up by name, so the order of the models does not matter. Empty entries
    // are skipped, and -1 stops the test before Select could receive it.
    int flamethrower = -1;
    for (size_t i = 0; i < selection->models.size(); ++i)
        if (selection->models[i] && selection->models[i]->name() == "Flamethrower") flamethrower = int(i);
    ASSERT_GE(flamethrower, 0);
    selection->Select(flamethrower);
    // No frame is stepped after Select, so the picture must change within the call.
    EXPECT_EQ(picture->sprite, weapons->byName("Flamethrower")->look);
}

INSTANTIATE_TEST_SUITE_P(GameScenes, WeaponLookInTheLevels, ::testing::Values(2, 3));

} // namespace
