// A run in the game's own scenes: the floor's goal keeps its portal shut until
// it is met; the open portal leads to the next floor with health and ammunition
// carried; a floor is the same whatever the floors before it saw; and the best
// score is kept at every end, the portal out of Endless among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameDump.h"
#include "audio/SoundsSection.h"
#include "core/GameManager.h"
#include "core/PlayerPreferences.h"
#include "core/ScoreManager.h"
#include "enemies/HealthScore.h"
#include "hazards/FirePortal.h"
#include "level/LevelGeneration.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneFile.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "player/PlayerHealth.h"
#include "run/FloorTable.h"
#include "run/Run.h"
#include "run/RunFloor.h"
#include "run/RunRecords.h"
#include "support/GameFixture.h"
#include "ui/ActiveWeapons.h"
#include "ui/ButtonController.h"
#include "weapons/Ammo.h"

namespace {

using Tolvex::GameManager;
using Tolvex::Run;
using Tolvex::RunState;

// Plays runs in the real scenes a few frames at a time and reads the outcome from Run::state(),
// the scene's components and the score statics. Preferences, records and run state outlive a
// scene, so they are cleared before and after a test. Going to another floor loads a scene, which
// is why player, portal and panels are looked up again afterwards, while the RunState carries on
// from floor to floor. The static helpers are public because the lambdas in the End table, outside
// the class, use them too.
class RunFloorsTest : public tvxtest::GameFixture {
  protected:
    RunFloorsTest() : GameFixture(4) {}
    void SetUp() override {
        GameFixture::SetUp();
        tvx::Preferences::resetInMemory();
        Tolvex::RunRecords::reset();
        Run::clear();
        // The score is a static, and one left by an earlier test could turn up in the best score
        // checks.
        ScoreManager::score = 0;
        ASSERT_TRUE(tvx::SceneManager::loadBuildList());
    }
    // Undoes SetUp in reverse: the game's statics first, the base fixture last.
    void TearDown() override {
        Run::clear();
        Tolvex::RunRecords::reset();
        tvx::Preferences::resetInMemory();
        GameFixture::TearDown();
    }

