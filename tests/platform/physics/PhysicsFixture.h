#pragma once
// A fresh engine per test with helpers to build walls, bodies and probes.
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace tvxtest {

// Records what the physics world tells its object.
class PhysicsProbe : public tvx::Component {
  public:
    std::vector<tvx::Collision> contacts;
    std::vector<tvx::Ref<tvx::Collider>> triggers;
    std::vector<tvx::Ref<tvx::Object>> particleHits;
    void onContact(const tvx::Collision& c) override { contacts.push_back(c); }
    void onTrigger(tvx::Collider& other) override { triggers.emplace_back(&other); }
    void onParticleHit(tvx::Object& hit) override { particleHits.emplace_back(&hit); }
    BOOST_DESCRIBE_CLASS(PhysicsProbe, (tvx::Component), (), (), ())
};

// Moves its object by `step` world units in every physics step, the way the
// game's bullets move.
class StepMover : public tvx::Component {
  public:
    glm::vec2 step{0.0f};
    void onFixedUpdate() override { object().setPosition(object().position() + glm::vec3(step, 0.0f)); }
    BOOST_DESCRIBE_CLASS(StepMover, (tvx::Component), (step), (), ())
};

class PhysicsFixture : public EngineFixture {
  protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        EngineFixture::SetUp();
        rock = tvx::Tiles::define(tvx::Tile{"physics_test_rock", "white", {1, 1, 1, 1}, true});
        floorTile = tvx::Tiles::define(tvx::Tile{"physics_test_floor", "white", {1, 1, 1, 1}, false});
    }

    static tvx::PhysicsWorld& physics() { return tvx::PhysicsWorld::get(); }
    static void steps(int n) { frames(n, kDt); }

    // A grid at the origin with a walls map and its collider.
    tvx::TileMap* makeWalls(int layer = 0) {
        tvx::Object* grid = tvx::Object::create("Grid");
        grid->addComponent<tvx::Grid>();
        tvx::Object* walls = tvx::Object::create("Walls", grid);
        walls->setTag("Walls");
        walls->setLayer(layer);
        auto* map = walls->addComponent<tvx::TileMap>();
        wallsCollider = walls->addComponent<tvx::TileMapCollider>();
        return map;
    }
    // Fills cells [x0, x1] x [y0, y1] with rock.
    void fill(tvx::TileMap& map, int x0, int y0, int x1, int y1, tvx::TileRef tile = nullptr) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                map.setTile({x, y, 0}, tile ? tile : rock);
    }

    // Bodies made by makeBody and addBody are fast bodies when set.
    bool fastBodies = false;

    tvx::RigidBody* addBody(tvx::Object& o) {
        auto* rb = o.addComponent<tvx::RigidBody>();
        rb->continuous = fastBodies;
        return rb;
    }
    tvx::Object* makeBody(const char* name, glm::vec2 pos, float radius, int layer = 0,
                          tvx::BodyType type = tvx::BodyType::Dynamic) {
        tvx::Object* o = tvx::Object::create(name);
        o->setLayer(layer);
        o->setPosition({pos, 0.0f});
        auto* rb = addBody(*o);
        rb->bodyType = type;
        o->addComponent<tvx::CircleCollider>()->radius = radius;
        return o;
    }
    static tvx::Object* makeBox(const char* name, glm::vec2 pos, glm::vec2 size, int layer = 0) {
        tvx::Object* o = tvx::Object::create(name);
        o->setLayer(layer);
        o->setPosition({pos, 0.0f});
        o->addComponent<tvx::BoxCollider>()->size = size;
        return o;
    }
    static glm::vec2 pos2(const tvx::Object* o) { return {o->position().x, o->position().y}; }

    tvx::TileRef rock = nullptr;
    tvx::TileRef floorTile = nullptr;
    tvx::TileMapCollider* wallsCollider = nullptr;
};

} // namespace tvxtest
