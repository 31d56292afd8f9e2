// Contacts and trigger entries: who hears of them, once, with which points and normals.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/ParticleSystem.h"

using namespace tvx;

namespace tvxtest {
namespace {

// Every case runs with bodies the solver moves and with fast bodies,
// which this layer moves itself: both keep the same contract.
class ContactTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        fastBodies = GetParam();
    }
};

TEST_P(ContactTest, BallAgainstTileWallSeesNormalOutOfTheWall) {
    TileMap* map = makeWalls();
    fill(*map, 2, -2, 2, 2); // a wall column, x in [32, 48)
    Object* ball = makeBody("Ball", {8, 8}, 4);
    auto* probe = ball->addComponent<PhysicsProbe>();
    auto* wallProbe = map->object().addComponent<PhysicsProbe>();
    ball->getComponent<RigidBody>()->setVelocity({200, 0});
    steps(20);

    ASSERT_EQ(probe->contacts.size(), 1u);
    const Collision& c = probe->contacts[0];
    EXPECT_EQ(c.other.get(), &map->object());
    EXPECT_EQ(c.otherCollider.get(), wallsCollider);
    EXPECT_FALSE(c.otherRigidBody);
    ASSERT_GE(c.contactCount, 1);
    for (const ContactPoint& p : c.points()) {
        EXPECT_NEAR(p.normal.x, -1.0f, 1e-4f);
        EXPECT_NEAR(p.normal.y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.point.x, 32.0f, 0.5f);
        EXPECT_NEAR(p.point.y, 8.0f, 0.5f);
        // The wall cell lies behind the contact point.
        EXPECT_EQ(map->worldToCell({p.point - 5.0f * p.normal, 0}), (Cell{2, 0, 0}));
    }
    EXPECT_GT(c.relativeVelocity.x, 100.0f);
    // The wall's side hears the same contact, normal toward the wall.
    ASSERT_EQ(wallProbe->contacts.size(), 1u);
    EXPECT_EQ(wallProbe->contacts[0].other.get(), ball);
    EXPECT_NEAR(wallProbe->contacts[0].contacts[0].normal.x, 1.0f, 1e-4f);
    EXPECT_LT(ball->position().x, 32.0f - 4.0f + 0.5f);
}

TEST_P(ContactTest, BoxAgainstStaticBoxColliderFromAbove) {
    Object* ground = makeBox("Ground", {0, 0}, {64, 16}); // top face at y = 8
    auto* probe = tvx::Object::create("Crate");
    probe->setPosition({0, 40, 0});
    auto* rb = addBody(*probe);
    probe->addComponent<BoxCollider>()->size = {8, 8};
    auto* rec = probe->addComponent<PhysicsProbe>();
    rb->setVelocity({0, -150});
    steps(20);

    ASSERT_EQ(rec->contacts.size(), 1u);
    const Collision& c = rec->contacts[0];
    EXPECT_EQ(c.other.get(), ground);
    EXPECT_EQ(c.contactCount, 2); // a face on a face: both corners
    for (const ContactPoint& p : c.points()) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(p.point.y, 8.0f, 0.5f);
        EXPECT_NEAR(std::fabs(p.point.x), 4.0f, 0.5f);
    }
    EXPECT_NEAR(probe->position().y, 12.0f, 0.5f);
}

TEST_P(ContactTest, TriggerEntryOncePerEntryOnBothSides) {
    Object* zone = makeBox("Zone", {50, 0}, {20, 20});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    auto* zoneProbe = zone->addComponent<PhysicsProbe>();
    Object* ball = makeBody("Ball", {0, 0}, 2);
    auto* ballProbe = ball->addComponent<PhysicsProbe>();
    auto* rb = ball->getComponent<RigidBody>();
    rb->setVelocity({100, 0});
    steps(50); // through the zone and out (x = 100)
    ASSERT_EQ(zoneProbe->triggers.size(), 1u);
    EXPECT_EQ(zoneProbe->triggers[0].get(), ball->getComponent<Collider>());
    ASSERT_EQ(ballProbe->triggers.size(), 1u);
    EXPECT_EQ(ballProbe->triggers[0].get(), zone->getComponent<Collider>());
    EXPECT_TRUE(ballProbe->contacts.empty()); // triggers do not push
    EXPECT_NEAR(ball->position().x, 100.0f, 0.5f);

    rb->setVelocity({-100, 0}); // back through: a second entry
    steps(50);
    EXPECT_EQ(zoneProbe->triggers.size(), 2u);
    EXPECT_EQ(ballProbe->triggers.size(), 2u);
}

TEST_P(ContactTest, ContactReachesTheStruckSideEvenWhenTheStrikerSwitchesOff) {
    class SwitchOffOnContact : public Component {
      public:
        void onContact(const Collision&) override { object().setActive(false); }
    };
    Object* target = makeBody("Target", {40, 0}, 6);
    auto* targetProbe = target->addComponent<PhysicsProbe>();
    Object* bullet = makeBody("Bullet", {0, 0}, 2);
    bullet->addComponent<SwitchOffOnContact>();
    bullet->getComponent<RigidBody>()->setVelocity({300, 0});
    steps(10);
    EXPECT_FALSE(bullet->activeSelf());
    ASSERT_EQ(targetProbe->contacts.size(), 1u);
    EXPECT_EQ(targetProbe->contacts[0].other.get(), bullet);
}

