// Fast bodies: what only they do. The contract they share with solver
// bodies is in ContactTest, which runs every case with both.
#include <cmath>

#include "PhysicsFixture.h"

using namespace tvx;

namespace tvxtest {
namespace {

class FastBodyTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        fastBodies = true;
    }
    Object* makeBullet(glm::vec2 pos, glm::vec2 velocity) {
        Object* b = tvx::Object::create("Bullet");
        b->setPosition({pos, 0.0f});
        RigidBody* rb = addBody(*b);
        b->addComponent<BoxCollider>()->size = {2, 4};
        rb->setVelocity(velocity);
        return b;
    }
};

// At 1,000 units/s a bullet moves 20 units a step, more than the whole enemy it
// meets: it is stopped at the enemy, both hear of it and the enemy is pushed.
TEST_F(FastBodyTest, FastBulletMeetsASmallBodyInsteadOfPassingIt) {
    fastBodies = false;
    Object* enemy = makeBody("Enemy", {40, 1}, 6);
    fastBodies = true;
    auto* enemyProbe = enemy->addComponent<PhysicsProbe>();
    Object* bullet = makeBullet({0, 0}, {1000, 0});
    auto* probe = bullet->addComponent<PhysicsProbe>();
    steps(3);
    ASSERT_EQ(probe->contacts.size(), 1u);
    ASSERT_EQ(enemyProbe->contacts.size(), 1u);
    const Collision& c = probe->contacts[0];
    EXPECT_EQ(c.other.get(), enemy);
    EXPECT_EQ(c.otherRigidBody.get(), enemy->getComponent<RigidBody>());
    ASSERT_GE(c.contactCount, 1);
    EXPECT_LT(c.contacts[0].normal.x, -0.9f); // out of the enemy toward the bullet
    EXPECT_NEAR(c.contacts[0].point.x, 40.0f - 6.0f, 0.5f);
    EXPECT_NEAR(c.relativeVelocity.x, 1000.0f, 1.0f);
    EXPECT_GT(enemyProbe->contacts[0].contacts[0].normal.x, 0.9f);
    EXPECT_LT(bullet->position().x, enemy->position().x - 6.0f); // behind the enemy, never through it
    // Equal masses: the bullet hands the enemy its momentum.
    EXPECT_NEAR(enemy->getComponent<RigidBody>()->velocity().x, 500.0f, 1.0f);
    EXPECT_NEAR(bullet->getComponent<RigidBody>()->velocity().x, 500.0f, 1.0f);
}

// Moved into a wall step after step, a bullet is held at its face and the
// touch is one contact, however long it presses; leaving and coming back is a
// second one.
TEST_F(FastBodyTest, PressingAgainstAWallIsOneTouch) {
    TileMap* map = makeWalls();
    fill(*map, 2, -2, 2, 2); // x in [32, 48)
    Object* bullet = makeBullet({8, 8}, {0, 0});
    auto* mover = bullet->addComponent<StepMover>();
    mover->step = {10, 0};
    auto* probe = bullet->addComponent<PhysicsProbe>();
    steps(20);
    EXPECT_EQ(probe->contacts.size(), 1u);
    EXPECT_NEAR(bullet->position().x, 31.0f, 0.1f);
    EXPECT_EQ(physics().stats().touching, 1);
    // The game's push is not velocity: the bullet is at rest against the wall.
    EXPECT_EQ(bullet->getComponent<RigidBody>()->velocity(), glm::vec2(0.0f));

    mover->step = {-10, 0};
    steps(3);
    EXPECT_EQ(physics().stats().touching, 0);
    mover->step = {10, 0};
    steps(5);
    EXPECT_EQ(probe->contacts.size(), 2u);
}

// Moved at a slant into a wall, a bullet keeps the part of the move along it.
TEST_F(FastBodyTest, SlidesAlongAWallItIsMovedInto) {
    TileMap* map = makeWalls();
    fill(*map, 2, -4, 2, 12); // x in [32, 48)
    Object* bullet = makeBullet({8, 8}, {0, 0});
    bullet->addComponent<StepMover>()->step = {10, 5};
    auto* probe = bullet->addComponent<PhysicsProbe>();
    steps(10);
    EXPECT_EQ(probe->contacts.size(), 1u);
    EXPECT_NEAR(bullet->position().x, 31.0f, 0.1f);
    EXPECT_NEAR(bullet->position().y, 8.0f + 10 * 5.0f, 0.5f);
}

