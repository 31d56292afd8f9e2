// Scene numbers, scene changes at the end of a frame, and background loads that
// wait at 0.9 until they are let in.
#include <gtest/gtest.h>

#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

// Reads the progress each frame from a routine, the way a loading screen does.
class ProgressWatcher : public Component {
  public:
    std::shared_ptr<SceneLoad> load;
    // Shared with the test, since the watcher goes with its scene.
    std::shared_ptr<std::vector<float>> seen = std::make_shared<std::vector<float>>();
    bool letIn = true;
    // Takes one sample per frame, giving way to the engine through nextFrame() in between. The
    // routine belongs to a component of the outgoing scene, so it may end with that scene and not
    // get to record the final 1.0.
    Routine watch() {
        while (!load->isDone()) {
            seen->push_back(load->progress());
            // An exact comparison works because a waiting load rests at precisely 0.9f, not near
            // it.
            if (letIn && load->progress() == 0.9f) load->setAllowActivation(true);
            co_await nextFrame();
        }
    }
    BOOST_DESCRIBE_CLASS(ProgressWatcher, (Component), (), (), ())
};

// Sets up a build list of five: 0 loader, 1 menu, 2 cave with 40 objects, 3 a file with a string
// where Plain::a wants a number, 4 a path for which no file is written. The list itself loads even
// so; scenes 3 and 4 fail when they are asked for.
class SceneLoading : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        write("scenes/loader.json", R"({"objects": [{"name": "Loader"}]})");
        write("scenes/menu.json", R"({"objects": [{"name": "Menu", "children": [{"name": "Button"}]}]})");
        std::string objects;
        for (int i = 0; i < 40; ++i) {
            if (i) objects += ", ";
            objects +=
                R"({"name": "O)" + std::to_string(i) + R"(", "components": [{"type": "Plain", "a": 1}]})";
        }
        write("scenes/cave.json", R"({"objects": [)" + objects + "]}");
        write("scenes/broken.json",
              R"({"objects": [{"name": "A", "components": [{"type": "Plain", "a": "x"}]}]})");
        write("scenes/build.json",
              R"({"scenes": ["scenes/loader.json", "scenes/menu.json", "scenes/cave.json",
            "scenes/broken.json", "scenes/missing.json"]})");
        ASSERT_TRUE(SceneManager::loadBuildList());
        // The budget is static state that other tests lower to 8 or 10, so it is put back before
        // each test.
        SceneManager::setLoadBudget(256);
    }
};

TEST_F(SceneLoading, TheBuildListNumbersTheScenes) {
    EXPECT_EQ(SceneManager::sceneCount(), 5);
    EXPECT_EQ(SceneManager::buildList()[1], "scenes/menu.json");
}

