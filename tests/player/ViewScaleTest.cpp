// The camera's sizes on a screen of known density: one factor for both, from
// the density and the screen's height, exactly 1 without a density.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Sprites.h"
#include "player/CameraMovement.h"
#include "player/PlayerFixture.h"
#include "player/ViewScale.h"
#include "support/GameFixture.h"

namespace {

using Tolvex::kPlayerMillimetres;
using Tolvex::kPlayerShareOfView;
using Tolvex::viewScale;

// The player's height on a screen `pixelsHigh` tall at `dpi`, with the view
// at maxCameraSize scaled by `factor`.
float playerMillimetres(float dpi, float pixelsHigh, float factor) {
    return kPlayerShareOfView / factor * pixelsHigh / dpi * 25.4f;
}

struct ScaleCase {
    const char* name;
    float dpi;
    float pixelsHigh;
    float factor; // expected
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ViewScaleTable, ScalesBothSizesSoThePlayerStandsSixMillimetresTall) {
    const ScaleCase& c = GetParam();
    const float k = viewScale(c.dpi, c.pixelsHigh);
    EXPECT_NEAR(k, c.factor, 5e-4f);
    EXPECT_LE(k, 1.0f) << "never a wider view than the scene's";
    if (c.dpi > 0 && c.pixelsHigh > 0) {
        EXPECT_GE(playerMillimetres(c.dpi, c.pixelsHigh, k), kPlayerMillimetres - 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ViewScaleTable,
    ::testing::Values(
        // 6.5" 2400 x 1080: the screen is 67.7 mm high, the player 3.4 mm at the scene's view.
        ScaleCase{"Phone405At1080", 405, 1080, 0.5644f},
        ScaleCase{"Phone405At720", 405, 720, 0.3763f}, // --phone in a default window
        ScaleCase{"Phone460At1440", 460, 1440, 0.6626f},
        ScaleCase{"Tablet264At1536", 264, 1536, 1.0f}, // 147.8 mm high: 7.4 mm already
        ScaleCase{"Monitor96At1080", 96, 1080, 1.0f}, ScaleCase{"NoDensity", 0, 1080, 1.0f},
        ScaleCase{"NoScreen", 405, 0, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewScale, WithoutADensityTheFactorIsExactlyOne) {
    for (const float h : {240.0f, 720.0f, 1080.0f, 1440.0f, 8192.0f}) {
        EXPECT_EQ(viewScale(0, h), 1.0f);
        EXPECT_EQ(viewScale(-1, h), 1.0f);
    }
}

// The share the factor is made from is the one the levels show: the player's
// drawn height against the view at the camera's largest size.
class ViewScaleInTheScene : public tvxtest::GameFixture {
  public:
    ViewScaleInTheScene() : GameFixture(5) {}
    void TearDown() override {
        playertest::resetPlayerSlots();
        GameFixture::TearDown();
    }
};

TEST_F(ViewScaleInTheScene, TheShareIsThePlayersDrawnHeightInTheLargestView) {
    ASSERT_TRUE(tvx::SceneManager::loadBuildList());
    for (const int scene : {2, 3}) {
        ASSERT_TRUE(tvx::SceneManager::loadScene(scene));
        frames(1);
        const auto* follow = tvx::Engine::get().scene().findComponent<Tolvex::CameraMovement>(true);
        const tvx::Object* player = Tolvex::GameManager::_player.get();
        ASSERT_TRUE(follow && player);
        const auto* sprite = player->getComponent<tvx::SpriteRenderer>();
        ASSERT_TRUE(sprite);
        const tvx::SpriteInfo* info = tvx::Sprites::find(sprite->sprite);
        ASSERT_TRUE(info);
        // Rows of the figure itself: its opaque pixels, not the soft halo
        // round it.
        const auto pixels = tvx::Sprites::pixels(sprite->sprite);
        int top = -1, bottom = -1;
        for (int y = 0; y < info->size.y; ++y)
            for (int x = 0; x < info->size.x; ++x)
                if ((pixels[size_t(y * info->size.x + x)] >> 24) >= 250) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        const float drawn = float(bottom - top + 1) * player->lossyScale().y;
        EXPECT_FLOAT_EQ(drawn / (2.0f * follow->maxCameraSize), kPlayerShareOfView) << "scene " << scene;
        std::printf("[ scene %d ] player %g units in a view of %g (rest) to %g (speed): %.1f%% to %.1f%%\n",
                    scene, drawn, 2 * follow->minCameraSize, 2 * follow->maxCameraSize,
                    100 * drawn / (2 * follow->minCameraSize), 100 * drawn / (2 * follow->maxCameraSize));
    }
    const float k = viewScale(405, 1080);
    std::printf(
        "[ 405 dpi, 1080 px ] factor %.4f; player at speed %.2f mm -> %.2f mm, at rest %.2f mm -> %.2f mm\n",
        k, playerMillimetres(405, 1080, 1), playerMillimetres(405, 1080, k),
        playerMillimetres(405, 1080, 1) * 150 / 125, playerMillimetres(405, 1080, k) * 150 / 125);
}

// The follow itself: the scene's sizes times the factor, the view opening at
// the scaled size; exactly the scene's without a density.
class ViewScaleCamera : public playertest::PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        makePlayer();
        makeCamera(Tolvex::AfterFrame, {0, 2000, 0, 1200});
        follow->smoothValue = 5;
    }
    void TearDown() override {
        tvx::Screen::setDpi(0);
        PlayerFixture::TearDown();
    }
};

TEST_F(ViewScaleCamera, WithoutADensityTheSizesAreTheScenesExactly) {
    start();
    frames(1, kDt);
    const float first = camera->size;
    frames(300, kDt);
    EXPECT_EQ(camera->size, 100.0f) << "at rest: minCameraSize, bit for bit";
    EXPECT_EQ(follow->minCameraSize, 100.0f);
    EXPECT_EQ(follow->maxCameraSize, 150.0f) << "the designer's fields are left as they are";
    EXPECT_EQ(first, 100.0f);
}

TEST_F(ViewScaleCamera, WithADensityBothSizesShrinkByTheFactor) {
    tvx::Screen::setDpi(405);
    const float k = viewScale(405, float(tvx::Screen::height()));
    ASSERT_LT(k, 1.0f);
    start();
    frames(1, kDt);
    EXPECT_NEAR(camera->size, 100.0f * k, 1e-3f) << "the level opens on the scaled view, no zoom toward it";
    frames(300, kDt);
    EXPECT_NEAR(camera->size, 100.0f * k, 1e-3f) << "at rest";
    move->moveSpeed = 200; // past the cut-off
    player->setPosition({100, 600, 0});
    tvx::Input::feedKey("D", true);
    frames(300, kDt);
    EXPECT_NEAR(camera->size, 150.0f * k, 1e-2f) << "at speed";
    EXPECT_EQ(follow->maxCameraSize, 150.0f);
}

} // namespace
