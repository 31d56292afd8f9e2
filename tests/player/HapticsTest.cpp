// The player's vibrations: each cause's buzz, the preference that silences
// them, one buzz at a time per cause, and the three places that ask: the
// player hurt, an explosion close by, an enemy killed.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "core/GameManager.h"
#include "core/OnEnableEvents.h"
#include "core/PlayerPreferences.h"
#include "enemies/HealthScore.h"
#include "hazards/Destroy.h"
#include "platform/Preferences.h"
#include "platform/Vibration.h"
#include "player/Haptics.h"
#include "player/PlayerFixture.h"
#include "player/PlayerHealth.h"

namespace {

using Tolvex::Haptics;
using Counts = std::map<std::string, int>;

// Runs each test with an active player and with haptics, vibration counts and preferences cleared.
// The inherited kDt makes a frame 20 ms, which the timings below rely on.
class HapticsTest : public playertest::PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        tvx::registerPlatformComponents();
        Tolvex::registerGameComponents();
        tvx::Preferences::resetInMemory();
        Haptics::reset();
        tvx::resetVibrations();
        makePlayer({200, 200, 0});
        // Set after the base SetUp, which clears this slot. Explosions are measured from the
        // player held here.
        Tolvex::GameManager::_player = player;
        start();
        frames(1, kDt);
    }
    void TearDown() override {
        // These counts and preferences are static, so they are cleared again for whatever test
        // runs next.
        Haptics::reset();
        tvx::resetVibrations();
        tvx::Preferences::resetInMemory();
        PlayerFixture::TearDown();
    }
};

TEST_F(HapticsTest, EachCauseBuzzesOnceAndIsCountedByName) {
    for (std::string_view cause : {Haptics::hurt, Haptics::explosion, Haptics::kill}) {
        const Haptics::Buzz b = Haptics::buzzOf(cause);
        EXPECT_GT(b.strength, 0.0f) << cause;
        EXPECT_LE(b.strength, 1.0f) << cause;
        EXPECT_GT(b.milliseconds, 0) << cause;
        EXPECT_LE(b.milliseconds, 200) << cause << ": a short one";
        Haptics::ask(cause);
    }
    // An unknown cause is ignored: it gets no entry in the counts and no vibration.
    Haptics::ask("sneeze"); // no cause of this game's
    EXPECT_EQ(Haptics::askedByCause(), (Counts{{"explosion", 1}, {"hurt", 1}, {"kill", 1}}));
    EXPECT_EQ(tvx::vibrationsAsked(), 3);
}

TEST_F(HapticsTest, ACauseWaitsForItsLastBuzzToEndAndOthersDoNot) {
    Haptics::ask(Haptics::hurt); // 90 ms
    frames(2, kDt);              // 40 ms on
    // This request is dropped, not queued, and does not lengthen the wait. If it restarted the 90
    // ms, the request at 100 ms would be refused as well.
    Haptics::ask(Haptics::hurt);
    Haptics::ask(Haptics::kill);
    EXPECT_EQ(Haptics::askedByCause(), (Counts{{"hurt", 1}, {"kill", 1}}));
    frames(3, kDt); // 100 ms on: over
    Haptics::ask(Haptics::hurt);
    EXPECT_EQ(Haptics::askedByCause(), (Counts{{"hurt", 2}, {"kill", 1}}));
}

TEST_F(HapticsTest, SwitchedOffNothingIsAskedOrCounted) {
    // The other tests leave this preference unset and still buzz, so a missing value means on.
    tvx::Preferences::set(Tolvex::PlayerPreferences::hapticsKey, 0);
    Haptics::ask(Haptics::hurt);
    Haptics::explosionAt(player->position());
    EXPECT_TRUE(Haptics::askedByCause().empty());
    EXPECT_EQ(tvx::vibrationsAsked(), 0);
}

