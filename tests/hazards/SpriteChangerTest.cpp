// The chest: the player's touch changes its sprite once and scatters its
// prefabs, each on a spot clear of the listed layers, each search starting
// where the last one ended.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hazards/PropsRecord.h"
#include "hazards/SpriteChanger.h"
#include "platform/Collider.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/RigidBody.h"
#include "platform/SpriteRenderer.h"
#include "platform/TileMap.h"
#include "support/GameFixture.h"

namespace {

// A chest is built at the origin and collider shapes are handed straight to its onTrigger, so
// sprite, spawns and record can be checked as soon as the call returns, with no physics contact to
// wait for. SetUp clears PropsRecord, whose counts are static and would carry over between tests,
// and parks the player 500 units off so the frame run inside chest() cannot open it early. Grids
// and rocks are made before chest(), since posOffset is read right after that frame.
class SpriteChangerTest : public tvxtest::GameFixture {
  protected:
    SpriteChangerTest() : GameFixture(13) {}
    void SetUp() override {
        GameFixture::SetUp();
        Tolvex::PropsRecord::reset();
        player = tvx::Object::create("Player");
        player->setTag("Player");
        player->setPosition({-500, 0, 0});
        playerShape = player->addComponent<tvx::CircleCollider>();
        counter = tvx::Object::create("Spawns");
    }
    // The chest is fully set up before its single frame runs, and comes back unopened. The layers
    // mask 1 << 3 picks layer 3 alone, so blocker() must be given 3 for a rock to count in the
    // search.
    SpriteChanger* chest(int prefabs, float radius = 30) {
        tvx::Object* o = tvx::Object::create("Chest");
        o->setPosition({0, 0, 0});
        o->addComponent<tvx::SpriteRenderer>()->sprite = "chest_closed";
        o->addComponent<tvx::BoxCollider>()->isTrigger = true;
        SpriteChanger* c = o->addComponent<SpriteChanger>();
        c->change = "chest_open";
        c->radius = radius;
        c->layers = 1 << 3;
        for (int i = 0; i < prefabs; ++i) {
            // Live templates far off (a copy is active when its template is).
            tvx::Object* t = tvx::Object::create("Loot " + std::to_string(i));
            t->setPosition({9000, 9000, 0});
            templates.push_back(t);
            c->prefabs.push_back(t);
        }
        // The listener switches counter off, which shows that the list ran but not how many times.
        // The expectation catches a call that could not be bound, which would otherwise look like
        // a list that did not run.
        EXPECT_TRUE(c->onObjectSpawn.add(counter, "Object", "setActive", false));
        frames(1);
        return c;
    }
    // A static box on `layer` at `at`.
    static void blocker(glm::vec2 at, glm::vec2 size, int layer) {
        tvx::Object* o = tvx::Object::create("Rock");
        o->setLayer(layer);
        o->setPosition({at, 0});
        o->addComponent<tvx::BoxCollider>()->size = size;
    }
    // Copies carry the same name as their template, so the template pointers stored by chest() are
    // what tell them apart. Only root objects are looked at; a copy placed under a parent would
    // not be found.
    std::vector<tvx::Object*> copies(int i) const {
        std::vector<tvx::Object*> out;
        for (tvx::Object* o : scene().roots())
            if (o->name() == "Loot " + std::to_string(i) &&
                std::find(templates.begin(), templates.end(), o) == templates.end())
                out.push_back(o);
        return out;
    }
    tvx::Object* player = nullptr;
    tvx::CircleCollider* playerShape = nullptr;
    tvx::Object* counter = nullptr;
    std::vector<tvx::Object*> templates;
};

TEST_F(SpriteChangerTest, ThePlayersTouchOpensItOnceAndScattersEachPrefabOnAFreeSpot) {
    // Rocks on the searched layer all round, with gaps; rocks on another layer
    // anywhere do not count.
    for (int i = 0; i < 8; ++i) {
        // The step is an eighth of a turn in radians, so the rocks stand 45 degrees apart, 22
        // units out, within the search radius of 30.
        const float a = i * 0.785398f;
        blocker({std::cos(a) * 22, std::sin(a) * 22}, {10, 10}, 3);
    }
    // This rock spans -100 to 100 on both axes. If layer 4 counted, the first search, which stays
    // within 30 units of the chest, could find no free spot.
    blocker({0, 0}, {200, 200}, 4);
    SpriteChanger* c = chest(5);
    ASSERT_EQ(c->posOffset, glm::vec2(0, 0)) << "no grid in this scene";
    c->onTrigger(*playerShape);

    EXPECT_EQ(c->object().getComponent<tvx::SpriteRenderer>()->sprite, "chest_open");
    EXPECT_FALSE(c->object().getComponent<tvx::Collider>()->enabled()) << "it fires once";
    EXPECT_FALSE(counter->activeSelf()) << "onObjectSpawn ran";
    tvx::PhysicsWorld& physics = tvx::PhysicsWorld::get();
    // The walk starts at the chest's own place. As posOffset is zero here, a copy's position is
    // the spot itself and distances between copies can be compared with the radius directly.
    glm::vec2 from{0, 0};
    for (int i = 0; i < 5; ++i) {
        const std::vector<tvx::Object*> made = copies(i);
        ASSERT_EQ(made.size(), 1u) << "one copy of each prefab, in order";
        const glm::vec2 at(made[0]->position());
        EXPECT_EQ(physics.overlapCircle(at, SpriteChanger::kClearRadius, 1u << 3), nullptr)
            << "copy " << i << " at " << at.x << ", " << at.y << " overlaps a rock";
        EXPECT_LE(glm::distance(at, from), 30.0f + 1e-3f) << "a step of the walk from the last spot";
        from = at;
    }
    EXPECT_EQ(Tolvex::PropsRecord::opened.at("Chest"), 1);

    // With its shape off, the player walking over it again opens nothing.
    player->addComponent<tvx::RigidBody>()->gravityScale = 0;
    // Going out to -500 and back makes each of the three passes a fresh arrival instead of one
    // long overlap.
    for (int i = 0; i < 3; ++i) {
        player->setPosition({0, 0, 0});
        frames(2);
        player->setPosition({-500, 0, 0});
        frames(2);
    }
    EXPECT_EQ(copies(0).size(), 1u);
    EXPECT_EQ(Tolvex::PropsRecord::opened.at("Chest"), 1);
}

TEST_F(SpriteChangerTest, WithNoFreeSpotTheLastCandidateIsTakenAndEveryPrefabStillComes) {
    // The rock reaches 200 units each way, while three steps of at most 30 end no further than 90
    // from the chest, so no candidate can be clear and the search has to give up by itself.
    blocker({0, 0}, {400, 400}, 3);
    SpriteChanger* c = chest(3);
    c->onTrigger(*playerShape);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copies(i).size(), 1u) << i;
}

