// The player can be found at a glance in the thick of a fight: in busy frames
// of the game playing itself (both levels, several seeds; each frame named
// below with what makes it busy), the luminance contrast between the player's
// pixels on the screen and a ring of pixels around them is at least 3:1, the
// least contrast WCAG asks of a graphic that must be made out.
//
// The player's pixels are found from its object's position, its sprite (the
// frame drawn, its flip and pivot) and the main camera: a screen pixel belongs
// to the player when its centre falls on a fully opaque texel of the sprite
// (the figure) whose four neighbours are the figure too (the body, inside its
// outline); the ring is every other screen pixel within two world units of
// the figure, whatever is drawn there (the outline, a shadow, the floor, an
// enemy, an explosion). Each side's luminance is WCAG's relative luminance
// averaged over its pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "autoplay/AutoPlayer.h"
#include "core/GameManager.h"
#include "platform/Camera.h"
#include "platform/Display.h"
#include "platform/ParticleSystem.h"
#include "platform/PointLight.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Sprites.h"
#include "support/ReplayFixture.h"
#include "support/TestWindow.h"

namespace {

// What makes a frame busy, checked in the scene as the frame is drawn, so a
// change of play that moves the fight away from the named frame is caught
// rather than measured on an empty floor.
enum class Busy { Touching, Explosion, Flames, Bloom };

const char* nameOf(Busy b) {
    switch (b) {
    case Busy::Touching:
        return "touching an enemy";
    case Busy::Explosion:
        return "in an explosion";
    case Busy::Flames:
        return "in its flames";
    default:
        return "in a bloom";
    }
}

struct BusyFrame {
    int frame;
    Busy busy;
};

struct Fight {
    const char* name;
    int scene;
    uint64_t seed;
    std::vector<BusyFrame> frames; // in order
};

// `tolvex --scene N --seed S --autoplay`, at these frames (--at-frame).
const std::vector<Fight> kFights = {
    {"cave, seed 5", 2, 5, {{35, Busy::Explosion}, {650, Busy::Flames}, {2590, Busy::Touching}}},
    {"cave, seed 7", 2, 7, {{1352, Busy::Explosion}, {2227, Busy::Bloom}, {3880, Busy::Touching}}},
    {"cave, seed 11",
     2,
     11,
     {{1375, Busy::Explosion}, {1455, Busy::Bloom}, {2900, Busy::Flames}, {3850, Busy::Touching}}},
    {"tunnels, seed 5", 3, 5, {{2140, Busy::Bloom}, {2810, Busy::Explosion}, {4400, Busy::Flames}}},
    {"tunnels, seed 7", 3, 7, {{1785, Busy::Explosion}, {2500, Busy::Flames}, {3570, Busy::Touching}}},
    {"tunnels, seed 11",
     3,
     11,
     {{1172, Busy::Explosion}, {1250, Busy::Bloom}, {1505, Busy::Bloom}, {3740, Busy::Touching}}},
};

constexpr float kLeastContrast = 3.0f;
constexpr float kRingWidth = 2.0f; // world units round the figure

double linear(uint32_t channel) {
    const double c = double(channel) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG's relative luminance of an RGBA8 pixel (R in the lowest byte).
double luminance(uint32_t rgba) {
    return 0.2126 * linear(rgba & 255) + 0.7152 * linear((rgba >> 8) & 255) +
           0.0722 * linear((rgba >> 16) & 255);
}

bool isUnder(const tvx::Object* o, const std::set<std::string>& names) {
    for (; o; o = o->parent())
        if (names.count(o->name())) return true;
    return false;
}

bool frameIsBusy(Busy busy, glm::vec2 player) {
    static const std::set<std::string> explosions = {"Enemy Explosion", "Grenade Explosion", "Barrel Blast"};
    static const std::set<std::string> blooms = {"Crystal Shrine", "Electric Field", "Burning Ground",
                                                 "Field Burst"};
    bool found = false;
    tvx::Engine::get().scene().forEachObject([&](const tvx::Object& o) {
        if (found || !o.activeInScene()) return;
        const float d = glm::length(glm::vec2(o.position()) - player);
        switch (busy) {
        case Busy::Touching:
            found = o.tag() == "Enemy" && d < 13.0f;
            break;
        case Busy::Flames:
            if (o.name() == "Flames")
                if (const auto* p = o.getComponent<tvx::ParticleSystem>()) found = p->particleCount() > 10;
            break;
        default:
            if (const auto* l = o.getComponent<tvx::PointLight>())
                found = l->shines() && l->intensity >= 0.5f && d < l->range * 0.4f &&
                        isUnder(&o, busy == Busy::Explosion ? explosions : blooms);
            break;
        }
    });
    return found;
}

struct Contrast {
    double player = 0, ring = 0; // mean relative luminances
    size_t playerPixels = 0, ringPixels = 0;
    double ratio() const { return (std::max(player, ring) + 0.05) / (std::min(player, ring) + 0.05); }
};

// Measures the picture `rgba` (rows top to bottom) around the player.
Contrast measure(const std::vector<uint32_t>& rgba, glm::ivec2 size, const tvx::Object& player) {
    const auto* renderer = player.getComponent<tvx::SpriteRenderer>();
    const tvx::SpriteInfo* info = renderer ? renderer->spriteInfo() : nullptr;
    const tvx::Camera* cam = tvx::Camera::main();
    Contrast c;
    if (!info || !cam) return c;
    const std::span<const uint32_t> texels = tvx::Sprites::pixels(renderer->sprite);
    const glm::ivec2 s = info->size;
    // The figure: the sprite's fully opaque texels (a soft shadow round it is not the figure).
    auto figure = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < s.x && y < s.y && (texels[size_t(y * s.x + x)] >> 24) >= 250;
    };
    // The body: figure texels whose four neighbours are figure too.
    auto body = [&](int x, int y) {
        return figure(x, y) && figure(x - 1, y) && figure(x + 1, y) && figure(x, y - 1) && figure(x, y + 1);
    };
    // Each texel's distance to the figure, over the sprite and a margin round it.
    const int m = int(std::ceil(kRingWidth));
    const int fw = s.x + 2 * m, fh = s.y + 2 * m;
    std::vector<float> distance(size_t(fw * fh), 1e9f);
    for (int y = 0; y < s.y; ++y)
        for (int x = 0; x < s.x; ++x)
            if (figure(x, y))
                for (int v = 0; v < fh; ++v)
                    for (int u = 0; u < fw; ++u) {
                        float& d = distance[size_t(v * fw + u)];
                        d = std::min(d, std::hypot(float(u - m - x), float(v - m - y)));
                    }
    const glm::vec2 centre{player.position()};
    const float reach = float(std::max(s.x, s.y)) * 0.5f + kRingWidth + 2.0f;
    const glm::vec3 lo = cam->worldToScreen({centre - reach, 0}),
                    hi = cam->worldToScreen({centre + reach, 0});
    double sumPlayer = 0, sumRing = 0;
    for (int sy = std::max(0, int(lo.y)); sy < std::min(size.y, int(hi.y) + 1); ++sy)
        for (int sx = std::max(0, int(lo.x)); sx < std::min(size.x, int(hi.x) + 1); ++sx) {
            const glm::vec3 world = cam->screenToWorld({float(sx) + 0.5f, float(sy) + 0.5f, 0});
            glm::vec2 local{player.inverseTransformPoint(world)};
            if (renderer->flipX) local.x = -local.x;
            // Texel coordinates from the sprite's top-left corner, rows down.
            const int x = int(std::floor(local.x + info->pivot.x * float(s.x)));
            const int y = s.y - 1 - int(std::floor(local.y + info->pivot.y * float(s.y)));
            if (x < -m || y < -m || x >= s.x + m || y >= s.y + m) continue;
            // The picture's rows run top to bottom, screen points bottom to top.
            const uint32_t px = rgba[size_t((size.y - 1 - sy) * size.x + sx)];
            if (body(x, y)) {
                sumPlayer += luminance(px);
                ++c.playerPixels;
            } else if (distance[size_t((y + m) * fw + x + m)] <= kRingWidth) {
                sumRing += luminance(px);
                ++c.ringPixels;
            }
        }
    c.player = c.playerPixels ? sumPlayer / double(c.playerPixels) : 0;
    c.ring = c.ringPixels ? sumRing / double(c.ringPixels) : 0;
    return c;
}

class window : public tvxtest::ReplayFixture<int> {
  protected:
    void TearDown() override {
        Tolvex::autoPlayer().reset();
        tvxtest::ReplayFixture<int>::TearDown();
    }
};

TEST_F(window, PlayerStandsOutInBusyFights) {
    for (const Fight& fight : kFights) {
        SCOPED_TRACE(fight.name);
        tvx::Engine::reset();
        playertest::resetPlayerSlots();
        tvx::Settings::resetInMemory();
        Tolvex::autoPlayer().reset();
        tvx::Display& display = tvx::Engine::get().module<tvx::Display>();
        tvx::DisplayOptions o;
        o.vsync = false;
        TVX_OPEN_TEST_WINDOW(display, o);
        tvx::Random::seed(fight.seed);
        tvx::CommandLine cli;
        cli.scene = fight.scene;
        Tolvex::GameOptions options;
        options.autoplay = true;
        const tvx::GameHooks hooks = Tolvex::gameHooks(options);
        hooks.configure(cli);
        std::string error;
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
        ASSERT_TRUE(tvx::SceneManager::loadScene(fight.scene));
        int frame = 0;
        for (const BusyFrame& busy : fight.frames) {
            // Only the frames measured are drawn: the game plays the same drawn or not.
            for (; frame < busy.frame; ++frame) {
                hooks.autoplay();
                tvx::Engine::get().frame(1.0f / 60.0f);
            }
            const tvx::Object* player = Tolvex::GameManager::_player.get();
            ASSERT_TRUE(player && player->activeInScene()) << "frame " << busy.frame;
            EXPECT_TRUE(frameIsBusy(busy.busy, glm::vec2(player->position())))
                << "frame " << busy.frame << " no longer has the player " << nameOf(busy.busy);
            display.render();
            std::vector<uint32_t> rgba;
            glm::ivec2 size{0};
            ASSERT_TRUE(display.readPixels(rgba, size));
            display.present();
            const Contrast c = measure(rgba, size, *player);
            ASSERT_GT(c.playerPixels, 20u) << "frame " << busy.frame;
            ASSERT_GT(c.ringPixels, 20u) << "frame " << busy.frame;
            const glm::vec3 at = tvx::Camera::main()->worldToScreen(player->position());
            std::printf("%-17s frame %4d, %-18s player %.3f, ring %.3f: %.2f:1 (at %d, %d)\n", fight.name,
                        busy.frame, nameOf(busy.busy), c.player, c.ring, c.ratio(), int(at.x),
                        size.y - int(at.y));
            EXPECT_GE(c.ratio(), kLeastContrast) << "frame " << busy.frame << ", " << nameOf(busy.busy)
                                                 << ": player " << c.player << ", ring " << c.ring;
        }
        Tolvex::autoPlayer().reset();
        tvx::Engine::reset();
    }
}

} // namespace