// Forces, impulses, drag and gravity move a fast body as the solver moves any.
TEST_F(FastBodyTest, ForcesDragAndGravityMoveItLikeASolverBody) {
    physics().setGravity({0, -30});
    Object* bodies[2];
    for (int fast = 0; fast < 2; ++fast) {
        fastBodies = fast != 0;
        Object* o = makeBody(fast ? "Fast" : "Solver", {0, 100.0f * float(fast)}, 2, fast + 1);
        RigidBody* rb = o->getComponent<RigidBody>();
        rb->mass = 2;
        rb->linearDrag = 0.5f;
        rb->gravityScale = 0.5f;
        rb->addForce({40, 0}, ForceMode::Impulse);
        bodies[fast] = o;
    }
    physics().ignoreLayerCollision(1, 2);
    for (int i = 0; i < 25; ++i) {
        for (Object* o : bodies)
            o->getComponent<RigidBody>()->addForce({0, 60}); // pushed up while it lasts
        steps(1);
    }
    steps(25);
    RigidBody* solver = bodies[0]->getComponent<RigidBody>();
    RigidBody* fast = bodies[1]->getComponent<RigidBody>();
    EXPECT_NEAR(fast->velocity().x, solver->velocity().x, 1e-3f);
    EXPECT_NEAR(fast->velocity().y, solver->velocity().y, 1e-3f);
    EXPECT_NEAR(bodies[1]->position().x, bodies[0]->position().x, 1e-2f);
    EXPECT_NEAR(bodies[1]->position().y - 100.0f, bodies[0]->position().y, 1e-2f);
    EXPECT_GT(solver->velocity().x, 5.0f); // the impulse is still being dragged down
}