TEST_F(SpriteChangerTest, OnAGridTheCopiesSitHalfACellOffTheirSpots) {
    tvx::Object* grid = tvx::Object::create("Grid");
    grid->addComponent<tvx::Grid>();
    SpriteChanger* c = chest(1, 0); // radius 0: the spot is the chest's own place
    EXPECT_EQ(c->posOffset, glm::vec2(8, 8));
    c->onTrigger(*playerShape);
    ASSERT_EQ(copies(0).size(), 1u);
    // The spot (0, 0) plus the offset (8, 8) gives (8, 8, 0). With radius 0 nothing random
    // remains, so an exact comparison holds.
    EXPECT_EQ(copies(0)[0]->position(), glm::vec3(8, 8, 0));
}

TEST_F(SpriteChangerTest, AnotherObjectsTouchDoesNothingAndAnEmptyListOnlyChangesTheSprite) {
    SpriteChanger* c = chest(0);
    tvx::Object* enemy = tvx::Object::create("Walker");
    enemy->setTag("Enemy");
    c->onTrigger(*enemy->addComponent<tvx::CircleCollider>());
    EXPECT_EQ(c->object().getComponent<tvx::SpriteRenderer>()->sprite, "chest_closed");
    EXPECT_TRUE(c->object().getComponent<tvx::Collider>()->enabled());
    EXPECT_TRUE(counter->activeSelf());

    // Counted after the enemy and its collider exist, so a difference could only come from the
    // player's touch.
    const size_t before = scene().objectCount();
    c->onTrigger(*playerShape);
    EXPECT_EQ(c->object().getComponent<tvx::SpriteRenderer>()->sprite, "chest_open");
    EXPECT_EQ(scene().objectCount(), before);
    EXPECT_TRUE(counter->activeSelf()) << "nothing spawned, onObjectSpawn never ran";
}

} // namespace