  public:
    static void play(int n) { frames(n); }
    static tvx::Scene& scene() { return tvx::Engine::get().scene(); }
    static tvx::Object* player() { return GameManager::_player.get(); }
    // Runs up to 30 frames, one at a time, until the scene has a portal. After that it returns
    // what the search finds, which can be null, so callers check the pointer before use.
    static FirePortal* portal() {
        for (int i = 0; i < 30 && !scene().findComponent<FirePortal>(); ++i)
            frames(1);
        return scene().findComponent<FirePortal>();
    }
    // Puts the player on the portal for a few physics steps.
    static void stepInto(FirePortal& p) {
        player()->setPosition(p.object().position());
        frames(3);
    }
    // Moves the player 400 units away on both axes, so that a later stepInto is a new entry and
    // the portal lies off the view for the arrow check. There may be no player, hence the test for
    // null.
    static void stepAway() {
        if (tvx::Object* pl = player()) pl->setPosition(pl->position() + glm::vec3(400, 400, 0));
        frames(2);
    }
};

TEST_F(RunFloorsTest, ThePortalStaysShutUntilTheGoalIsMetThenLeadsOn) {
    // The loadout is empty, and 7 is the seed the floors are built from.
    ASSERT_TRUE(Run::start({}, 7));
    FirePortal* p = portal();
    ASSERT_NE(p, nullptr);
    RunState* run = Run::state();
    ASSERT_NE(run, nullptr);
    const Tolvex::FloorTable* table = Tolvex::FloorTable::shipped();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), Run::kCaveScene);
    EXPECT_EQ(run->goal, table->row(1).goal);
    EXPECT_EQ(run->goalLeft, run->goal);
    EXPECT_FALSE(run->portalOpen);
    EXPECT_EQ(p->getComponent<tvx::SpriteRenderer>()->color, Tolvex::RunFloor::kShutTint);
    // This pointer and p belong to the cave scene and serve only until the player goes through the
    // portal.
    const Tolvex::RunFloor* floor = scene().findComponent<Tolvex::RunFloor>();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->goalText->text, "Floor 1 \u00b7 " + std::to_string(run->goal) + " to go");

    stepInto(*p);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), Run::kCaveScene) << "shut, it lets the player through";
    EXPECT_FALSE(floor->arrow->activeSelf()) << "no arrow to a shut portal";
    EXPECT_EQ(run->floor, 1);
    stepAway();

    // The kill count is set by hand in place of a fight, and the run picks it up in the next
    // frame. One kill short must leave the portal shut, which fixes the exact point where it
    // opens.
    ScoreManager::enemiesKilled = run->goal - 1;
    frames(1);
    EXPECT_EQ(run->goalLeft, 1);
    EXPECT_FALSE(run->portalOpen);
    // Reads how often the opening sound has played, or 0 if it has no entry yet. The check
    // compares two readings, so sounds played earlier don't matter.
    const auto opened = [] {
        return Tolvex::soundsSection()["played"].value(Tolvex::RunFloor::kOpenSound, 0);
    };
    const int before = opened();
    ScoreManager::enemiesKilled = run->goal;
    frames(1);
    EXPECT_EQ(run->goalLeft, 0);
    EXPECT_TRUE(run->portalOpen);
    EXPECT_EQ(opened(), before + 1) << "the portal opens with a sound";
    // A colour of all ones is no tint, so the shut tint has been lifted.
    EXPECT_EQ(p->getComponent<tvx::SpriteRenderer>()->color, glm::vec4(1.0f));
    EXPECT_EQ(floor->goalText->text, "Floor 1 \u00b7 portal open");
    EXPECT_TRUE(floor->arrow->activeSelf()) << "the portal is off the view, the arrow points to it";
    {
        const tvx::Camera* cam = tvx::Camera::main();
        ASSERT_NE(cam, nullptr);
        const glm::vec2 lo = cam->viewMin(), hi = cam->viewMax(), centre = (lo + hi) * 0.5f;
        const glm::vec2 at = glm::vec2(floor->arrow->position());
        const glm::vec2 toPortal = glm::vec2(p->object().position()) - centre;
        EXPECT_TRUE(at.x > lo.x && at.x < hi.x && at.y > lo.y && at.y < hi.y) << "on the view";
        const glm::vec2 toArrow = at - centre;
        // Its distance from the middle, as a share of the way to the view's nearest edge.
        const float edge =
            2 * std::max(std::abs(toArrow.x) / (hi.x - lo.x), std::abs(toArrow.y) / (hi.y - lo.y));
        // With a view 100 wide, an arrow 40 to the right of the middle gives 2 * 40 / 100 = 0.8
        // and passes. The middle itself would be 0 and the edge 1.
        EXPECT_GT(edge, 0.75f) << "at the view's edge";
        // On the line from the view's middle to the portal, and turned along it (sprites point up).
        EXPECT_NEAR(toArrow.x * toPortal.y - toArrow.y * toPortal.x, 0.0f,
                    1e-2f * glm::length(toPortal) * glm::length(toArrow));
        // The cross product above is also near 0 for an arrow on the opposite side of the middle;
        // a positive dot product rules that side out.
        EXPECT_GT(glm::dot(toArrow, toPortal), 0.0f);
        // Turns the sprite's up direction by the arrow's rotation. For two unit vectors a dot
        // product above 0.99 allows an error of about 8 degrees.
        const glm::vec3 up = floor->arrow->rotation() * glm::vec3(0, 1, 0);
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(up)), glm::normalize(toPortal)), 0.99f);
    }

    // Set just before leaving, so finding 37 on floor 2 shows that the value was carried over.
    player()->getComponent<PlayerHealth>()->health = 37;
    // Copied because the step into the portal replaces run->goal with floor 2's goal. It equals
    // the kill count set above, which killsBefore has to take over.
    const int goal1 = run->goal;
    stepInto(*p);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), Run::kTunnelsScene);
    EXPECT_EQ(run->floor, 2);
    EXPECT_EQ(run->floorsCleared, 1);
    EXPECT_EQ(run->killsBefore, goal1);
    EXPECT_EQ(run->goal, table->row(2).goal);
    EXPECT_FALSE(run->portalOpen);
    frames(1);
    ASSERT_NE(player(), nullptr);
    EXPECT_FLOAT_EQ(player()->getComponent<PlayerHealth>()->health, 37.0f) << "health carries";
}

