// The scenes the game ships with, loaded from assets/ as `tolvex --scene N` does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "core/GameManager.h"
#include "level/LevelGeneration.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/RigidBody.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Sprites.h"
#include "platform/TileMapCollider.h"
#include "platform/Toggle.h"
#include "support/GameFixture.h"
#include "ui/ActiveWeapons.h"
#include "ui/Weapons.h"
#include "weapons/WeaponSelection.h"

namespace {

// Loads just the build list; each test picks its own scene, so what it sees starts from a fresh
// load.
class GameScenes : public tvxtest::GameFixture {
  public:
    GameScenes() : GameFixture(7) {}
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(tvx::SceneManager::loadBuildList());
    }
    // Looked up in the current scene, so it has to be called again after each loadScene; a pointer
    // from before belongs to the old scene.
    static Tolvex::LevelGeneration* generator() {
        return scene().findComponent<Tolvex::LevelGeneration>(true);
    }
    // Matches any part of a line, which suits looking for a prefix whose remainder varies.
    static bool logSays(const std::string& part) {
        for (const auto& l : tvx::log::lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(GameScenes, TheBuildListHasTheLoaderTheMenuAndTwoLevels) {
    EXPECT_EQ(tvx::SceneManager::sceneCount(), 4);
}

struct LevelScene {
    int number;
    Tolvex::genType method;
    size_t rows; // surface-table rows: walls, ground and the enabled extra surfaces
};

// GameScenes already brings in googletest's Test base, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second one.
class EachLevelScene : public GameScenes, public ::testing::WithParamInterface<LevelScene> {};

TEST_P(EachLevelScene, BuildsItsLevelPlacesThePlayerAndScattersDecoration) {
    const LevelScene p = GetParam();
    ASSERT_TRUE(tvx::SceneManager::loadScene(p.number));
    // The level is built while this frame is played, so the generator's tables are read after it.
    frames(1);
    Tolvex::LevelGeneration* gen = generator();
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->settingsProblem(), "");
    EXPECT_EQ(gen->generationType, p.method);
    EXPECT_GT(gen->wallTiles.size(), 100u);
    EXPECT_GT(gen->CreatedTiles.size(), 100u);
    ASSERT_EQ(gen->surfacesData.size(), p.rows);
    // Rows 0 and 1 are the walls and the ground. That leaves rows 2 and 3 to check in the cave and
    // rows 2 to 4 in the random walk, and each must have placed something.
    for (size_t row = 2; row < p.rows; ++row)
        EXPECT_FALSE(gen->surfacesData[row]._positions.empty()) << "extra surface row " << row;
    EXPECT_EQ(gen->healthValues.size(), gen->wallTiles.size());

    tvx::Object* player = scene().find("Player", true);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->activeInScene());
    // The player's position is turned into a cell of the ground map; that cell must have ground
    // and no wall, or the player would start inside rock.
    const tvx::Cell at = gen->groundMap->worldToCell(player->position());
    EXPECT_TRUE(gen->groundMap->hasTile(at)) << "the player starts on the ground";
    EXPECT_FALSE(gen->wallsMap->hasTile(at));
    EXPECT_TRUE(scene().find("Main Camera", true)->activeInScene());

    // The spawners wait real time; a few seconds bring the first batches.
    frames(180);
    tvx::Object* spawned = scene().find("Spawned Objects", true);
    ASSERT_NE(spawned, nullptr);
    EXPECT_GT(spawned->children().size(), 10u);
    tvx::Object* decor = scene().find("Grid/Decor", true);
    ASSERT_NE(decor, nullptr);
    EXPECT_GT(decor->getComponent<tvx::TileMap>()->tileCount(), 10u);
    EXPECT_FALSE(logSays("Level Generation :")) << "no setting was refused";
}

TEST_P(EachLevelScene, ABrokenWallLeavesBurnedGround) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(GetParam().number));
    frames(1);
    Tolvex::LevelGeneration* gen = generator();
    ASSERT_NE(gen, nullptr);
    ASSERT_FALSE(gen->wallTiles.empty());
    // A wall cell still in the health table (veins make some unbreakable).
    tvx::Cell wall{};
    bool found = false;
    for (const tvx::Cell& c : gen->wallTiles)
        if (gen->healthValues.contains(c)) {
            wall = c;
            found = true;
            break;
        }
    ASSERT_TRUE(found);
    auto* collider = gen->wallsMap->object().getComponent<tvx::TileMapCollider>();
    ASSERT_NE(collider, nullptr) << "the walls map blocks movement";
    EXPECT_TRUE(collider->solidAt(wall.x, wall.y));
    // The damage far exceeds any wall's health, so one call breaks the cell. No frame is played
    // before the checks, so they show what Destruct does by itself.
    gen->Destruct(wall, 1e6f);
    EXPECT_FALSE(gen->wallsMap->hasTile(wall));
    EXPECT_FALSE(collider->solidAt(wall.x, wall.y)) << "the collider follows the tile map at once";
    // Fatal, because the next line reads the name through the tile that getTile returns.
    ASSERT_TRUE(gen->groundMap->hasTile(wall));
    EXPECT_EQ(gen->groundMap->getTile(wall)->name, "burned");
    // cellToWorld gives the cell's corner, not its centre. The manager's temporary position and
    // the debris must both hold this exact point.
    const glm::vec3 corner = gen->groundMap->cellToWorld(wall);
    EXPECT_EQ(Tolvex::GameManager::_gameManager->pooledObjectTempPosition, corner);
    // The scene binds the wall-destroyed list to a pooled puff of debris at the break.
    const auto& debris = Tolvex::GameManager::_gameManager->objectPooling.at(0).objectsPool;
    ASSERT_FALSE(debris.empty());
    EXPECT_TRUE(debris[0]->activeSelf());
    EXPECT_EQ(debris[0]->position(), corner);
}

