// A weapon's damage edited in its record alone: a copy of the game's assets
// whose rifle deals other figures, and a shot of it in the level, which the
// enemy and the rock it strikes pay in those figures.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "enemies/HealthScore.h"
#include "level/LevelGeneration.h"
#include "platform/Assets.h"
#include "platform/Collision.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/TileMap.h"
#include "support/GameFixture.h"
#include "weapons/BulletDamage.h"
#include "weapons/MachineGun.h"
#include "weapons/WeaponSelection.h"

namespace fs = std::filesystem;

namespace {

// The rifle's figures in the copy, unlike the game's own (18 and 6).
constexpr int kDamage = 23;
constexpr float kWallDamage = 4;

// Copies the assets to a temporary directory, edits the rifle's record there and points the asset
// root at the copy before the game is set up, so whatever the setup and the level read comes from
// the edited files.
class EditedRecord : public tvxtest::GameFixture {
  protected:
    EditedRecord() : GameFixture(5) {}
    void SetUp() override {
        // The process number keeps test programs running side by side out of each other's copy. A
        // directory left behind under the same name is removed first.
        root_ = fs::temp_directory_path() / ("tolvex-edited-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(tvx::Assets::root(), root_ / "assets", fs::copy_options::recursive);
        const fs::path rifle = root_ / "assets" / "weapons" / "rifle.json";
        nlohmann::json record = nlohmann::json::parse(std::ifstream(rifle));
        // Were the game's own figures ever equal to these, the test would pass without the edit
        // having any effect, so that is ruled out here.
        ASSERT_NE(record["damage"], kDamage);
        ASSERT_NE(record["wallDamage"], kWallDamage);
        record["damage"] = kDamage;
        record["wallDamage"] = kWallDamage;
        // The stream is a temporary and closes at the end of this statement, so the record is
        // fully written before anything reads it.
        std::ofstream(rifle) << record.dump(2);
        tvx::Assets::setRoot((root_ / "assets").string());
        GameFixture::SetUp();
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(nullptr));
    }
    void TearDown() override {
        // The engine is reset first, while the copied files still exist.
        GameFixture::TearDown();
        tvx::Assets::setRoot("");
        std::error_code ec;
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        fs::remove_all(root_, ec);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            tvx::Engine::get().frame(1.0f / 60.0f);
    }
    fs::path root_;
};

TEST_F(EditedRecord, TheRiflesShotDealsTheEditedFiguresToAnEnemyAndToTheRock) {
    tvx::Settings::set("weaponNumber1", 1); // the rifle chosen in the menu
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(3);
    Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get();
    ASSERT_NE(gm, nullptr);
    WeaponSelection* sel = gm->weaponSelection.get();
    ASSERT_NE(sel, nullptr);
    // Select() takes an index, so the test first makes sure that index 0 really is the rifle.
    ASSERT_EQ(sel->models[0]->name(), "Rifle");
    sel->Select(0);
    frames(1);
    auto* rifle = sel->models[0]->getComponent<Tolvex::MachineGun>();
    ASSERT_NE(rifle, nullptr);
    // Ammunition and fire time are set by hand, so the shot does not depend on what the level left
    // in them.
    rifle->Ammo = 5;
    rifle->nextFire = 0;
    rifle->Shoot();
    tvx::Object* bullet = nullptr;
    // The gun keeps its bullets in a list, where the one just fired is found by being active in
    // the scene.
    for (const tvx::Ref<tvx::Object>& b : rifle->bullets.objects)
        if (b && b->activeInScene()) bullet = b.get();
    ASSERT_NE(bullet, nullptr) << "the rifle fired";

    // An enemy struck by it.
    tvx::Object* enemyObject = tvx::Object::create("Struck Enemy");
    enemyObject->setTag("Enemy");
    auto* enemy = enemyObject->addComponent<Tolvex::HealthScore>();
    enemy->health = 100;
    enemy->enableFlash = false;
    // The contact is built by hand and passed straight to the handler, so the bullet need not fly
    // and no physics step is involved. The enemy goes from 100 to 77.
    tvx::Collision touch;
    touch.other = bullet;
    enemy->onContact(touch);
    EXPECT_EQ(enemy->health, 100 - kDamage);

    // A wall cell struck by it, one contact point on the cell's right face.
    Tolvex::LevelGeneration* level = gm->levelGeneration.get();
    ASSERT_NE(level, nullptr);
    tvx::TileMap* walls = level->wallsMap.get();
    ASSERT_NE(walls, nullptr);
    ASSERT_FALSE(level->healthValues.empty());
    tvx::Cell cell{};
    float before = 0;
    // Takes the first wall cell with more than 4 health, so that it survives the hit and its
    // remaining health can be read afterwards. If there is none, before stays 0 and the assertion
    // below fails.
    for (const tvx::Cell& c : level->wallTiles)
        if (const float* health = level->healthValues.find(c); health && *health > kWallDamage) {
            cell = c;
            before = *health;
            break;
        }
    ASSERT_GT(before, kWallDamage) << "a wall cell that outlives one shot";
    const glm::vec3 centre = walls->cellToWorld(cell) + walls->cellSize() * 0.5f;
    tvx::Collision wallHit;
    wallHit.other = &walls->object();
    wallHit.contactCount = 1;
    // The contact lies kCellDepth to the right of the cell's centre with a normal pointing right.
    // Going the same distance back against the normal lands on the centre, so the hit belongs
    // clearly to this cell and not to its neighbour.
    wallHit.contacts[0] = {{centre.x + BulletDamage::kCellDepth, centre.y}, {1, 0}, 0};
    auto* shot = bullet->getComponent<BulletDamage>();
    ASSERT_NE(shot, nullptr);
    shot->levl = level;
    shot->onContact(wallHit);
    EXPECT_FLOAT_EQ(level->healthValues.at(cell), before - kWallDamage);
}

} // namespace
