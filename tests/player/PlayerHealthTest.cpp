/*
 * Follows the player's health from damage and healing through the bar and the event lists to death
 * and the scene reload, and then tests the pickups that heal. A hit or a heal changes the number
 * and the bar at once, but death is noticed only when the next frame runs: that frame shows the
 * text, fires the event, slows time and schedules the load. Tests therefore call a method, run
 * frames and only then look for death. Time scale, fixed step and asset root are global, so the
 * fixture resets them after each test.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Assets.h"
#include "platform/Collision.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "player/AddHealth.h"
#include "player/PlayerFixture.h"
#include "player/PlayerHealth.h"

namespace {

class PlayerHealthTest : public playertest::PlayerFixture {
  protected:
    // The player here has only its health; makePlayer and makeCamera are not called. Bar, text and
    // scene number are assigned before the first frame, so the component never runs a frame
    // without them.
    void SetUp() override {
        PlayerFixture::SetUp();
        tvx::registerPlatformComponents();
        playerObject = tvx::Object::create("Player");
        playerObject->setTag("Player");
        health = playerObject->addComponent<PlayerHealth>();
        auto* barObject = tvx::Object::create("Health Bar");
        bar = barObject->addComponent<tvx::Image>();
        bar->imageType = tvx::ImageType::Filled;
        health->HealthImage = bar;
        deathText = tvx::Object::create("Death Text");
        deathText->setActive(false);
        health->DeathText = deathText;
        health->sceneNumber = 1;
        frames(1);
    }
    void TearDown() override {
        // A death leaves time at half speed and the physics step halved. Both are global and would
        // slow the tests that follow.
        tvx::Time::setTimeScale(1);
        tvx::Time::setFixedDeltaTime(0.02f);
        tvx::Assets::setRoot("");
        // The path is empty unless makeScenes ran, so tests without scenes delete nothing.
        if (!assets_.empty()) std::filesystem::remove_all(assets_);
        PlayerFixture::TearDown();
    }

    // Two tiny scenes to reload into: 0 and 1, the one the player's death loads.
    void makeScenes() {
        // The process id keeps test processes that run side by side out of each other's directory.
        assets_ = std::filesystem::temp_directory_path() / ("tolvex-player-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets_ / "scenes");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(assets_ / "scenes" / "a.json") << R"({"objects": [{"name": "A"}]})";
        std::ofstream(assets_ / "scenes" / "b.json") << R"({"objects": [{"name": "After Death"}]})";
        tvx::Assets::setRoot(assets_.string());
        tvx::SceneManager::setBuildList({"scenes/a.json", "scenes/b.json"});
    }

    // Only the other object is filled in; the rest of the contact keeps its defaults.
    tvx::Collision bulletHit(tvx::Object* bullet) {
        tvx::Collision c;
        c.other = bullet;
        return c;
    }

    tvx::Object* playerObject = nullptr;
    PlayerHealth* health = nullptr;
    tvx::Image* bar = nullptr;
    tvx::Object* deathText = nullptr;
    std::filesystem::path assets_;
};

TEST_F(PlayerHealthTest, StartsFullAndShowsDamageOnTheBar) {
    EXPECT_EQ(health->health, 100);
    const int hurt = counterOn(health->playerEvents.onPlayerDeacreaseHealth);
    health->laserDamage(25.5f);
    EXPECT_FLOAT_EQ(health->health, 74.5f);
    // The bar shows health divided by start health, 74.5 / 100, and is up to date before any frame
    // runs.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.745f);
    EXPECT_EQ(counters[size_t(hurt)]->count, 1);
    frames(1);
    EXPECT_FALSE(deathText->activeSelf());
}

TEST_F(PlayerHealthTest, EachEnemyBulletCostsOneAndOnlyEnemyBulletsCount) {
    auto* bullet = tvx::Object::create("Bullet");
    bullet->setTag("EnemyBullet");
    auto* friendly = tvx::Object::create("Own Bullet");
    friendly->setTag("Bullet");
    // 1.5 - 1 - 1 = -0.5: health may go below zero, while the bar stops at 0. The friendly bullet
    // costs nothing.
    health->health = 1.5f;
    // Two in one physics step: both count, and death waits for the next frame.
    health->onContact(bulletHit(bullet));
    health->onContact(bulletHit(bullet));
    health->onContact(bulletHit(friendly));
    EXPECT_FLOAT_EQ(health->health, -0.5f);
    EXPECT_FALSE(deathText->activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    frames(1);
    EXPECT_TRUE(deathText->activeSelf());
}

TEST_F(PlayerHealthTest, HealingHasNoCeilingButTheBarDoes) {
    health->health = 90;
    const int healed = counterOn(health->playerEvents.onPlayerEncreaseHealth);
    health->GetMoreHealth(30);
    EXPECT_EQ(health->health, 120);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(counters[size_t(healed)]->count, 1);
    // This raises the start health from 100 to 160 and leaves health at 120, so the bar falls from
    // full to 120 / 160 = 0.75.
    health->GetMoreStartHealth(60);
    frames(1);
    EXPECT_EQ(health->startHealth, 160);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
}

TEST_F(PlayerHealthTest, ExactlyZeroIsDeath) {
    const int died = counterOn(health->playerEvents.onPlayerDies);
    health->laserDamage(100);
    frames(1);
    EXPECT_TRUE(deathText->activeSelf());
    EXPECT_EQ(counters[size_t(died)]->count, 1);
    // One death step has run already and three more follow, so a listener on this event has to
    // cope with repeated calls.
    frames(3);
    EXPECT_EQ(counters[size_t(died)]->count, 4) << "the death step repeats every frame while dead";
}

TEST_F(PlayerHealthTest, DeathSlowsTheGameAndReloadsOneGameSecondLater) {
    makeScenes();
    const float dt = 1.0f / 60.0f;
    health->laserDamage(200);
    frames(1, dt);
    EXPECT_FLOAT_EQ(tvx::Time::timeScale(), 0.5f);
    // The physics step is halved along with the time scale, 0.02 * 0.5, so there are as many steps
    // per real second as before.
    EXPECT_FLOAT_EQ(tvx::Time::fixedDeltaTime(), 0.01f);
    const double deathTime = tvx::Time::time();
    // One game second at half speed is two real seconds: 120 frames of 1/60.
    frames(115, dt);
    EXPECT_FLOAT_EQ(tvx::Time::timeScale(), 0.5f) << "still slowed until the load";
    // 115 frames at half speed are about 0.96 game seconds, just short of the load; -1 shows that
    // no scene from the build list is loaded yet.
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), -1);
    // This makes 125 frames, about 1.04 game seconds. The death step has repeated in the frames
    // before the load, so a repeat must not start the one-second wait again.
    frames(10, dt);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), 1);
    EXPECT_FLOAT_EQ(tvx::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(tvx::Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(scene().find("After Death", true));
    // Game time runs on across the load, so both readings come from the same clock.
    EXPECT_GE(tvx::Time::time() - deathTime, 1.0 - 1e-6);
}

TEST_F(PlayerHealthTest, HealingAfterDeathStopsTheDeathStepsButNotTheReload) {
    makeScenes();
    const int died = counterOn(health->playerEvents.onPlayerDies);
    health->laserDamage(120);
    frames(2);
    // Health goes from -20 to 30, so the count stays at the two steps already run. Nothing undoes
    // the first death step, though: time stays slow and the scheduled load still comes.
    health->GetMoreHealth(50);
    frames(5);
    EXPECT_EQ(counters[size_t(died)]->count, 2);
    EXPECT_FLOAT_EQ(tvx::Time::timeScale(), 0.5f);
    frames(130);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), 1);
}

TEST_F(PlayerHealthTest, AMissingDeathTextIsReportedAndTheRestRuns) {
    // Without the text object the death step logs a message and carries on, so the slowdown and
    // the pending load have to be there all the same.
    health->DeathText = nullptr;
    health->laserDamage(100);
    frames(1);
    EXPECT_TRUE(tvx::log::contains("Put 'Death Text' gameobject to 'PlayerHealth'"));
    EXPECT_FLOAT_EQ(tvx::Time::timeScale(), 0.5f);
    EXPECT_TRUE(health->isInvoking("LoadScene"));
}

// A pickup in the player's way, in a real physics world.
class HealthPickupTest : public PlayerHealthTest {
  protected:
    // The base SetUp has to run first, since it creates the player that gets a body and a collider
    // here. Health starts at 50 to leave room for a heal to show.
    void SetUp() override {
        PlayerHealthTest::SetUp();
        auto* body = playerObject->addComponent<tvx::RigidBody>();
        body->freezeRotation = true;
        playerObject->addComponent<tvx::CircleCollider>()->radius = 6;
        playerObject->setPosition({0, 0, 0});
        health->health = 50;
        playerBody = body;
    }
    tvx::Object* pickup(glm::vec3 at, bool trigger, int value) {
        auto* p = tvx::Object::create("Health Pickup");
        p->setPosition(at);
        auto* c = p->addComponent<tvx::CircleCollider>();
        c->radius = 5;
        c->isTrigger = trigger;
        p->addComponent<AddHealth>()->healthValue = value;
        return p;
    }
    tvx::RigidBody* playerBody = nullptr;
};

TEST_F(HealthPickupTest, WalkingIntoAPickupHealsOnceAndRemovesIt) {
    for (bool trigger : {true, false}) {
        playerObject->setPosition({0, 0, 0});
        // The reference turns false once the object is destroyed, so it can be tested after the
        // pickup is gone, where a plain pointer would dangle.
        tvx::Ref<tvx::Object> p = pickup({40, 0, 0}, trigger, 30);
        // Health carries over from the first round, 50 to 80 to 110, so each round compares with
        // its own start. A pickup that healed twice would add 60.
        const float before = health->health;
        for (int i = 0; i < 60 && p; ++i) {
            // The velocity is set again every frame so that contact with the solid pickup cannot
            // bring the player to rest. At 2 units a frame the circles, radii 6 and 5, meet after
            // about 15 frames, well within the 60 allowed.
            playerBody->setVelocity({100, 0});
            frames(1, 0.02f);
        }
        EXPECT_FALSE(p) << (trigger ? "trigger" : "solid") << " pickup is gone";
        EXPECT_EQ(health->health, before + 30) << (trigger ? "trigger" : "solid");
    }
}

TEST_F(HealthPickupTest, OtherObjectsLeaveThePickupAlone) {
    auto* crate = tvx::Object::create("Crate");
    crate->setTag("Untagged");
    crate->addComponent<tvx::RigidBody>();
    crate->addComponent<tvx::CircleCollider>();
    crate->setPosition({100, 0, 0});
    tvx::Ref<tvx::Object> p = pickup({130, 0, 0}, true, 30);
    // 40 frames of 2 units take the crate from x 100 to about 180, right across the pickup at 130.
    // The player stays at 0, out of reach.
    for (int i = 0; i < 40; ++i) {
        crate->getComponent<tvx::RigidBody>()->setVelocity({100, 0});
        frames(1, 0.02f);
    }
    EXPECT_TRUE(p);
    EXPECT_EQ(health->health, 50);
}

} // namespace
