// --phone from the loader to a level by taps alone, as `tolvex --phone --input
// taps.json` plays it: the menu's Cave button tapped with a finger starts the
// cave with the sticks shown, while the keyboard and the mouse of the same
// replay change nothing. And on a phone the menu's erase leaves touch controls
// on, with its "Touch controls" toggle showing it.
//
// The buttons are found in the menu scene as it is laid out, not kept as
// coordinates: the menu's layout may move them, the taps follow.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/GameOptions.h"
#include "app/GameSetup.h"
#include "core/GameManager.h"
#include "platform/Device.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/UiRect.h"
#include "support/ReplayFixture.h"

namespace {

struct PhoneCase {
    const char* name;
};
void PrintTo(const PhoneCase& c, std::ostream* os) {
    *os << c.name;
}

class PhoneTaps : public tvxtest::ReplayFixture<PhoneCase> {
  protected:
    void TearDown() override {
        tvx::Screen::setDpi(0);
        tvx::Screen::setSafeArea({});
        std::filesystem::remove(replay_);
        tvxtest::ReplayFixture<PhoneCase>::TearDown();
    }

    // What --phone does before the first scene.
    static void playAsAPhone() {
        Tolvex::GameOptions phone;
        phone.phone = true;
        Tolvex::gameHooks(phone).configure(tvx::CommandLine{});
    }

    // A point on a menu widget in replay units (1280 x 720 from the top-left):
    // the middle of its width, a quarter of its height below its top edge (the
    // part farthest from the bottom banner).
    static glm::vec2 tapPoint(const std::string& path) {
        const tvx::Object* o = tvx::Engine::get().scene().find(path);
        const tvx::UiRect* r = o ? o->getComponent<tvx::UiRect>() : nullptr;
        if (!r) return {-1, -1};
        const tvx::Rect s = r->screenRect();
        const glm::vec2 screen{s.x + s.width * 0.5f, s.y + s.height * 0.75f};
        return {screen.x * 1280.0f / float(tvx::Screen::width()),
                (float(tvx::Screen::height()) - screen.y) * 720.0f / float(tvx::Screen::height())};
    }

    static nlohmann::json tap(long long frame, int pointer, glm::vec2 at, const char* phase) {
        return {{"frame", frame}, {"pointer", pointer}, {"phase", phase}, {"x", at.x}, {"y", at.y}};
    }
    static nlohmann::json key(long long frame, const char* name, bool down) {
        return {{"frame", frame}, {"key", name}, {"down", down}};
    }

