// A weapon added by its record alone: a copy of the game's assets with one
// more file under weapons/ and no other edit, and the weapon is on the mount,
// on the panel, in the menu and in the autoplay's loadout, its pickups'
// amount and its damage known, while the machine gun stays always carried.
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "autoplay/AutoPlayer.h"
#include "core/GameManager.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/SceneFile.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "support/GameFixture.h"
#include "ui/ActiveWeapons.h"
#include "ui/MyToggleGroup.h"
#include "ui/Weapons.h"
#include "weapons/Ammo.h"
#include "weapons/Cartridge.h"
#include "weapons/MachineGun.h"
#include "weapons/WeaponSelection.h"

namespace fs = std::filesystem;

namespace {

class NinthWeapon : public tvxtest::GameFixture {
  protected:
    NinthWeapon() : GameFixture(5) {}
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tolvex-ninth-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(tvx::Assets::root(), root_ / "assets", fs::copy_options::recursive);
        fs::copy_file(fs::path(TOLVEX_TEST_DATA) / "weapons" / "scatter_gun.json",
                      root_ / "assets" / "weapons" / "scatter_gun.json");
        tvx::Assets::setRoot((root_ / "assets").string());
        GameFixture::SetUp();
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(nullptr));
    }
    void TearDown() override {
        GameFixture::TearDown();
        tvx::Assets::setRoot("");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static tvx::Scene& scene() { return tvx::Engine::get().scene(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            tvx::Engine::get().frame(1.0f / 60.0f);
    }
    fs::path root_;
};

TEST_F(NinthWeapon, ItsRecordAloneBringsItEverywhere) {
    // The menu: a toggle of its own in the toggle group, the machine gun's still locked on.
    ASSERT_TRUE(tvx::SceneManager::loadScene(1));
    frames(1);
    tvx::Object* toggle = scene().find("Menu/Canvas/Weapon 9");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->findChild("Label")->getComponent<tvx::Text>()->text, "9  Scatter Gun");
    // Its card: the record's icon and description, its damage, and the rate and reach of the twin gun it
    // fires as.
    EXPECT_EQ(toggle->findChild("Icon")->getComponent<tvx::Image>()->sprite, "icon_machinegun");
    EXPECT_EQ(toggle->findChild("Description")->getComponent<tvx::Text>()->text,
              "A ninth weapon that only a test carries.");
    EXPECT_EQ(toggle->findChild("Stats")->getComponent<tvx::Text>()->text, "DMG 7 \u00b7 13/s \u00b7 630");
    const MyToggleGroup* group = scene().findComponent<MyToggleGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->toggles.size(), 8u) << "every weapon but the always-carried one";
    EXPECT_EQ(&group->toggles.back()->object(), toggle);
    const tvx::Toggle* machineGun = scene().find("Menu/Canvas/Weapon 8")->getComponent<tvx::Toggle>();
    EXPECT_TRUE(machineGun->isOn());
    EXPECT_FALSE(machineGun->interactable);

    // The autoplay chooses it with the others.
    const std::vector<int> loadout = Tolvex::AutoPlayer::loadoutNumbers();
    EXPECT_EQ(loadout, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9}));
    Tolvex::AutoPlayer::storeLoadout();
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(3);
    EXPECT_FALSE(tvx::Settings::has("weaponNumber9")) << "the panel took its key";

    // The mount: after the machine gun, made from its behaviour.
    const WeaponSelection* sel = Tolvex::GameManager::_gameManager->weaponSelection.get();
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->models.size(), 9u);
    EXPECT_EQ(sel->models[7]->name(), "Machine Gun");
    EXPECT_EQ(sel->models[8]->name(), "Scatter Gun");
    EXPECT_EQ(scene().find("Player/Weapon Holder/Scatter Gun", true), sel->models[8].get());

    // The panel: its entry chosen, with its counter, beside the machine gun's.
    const ActiveWeapons* panel = scene().findComponent<ActiveWeapons>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Weapons.size(), 9u);
    std::vector<std::string> chosen;
    for (const auto& e : panel->activeWeapons)
        chosen.push_back(e->name());
    EXPECT_EQ(chosen, (std::vector<std::string>{"Rifle", "Twin Gun", "Laser", "Lightning", "Grenade Launcher",
                                                "Flamethrower", "Rockets", "Machine Gun", "Scatter Gun"}));
    const tvx::Object* entry = scene().find("HUD/Weapon Panel/Scatter Gun");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getComponentInChildren<Ammo>(true)->ammo, 90);
    EXPECT_EQ(entry->findChild("Number")->getComponent<tvx::Text>()->text, "9");

    // Its damage for the enemies and its share of every ammunition pickup.
    const Tolvex::MachineGun* gun = sel->models[8]->getComponent<Tolvex::MachineGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->damage, 7);
    EXPECT_EQ(gun->wallDamage, 6.0f);
    std::string error;
    tvx::Object* pickup = tvx::SceneFile::prefab("prefabs/weapons/ammo_pickup.json", &error);
    ASSERT_NE(pickup, nullptr) << error;
    ASSERT_EQ(pickup->getComponent<Cartridge>()->ammoToAdd.size(), 9u);
    EXPECT_EQ(pickup->getComponent<Cartridge>()->ammoToAdd[8], 30);
}

} // namespace