TEST_P(ContactTest, ColliderOnChildReportsToChildAndBodyObject) {
    Object* body = tvx::Object::create("Body");
    addBody(*body);
    auto* bodyProbe = body->addComponent<PhysicsProbe>();
    Object* part = tvx::Object::create("Part", body);
    part->setLocalPosition({6, 0, 0});
    part->addComponent<CircleCollider>()->radius = 2;
    auto* partProbe = part->addComponent<PhysicsProbe>();
    Object* wall = makeBox("Wall", {30, 0}, {4, 40});
    EXPECT_EQ(part->getComponent<Collider>()->attachedRigidBody(), body->getComponent<RigidBody>());
    body->getComponent<RigidBody>()->setVelocity({100, 0});
    steps(20);
    ASSERT_EQ(partProbe->contacts.size(), 1u);
    ASSERT_EQ(bodyProbe->contacts.size(), 1u);
    EXPECT_EQ(bodyProbe->contacts[0].other.get(), wall);
    EXPECT_EQ(bodyProbe->contacts[0].collider.get(), part->getComponent<Collider>());
    // The part stopped at the wall's face (x = 28), carrying the body with it.
    EXPECT_NEAR(part->position().x, 26.0f, 0.5f);
    EXPECT_NEAR(body->position().x, 20.0f, 0.5f);
}

TEST_P(ContactTest, SwitchedOffLayerPairNeitherTouchesNorReports) {
    Object* a = makeBody("A", {0, 0}, 4, 14);
    Object* b = makeBody("B", {30, 0}, 4, 14);
    auto* pa = a->addComponent<PhysicsProbe>();
    a->getComponent<RigidBody>()->setVelocity({100, 0});
    steps(15); // 22 units to close
    ASSERT_EQ(pa->contacts.size(), 1u);

    // Once switched off, touching pairs part and bodies pass through each other.
    physics().ignoreLayerCollision(14, 14);
    EXPECT_TRUE(physics().getIgnoreLayerCollision(14, 14));
    EXPECT_EQ(physics().collisionMask(14) & (1u << 14), 0u);
    a->getComponent<RigidBody>()->setVelocity({100, 0});
    b->getComponent<RigidBody>()->setVelocity({-100, 0});
    steps(30);
    EXPECT_EQ(pa->contacts.size(), 1u);
    EXPECT_GT(a->position().x, b->position().x);
    EXPECT_EQ(physics().stats().touching, 0);

    // Other pairs keep colliding.
    Object* c = makeBody("C", {200, 0}, 4, 3);
    auto* pc = c->addComponent<PhysicsProbe>();
    c->getComponent<RigidBody>()->setVelocity({-200, 0});
    steps(30);
    EXPECT_GE(pc->contacts.size(), 1u);
}

TEST_P(ContactTest, ObjectsMadeInACallbackJoinBeforeTheNextStep) {
    class SpawnOnContact : public Component {
      public:
        Ref<Object> spawned;
        void onContact(const Collision&) override {
            if (spawned) return;
            Object* o = Object::create("Spawned");
            o->setPosition({100, 0, 0});
            o->addComponent<BoxCollider>()->size = {10, 10};
            spawned = o;
        }
    };
    makeBox("Wall", {30, 0}, {4, 40});
    Object* ball = makeBody("Ball", {0, 0}, 2);
    auto* spawner = ball->addComponent<SpawnOnContact>();
    ball->getComponent<RigidBody>()->setVelocity({100, 0});
    steps(20); // 26 units to the wall's face
    ASSERT_TRUE(spawner->spawned);
    EXPECT_EQ(physics().raycast({80, 0}, {1, 0}).object.get(), spawner->spawned.get());
}

// A bullet pressed against a wall and switched between solver and fast body
// (and back) keeps one touch: the wall is not reported again.
TEST_P(ContactTest, SwitchingContinuousWhilePressingIsStillOneTouch) {
    TileMap* map = makeWalls();
    fill(*map, 2, -2, 2, 2); // x in [32, 48)
    Object* bullet = tvx::Object::create("Bullet");
    bullet->setPosition({8, 8, 0});
    auto* rb = addBody(*bullet);
    bullet->addComponent<BoxCollider>()->size = {2, 4};
    bullet->addComponent<StepMover>()->step = {10, 0};
    auto* probe = bullet->addComponent<PhysicsProbe>();
    auto* wallProbe = map->object().addComponent<PhysicsProbe>();
    steps(10);
    ASSERT_EQ(probe->contacts.size(), 1u);
    for (int i = 0; i < 2; ++i) {
        rb->setContinuous(!rb->continuous);
        steps(5);
        EXPECT_EQ(probe->contacts.size(), 1u) << "switch " << i;
        EXPECT_EQ(wallProbe->contacts.size(), 1u) << "switch " << i;
        EXPECT_EQ(physics().stats().touching, 1) << "switch " << i;
    }
    bullet->getComponent<StepMover>()->step = {-10, 0};
    steps(3);
    EXPECT_EQ(physics().stats().touching, 0);
}