TEST_F(RunFloorsTest, AmmunitionAndWeaponsCarryToTheNextFloor) {
    ASSERT_TRUE(Run::start({1, 3}, 9));
    frames(2);
    // Pairs each weapon's name with its ammunition, in the panel's order. Entries that are null or
    // have no Ammo are skipped, and without a panel the list is empty, which the size checks
    // catch.
    auto counters = [] {
        std::vector<std::pair<std::string, float>> out;
        if (const ActiveWeapons* panel = scene().findComponent<ActiveWeapons>())
            for (const auto& e : panel->activeWeapons)
                if (const tvx::Object* entry = e.get())
                    if (const Ammo* a = entry->getComponentInChildren<Ammo>(true))
                        out.emplace_back(entry->name(), a->ammo);
        return out;
    };
    auto now = counters();
    ASSERT_EQ(now.size(), 3u) << "weapons 1 and 3 and the machine gun";
    // Every counter gets the same 5, so one that went back to a starting amount on the next floor
    // would stand out.
    for (const auto& e : scene().findComponent<ActiveWeapons>()->activeWeapons)
        if (Ammo* a = e->getComponentInChildren<Ammo>(true)) a->ammo = 5;
    // Goes down without the portal, so the floor's goal need not be met first.
    ASSERT_TRUE(Run::nextFloor());
    frames(2);
    const auto after = counters();
    ASSERT_EQ(after.size(), 3u);
    for (size_t i = 0; i < after.size(); ++i) {
        // Entries are matched by position, so the order of the panel has to carry over as well.
        EXPECT_EQ(after[i].first, now[i].first);
        EXPECT_EQ(after[i].second, 5.0f) << after[i].first;
    }
}

// What a floor is made of: its walls and where its enemies stand.
using Print = std::tuple<size_t, std::vector<std::tuple<std::string, int, int>>>;
// Reduces a floor to values that compare with ==: the size of healthValues, and each enemy's
// prefab with its position rounded to whole units, so that 3.1 and 3.4 both count as 3. Sorting
// keeps the order in which the components are found out of the comparison. A scene without
// LevelGeneration gives 0 for the first value.
Print print() {
    std::vector<std::tuple<std::string, int, int>> enemies;
    std::vector<Tolvex::HealthScore*> all;
    tvx::Engine::get().scene().findComponents(all);
    for (const Tolvex::HealthScore* e : all) {
        const glm::vec3 at = e->object().position();
        enemies.emplace_back(e->object().prefabFile(), int(std::lround(at.x)), int(std::lround(at.y)));
    }
    std::sort(enemies.begin(), enemies.end());
    const Tolvex::LevelGeneration* level =
        tvx::Engine::get().scene().findComponent<Tolvex::LevelGeneration>();
    return {level ? level->healthValues.size() : 0, enemies};
}

TEST_F(RunFloorsTest, AFloorIsTheSameWhateverHappenedBefore) {
    // Straight down to floor 3.
    ASSERT_TRUE(Run::start({}, 11));
    frames(2);
    ASSERT_TRUE(Run::nextFloor());
    frames(2);
    ASSERT_TRUE(Run::nextFloor());
    // Gives the floor time to be built and filled. The runs compared with this one wait 20 frames
    // too, since positions are only comparable at the same age of the floor.
    frames(20);
    ASSERT_EQ(Run::state()->floor, 3);
    const Print straight = print();
    // Two empty prints would also be equal, so the reference has to hold walls and enemies.
    ASSERT_GT(std::get<0>(straight), 0u);
    ASSERT_FALSE(std::get<1>(straight).empty());

    // The same seed, with two long and busy floors before it.
    Run::clear();
    ASSERT_TRUE(Run::start({2}, 11));
    frames(150);
    // Uses up shared random numbers, and further down one of the run's own draws. A floor that
    // depended on how far those sequences had been read would now come out differently.
    for (int i = 0; i < 1000; ++i)
        tvx::Random::range(0, 100);
    Run::draws().next();
    ASSERT_TRUE(Run::nextFloor());
    frames(97);
    tvx::Random::value();
    ASSERT_TRUE(Run::nextFloor());
    frames(20);
    EXPECT_EQ(print(), straight);

    // Another seed's floor 3 is another floor.
    Run::clear();
    ASSERT_TRUE(Run::start({}, 12));
    frames(2);
    Run::nextFloor();
    frames(2);
    Run::nextFloor();
    frames(20);
    EXPECT_NE(print(), straight);
}

