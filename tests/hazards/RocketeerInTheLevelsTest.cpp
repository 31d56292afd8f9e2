// The rocketeers of both levels, met by a player who stands still: they come
// in after twenty seconds; the first is set down beside the player (the levels are
// wide, and finding the player is the enemy AI's business, tested with it), and
// the rockets it fires pick the player, hunt it and strike it.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "hazards/Rocket.h"
#include "platform/Engine.h"
#include "platform/Reflection.h"
#include "platform/Scene.h"
#include "player/PlayerHealth.h"
#include "support/ReplayFixture.h"

namespace {

using tvxtest::LevelCase;

constexpr int kFrames = 60 * 34;
constexpr float kBroughtInAt = 40; // world units to the player's right

using RocketeerInTheLevels = tvxtest::ReplayFixture<LevelCase>;

TEST_P(RocketeerInTheLevels, TheirRocketsHuntThePlayerAndHurtIt) {
    const LevelCase& c = GetParam();
    ASSERT_TRUE(start(c.scene, c.seed, false, tvxtest::replaysOf("enemies") + "stand_still.json"));
    tvx::Engine& engine = tvx::Engine::get();
    tvx::registerComponent<playertest::EventCounter>("EventCounter");
    tvx::Object* counterObject = tvx::Object::create("Rocket Hits");
    auto* hits = counterObject->addComponent<playertest::EventCounter>();
    std::set<Tolvex::Rocket*> hooked;
    int rocketeers = 0, hunting = 0;
    bool broughtIn = false;
    std::vector<Tolvex::Rocket*> rockets;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.frame(1.0f / 60.0f);
        tvx::Object* player = Tolvex::GameManager::_player.get();
        if (!player || !player->getComponent<PlayerHealth>() ||
            player->getComponent<PlayerHealth>()->health <= 0)
            break;
        rockets.clear();
        engine.scene().findComponents(rockets);
        for (Tolvex::Rocket* r : rockets) {
            if (r->AIMTarget != Tolvex::target::player) continue;
            if (hooked.insert(r).second) r->onHitPlayer.add(counterObject, "EventCounter", "Count");
            if (r->target.get() == player) ++hunting;
        }
        int here = 0;
        engine.scene().forEachObject([&](tvx::Object& o) {
            if (o.name() != "Rocketeer" || !o.activeInScene()) return;
            ++here;
            // The first to arrive is brought within sight, as if it had found its own way.
            if (here == 1 && !broughtIn) {
                o.setPosition(player->position() + glm::vec3(kBroughtInAt, 0, 0));
                broughtIn = true;
            }
        });
        rocketeers = std::max(rocketeers, here);
    }
    std::printf("[ %s ] %d rocketeers, %d rockets, %d rocket-frames hunting the player, %d hits\n", c.name,
                rocketeers, int(hooked.size()), hunting, hits->count);
    EXPECT_GE(rocketeers, 2);
    EXPECT_GT(hunting, 0);
    EXPECT_GE(hits->count, 1);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, RocketeerInTheLevels,
                         ::testing::Values(LevelCase{"Cave", 2, 5}, LevelCase{"Tunnels", 3, 35}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