// A wall box turned into a trigger while a body rests against it is a trigger
// entry on both sides; turned back, a contact again.
TEST_P(ContactTest, AStruckColliderTurnedTriggerIsEnteredAsOne) {
    Object* box = makeBox("Wall", {40, 0}, {8, 40});
    auto* boxProbe = box->addComponent<PhysicsProbe>();
    Object* bullet = tvx::Object::create("Bullet");
    bullet->setPosition({8, 0, 0});
    addBody(*bullet);
    bullet->addComponent<BoxCollider>()->size = {2, 4};
    auto* mover = bullet->addComponent<StepMover>();
    mover->step = {10, 0};
    auto* probe = bullet->addComponent<PhysicsProbe>();
    steps(10);
    ASSERT_EQ(probe->contacts.size(), 1u);
    mover->step = {0, 0};
    box->getComponent<Collider>()->setTrigger(true);
    steps(3);
    EXPECT_EQ(probe->triggers.size(), 1u);
    EXPECT_EQ(boxProbe->triggers.size(), 1u);
    box->getComponent<Collider>()->setTrigger(false);
    steps(3);
    EXPECT_EQ(probe->contacts.size(), 2u);
    EXPECT_EQ(probe->triggers.size(), 1u);
}

// The bullet's road: moved by position, on a wall contact it clears the cell 5
// units behind the contact point, goes back to its pool and is fired again.
// Shot after shot it digs through a wall three cells thick, one cell at a time.
TEST_P(ContactTest, BulletsDigThroughAWallCellByCell) {
    class DiggingBullet : public Component {
      public:
        TileMap* walls = nullptr;
        std::vector<Cell> cleared;
        void onContact(const Collision& c) override {
            for (const ContactPoint& p : c.points()) {
                Cell cell = walls->worldToCell({p.point - 5.0f * p.normal, 0});
                if (walls->hasTile(cell)) {
                    walls->setTile(cell, nullptr);
                    cleared.push_back(cell);
                }
            }
            object().setActive(false);
            object().setPosition({8, 8, 0});
            object().setActive(true);
        }
    };
    TileMap* map = makeWalls();
    fill(*map, 3, -2, 5, 2); // x in [48, 96)
    Object* bullet = tvx::Object::create("Bullet");
    bullet->setPosition({8, 8, 0});
    addBody(*bullet);
    bullet->addComponent<BoxCollider>()->size = {2, 4};
    bullet->addComponent<StepMover>()->step = {10, 0}; // 500 units/s
    auto* dig = bullet->addComponent<DiggingBullet>();
    dig->walls = map;
    steps(60);
    EXPECT_EQ(dig->cleared, (std::vector<Cell>{{3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
    EXPECT_GT(bullet->position().x, 100.0f); // the last shot flies through the tunnel
    EXPECT_TRUE(map->hasTile({4, 1, 0}));
    EXPECT_TRUE(map->hasTile({4, -1, 0}));
}

// Sparks flying up from the origin: solid shapes on the system's mask stop them
// and report to the system's own object; other layers and triggers do not.
TEST_P(ContactTest, ParticleHitsReachTheSystemsObjectByMask) {
    struct Case {
        const char* name;
        int layer;
        bool trigger;
        bool hit;
    };
    const Case cases[] = {
        {"on the mask", 5, false, true}, {"off the mask", 6, false, false}, {"a trigger", 5, true, false}};
    for (const Case& c : cases) {
        Engine::reset();
        Object* target = makeBox("Target", {0, 40}, {64, 8}, c.layer);
        target->getComponent<BoxCollider>()->isTrigger = c.trigger;
        Object* flames = tvx::Object::create("Flames");
        auto* ps = flames->addComponent<ParticleSystem>();
        ps->emissionRate = 0; // only the burst below
        ps->spread = 0;
        ps->speedMin = ps->speedMax = 400;
        ps->lifetimeMin = ps->lifetimeMax = 1;
        ps->collide = true;
        ps->collisionMask = 1u << 5;
        auto* probe = flames->addComponent<PhysicsProbe>();
        auto* off = flames->addComponent<PhysicsProbe>();
        off->setEnabled(false);
        ps->emit(3);
        frames(20, kDt);
        if (c.hit) {
            ASSERT_EQ(probe->particleHits.size(), 3u) << c.name;
            EXPECT_EQ(probe->particleHits[0].get(), target) << c.name;
            EXPECT_EQ(ps->particleCount(), 0) << c.name;
        } else {
            EXPECT_TRUE(probe->particleHits.empty()) << c.name;
        }
        EXPECT_TRUE(off->particleHits.empty()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, ContactTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fast" : "Solver"; });

} // namespace
} // namespace tvxtest
