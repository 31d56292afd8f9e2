// Bodies: following and driving their objects, fast movers, forces, kinematic and
// frozen bodies, shapes switched off and removed, determinism.
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

using namespace tvx;

namespace tvxtest {
namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, VelocityMovesTheObjectAndGameMovesTheBody) {
    Object* ball = makeBody("Ball", {0, 0}, 4);
    auto* rb = ball->getComponent<RigidBody>();
    rb->setVelocity({100, 50});
    steps(10);
    EXPECT_NEAR(ball->position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(ball->position().y, 10.0f, 1e-3f);
    EXPECT_EQ(rb->velocity(), glm::vec2(100, 50));

    ball->setPosition({300, 300, 0}); // a game-side move: the body follows
    steps(1);
    EXPECT_NEAR(rb->position().x, 302.0f, 1e-3f);
    EXPECT_NEAR(ball->position().y, 301.0f, 1e-3f);
    EXPECT_EQ(physics().raycast({250, 301}, {1, 0}).object.get(), ball);
}

// Moving a body by position each step (the way bullets move) is motion of that
// step only: the body keeps its own velocity, and a wall met head-on stops it
// without leaving it a push backwards.
TEST_F(BodyTest, GameSideMovesLeaveTheVelocityAlone) {
    TileMap* map = makeWalls();
    fill(*map, 6, -4, 6, 4); // a wall face at x = 96
    Object* ball = makeBody("Ball", {0, 0}, 4);
    auto* rb = ball->getComponent<RigidBody>();
    ball->addComponent<StepMover>()->step = {4, 0};
    rb->setVelocity({0, 50});
    steps(10);
    EXPECT_NEAR(ball->position().x, 40.0f, 0.01f);
    EXPECT_NEAR(ball->position().y, 10.0f, 0.01f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 50.0f, 1e-3f);
    rb->setVelocity({0, 0});
    steps(30);
    EXPECT_NEAR(ball->position().x, 96.0f - 4.0f, 0.5f);
    EXPECT_GE(rb->velocity().x, -1e-3f);
    ball->getComponent<StepMover>()->step = {0, 0};
    steps(5);
    EXPECT_NEAR(ball->position().x, 96.0f - 4.0f, 0.5f);
}

// A bullet at 500 units/s (10 units per step) and a wall one cell thick.
struct FastBulletCase {
    const char* name;
    bool byPosition;
    bool continuous;
    glm::vec2 dir;
};

class FastBulletTest : public PhysicsFixture, public ::testing::WithParamInterface<FastBulletCase> {};

TEST_P(FastBulletTest, DoesNotPassAOneCellWall) {
    const FastBulletCase& c = GetParam();
    TileMap* map = makeWalls();
    // A one-cell ring around the origin: x or y in [48, 64) or (-64, -48].
    for (int i = -4; i <= 3; ++i) {
        map->setTile({i, 3, 0}, rock), map->setTile({i, -4, 0}, rock);
        map->setTile({3, i, 0}, rock), map->setTile({-4, i, 0}, rock);
    }
    Object* bullet = tvx::Object::create("Bullet");
    bullet->setPosition({3, 5, 0});
    auto* rb = bullet->addComponent<RigidBody>();
    rb->continuous = c.continuous;
    bullet->addComponent<BoxCollider>()->size = {2, 4};
    auto* probe = bullet->addComponent<PhysicsProbe>();
    glm::vec2 dir = glm::normalize(c.dir);
    if (c.byPosition)
        bullet->addComponent<StepMover>()->step = dir * (500.0f * kDt);
    else
        rb->setVelocity(dir * 500.0f);
    steps(40);
    glm::vec2 p = pos2(bullet);
    EXPECT_LT(std::fabs(p.x), 48.0f);
    EXPECT_LT(std::fabs(p.y), 48.0f);
    ASSERT_GE(probe->contacts.size(), 1u);
    const ContactPoint& first = probe->contacts[0].contacts[0];
    EXPECT_LT(glm::dot(first.normal, dir), -0.5f); // out of the wall, against the flight
    Cell cell = map->worldToCell({first.point - 5.0f * first.normal, 0});
    EXPECT_TRUE(map->getTile(cell) == rock) << cell.x << "," << cell.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, FastBulletTest,
                         ::testing::Values(FastBulletCase{"VelocityRight", false, false, {1, 0}},
                                           FastBulletCase{"VelocityDiagonal", false, false, {1, 0.7f}},
                                           FastBulletCase{"PositionRight", true, true, {1, 0}},
                                           FastBulletCase{"PositionUp", true, true, {0, 1}},
                                           FastBulletCase{"PositionDiagonal", true, true, {-0.6f, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, PositionDrivenBulletWithoutSweepStillReportsTheWall) {
    TileMap* map = makeWalls();
    fill(*map, 2, -2, 2, 2); // x in [32, 48)
    Object* bullet = tvx::Object::create("Bullet");
    bullet->setPosition({0, 8, 0});
    bullet->addComponent<RigidBody>();
    bullet->addComponent<BoxCollider>()->size = {2, 2};
    bullet->addComponent<StepMover>()->step = {10, 0};
    auto* probe = bullet->addComponent<PhysicsProbe>();
    steps(4); // 10, 20, 30, 40: the last lands inside the wall
    ASSERT_EQ(probe->contacts.size(), 1u);
    const ContactPoint& p = probe->contacts[0].contacts[0];
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(map->worldToCell({p.point - 5.0f * p.normal, 0}), (Cell{2, 0, 0}));
}

// A crate pushed along a long wall while pressed into it, over chunk borders and
// over the seams between the wall's boxes.
TEST_F(BodyTest, SlidesAlongAWallOfManyCellsWithoutCatching) {
    struct Case {
        const char* name;
        bool upright; // a wall column instead of a floor
        bool ragged;  // holes on the far side break the wall into many boxes
        bool round;   // a ball instead of a crate
    };
    const Case cases[] = {{"floor", false, false, false},
                          {"column", true, false, false},
                          {"ragged floor", false, true, false},
                          {"ball on a ragged column", true, true, true},
                          {"ball on a floor", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::reset();
        TileMap* map = makeWalls();
        // Along a, across b: the face is at b = 16, the body slides at b = 22.
        auto cell = [&](int a, int b) { return c.upright ? Cell{b, a, 0} : Cell{a, b, 0}; };
        auto at = [&](float a, float b) { return c.upright ? glm::vec3(b, a, 0) : glm::vec3(a, b, 0); };
        for (int a = -40; a <= 40; ++a)
            for (int b = -5; b <= 0; ++b)
                if (!c.ragged ||
                    !((b == -5 && a % 3 == 0) || (b == -3 && a % 5 == 0) || (b == -1 && a % 7 == 0)))
                    map->setTile(cell(a, b), rock);
        Object* crate = tvx::Object::create("Crate");
        crate->setPosition(at(-560, 22));
        auto* rb = crate->addComponent<RigidBody>();
        rb->freezeRotation = true;
        if (c.round)
            crate->addComponent<CircleCollider>()->radius = 6;
        else
            crate->addComponent<BoxCollider>()->size = {12, 12};
        crate->getComponent<Collider>()->friction = 0;
        auto* probe = crate->addComponent<PhysicsProbe>();
        const glm::vec3 push = at(300, -300);
        for (int i = 0; i < 200; ++i) {
            rb->setVelocity({push.x, push.y});
            steps(1);
            const glm::vec2 v = rb->velocity();
            ASSERT_GT(c.upright ? v.y : v.x, 299.0f) << "caught at " << i;
        }
        const glm::vec3 p = crate->position();
        EXPECT_GT(c.upright ? p.y : p.x, 560.0f);
        EXPECT_NEAR(c.upright ? p.x : p.y, 22.0f, 0.5f);
        EXPECT_EQ(probe->contacts.size(), 1u); // one wall, one entry
    }
}

TEST_F(BodyTest, ImpulseAndForceChangeVelocityByMass) {
    Object* a = makeBody("A", {0, 0}, 4);
    Object* b = makeBody("B", {100, 0}, 4);
    auto* ra = a->getComponent<RigidBody>();
    auto* rbb = b->getComponent<RigidBody>();
    ra->mass = 2;
    rbb->setMass(2);
    ra->addForce({10, 0}, ForceMode::Impulse);
    EXPECT_NEAR(ra->velocity().x, 5.0f, 1e-4f);
    rbb->addForce({100, 0}, ForceMode::Force); // lasts one step
    steps(1);
    EXPECT_NEAR(rbb->velocity().x, 100.0f / 2.0f * kDt, 1e-4f);
    steps(1);
    EXPECT_NEAR(rbb->velocity().x, 1.0f, 1e-4f);
    // Pushing a body that is switched off: the impulse waits for it.
    b->setActive(false);
    rbb->addForce({0, 8}, ForceMode::Impulse);
    b->setActive(true);
    EXPECT_NEAR(rbb->velocity().y, 4.0f, 1e-4f);
    EXPECT_EQ(rbb->velocity().x, 0.0f); // back at rest after being off
}

TEST_F(BodyTest, KinematicBodyPushesAndIsNotPushed) {
    Object* pusher = makeBody("Pusher", {0, 0}, 8, 0, BodyType::Kinematic);
    Object* ball = makeBody("Ball", {30, 0}, 4);
    auto* kin = pusher->getComponent<RigidBody>();
    EXPECT_TRUE(kin->isKinematic());
    kin->setVelocity({100, 0});
    kin->addForce({1000, 1000}, ForceMode::Impulse); // no effect on a kinematic body
    steps(30);
    EXPECT_EQ(kin->velocity(), glm::vec2(100, 0));
    EXPECT_NEAR(pusher->position().x, 60.0f, 1e-3f);
    EXPECT_GT(ball->position().x, 60.0f + 8.0f + 4.0f - 1.0f);
    // Switched to dynamic it answers forces again.
    kin->setKinematic(false);
    kin->setVelocity({0, 0});
    kin->addForce({0, 10}, ForceMode::Impulse);
    EXPECT_GT(kin->velocity().y, 0.0f);
}

TEST_F(BodyTest, FrozenRotationStaysPutWhenStruckOffCentre) {
    auto makeCrate = [&](const char* name, float y, bool frozen) {
        Object* o = tvx::Object::create(name);
        o->setPosition({0, y, 0});
        auto* rb = o->addComponent<RigidBody>();
        rb->freezeRotation = frozen;
        o->addComponent<BoxCollider>()->size = {16, 16};
        Object* hammer = makeBody("Hammer", {-40, y + 7}, 2);
        hammer->getComponent<RigidBody>()->setVelocity({400, 0});
        return o;
    };
    Object* free = makeCrate("Free", 0, false);
    Object* frozen = makeCrate("Frozen", 200, true);
    steps(30);
    EXPECT_GT(std::fabs(free->angle()), 1.0f);
    EXPECT_EQ(frozen->angle(), 0.0f);
    EXPECT_EQ(frozen->getComponent<RigidBody>()->angularVelocity(), 0.0f);
}

TEST_F(BodyTest, ShapeSwitchedOffThenRemoved) {
    Object* wall = makeBox("Wall", {40, 0}, {8, 64});
    auto* box = wall->getComponent<BoxCollider>();
    Object* ball = makeBody("Ball", {0, 0}, 4);
    // The probe ray runs above the ball's path.
    EXPECT_TRUE(physics().raycast({0, 20}, {1, 0}, 100, 1u));
    box->setEnabled(false);
    EXPECT_FALSE(physics().raycast({0, 20}, {1, 0}, 100, 1u));
    EXPECT_EQ(box->attachedRigidBody(), nullptr);
    ball->getComponent<RigidBody>()->setVelocity({200, 0});
    steps(15); // through where the wall was
    EXPECT_GT(ball->position().x, 50.0f);
    box->setEnabled(true);
    EXPECT_TRUE(physics().raycast({0, 20}, {1, 0}, 100, 1u));

    tvx::destroy(box);
    steps(1);
    EXPECT_EQ(wall->getComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(physics().raycast({0, 20}, {1, 0}, 100, 1u));
    EXPECT_EQ(physics().stats().fixtures, 1); // only the ball's circle is left
}

TEST_F(BodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Object* ball = makeBody("Ball", {0, 0}, 4);
    auto* rb = ball->getComponent<RigidBody>();
    auto* col = ball->getComponent<Collider>();
    EXPECT_EQ(col->attachedRigidBody(), rb);
    rb->setVelocity({50, 0});
    steps(2);
    // The arrow's pinning: stop, kinematic and frozen, shape off, then both removed.
    rb->setVelocity({0, 0});
    rb->setKinematic(true);
    rb->setFreezeRotation(true);
    col->setEnabled(false);
    tvx::destroy(rb);
    tvx::destroy(col);
    steps(1);
    EXPECT_EQ(physics().stats().fixtures, 0);

    Object* prop = makeBody("Prop", {100, 0}, 4);
    tvx::destroy(prop->getComponent<RigidBody>());
    steps(1);
    EXPECT_EQ(prop->getComponent<Collider>()->attachedRigidBody(), nullptr);
    prop->setPosition({200, 0, 0});
    steps(1);
    EXPECT_EQ(physics().raycast({150, 0}, {1, 0}).object.get(), prop);
}

TEST_F(BodyTest, ScaleAndFieldChangesReshapeTheCollider) {
    Object* o = makeBox("Box", {0, 0}, {10, 10});
    EXPECT_NEAR(physics().raycast({-50, 0}, {1, 0}).distance, 45.0f, 1e-4f);
    o->setLocalScale({2, 2, 1});
    steps(1);
    EXPECT_NEAR(physics().raycast({-50, 0}, {1, 0}).distance, 40.0f, 1e-4f);
    o->getComponent<BoxCollider>()->size = {20, 10};
    o->getComponent<BoxCollider>()->offset = {-5, 0}; // local units: scaled too
    steps(1);
    EXPECT_NEAR(physics().raycast({-50, 0}, {1, 0}).distance, 20.0f, 1e-4f);
    o->setLayer(7);
    steps(1);
    EXPECT_FALSE(physics().raycast({-50, 0}, {1, 0}, 100, 1u));
    EXPECT_TRUE(physics().raycast({-50, 0}, {1, 0}, 100, 1u << 7));
}

// A body switched to static and back keeps answering queries, and while static
// it stops fast bullets like any wall.
TEST_F(BodyTest, ABodyTurnedStaticAnswersQueriesAndStopsFastBullets) {
    Object* door = tvx::Object::create("Door");
    door->setPosition({100, 0, 0});
    auto* doorBody = door->addComponent<RigidBody>();
    door->addComponent<BoxCollider>()->size = {4, 64};
    steps(1);
    doorBody->setBodyType(BodyType::Static);
    EXPECT_EQ(physics().raycast({0, 20}, {1, 0}, 200).object.get(), door);
    Object* bullet = makeBody("Bullet", {0, 0}, 1);
    bullet->getComponent<RigidBody>()->setVelocity({1500, 0}); // 30 units a step
    steps(10);
    EXPECT_NEAR(bullet->position().x, 98.0f - 1.0f, 0.5f);
    doorBody->setBodyType(BodyType::Dynamic);
    EXPECT_EQ(physics().raycast({0, 20}, {1, 0}, 200).object.get(), door);
    EXPECT_EQ(physics().overlapCircle({100, 20}, 2), door->getComponent<Collider>());
}

// Values that are not numbers never reach the solver: the call is refused with a
// log line and the world goes on.
TEST_F(BodyTest, NonNumbersAreRefusedAndTheWorldGoesOn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Object* ball = makeBody("Ball", {0, 0}, 4);
    auto* rb = ball->getComponent<RigidBody>();
    rb->setVelocity({100, 0});
    steps(5);
    rb->setVelocity({nan, 0});
    rb->addForce({0, inf});
    rb->addForce({inf, 0}, ForceMode::Impulse);
    rb->setAngularVelocity(nan);
    ball->setPosition({nan, 3, 0});
    physics().setGravity({0, nan}); // would reach every body, fast ones too
    steps(5);
    EXPECT_NEAR(ball->position().x, 20.0f, 0.01f);
    EXPECT_NEAR(ball->position().y, 0.0f, 0.01f);
    EXPECT_EQ(rb->velocity(), glm::vec2(100, 0));
    EXPECT_TRUE(log::contains("\"Ball\": RigidBody.setVelocity is not a number; ignored"));
    EXPECT_TRUE(log::contains("\"Ball\": position or turn is not a number; put back where its body is"));
    EXPECT_TRUE(log::contains("PhysicsWorld.setGravity: not a number; ignored"));
    EXPECT_EQ(physics().gravity(), glm::vec2(0.0f));
    EXPECT_EQ(physics().raycast({-50, 0}, {1, 0}, 200).object.get(), ball);
}

// A body that would be made somewhere that is not a number (or with such a
// velocity) is not made: the solver would assert. Its object and colliders stay
// out of the world, with a log line naming it; the world goes on.
TEST_F(BodyTest, ABodyMadeAtNoNumberIsNotMade) {
    const float inf = std::numeric_limits<float>::infinity();
    Object* ball = makeBody("Ball", {0, 0}, 4);
    Object* lost = makeBody("Lost", {inf, 0}, 4);
    Object* still = Object::create("Still"); // a collider without a body
    still->setPosition({0, -inf, 0});
    still->addComponent<BoxCollider>();
    ball->getComponent<RigidBody>()->setVelocity({100, 0});
    steps(5);
    EXPECT_NEAR(ball->position().x, 10.0f, 0.01f);
    EXPECT_TRUE(log::contains("\"Lost\": position, turn or velocity is not a number; its body is not made"));
    EXPECT_TRUE(log::contains("\"Still\": position, turn or velocity is not a number; its body is not made"));
    EXPECT_EQ(physics().raycast({-50, 0}, {1, 0}, 200).object.get(), ball);
    EXPECT_EQ(lost->getComponent<RigidBody>()->velocity(), glm::vec2(0.0f));
}

// The same scene, run twice from a fresh engine, ends in the same place bit for
// bit; half the balls are fast bodies.
TEST_F(BodyTest, SameInputsSameResults) {
    auto run = [&]() {
        Engine::reset();
        TileMap* map = makeWalls();
        for (int i = -6; i <= 6; ++i) {
            map->setTile({i, 6, 0}, rock), map->setTile({i, -7, 0}, rock);
            map->setTile({6, i, 0}, rock), map->setTile({-7, i, 0}, rock);
        }
        std::vector<Object*> balls;
        for (int i = 0; i < 12; ++i) {
            fastBodies = i % 2 == 1;
            Object* b = makeBody("Ball", {float(i % 4) * 20 - 30, float(i / 4) * 20 - 20}, 3 + float(i % 3));
            b->getComponent<RigidBody>()->setVelocity(
                {float((i * 37) % 200) - 100, float((i * 53) % 200) - 100});
            b->getComponent<Collider>()->bounciness = 0.8f;
            balls.push_back(b);
        }
        steps(150);
        std::vector<glm::vec3> out;
        for (Object* b : balls)
            out.push_back(b->position());
        return out;
    };
    std::vector<glm::vec3> first = run(), second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << i;
}

} // namespace
} // namespace tvxtest
