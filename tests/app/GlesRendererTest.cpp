// Phones draw through OpenGL ES: each game level drawn by SDL's OpenGL ES 2
// renderer (Mesa's, under Xvfb here) shows the same picture as the desktop
// OpenGL renderer's, within a small tolerance for the two drivers' rounding.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "player/PlayerFixture.h"

namespace {

struct Picture {
    std::vector<uint32_t> rgba;
    glm::ivec2 size{0, 0};
    std::string driver;
};

// Plays `frames` frames of the scene as `tolvex --scene N --seed 3 --fixed-dt
// 1/60` does and reads the last picture back; empty when no window opened.
Picture draw(const std::string& driver, int scene, int frames) {
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    playertest::resetPlayerSlots();
    tvx::Settings::resetInMemory();
    tvx::registerPlatformComponents();
    Tolvex::registerGameComponents();
    Tolvex::registerGameArt();
    tvx::Random::seed(3);
    Picture p;
    tvx::Display& display = tvx::Engine::get().module<tvx::Display>();
    tvx::DisplayOptions o;
    o.driver = driver;
    o.vsync = false;
    if (!display.open(o)) return p;
    p.driver = display.driverName();
    std::string error;
    EXPECT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
    EXPECT_TRUE(tvx::SceneManager::loadScene(scene));
    for (int f = 0; f < frames; ++f) {
        tvx::Engine::get().frame(1.0f / 60.0f);
        display.render();
        if (f + 1 < frames) display.present();
    }
    EXPECT_TRUE(display.readPixels(p.rgba, p.size));
    tvx::Engine::reset();
    playertest::resetPlayerSlots();
    tvx::Settings::resetInMemory();
    return p;
}

class GlesRendererTest : public ::testing::TestWithParam<int> {};

TEST_P(GlesRendererTest, TheLevelLooksAsOnTheDesktopRenderer) {
    const Picture desktop = draw("opengl", GetParam(), 60);
    if (desktop.rgba.empty()) {
        if (std::getenv("CI")) FAIL() << "no display under CI: run the tests inside xvfb-run";
        GTEST_SKIP() << "no display available (run under xvfb-run to include these tests)";
    }
    const Picture phone = draw("opengles2", GetParam(), 60);
    ASSERT_EQ(phone.driver, "opengles2") << "Mesa's OpenGL ES 2 did not open (libgles2, libegl-mesa0)";
    ASSERT_EQ(desktop.driver, "opengl");
    ASSERT_EQ(phone.size, desktop.size);

    // Two blank pictures would match too: the level shows many colours.
    std::vector<uint32_t> colours(desktop.rgba.begin(), desktop.rgba.end());
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 200);

    // Per pixel the largest channel difference; the mean over the picture and
    // the share of pixels that differ visibly.
    double sum = 0;
    size_t visible = 0;
    for (size_t i = 0; i < desktop.rgba.size(); ++i) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(
                most, std::abs(int((desktop.rgba[i] >> shift) & 255) - int((phone.rgba[i] >> shift) & 255)));
        sum += most;
        visible += most > 24;
    }
    const double mean = sum / double(desktop.rgba.size());
    const double share = double(visible) / double(desktop.rgba.size());
    RecordProperty("mean_difference", std::to_string(mean));
    RecordProperty("visible_share", std::to_string(share));
    std::printf("scene %d: mean difference %.4f of 255, %.4f%% of pixels differ by more than 24\n",
                GetParam(), mean, share * 100);
    EXPECT_LT(mean, 1.0);
    EXPECT_LT(share, 0.005);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, GlesRendererTest, ::testing::Values(2, 3),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

} // namespace
