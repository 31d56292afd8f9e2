// What a hit, low health and death show and sound like: the flash, the red
// edge from the hit's side, the heartbeat with the bar's throb, the number on
// the bar, and the burst and the body's fall.
#include <string>

#include <gtest/gtest.h>

#include "core/Damage.h"
#include "platform/Collision.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "player/HurtOverlay.h"
#include "player/PlayerFixture.h"
#include "player/PlayerHealth.h"
#include "player/PlayerHurt.h"

namespace {

// The order is a contract: these values index overlay->alpha() and match the edges array in SetUp,
// so left, right, top, bottom must stay in step in both places.
enum Edge { kLeft, kRight, kTop, kBottom };

class PlayerHurtTest : public playertest::PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        tvx::registerPlatformComponents();
        playerObject = tvx::Object::create("Player");
        playerObject->setPosition({200, 100, 0});
        sprite = playerObject->addComponent<tvx::SpriteRenderer>();
        sprite->sprite = "player_idle_0";
        health = playerObject->addComponent<PlayerHealth>();
        bar = tvx::Object::create("Bar")->addComponent<tvx::Image>();
        // Set before the first frame, so this is the resting colour the heartbeat test expects
        // back once the throb ends.
        bar->color = {0.9f, 0.2f, 0.25f, 1};
        health->HealthImage = bar;
        number = tvx::Object::create("Value")->addComponent<tvx::Text>();
        health->HealthText = number;
        hurt = playerObject->addComponent<PlayerHurt>();
        tvx::Object* o = tvx::Object::create("Hurt Overlay");
        overlay = o->addComponent<HurtOverlay>();
        // Pointers to the overlay's four reference fields, in Edge order, so the loop below can
        // give each one its own child image.
        tvx::Ref<tvx::Image>* edges[4] = {&overlay->left, &overlay->right, &overlay->top, &overlay->bottom};
        for (auto* e : edges)
            *e = tvx::Object::create("Edge", o)->addComponent<tvx::Image>();
        hurt->overlay = overlay;
        // One frame runs before a test's own steps, so the components have been through a frame
        // with all their references in place.
        frames(1);
    }
    // The time scale and the fixed step are global and the death test ends in slow motion, so both
    // are put back here or the next test would run at the wrong speed.
    void TearDown() override {
        tvx::Time::setTimeScale(1);
        tvx::Time::setFixedDeltaTime(0.02f);
        PlayerFixture::TearDown();
    }
    // Index of the edge with the highest alpha. A tie goes to the lower index, so a fully dark
    // overlay reads as kLeft; a check for the left edge needs a separate look at its alpha to
    // prove that it is lit.
    int brightest() const {
        int best = 0;
        for (int e = 1; e < 4; ++e)
            if (overlay->alpha(e) > overlay->alpha(best)) best = e;
        return best;
    }

    tvx::Object* playerObject = nullptr;
    tvx::SpriteRenderer* sprite = nullptr;
    PlayerHealth* health = nullptr;
    tvx::Image* bar = nullptr;
    tvx::Text* number = nullptr;
    PlayerHurt* hurt = nullptr;
    HurtOverlay* overlay = nullptr;
};

TEST_F(PlayerHurtTest, EveryHitFlashesThreeFramesAndLightsTheEdgeOnItsSide) {
    struct Case {
        glm::vec2 from; // the dealer, from the player
        Edge edge;
    };
    // Each offset has one dominant axis and a small part on the other, with y pointing up: {-40,
    // 5} is mostly left and {3, 60} mostly above. The small part must not change the chosen edge.
    for (const Case& c :
         {Case{{-40, 5}, kLeft}, Case{{50, -10}, kRight}, Case{{3, 60}, kTop}, Case{{-2, -30}, kBottom}}) {
        frames(40); // the last case's pulse gone
        EXPECT_FLOAT_EQ(overlay->alpha(c.edge), 0.0f);
        Tolvex::DamageSource source{"Laser", "Enemy", glm::vec2(playerObject->position()) + c.from};
        health->takeDamage(6, source);
        for (int f = 0; f < 3; ++f) {
            frames(1);
            EXPECT_EQ(sprite->sprite, "player_hit") << "frame " << f;
            // The counter reads 2, 1, 0 over the three frames and the hit sprite still shows at 0;
            // the frame after that brings the old sprite back.
            EXPECT_EQ(hurt->hurtFlash, 2 - f);
            EXPECT_EQ(brightest(), c.edge) << c.from.x << ", " << c.from.y;
        }
        frames(1);
        EXPECT_EQ(sprite->sprite, "player_idle_0") << "the animation's frame is back";
        EXPECT_GT(overlay->alpha(c.edge), 0.0f) << "the glow outlasts the flash";
    }
    frames(40);
    for (int e = 0; e < 4; ++e)
        EXPECT_FLOAT_EQ(overlay->alpha(e), 0.0f) << "faded";

    // An enemy bullet tells its side by where it touched.
    tvx::Object* bullet = tvx::Object::create("Bullet");
    bullet->setTag("EnemyBullet");
    // Six units left and one up of the player, so the horizontal part decides and the left edge
    // must light.
    bullet->setPosition(playerObject->position() + glm::vec3(-6, 1, 0));
    tvx::Collision hit;
    hit.other = bullet;
    health->onContact(hit);
    frames(1);
    EXPECT_EQ(sprite->sprite, "player_hit");
    EXPECT_EQ(brightest(), kLeft);
    // Four hits of 6 and one point for the bullet's touch: 100 - 24 - 1 = 75.
    EXPECT_FLOAT_EQ(health->health, 100 - 4 * 6 - 1) << "the effects take no health";
}