// Crystal veins grow on the walls' row, so their cells get no wall health: a
// player must see that before shooting at one. Every wall that does not break
// is under a vein, and a vein cell struck any number of times stays as it is.
TEST_P(EachLevelScene, WallsThatCannotBreakAreCoveredByVeins) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(GetParam().number));
    frames(1);
    Tolvex::LevelGeneration* gen = generator();
    ASSERT_NE(gen, nullptr);
    tvx::Object* veinsObject = scene().find("Veins", true);
    ASSERT_NE(veinsObject, nullptr);
    const tvx::TileMap* veins = veinsObject->getComponent<tvx::TileMap>();
    ASSERT_NE(veins, nullptr);
    size_t unbreakable = 0;
    // A failed ASSERT inside the lambda returns from the lambda alone, so the walk goes on and
    // each plain wall that cannot break is reported by its cell.
    gen->wallsMap->forEachTile([&](tvx::Cell c, tvx::TileRef) {
        if (gen->healthValues.contains(c)) return;
        ++unbreakable;
        ASSERT_TRUE(veins->hasTile(c)) << "a plain wall at (" << c.x << ", " << c.y << ") cannot break";
        EXPECT_EQ(veins->getTile(c)->name, "vein");
    });
    // The walk showed that each unbreakable wall lies under a vein. With equal counts the reverse
    // holds too: no vein lies on a cell that can break or has no wall.
    EXPECT_EQ(unbreakable, veins->tileCount()) << "every vein covers a wall";
    ASSERT_GT(unbreakable, 0u);

    tvx::Cell vein{};
    // Keeps the last vein visited; any one will do for the shots below.
    veins->forEachTile([&](tvx::Cell c, tvx::TileRef) { vein = c; });
    auto* collider = gen->wallsMap->object().getComponent<tvx::TileMapCollider>();
    // Taken before the shots, so that a changed health table or ground tile shows in the
    // comparisons after them.
    const size_t intact = gen->healthValues.size();
    const tvx::TileRef groundBefore = gen->groundMap->getTile(vein);
    for (int shot = 0; shot < 100; ++shot)
        gen->Destruct(vein, 1e6f);
    EXPECT_TRUE(gen->wallsMap->hasTile(vein));
    EXPECT_TRUE(collider->solidAt(vein.x, vein.y)) << "bullets keep striking it";
    EXPECT_TRUE(veins->hasTile(vein));
    EXPECT_EQ(gen->groundMap->getTile(vein), groundBefore) << "no burned ground";
    EXPECT_EQ(gen->healthValues.size(), intact);
    // This is the pool that the test of a broken wall finds filled, so an empty pool here means
    // that no break was announced.
    EXPECT_TRUE(Tolvex::GameManager::_gameManager->objectPooling.at(0).objectsPool.empty()) << "no debris";
}

TEST_F(GameScenes, TheCavesCratesArePushedOffTheCellsTheyAreMadeOn) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(120); // the crates come between 0.5 and 1.5 s
    tvx::Object* spawned = scene().find("Spawned Objects", true);
    ASSERT_NE(spawned, nullptr);
    const tvx::Grid& grid = *generator()->grid;
    int crates = 0;
    for (tvx::Object* o : spawned->children()) {
        // rfind at position 0 tests for the prefix, so crates count whatever follows "Crate" in
        // their names, and other spawned things are skipped.
        if (o->name().rfind("Crate", 0) != 0) continue;
        ++crates;
        EXPECT_NE(o->getComponent<tvx::RigidBody>(), nullptr);
        // Compares with the centre of the cell the crate is in now, so the check also works for a
        // crate that was pushed into a neighbouring cell. A crate lying exactly on a centre was
        // not moved.
        EXPECT_NE(o->position(), grid.cellCenter(grid.worldToCell(o->position()))) << o->name();
    }
    // Without the count, the loop would also pass if no crate had been made.
    EXPECT_EQ(crates, 6);
}