TEST_F(RunFloorsTest, ThePauseMenusRestartPlaysTheFloorAgainFromItsStart) {
    ASSERT_TRUE(Run::start({1, 3}, 13));
    frames(2);
    // Set on floor 1, so 61 is the health floor 2 is entered with. The 12 set later on floor 2 is
    // what the restart has to forget.
    player()->getComponent<PlayerHealth>()->health = 61;
    ASSERT_TRUE(Run::nextFloor());
    frames(20);
    // Taken 20 frames after the floor was entered; the print after the restart is taken at the
    // same age.
    const Print entered = print();
    ScoreManager::enemiesKilled = 3;
    player()->getComponent<PlayerHealth>()->health = 12;
    frames(100);
    ButtonController* b = scene().findComponent<ButtonController>(true);
    ASSERT_NE(b, nullptr);
    b->Restart();
    frames(20);
    // Fetched after the restart, so the checks hold whether or not the state object was replaced.
    RunState* run = Run::state();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), Run::kTunnelsScene);
    EXPECT_EQ(run->floor, 2);
    // The three kills set before the restart no longer count: the whole goal is open again.
    EXPECT_EQ(run->goalLeft, run->goal);
    EXPECT_EQ(print(), entered) << "the same floor, built and spawned the same";
    EXPECT_FLOAT_EQ(player()->getComponent<PlayerHealth>()->health, 61.0f)
        << "with the health it was entered with";
    EXPECT_EQ(scene().findComponent<ActiveWeapons>()->activeWeapons.size(), 3u) << "and the weapons";

    // Outside a run the restart reloads the level as it always did.
    Run::clear();
    ASSERT_TRUE(tvx::SceneManager::loadScene(3));
    frames(2);
    scene().findComponent<ButtonController>(true)->Restart();
    frames(1);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), 3);
    EXPECT_EQ(Run::state(), nullptr);
}

TEST_F(RunFloorsTest, TheTableSetsTheFloorsEnemies) {
    const Tolvex::FloorTable* table = Tolvex::FloorTable::shipped();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Run::start({}, 3));
    frames(20);
    auto kinds = [] {
        std::map<std::string, int> out;
        std::vector<Tolvex::HealthScore*> all;
        tvx::Engine::get().scene().findComponents(all);
        for (const Tolvex::HealthScore* e : all)
            ++out[e->object().prefabFile()];
        return out;
    };
    std::map<std::string, int> want;
    // A kind with a non-zero after is not expected yet at frame 20. The key is built to match
    // prefabFile(), so walker becomes prefabs/enemies/walker.json.
    for (const auto& [kind, e] : table->row(1).enemies)
        if (!e.after) want["prefabs/enemies/" + kind + ".json"] = e.first;
    // Comparing whole maps finds a missing kind, an extra kind and a wrong count in one step.
    EXPECT_EQ(kinds(), want) << "floor 1: the first batches of its kinds, and no other kind";
}

TEST_F(RunFloorsTest, ElitesComeFromFloorThreeTougherTintedAndWorthMore) {
    const Tolvex::FloorTable* table = Tolvex::FloorTable::shipped();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Run::start({}, 8));
    // Waits for the floor to fill before it reads the count. The -1 for a scene without RunFloor
    // keeps that case from passing as a floor with no elites.
    const auto elitesHere = [] {
        frames(20);
        const Tolvex::RunFloor* f = scene().findComponent<Tolvex::RunFloor>();
        return f ? f->elites : -1;
    };
    EXPECT_EQ(elitesHere(), 0) << "floor 1";
    Run::nextFloor();
    EXPECT_EQ(elitesHere(), 0) << "floor 2";
    // Goes down to the table's last row, where the elite share and the number of enemies are at
    // their highest. The loop ends because nextFloor raises the floor number.
    while (Run::state()->floor < int(table->floors.size()))
        Run::nextFloor();
    ASSERT_GT(elitesHere(), 0) << "the last floor";
    const Tolvex::EliteLook& look = table->elite;
    int seen = 0;
    std::vector<Tolvex::HealthScore*> all;
    scene().findComponents(all);
    for (const Tolvex::HealthScore* e : all) {
        const tvx::SpriteRenderer* s = e->getComponent<tvx::SpriteRenderer>();
        // The prefab an enemy was made from serves as its plain counterpart for size, health and
        // score.
        const tvx::Object* templ = tvx::SceneFile::prefab(e->object().prefabFile());
        ASSERT_NE(templ, nullptr);
        const Tolvex::HealthScore* plain = templ->getComponent<Tolvex::HealthScore>();
        // Elites are told apart by size alone, so the table's elite scale must be above 1. At
        // exactly 1 none would be recognised and the count at the end would not match.
        const bool elite = e->object().localScale().x > templ->localScale().x;
        if (!elite) {
            EXPECT_EQ(e->health, plain->health);
            continue;
        }
        ++seen;
        // Health is a whole number, so the product is rounded: 25 health at a factor of 1.5 is
        // 37.5, which lround turns into 38.
        EXPECT_EQ(e->health, int(std::lround(plain->health * look.health))) << e->object().prefabFile();
        EXPECT_EQ(e->scoreValue, int(std::lround(plain->scoreValue * look.score)));
        EXPECT_FLOAT_EQ(e->object().localScale().x, templ->localScale().x * look.scale);
        if (s) {
            EXPECT_NE(s->color, glm::vec4(1.0f)) << "tinted";
        }
    }
    // The number found by size must equal the floor's own tally, so no elite was overlooked and no
    // plain enemy mistaken for one.
    EXPECT_EQ(seen, scene().findComponent<Tolvex::RunFloor>()->elites);
}

