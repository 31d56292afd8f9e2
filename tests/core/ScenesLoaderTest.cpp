/*
 * Runs a scene loader through loads spread over several frames, against a temporary asset tree
 * written to disk for each test. Set-up points the asset root, build list, load budget and
 * settings at that tree, then wires a loader to a hidden screen object and a slider. The tests
 * step frames and watch the load's progress, the settings file and the current scene. That engine
 * state is static, so tear-down has to put it back for whatever runs next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "app/GameSetup.h"
#include "core/ScenesLoader.h"
#include "platform/Assets.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Slider.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class ScenesLoaderTest : public tvxtest::EngineFixture {
  public:
    void SetUp() override {
        EngineFixture::SetUp();
        tvx::registerPlatformComponents();
        Tolvex::registerGameComponents();
        // The process id gives test processes running side by side separate directories; the
        // remove_all below clears what an earlier process with the same id left.
        root_ = fs::temp_directory_path() / ("tolvex-scenesloader-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets/scenes");
        fs::create_directories(root_ / "prefs");
        tvx::Assets::setRoot((root_ / "assets").string());
        // Enough objects that a load at one unit per frame takes several frames.
        std::ofstream(root_ / "assets/scenes/next.json")
            << R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}, {"name": "E"}]})";
        tvx::SceneManager::setBuildList({"scenes/here.json", "scenes/next.json"});
        tvx::SceneManager::setLoadBudget(1);
        tvx::Settings::resetInMemory();
        tvx::Settings::open((root_ / "prefs").string());

        tvx::Object* o = tvx::Object::create("Loader");
        screen = tvx::Object::create("Loading Screen");
        // Hidden at the start, so a visible screen later can only be the loader's work.
        screen->setActive(false);
        bar = tvx::Object::create("Bar")->addComponent<tvx::Slider>();
        loader = o->addComponent<Tolvex::ScenesLoader>();
        loader->canvas = screen;
        loader->progressbar = bar;
    }
    void TearDown() override {
        // Left at 1, the budget would slow the loads of later tests to one unit per frame.
        tvx::SceneManager::setLoadBudget(256);
        tvx::Settings::resetInMemory();
        EngineFixture::TearDown();
        tvx::Assets::setRoot("");
        // With an error_code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path root_;
    tvx::Object* screen = nullptr;
    tvx::Slider* bar = nullptr;
    Tolvex::ScenesLoader* loader = nullptr;
};

TEST_F(ScenesLoaderTest, ShowsTheScreenFollowsTheLoadAndLetsTheSceneInAtNineTenths) {
    frames(1);
    loader->LoadScene(1);
    // Holding the shared pointer keeps the load readable after the scene change, when the loader
    // may be gone.
    const std::shared_ptr<tvx::SceneLoad> load = loader->ao;
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->allowActivation()) << "held back until the scene is built";
    std::vector<float> seen;
    // The Ref turns false once the slider is destroyed with its scene, where the raw pointer would
    // dangle.
    tvx::Ref<tvx::Slider> barRef = bar;
    // The limit of 60 frames makes a stuck load fail at the assertion below instead of hanging the
    // run.
    for (int i = 0; i < 60 && tvx::SceneManager::currentSceneNumber() != 1; ++i) {
        frames(1);
        if (barRef) seen.push_back(barRef->value());
        if (tvx::SceneManager::currentSceneNumber() != 1) {
            EXPECT_TRUE(screen->activeSelf());
        }
    }
    ASSERT_EQ(tvx::SceneManager::currentSceneNumber(), 1);
    EXPECT_TRUE(scene().find("E"));
    ASSERT_GE(seen.size(), 3u) << "the load was spread over several frames";
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_LT(seen.back(), 0.9f);
    // The frame the load reached 0.9 let it in; the new scene took over at that frame's end.
    EXPECT_TRUE(load->allowActivation());
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
}

TEST_F(ScenesLoaderTest, WritesTheStoredSettingsBeforeTheLoadStarts) {
    tvx::Settings::set("weaponNumber2", 1);
    loader->LoadScene(1);
    ASSERT_TRUE(fs::exists(root_ / "prefs/settings.json"));
    // Memory is emptied and the directory reopened, so the key can only come back from the file.
    tvx::Settings::resetInMemory();
    tvx::Settings::open((root_ / "prefs").string());
    EXPECT_TRUE(tvx::Settings::has("weaponNumber2"));
}

TEST_F(ScenesLoaderTest, ABadSceneNumberKeepsTheCurrentScene) {
    frames(1);
    // The build list has two entries, numbers 0 and 1, so 7 names no scene.
    loader->LoadScene(7);
    frames(3);
    EXPECT_TRUE(scene().find("Loader"));
    EXPECT_FALSE(screen->activeSelf()) << "a failed load is done at once; the screen never shows";
}

} // namespace