// The generated names replace the index in the test names. Any number other than 2 gives
// "RandomWalk", so a further level needs a name of its own here, since googletest requires them to
// be unique.
INSTANTIATE_TEST_SUITE_P(Scenes, EachLevelScene,
                         ::testing::Values(LevelScene{2, Tolvex::_new, 4}, LevelScene{3, Tolvex::_old, 5}),
                         [](const auto& info) { return info.param.number == 2 ? "Cave" : "RandomWalk"; });

TEST_F(GameScenes, TheLoaderLeadsToTheMenuWhoseLoadoutReachesTheCave) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(0));
    // Waits for the change of scene instead of a fixed time, with 120 frames as the limit; the
    // ASSERT after the loop reports a loader that stayed.
    for (int i = 0; i < 120 && tvx::SceneManager::currentSceneNumber() != 1; ++i)
        frames(1);
    ASSERT_EQ(tvx::SceneManager::currentSceneNumber(), 1);
    // More frames in the menu, to show that it does not move on by itself as the loader did.
    frames(5);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), 1) << "the menu waits for the player";

    // Weapon 1 on, weapon 2 on and off again, then the cave.
    auto toggle = [](const char* name) { return scene().find(name)->getComponent<tvx::Toggle>(); };
    toggle("Menu/Canvas/Weapon 1")->setIsOn(true);
    toggle("Menu/Canvas/Weapon 2")->setIsOn(true);
    // Switching off has to remove the key, not store another value, because the choice is read by
    // whether the key exists.
    toggle("Menu/Canvas/Weapon 2")->setIsOn(false);
    EXPECT_TRUE(tvx::Settings::has("weaponNumber1"));
    EXPECT_FALSE(tvx::Settings::has("weaponNumber2"));
    scene().find("Menu/Canvas/Cave")->getComponent<tvx::Button>()->press();
    for (int i = 0; i < 120 && tvx::SceneManager::currentSceneNumber() != 2; ++i)
        frames(1);
    ASSERT_EQ(tvx::SceneManager::currentSceneNumber(), 2);
    // A few frames let the level's panel read the choice and put the weapon in the player's hand.
    frames(3);

    const ActiveWeapons* panel = scene().findComponent<ActiveWeapons>();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> chosen;
    for (const auto& e : panel->activeWeapons)
        chosen.push_back(e->name());
    // The machine gun appears although it was not chosen, since its record is marked as always
    // carried; weapon 2, switched off again, is missing.
    EXPECT_EQ(chosen, (std::vector<std::string>{"Rifle", "Machine Gun"}));
    EXPECT_FALSE(tvx::Settings::has("weaponNumber1")) << "consumed";
    const WeaponSelection* sel = Tolvex::GameManager::_gameManager->weaponSelection.get();
    ASSERT_NE(sel, nullptr);
    ASSERT_NE(sel->shownModel(), nullptr);
    // With a chosen weapon the player starts with that one in hand, while a level started directly
    // gives the machine gun, as the next test checks.
    EXPECT_EQ(sel->shownModel()->name(), "Rifle");
}

TEST_F(GameScenes, EachLevelStartedDirectlyHandsThePlayerTheMachineGun) {
    // The menu is skipped here, so no weapon choice has been stored when either level loads.
    for (int level : {2, 3}) {
        ASSERT_TRUE(tvx::SceneManager::loadScene(level));
        frames(3);
        const WeaponSelection* sel = Tolvex::GameManager::_gameManager->weaponSelection.get();
        ASSERT_NE(sel, nullptr) << "scene " << level;
        ASSERT_NE(sel->shownModel(), nullptr) << "scene " << level;
        EXPECT_EQ(sel->shownModel()->name(), "Machine Gun") << "scene " << level;
        // The mount holds the records' weapons in number order, the machine gun
        // the always-carried one among them.
        const std::optional<Tolvex::Weapons> weapons = Tolvex::Weapons::read();
        ASSERT_TRUE(weapons);
        // Fatal, because the loop below uses one index for both lists and would run past the
        // shorter one.
        ASSERT_EQ(sel->models.size(), weapons->records.size());
        for (size_t i = 0; i < sel->models.size(); ++i)
            EXPECT_EQ(sel->models[i]->name(), weapons->records[i].name) << i;
        EXPECT_TRUE(weapons->byName("Machine Gun")->alwaysCarried);
        const ActiveWeapons* panel = scene().findComponent<ActiveWeapons>();
        ASSERT_NE(panel, nullptr) << "scene " << level;
        EXPECT_EQ(sel->models.size(), panel->Weapons.size()) << "a weapon in hand for each panel entry";
    }
}

} // namespace
