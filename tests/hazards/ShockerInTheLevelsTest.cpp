// The shockers of both levels, met by a player who stands still: they come in
// after thirty seconds; the first is set down within lobbing range of the
// player and kept there (finding the player is the enemy AI's business, tested
// with it). The
// electric-field grenades it lobs come from its launcher's pool; each shows its
// field for 3 s, burns the player standing in it, bursts into an effect of its
// own pool and goes back to the launcher's pool, to be lobbed again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hazards/ElectricFieldGrenade.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/PhysicsWorld.h"
#include "platform/RaycastHit.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "player/PlayerHealth.h"
#include "support/ReplayFixture.h"
#include "weapons/GrenadeLauncher.h"

namespace {

using tvxtest::LevelCase;

constexpr int kFrames = 60 * 44;
constexpr float kBroughtInAt = 80; // world units from the player
constexpr float kFieldFrames = 60 * Tolvex::ElectricFieldGrenade::kFieldSeconds;

// A spot in the open about a lob's length from the player, in sight of it: the
// first of sixteen directions, at a few distances, with no wall on the way and
// room to stand.
glm::vec3 openSpotNear(glm::vec3 player) {
    tvx::PhysicsWorld& physics = tvx::PhysicsWorld::get();
    constexpr uint32_t kWalls = 1;
    for (float d : {kBroughtInAt, kBroughtInAt + 8, kBroughtInAt - 8, kBroughtInAt + 16, kBroughtInAt - 16})
        for (int i = 0; i < 16; ++i) {
            const float a = glm::radians(22.5f * float(i));
            const glm::vec2 at = glm::vec2(player) + d * glm::vec2(std::cos(a), std::sin(a));
            if (!physics.linecast(glm::vec2(player), at, kWalls) && !physics.overlapCircle(at, 10, kWalls))
                return {at, 0};
        }
    ADD_FAILURE() << "no open spot near the player";
    return player;
}

using ShockerInTheLevels = tvxtest::ReplayFixture<LevelCase>;

TEST_P(ShockerInTheLevels, TheirFieldsBurnThePlayerForThreeSecondsAndGoBackToThePool) {
    const LevelCase& c = GetParam();
    ASSERT_TRUE(start(c.scene, c.seed, false, tvxtest::replaysOf("enemies") + "stand_still.json"));
    tvx::Engine& engine = tvx::Engine::get();
    int shockers = 0, firstArrival = -1, lobs = 0, reused = 0, burstsSeen = 0, burnedFrames = 0;
    int inFieldFrames = 0;
    bool broughtIn = false;
    glm::vec3 spot{0.0f};
    tvx::Ref<tvx::Object> held;
    float lowest = 1e9f;
    std::map<const tvx::Object*, int> onSince; // field grenades out, by the frame they came on
    std::vector<int> lifetimes;
    std::map<const tvx::Object*, int> timesLobbed;
    std::vector<Tolvex::ElectricFieldGrenade*> grenades;
    Tolvex::GrenadeLauncher* mortar = nullptr;
    for (int frame = 0; frame < kFrames; ++frame) {
        const PlayerHealth* health = Tolvex::GameManager::_player
                                         ? Tolvex::GameManager::_player->getComponent<PlayerHealth>()
                                         : nullptr;
        const float before = health ? health->health : 0;
        engine.frame(1.0f / 60.0f);
        tvx::Object* player = Tolvex::GameManager::_player.get();
        if (!player || !health || health->health <= 0) break;
        int here = 0;
        engine.scene().forEachObject([&](tvx::Object& o) {
            if (o.name() != "Shocker" || !o.activeInScene() || o.destroyPending()) return;
            ++here;
            if (here == 1 && !broughtIn) {
                spot = openSpotNear(player->position());
                mortar = o.getComponentInChildren<Tolvex::GrenadeLauncher>(true);
                broughtIn = true;
                firstArrival = frame;
                held = &o;
            }
            // Kept there: in the tunnels' bends its own way soon takes it out of sight.
            if (&o == held.get()) o.setPosition(spot);
        });
        shockers = std::max(shockers, here);

        grenades.clear();
        engine.scene().findComponents(grenades, true);
        bool inField = false;
        for (Tolvex::ElectricFieldGrenade* g : grenades) {
            const tvx::Object* o = &g->object();
            const bool on = o->activeInScene();
            if (on && !onSince.count(o)) {
                onSince[o] = frame;
                ++lobs;
                if (++timesLobbed[o] == 2) ++reused;
            } else if (!on && onSince.count(o)) {
                lifetimes.push_back(frame - onSince[o]);
                onSince.erase(o);
            }
            const auto& kids = o->children();
            if (on && kids.size() > 2 && kids[2]->activeInScene() &&
                glm::distance(glm::vec2(kids[2]->position()), glm::vec2(player->position())) < 14)
                inField = true;
            for (const tvx::Ref<tvx::Object>& b : g->boomPool)
                burstsSeen += b && b->activeInScene();
        }
        inFieldFrames += inField;
        burnedFrames += health->health < before;
        lowest = std::min(lowest, health->health);
    }
    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    std::printf(
        "[ %s ] %d shockers (first at frame %d), %d lobs (%d grenades lobbed twice), %zu fields over, "
        "%d frames with the player in a field, %d frames it lost health, lowest %.0f, field burns %d\n",
        c.name, shockers, firstArrival, lobs, reused, lifetimes.size(), inFieldFrames, burnedFrames, lowest,
        dump["explosives"]["fieldHits"].get<int>());
    EXPECT_GE(shockers, 1);
    EXPECT_GE(firstArrival, 30 * 60 - 5) << "they come in after thirty seconds";
    ASSERT_NE(mortar, nullptr);
    EXPECT_GE(lobs, 2);
    ASSERT_FALSE(lifetimes.empty());
    for (int frames : lifetimes)
        EXPECT_NEAR(frames, kFieldFrames, 2) << "each field shows for 3 s";
    // Every grenade ever out is one of the launcher's pool.
    for (const auto& lobbed : timesLobbed) {
        const tvx::Object* o = lobbed.first;
        EXPECT_NE(std::find_if(mortar->grenades.ObjectsPool.begin(), mortar->grenades.ObjectsPool.end(),
                               [o](const tvx::Ref<tvx::Object>& r) { return r.get() == o; }),
                  mortar->grenades.ObjectsPool.end())
            << "a grenade from outside the pool";
    }
    EXPECT_GE(reused, 1) << "a grenade back in the pool is lobbed again";
    EXPECT_GT(burstsSeen, 0) << "each field bursts into an effect";
    EXPECT_GT(inFieldFrames, 0) << "a field came down on the player";
    EXPECT_GT(dump["explosives"]["fieldHits"].get<int>(), 0);
    EXPECT_GT(burnedFrames, 0);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, ShockerInTheLevels,
                         ::testing::Values(LevelCase{"Cave", 2, 5}, LevelCase{"Tunnels", 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