TEST_F(RunFloorsTest, TheDumpShowsTheRunAndNullOutsideOne) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(2);
    EXPECT_TRUE(Tolvex::runSection().is_null()) << "Endless is no run";
    // Set before the run starts: the dump's bestFloor comes from the records, not from the floor
    // the run is on.
    Tolvex::RunRecords::current().bestFloor = 6;
    ASSERT_TRUE(Run::start({}, 21));
    frames(2);
    const auto d = Tolvex::runSection();
    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it)
        keys.push_back(it.key());
    // Pins the order as well as the names. The list is not alphabetical, so the section has to
    // keep its members in the order they were added.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"seed", "floor", "floorsCleared", "goalLeft", "portalOpen", "boss",
                                        "bossesKilled", "revivesUsed", "ended", "bestFloor", "bestScore"}));
    EXPECT_EQ(d["seed"], 21);
    EXPECT_EQ(d["floor"], 1);
    EXPECT_EQ(d["goalLeft"], Run::state()->goal);
    EXPECT_EQ(d["portalOpen"], false);
    EXPECT_TRUE(d["boss"].is_null());
    EXPECT_EQ(d["ended"], false);
    EXPECT_EQ(d["bestFloor"], 6);
}

struct End {
    const char* name;
    bool run;
    // Called in the middle of the test body. A failed ASSERT inside it returns from the lambda
    // only, and the score checks after it still run.
    std::function<void()> leave;
};
void PrintTo(const End& e, std::ostream* os) {
    *os << e.name;
}

// Takes the parameter through WithParamInterface because the fixture already brings in
// ::testing::Test; TestWithParam would add that base a second time.
class BestAtEveryEnd : public RunFloorsTest, public ::testing::WithParamInterface<End> {};

TEST_P(BestAtEveryEnd, KeepsTheScore) {
    // GoogleTest's assertion macros are written to stand in an if without braces, so the else
    // below belongs to this if.
    if (GetParam().run)
        ASSERT_TRUE(Run::start({}, 5));
    else
        ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(3);
    // A lower best is already stored, so leaving has to replace 100 with 4321 and not merely fill
    // an empty place.
    tvx::Preferences::set(Tolvex::PlayerPreferences::bestScoreKey, 100);
    ScoreManager::score = 4321;
    GetParam().leave();
    EXPECT_EQ(Tolvex::PlayerPreferences::bestScore(), 4321);
    if (GetParam().run) {
        // Only a run writes to the run records; its best floor is 1 because it ends on the floor
        // it began on.
        EXPECT_EQ(Tolvex::RunRecords::current().bestScore, 4321);
        EXPECT_EQ(Tolvex::RunRecords::current().bestFloor, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BestAtEveryEnd,
    ::testing::Values(End{"EndlessPortal", false,
                          [] {
                              FirePortal* p = RunFloorsTest::portal();
                              ASSERT_NE(p, nullptr);
                              GameManager::_player->setPosition(p->object().position());
                              RunFloorsTest::play(1);
                              EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), FirePortal::kLoaderScene);
                          }},
                      End{"PauseExit", false,
                          [] {
                              ButtonController* b =
                                  tvx::Engine::get().scene().findComponent<ButtonController>(true);
                              ASSERT_NE(b, nullptr);
                              // Calls the button's handler directly, without a click.
                              b->LoadScene(1);
                          }},
                      End{"EndlessDeath", false,
                          [] {
                              // The health is set to zero directly, and the next five frames are
                              // there for the game to notice the death.
                              GameManager::_player->getComponent<PlayerHealth>()->health = 0;
                              RunFloorsTest::play(5);
                          }},
                      End{"RunDeath", true,
                          [] {
                              GameManager::_player->getComponent<PlayerHealth>()->health = 0;
                              RunFloorsTest::play(5);
                              ASSERT_NE(Run::state(), nullptr);
                              // Death first only marks the run as ended. Its state stays readable
                              // until the menu has loaded, where it is null.
                              EXPECT_TRUE(Run::state()->ended);
                              // A game second at half speed later: the menu, and the run is over.
                              RunFloorsTest::play(150);
                              EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), Run::kMenuScene);
                              EXPECT_EQ(Run::state(), nullptr);
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