TEST_F(HapticsTest, OnlyAnExplosionCloseByIsFelt) {
    // The limit itself still counts as close. Distance is measured in a straight line: (60, -70)
    // is about 92 away and felt, while (-80, 80) is about 113 away and not felt, though neither of
    // its axes exceeds 80.
    struct Case {
        glm::vec3 offset;
        bool felt;
    } cases[] = {{{0, 0, 0}, true},
                 {{Haptics::kCloseBy, 0, 0}, true},
                 {{60, -70, 0}, true},
                 {{Haptics::kCloseBy + 1, 0, 0}, false},
                 {{-80, 80, 0}, false}};
    for (const Case& c : cases) {
        // Clears the buzz of the case before, which would otherwise still be running and hide this
        // one.
        Haptics::reset();
        Haptics::explosionAt(player->position() + c.offset);
        EXPECT_EQ(Haptics::askedByCause().count("explosion"), c.felt ? 1u : 0u)
            << c.offset.x << ", " << c.offset.y;
    }
    Haptics::reset();
    Tolvex::GameManager::_player = nullptr;
    Haptics::explosionAt({0, 0, 0});
    EXPECT_TRUE(Haptics::askedByCause().empty()) << "no player, nobody to feel it";
}

TEST_F(HapticsTest, AnEnemysBurstAsItDiesIsPartOfTheKill) {
    // The kill has to be asked first. A blast in the same frame is then swallowed, while one a
    // frame later is counted separately.
    Haptics::ask(Haptics::kill);
    Haptics::explosionAt(player->position());
    EXPECT_EQ(Haptics::askedByCause(), (Counts{{"kill", 1}}));
    frames(1, kDt);
    Haptics::explosionAt(player->position());
    EXPECT_EQ(Haptics::askedByCause(), (Counts{{"explosion", 1}, {"kill", 1}}));
}

TEST_F(HapticsTest, TheGameAsksWhenThePlayerIsHurtABlastGoesOffNearAndAnEnemyFalls) {
    auto* health = player->addComponent<PlayerHealth>();
    // The request is made inside takeDamage, so no frame is needed before the check.
    health->takeDamage(5, {});
    EXPECT_EQ(Haptics::askedByCause(), (Counts{{"hurt", 1}}));

    tvx::Object* blast = tvx::Object::create("Grenade Explosion");
    blast->setPosition(player->position() + glm::vec3(30, 0, 0));
    blast->addComponent<Tolvex::Destroy>()->CameraShake();
    EXPECT_EQ(Haptics::askedByCause().count("explosion"), 1u);

    // A kill is credited for damage fired by the player or by nobody named, but not for damage
    // from another enemy.
    struct Case {
        const char* firedBy;
        bool kill;
    } cases[] = {{"Player", true}, {"", true}, {"Enemy", false}};
    int kills = 0;
    for (const Case& c : cases) {
        tvx::Object* enemy = tvx::Object::create("Enemy");
        enemy->setPosition(player->position() + glm::vec3(20, 0, 0));
        auto* hs = enemy->addComponent<Tolvex::HealthScore>();
        hs->health = 10;
        // Its burst as it falls shakes the camera as a blast does.
        // (The template waits far off, where its own waking is not felt.)
        tvx::Object* burst = tvx::Object::create("Enemy Explosion");
        burst->setPosition({5000, 5000, 0});
        burst->addComponent<Tolvex::Destroy>();
        // The burst calls its own Destroy component when it is enabled, so the copy made where the
        // enemy falls asks for an explosion beside the player.
        burst->addComponent<OnEnableEvents>()->onEnableEvents.add(burst, "Destroy", "CameraShake");
        hs->boom = burst;
        frames(1, kDt);
        hs->takeDamage(20, {"Rifle", c.firedBy});
        frames(1, kDt); // it dies in its next frame
        frames(3, kDt); // and the kill's buzz is over
        // The flag adds 1 or 0, so the expected total runs 1, 2, 2 over the three cases.
        kills += c.kill;
        // The count is tested first because at() throws when the cause has no entry yet.
        EXPECT_EQ(Haptics::askedByCause().count("kill") ? Haptics::askedByCause().at("kill") : 0, kills)
            << "fired by \"" << c.firedBy << "\"";
        // With the four frames before it this makes 240 ms since the hit, more than the 200 ms
        // allowed for any buzz, so the next enemy starts with nothing running.
        frames(8, kDt); // any blast's buzz is over too
    }
    EXPECT_EQ(Haptics::askedByCause().at("explosion"), 2)
        << "the grenade's, and the burst of an enemy that fell to another enemy; a kill's own burst is the "
           "kill's";
}

} // namespace