    std::string replay_ = (std::filesystem::temp_directory_path() /
                           ("tolvex-phone-taps-" + std::to_string(::getpid()) + ".json"))
                              .string();
};

nlohmann::json dumpNow() {
    return tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
}

void frames(int n) {
    for (int i = 0; i < n; ++i)
        tvx::Engine::get().frame(1.0f / 60.0f);
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_P(PhoneTaps, FromTheLoaderToALevelByTapsAloneWithTheSticksOn) {
    // The menu as it is laid out: where its Cave and Tunnels buttons are.
    std::string error;
    ASSERT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
    playAsAPhone(); // the phone's arrangement of the menu
    ASSERT_TRUE(tvx::SceneManager::loadScene(1));
    frames(2);
    const glm::vec2 cave = tapPoint("Menu/Canvas/Cave");
    const glm::vec2 tunnels = tapPoint("Menu/Canvas/Tunnels");
    ASSERT_GE(cave.x, 0) << "no Menu/Canvas/Cave in the menu";
    ASSERT_GE(tunnels.x, 0) << "no Menu/Canvas/Tunnels in the menu";
    SetUp(); // a fresh engine for the run itself

    // The mouse clicks Tunnels and the keyboard toggles the focused weapon
    // before the finger taps Cave; in the level the keyboard walks right and
    // pauses. A phone hears only the finger.
    nlohmann::json events = nlohmann::json::array();
    events.push_back(tap(20, 0, tunnels, "down"));
    events.push_back(tap(21, 0, tunnels, "up"));
    events.push_back(key(25, "Return", true));
    events.push_back(key(26, "Return", false));
    events.push_back(tap(40, 1, cave, "down"));
    events.push_back(tap(41, 1, cave, "up"));
    events.push_back(key(120, "D", true));
    events.push_back(key(150, "Escape", true));
    events.push_back(key(151, "Escape", false));
    std::ofstream(replay_) << nlohmann::json{{"events", events}}.dump(1);

    playAsAPhone();
    ASSERT_TRUE(start(0, 5, false, replay_));
    tvx::Engine& engine = tvx::Engine::get();
    long long frame = 0;
    const auto runTo = [&](long long until) {
        for (; frame < until; ++frame)
            engine.frame(1.0f / 60.0f);
    };
    runTo(30);
    nlohmann::json d = dumpNow();
    ASSERT_EQ(d["scene"], 1) << "the loader handed over, the mouse's click on Tunnels went nowhere";
    EXPECT_EQ(d["settings"], (nlohmann::json{{"mobile", 1}}))
        << "touch controls on after the menu's erase, no weapon toggled by Return";
    const tvx::Object* controls = tvx::Engine::get().scene().find("Menu/Canvas/Controls");
    ASSERT_TRUE(controls);
    EXPECT_TRUE(controls->getComponent<tvx::Toggle>()->isOn()) << "the Touch controls toggle shows it";

    runTo(110);
    d = dumpNow();
    ASSERT_EQ(d["scene"], 2) << "the tap on Cave started the cave";
    EXPECT_TRUE(d["statics"]["GameManager.Mobile"].get<bool>());
    const Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get();
    ASSERT_TRUE(gm && gm->joystics);
    EXPECT_TRUE(gm->joystics->activeInScene()) << "the touch controls are shown";
    EXPECT_EQ(d["phone"]["touchFirst"], true);
    EXPECT_EQ(d["phone"]["dpi"], Tolvex::kPhoneDpi);
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_TRUE(player);
    const glm::vec3 before = player->position();

    runTo(240);
    EXPECT_EQ(tvx::Time::timeScale(), 1.0f) << "Escape did not pause";
    EXPECT_EQ(dumpNow()["menus"]["openPanels"], nlohmann::json::array());
    EXPECT_LT(std::abs(player->position().x - before.x), 1.0f) << "D did not walk the player";
}

TEST_P(PhoneTaps, OnAPhoneTheMenusEraseLeavesTouchControlsOn) {
    struct Device {
        bool phone;
        bool touch;
    };
    const std::filesystem::path folder = std::filesystem::path(replay_).replace_extension("");
    for (const Device c : {Device{true, true}, Device{false, false}}) {
        SetUp();
        tvx::Device::overrideMobile(c.phone);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(tvx::Settings::open(folder.string()));
        tvx::Settings::set("weaponNumber1", 1);
        std::string error;
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
        ASSERT_TRUE(tvx::SceneManager::loadScene(1));
        frames(2);
        EXPECT_EQ(tvx::Settings::has("mobile"), c.touch) << "phone " << c.phone;
        EXPECT_FALSE(tvx::Settings::has("weaponNumber1")) << "the rest is erased as ever";
        const tvx::Object* controls = tvx::Engine::get().scene().find("Menu/Canvas/Controls");
        ASSERT_TRUE(controls);
        EXPECT_EQ(controls->getComponent<tvx::Toggle>()->isOn(), c.touch) << "phone " << c.phone;
        // Held for the run, never written: the stored file stays the player's.
        ASSERT_TRUE(tvx::Settings::save());
        EXPECT_EQ(readFile(folder / "settings.json"), "{}\n");
        tvx::Settings::resetInMemory();
    }
    std::filesystem::remove_all(folder);
    // The player may still untick it for the visit.
    SetUp();
    tvx::Device::overrideMobile(true);
    ASSERT_TRUE(tvx::SceneManager::loadBuildList());
    ASSERT_TRUE(tvx::SceneManager::loadScene(1));
    frames(2);
    tvx::Object* controls = tvx::Engine::get().scene().find("Menu/Canvas/Controls");
    ASSERT_TRUE(controls);
    controls->getComponent<tvx::Toggle>()->setIsOn(false);
    EXPECT_FALSE(tvx::Settings::has("mobile"));
}

INSTANTIATE_TEST_SUITE_P(Phone, PhoneTaps, ::testing::Values(PhoneCase{"FromTheLoader"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