TEST_F(SceneLoading, ALoadSwitchesAtTheEndOfTheFrame) {
    Object::create("Old");
    // The caller goes with the old scene, so it reports into the test's own flags.
    static bool asked, stillOld;
    asked = stillOld = false;
    struct Loader : Component {
        void onUpdate() override {
            if (!asked) asked = SceneManager::loadScene(1);
            // Looked up after the request in the same update, which shows that loadScene() does
            // not swap at once: Old can still be found.
            stillOld = Engine::get().scene().find("Old") != nullptr;
        }
    };
    Object::create("Caller")->addComponent<Loader>();
    frames(1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(stillOld) << "the old scene plays out its frame";
    EXPECT_EQ(SceneManager::currentSceneNumber(), 1);
    EXPECT_EQ(scene().name(), "menu");
    EXPECT_TRUE(scene().find("Menu/Button"));
    EXPECT_FALSE(scene().find("Old"));
}

TEST_F(SceneLoading, ABadLoadKeepsTheCurrentSceneAndSaysWhy) {
    Object::create("Stay");
    // Three different failures: bad content, a file that is not there, and a number outside the
    // list of five. The call itself returns false, before a frame has run.
    EXPECT_FALSE(SceneManager::loadScene(3));
    EXPECT_FALSE(SceneManager::loadScene(4));
    EXPECT_FALSE(SceneManager::loadScene(9));
    frames(1);
    EXPECT_TRUE(scene().find("Stay"));
    EXPECT_TRUE(log::contains("Scene 3 (scenes/broken.json) was not loaded; the current scene stays:"));
    EXPECT_TRUE(
        log::contains("  scenes/broken.json: objects[0].components[0].a: expected a number, got a string"));
    EXPECT_TRUE(log::contains("Scene 4 (scenes/missing.json) was not loaded; the current scene stays:"));
    EXPECT_TRUE(log::contains("  no scene number 9 in the build list (it has 5)"));
}

TEST_F(SceneLoading, ABackgroundLoadWaitsAtNineTenthsUntilLetIn) {
    // Small enough that the 40 objects need more than one frame, so the first sample falls
    // strictly between 0 and 0.9.
    SceneManager::setLoadBudget(8);
    Object::create("Old");
    auto load = SceneManager::loadSceneAsync(2);
    load->setAllowActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        progress.push_back(load->progress());
    }
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(scene().find("Old"));
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress.front(), 0.9f);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]);
    int waiting = 0;
    for (float p : progress)
        waiting += p == 0.9f;
    // Of 30 samples at least 16 must be exactly 0.9, so building may take up no more than 14 of
    // them.
    EXPECT_GT(waiting, 15) << "the load built everything and stopped at exactly 0.9";
    EXPECT_LT(*std::max_element(progress.begin(), progress.end()), 0.9f + 1e-7f);

    load->setAllowActivation(true);
    frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(SceneManager::currentSceneNumber(), 2);
    EXPECT_TRUE(scene().find("O39"));
}

TEST_F(SceneLoading, ALoadingScreenRoutineLetsTheSceneInAtNineTenths) {
    SceneManager::setLoadBudget(10);
    auto* w = Object::create("Screen")->addComponent<ProgressWatcher>();
    w->load = SceneManager::loadSceneAsync(2);
    w->load->setAllowActivation(false);
    w->startRoutine(w->watch());
    // Copy both shared pointers now: the frames below destroy the old scene and w with it, so w
    // must not be touched afterwards.
    auto load = w->load;
    auto seen = w->seen;
    frames(20);
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(SceneManager::currentSceneNumber(), 2);
    ASSERT_FALSE(seen->empty());
    // The watcher gives permission in the same step that records 0.9, and its scene is replaced
    // before it takes another sample.
    EXPECT_EQ(seen->back(), 0.9f);
}

TEST_F(SceneLoading, ABackgroundLoadThatFailsEndsAndKeepsTheScene) {
    Object::create("Stay");
    auto load = SceneManager::loadSceneAsync(3);
    frames(3);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(load->error(),
              "scenes/broken.json: objects[0].components[0].a: expected a number, got a string");
    EXPECT_TRUE(scene().find("Stay"));

    // A bad number still yields a usable handle, already done and failed without a further frame.
    auto bad = SceneManager::loadSceneAsync(-1);
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->failed());
}

TEST_F(SceneLoading, ABrokenBuildListIsReported) {
    write("scenes/build.json", R"({"scenes": ["scenes/a.json", 3, "../b.json"]})");
    std::string error;
    EXPECT_FALSE(SceneManager::loadBuildList(&error));
    // Both bad entries get a line with their index. Entry 0 passes even though scenes/a.json was
    // not written.
    EXPECT_EQ(error, "scenes/build.json: scenes[1]: expected a scene file path, got 3\n"
                     "scenes/build.json: scenes[2]: the asset path \"../b.json\" leaves assets/ (\"..\")");
    // The list from SetUp had a scene 0, but after the failed reload it can no longer be loaded.
    EXPECT_FALSE(SceneManager::loadScene(0));
}

TEST_F(SceneLoading, StaticSlotsOutliveASceneChange) {
    static Ref<Object> slot;
    static int counter = 0;
    slot = Object::create("Gone");
    counter = 7;
    ASSERT_TRUE(SceneManager::loadScene(0));
    frames(1);
    EXPECT_FALSE(slot) << "the object went with its scene";
    EXPECT_EQ(counter, 7);
}

} // namespace