TEST_F(PlayerHurtTest, BelowAQuarterTheHeartBeatsQuickerAsHealthFallsAndTheBarThrobs) {
    const int beats = counterOn(hurt->onHeartbeat);
    // Sets the health directly, without a hit, and returns how many beats fell within the next n
    // frames. The count is taken as a difference because the counter keeps running through the
    // whole test.
    const auto beatsIn = [&](float h, int n) {
        health->health = h;
        const int before = counters[size_t(beats)]->count;
        frames(n);
        return counters[size_t(beats)]->count - before;
    };
    EXPECT_EQ(beatsIn(25, 240), 0) << "a quarter exactly is not low";
    EXPECT_FALSE(hurt->lowHealth());
    EXPECT_EQ(bar->color, glm::vec4(0.9f, 0.2f, 0.25f, 1));
    const int slow = beatsIn(24, 240);
    EXPECT_TRUE(hurt->lowHealth());
    EXPECT_GE(slow, 4); // four seconds, a beat under every second
    EXPECT_LE(slow, 5);
    // At least 7 beats in the same four seconds in which health 24 gives 4 or 5, so the gap
    // between beats shrinks as health falls.
    const int fast = beatsIn(1, 240);
    EXPECT_GE(fast, 7);
    // Green rests at 0.2, so a reading above 0.25 on the last of the 240 frames means the bar is
    // caught in the middle of a flare.
    EXPECT_GT(bar->color.g, 0.2f + 0.05f) << "the bar flares at a beat";

    // Healed above the quarter, the bar takes its colour back and the beats stop.
    EXPECT_EQ(beatsIn(80, 120), 0);
    EXPECT_EQ(bar->color, glm::vec4(0.9f, 0.2f, 0.25f, 1));
}

TEST_F(PlayerHurtTest, TheBarShowsTheHealthAsAWholeNumber) {
    struct Case {
        float health;
        const char* shown;
    };
    // Fractions round up, so 0.3 shows 1 and a living player is not shown at 0. A value above 100
    // is shown as it is, and a negative one shows 0.
    for (const Case& c :
         {Case{100, "100"}, Case{74.5f, "75"}, Case{120, "120"}, Case{0.3f, "1"}, Case{-3, "0"}}) {
        health->health = c.health;
        frames(1);
        EXPECT_EQ(number->text, c.shown) << c.health;
        health->health = 50; // before the death step of a negative case runs on
        frames(1);
    }
}

TEST_F(PlayerHurtTest, DeathLeavesABurstAndTheBodyFallsWhileThePlayerStaysPut) {
    tvx::Object* burst = tvx::Object::create("Player Death");
    // The burst serves as an inactive template. Its copy carries the same name, which is why the
    // count below leaves out the original by its pointer.
    burst->setActive(false);
    hurt->deathBurst = burst;
    auto* gun = tvx::Object::create("Weapon Holder", playerObject)->addComponent<tvx::SpriteRenderer>();
    auto* shadow = tvx::Object::create("Shadow", playerObject)->addComponent<tvx::SpriteRenderer>();
    // Flipped away from the default, so the check on the body proves that the facing was carried
    // over.
    sprite->flipX = true;
    const glm::vec3 at = playerObject->position();

    // More than the full 100 health, so this one call is enough to kill.
    health->laserDamage(150);
    frames(1);
    frames(1); // a second death step: still one body, one burst
    int bodies = 0, bursts = 0;
    tvx::Object* body = nullptr;
    // Looks through the scene's root objects, so the body and the burst must be made outside the
    // player's own hierarchy to be counted.
    for (tvx::Object* o : tvx::Engine::get().scene().roots()) {
        if (o->name() == "Fallen Player") ++bodies, body = o;
        if (o->name() == "Player Death" && o != burst) ++bursts;
    }
    // An assertion that ends the test, because body is still null if none was found and is
    // dereferenced below.
    ASSERT_EQ(bodies, 1);
    EXPECT_EQ(bursts, 1);
    EXPECT_FALSE(sprite->visible);
    EXPECT_FALSE(gun->visible);
    EXPECT_TRUE(shadow->visible) << "the body keeps the shadow";
    const auto* drawn = body->getComponent<tvx::SpriteRenderer>();
    EXPECT_EQ(drawn->sprite, "player_idle_0") << "no flash on the body";
    EXPECT_TRUE(drawn->flipX);
    frames(60); // at half speed, 0.5 game seconds: past the fall
    // Folds an angle above 180 to its negative twin before taking the size: 270 becomes -90 and
    // then 90. A fall to either side passes, as long as it ends exactly flat.
    EXPECT_FLOAT_EQ(std::abs(body->angle() - 360.0f * (body->angle() > 180)), 90.0f) << body->angle();
    EXPECT_EQ(playerObject->position(), at) << "the player itself does not move";
}

} // namespace