TEST_F(FastBodyTest, BouncinessTurnsTheBulletBack) {
    TileMap* map = makeWalls();
    fill(*map, 2, -2, 2, 2);
    wallsCollider->bounciness = 1;
    Object* bullet = makeBullet({8, 8}, {500, 0});
    steps(10);
    glm::vec2 v = bullet->getComponent<RigidBody>()->velocity();
    EXPECT_NEAR(v.x, -500.0f, 1.0f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    EXPECT_LT(bullet->position().x, 31.0f);
}

// However a touch ends (the bullet goes, its shape goes, it stops being a fast body,
// the wall cell goes), nothing of it is left behind.
TEST_F(FastBodyTest, EveryWayATouchEndsLeavesNoTouchBehind) {
    struct Case {
        const char* name;
        void (*end)(Object& bullet, TileMap& walls);
    };
    const Case cases[] = {
        {"bullet destroyed", [](Object& b, TileMap&) { tvx::destroy(&b); }},
        {"bullet switched off", [](Object& b, TileMap&) { b.setActive(false); }},
        {"shape switched off", [](Object& b, TileMap&) { b.getComponent<Collider>()->setEnabled(false); }},
        {"body removed", [](Object& b, TileMap&) { tvx::destroy(b.getComponent<RigidBody>()); }},
        {"no longer a fast body",
         [](Object& b, TileMap&) {
             b.getComponent<RigidBody>()->continuous = false;
             b.getComponent<StepMover>()->step = {-10, 0};
         }},
        {"wall cell cleared",
         [](Object&, TileMap& m) {
             m.setTile({2, 0, 0}, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::reset();
        TileMap* map = makeWalls();
        fill(*map, 2, 0, 2, 0);
        Object* bullet = makeBullet({8, 8}, {0, 0});
        bullet->addComponent<StepMover>()->step = {10, 0};
        steps(5);
        ASSERT_EQ(physics().stats().touching, 1);
        c.end(*bullet, *map);
        steps(3);
        EXPECT_EQ(physics().stats().touching, 0);
    }
}

// A far jump toward a wall stops off its face like a swept move does, so the
// bullet flying on into the wall afterwards is still stopped by it: however
// the bullet is turned and wherever the jump ends, it never lands in the wall.
TEST_F(FastBodyTest, AFarJumpIntoAWallStopsOffItsFace) {
    TileMap* map = makeWalls();
    fill(*map, 31, 0, 31, 40); // x in [496, 512)
    int inside = 0;
    for (int i = 0; i < 60; ++i) {
        const float y = 100.0f + 4.1f * float(i);
        Object* bullet = makeBullet({477.415f, y}, {0, 0});
        bullet->setAngle(-47.6677f + 7.3f * float(i));
        steps(1);
        bullet->setPosition({517.415f, y - 24.0f, 0}); // behind the wall face: stopped at it
        bullet->getComponent<RigidBody>()->setVelocity({689.47f, 0});
        steps(2);
        const glm::vec2 p = bullet->getComponent<RigidBody>()->position();
        if (map->hasTile(map->worldToCell({p, 0}))) ++inside;
        EXPECT_LT(p.x, 496.0f) << "turned " << bullet->angle();
        tvx::destroy(bullet);
        steps(1);
    }
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(physics().stats().touching, 0);

    // Two jumps before a step (the world brought up to date between them for a
    // query): the second starts where the first was stopped, not behind the wall.
    Object* bullet = makeBullet({470, 120}, {0, 0});
    steps(1);
    bullet->setPosition({520, 120, 0});
    physics().syncTransforms();
    bullet->setPosition({540, 120, 0});
    steps(1);
    EXPECT_LT(bullet->getComponent<RigidBody>()->position().x, 496.0f);
    EXPECT_LT(bullet->position().x, 496.0f);
}

// A bullet that starts a step right on a wall's face (put there by game code,
// or left there by rounding) and moves into it is stopped at the face.
TEST_F(FastBodyTest, StartingOnAFaceItIsStoppedThere) {
    struct Case {
        const char* name;
        bool box;
        float gap; // from the face, negative inside
    };
    const Case cases[] = {{"circle on the face", false, 0},
                          {"circle a hair inside", false, -0.005f},
                          {"box on the face", true, 0},
                          {"box a hair inside", true, -0.005f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::reset();
        TileMap* map = makeWalls();
        fill(*map, -2, 1, 2, 1); // a ceiling cell row, y in [16, 32)
        Object* bullet = tvx::Object::create("Bullet");
        const float half = c.box ? 2.0f : 1.5f;
        bullet->setPosition({5, 16.0f - half - c.gap, 0});
        RigidBody* rb = addBody(*bullet);
        if (c.box)
            bullet->addComponent<BoxCollider>()->size = {2, 4};
        else
            bullet->addComponent<CircleCollider>()->radius = 1.5f;
        auto* probe = bullet->addComponent<PhysicsProbe>();
        steps(1);
        rb->setVelocity({0, 600}); // 12 units a step, most of the cell
        steps(3);
        EXPECT_LT(rb->position().y + half, 16.0f + 0.03f);
        EXPECT_EQ(probe->contacts.size(), 1u);
    }
}

// Stopped by an enemy above it, a bullet running along a floor backs off the
// enemy and slides along it, but never into the floor.
TEST_F(FastBodyTest, BackingOffAnEnemyDoesNotPushItIntoTheFloor) {
    TileMap* map = makeWalls();
    fill(*map, -4, -1, 8, -1); // the floor's face is y = 0
    fastBodies = false;
    Object* enemy = makeBody("Enemy", {20, 1.5f + 7.05f}, 6); // struck low: the normal points into the floor
    enemy->getComponent<RigidBody>()->mass = 50;
    fastBodies = true;
    Object* bullet = tvx::Object::create("Bullet");
    bullet->setPosition({0, 1.5f, 0}); // on the floor
    RigidBody* rb = addBody(*bullet);
    bullet->addComponent<CircleCollider>()->radius = 1.5f;
    steps(1);
    rb->setVelocity({1000, 0});
    for (int i = 0; i < 5; ++i) {
        steps(1);
        EXPECT_GT(rb->position().y - 1.5f, -0.03f) << "step " << i; // no deeper than its back-off
    }
}

// A spinning bullet beside a wall does not turn into it, where no sweep would
// stop it: it keeps its angle and flies on into the wall's face.
TEST_F(FastBodyTest, ATurnIntoAWallIsStopped) {
    TileMap* map = makeWalls();
    fill(*map, 2, -2, 2, 2); // x in [32, 48)
    Object* bullet = tvx::Object::create("Bullet");
    bullet->setPosition({30.5f, 0, 0}); // a long box standing half a unit off the face
    RigidBody* rb = addBody(*bullet);
    bullet->addComponent<BoxCollider>()->size = {2, 12};
    steps(1);
    rb->setAngularVelocity(3000);
    rb->setVelocity({300, 0});
    for (int i = 0; i < 5; ++i) {
        steps(1);
        EXPECT_LT(rb->position().x, 32.0f) << "step " << i;
    }
    EXPECT_NEAR(rb->position().x, 31.0f, 0.1f); // upright against the face
    EXPECT_NEAR(std::fmod(std::fabs(rb->rotation()), 180.0f), 0.0f, 1e-3f);
}

// A force added for the coming step goes with the body when it is switched
// between solver and fast body before that step.
TEST_F(FastBodyTest, AForceAddedJustBeforeSwitchingIsKept) {
    for (bool fromFast : {false, true}) {
        SCOPED_TRACE(fromFast ? "fast to solver" : "solver to fast");
        Engine::reset();
        fastBodies = fromFast;
        Object* switched = makeBody("Switched", {0, 0}, 2, 1);
        fastBodies = !fromFast;
        Object* kept = makeBody("Kept", {0, 100}, 2, 2);
        steps(1);
        for (Object* o : {switched, kept})
            o->getComponent<RigidBody>()->addForce({500, 0});
        switched->getComponent<RigidBody>()->setContinuous(!fromFast);
        steps(1);
        EXPECT_NEAR(switched->getComponent<RigidBody>()->velocity().x, 10.0f, 1e-3f); // 500 * 0.02 / 1
        EXPECT_NEAR(kept->getComponent<RigidBody>()->velocity().x, 10.0f, 1e-3f);
        steps(1); // once only
        EXPECT_NEAR(switched->getComponent<RigidBody>()->velocity().x, 10.0f, 1e-3f);
    }
}

} // namespace
} // namespace tvxtest
