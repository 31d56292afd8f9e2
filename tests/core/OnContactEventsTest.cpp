// Knocks that sound (or show) and touches that do not: the speed along the
// contact normal, the interval between two knocks, and a real bounce.
#include <gtest/gtest.h>

#include "core/OnContactEvents.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"
#include "support/GameFixture.h"

namespace {

class OnContactEventsTest : public tvxtest::GameFixture {
  protected:
    OnContactEventsTest() : GameFixture(3) {}
    void SetUp() override {
        GameFixture::SetUp();
        // The list switches this marker off; each check switches it back on.
        knock = tvx::Object::create("Knock");
    }
    OnContactEvents* events(tvx::Object& o) {
        auto* e = o.addComponent<OnContactEvents>();
        EXPECT_TRUE(e->onContactEvents.add(knock, "Object", "setActive", false));
        return e;
    }
    bool knocked() {
        const bool k = !knock->activeSelf();
        knock->setActive(true);
        return k;
    }
    static tvx::Collision touch(glm::vec2 relativeVelocity, glm::vec2 normal, int points = 1) {
        tvx::Collision c;
        c.relativeVelocity = relativeVelocity;
        c.contactCount = points;
        c.contacts[0].normal = normal;
        return c;
    }
    tvx::Object* knock = nullptr;
};

TEST_F(OnContactEventsTest, OnlyAKnockAlongTheNormalCounts) {
    tvx::Object* body = tvx::Object::create("Body");
    OnContactEvents* e = events(*body);
    e->interval = 0; // every knock counts here
    frames(1);
    struct Case {
        glm::vec2 velocity, normal;
        int points;
        bool knocks;
    } cases[] = {
        {{0, -50}, {0, 1}, 1, true},  // head on
        {{50, -2}, {0, 1}, 1, false}, // a slide along the surface
        {{0, -10}, {0, 1}, 1, false}, // too soft
        {{0, -20}, {0, 1}, 1, true},  // the least that counts
        {{30, 0}, {0, 0}, 0, true},   // no point reported: the whole speed
        {{-35, -35}, {0.7071f, 0.7071f}, 1, true},
    };
    for (const Case& c : cases) {
        e->onContact(touch(c.velocity, c.normal, c.points));
        EXPECT_EQ(knocked(), c.knocks) << c.velocity.x << ", " << c.velocity.y;
    }
}

TEST_F(OnContactEventsTest, KnocksCloserThanTheIntervalCountOnceAndAPooledObjectStartsAfresh) {
    tvx::Object* body = tvx::Object::create("Body");
    OnContactEvents* e = events(*body);
    e->interval = 0.1f;
    frames(1);
    const tvx::Collision hard = touch({0, -80}, {0, 1});
    e->onContact(hard);
    EXPECT_TRUE(knocked());
    frames(3); // 0.05 s
    e->onContact(hard);
    EXPECT_FALSE(knocked()) << "a rattle, not a second knock";
    frames(4);
    e->onContact(hard);
    EXPECT_TRUE(knocked());
    // Back to its pool and out again at once: the first knock is heard.
    body->setActive(false);
    body->setActive(true);
    e->onContact(hard);
    EXPECT_TRUE(knocked());
}

TEST_F(OnContactEventsTest, ABallThrownAtAWallKnocksOnceAndRestingAgainstItIsQuiet) {
    tvx::Object* wall = tvx::Object::create("Wall");
    wall->setPosition({40, 0, 0});
    wall->addComponent<tvx::BoxCollider>()->size = {10, 100};
    tvx::Object* ball = tvx::Object::create("Ball");
    auto* body = ball->addComponent<tvx::RigidBody>();
    body->gravityScale = 0;
    ball->addComponent<tvx::CircleCollider>()->radius = 3;
    events(*ball);
    frames(1);
    body->setVelocity({120, 0});
    int knocks = 0;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        if (knocked()) ++knocks;
        if (knocks > 0) body->setVelocity({5, 0}); // then it leans on the wall softly
    }
    EXPECT_EQ(knocks, 1);
    EXPECT_GT(ball->position().x, 25.0f) << "it reached the wall";
}

} // namespace
