#pragma once
// A small arena for enemies: a game manager with its caps, a player with a
// trail whose markers the tests place by hand, and enemies made of the
// movement, the eyes' flags, a body, a circle, a sprite and a health counter.
// One physics step per frame.
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "enemies/AI_movement.h"
#include "enemies/EnemyEyes.h"
#include "enemies/HealthScore.h"
#include "platform/Collider.h"
#include "platform/EventList.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/RigidBody.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/PlayersPath.h"
#include "support/EngineFixture.h"

namespace enemytest {

// Counts how often an event list fires.
class EnemyEventCounter : public tvx::Component {
  public:
    int count = 0;
    void Count() { ++count; }
    BOOST_DESCRIBE_CLASS(EnemyEventCounter, (tvx::Component), (Count), (), ())
};

class EnemyFixture : public tvxtest::EngineFixture {
  protected:
    static constexpr float kDt = 0.02f; // one physics step per frame
    static constexpr int kWallLayer = 0;
    static constexpr int kEnemyLayer = 9;
    static constexpr int kAvoid = (1 << kWallLayer) | (1 << kEnemyLayer);

    void SetUp() override {
        EngineFixture::SetUp();
        tvx::registerPlatformComponents();
        tvx::registerComponent<EnemyEventCounter>("EnemyEventCounter");
        tvx::Random::seed(7);
        ScoreManager::score = 0;

        player = tvx::Object::create("Player");
        player->setTag("Player");
        trail = player->addComponent<PlayersPath>(); // no ring: the tests lay the markers
        trail->queueMax = 0;
        trail->enablePath = false;

        auto* managerObject = tvx::Object::create("GameManager");
        manager = managerObject->addComponent<Tolvex::GameManager>();
        manager->player = player;
        manager->maxActiveEnemies = 5;
        manager->maxPersuitingEnemies = 3;
        frames(1, kDt); // the trail starts (and empties itself) before the tests lay markers
    }
    void TearDown() override {
        ScoreManager::score = 0;
        EngineFixture::TearDown();
    }

    struct Enemy {
        tvx::Object* object = nullptr;
        Tolvex::AI_movement* ai = nullptr;
        Tolvex::EnemyEyes* eyes = nullptr;
        Tolvex::HealthScore* health = nullptr;
        tvx::RigidBody* body = nullptr;
        tvx::CircleCollider* circle = nullptr;
        tvx::SpriteRenderer* sprite = nullptr;
    };

    // Movement values with a close zone of 100 and a give-up distance of 300.
    static void configure(Tolvex::AI_movement& ai) {
        ai.SpeedMin = ai.SpeedMax = 10;
        ai.passiveMovementSpeed = 5;
        ai.persuitSpeed = 8;
        ai.avoidLayers = kAvoid;
        ai.radius = 100;
        ai.passiveRadius = 50;
        ai.DistRangeMin = 20;
        ai.maxDistanceFromPlayer = 300;
        ai.activityValue = 2;
        ai.passivityValue = 3;
    }

    // An enemy at `at`; `setup` may change the movement's values before they take effect.
    template <class F = void (*)(Tolvex::AI_movement&)>
    Enemy makeEnemy(
        glm::vec2 at, F setup = [](Tolvex::AI_movement&) {}, bool withMovement = true) {
        Enemy e;
        e.object = tvx::Object::create("Enemy");
        e.object->setActive(false);
        e.object->setTag("Enemy");
        e.object->setLayer(kEnemyLayer);
        e.object->setPosition({at, 0});
        e.body = e.object->addComponent<tvx::RigidBody>();
        e.body->freezeRotation = true;
        e.circle = e.object->addComponent<tvx::CircleCollider>();
        e.circle->radius = 6;
        e.sprite = e.object->addComponent<tvx::SpriteRenderer>();
        e.sprite->sprite = "enemy_idle_0";
        auto* eyesObject = tvx::Object::create("Eyes", e.object);
        e.eyes = eyesObject->addComponent<Tolvex::EnemyEyes>();
        if (withMovement) {
            e.ai = e.object->addComponent<Tolvex::AI_movement>();
            configure(*e.ai);
            setup(*e.ai);
        }
        e.health = e.object->addComponent<Tolvex::HealthScore>();
        e.health->health = 10;
        e.object->setActive(true);
        return e;
    }

    // A static box on `layer` centred at `at`.
    tvx::Object* makeWall(glm::vec2 at, glm::vec2 size, int layer = kWallLayer) {
        auto* wall = tvx::Object::create("Wall");
        wall->setLayer(layer);
        wall->setPosition({at, 0});
        wall->addComponent<tvx::BoxCollider>()->size = size;
        return wall;
    }

    // A trail marker at `at`, appended to the player's trail (newest last).
    tvx::Object* addMarker(glm::vec2 at) {
        auto* marker = tvx::Object::create("Marker");
        marker->setPosition({at, 0});
        trail->tir.push_back(marker);
        return marker;
    }

    int counterOn(tvx::EventList& list) {
        auto* target = tvx::Object::create("Counter");
        counters.push_back(target->addComponent<EnemyEventCounter>());
        list.add(target, "EnemyEventCounter", "Count");
        return int(counters.size()) - 1;
    }
    int count(int counter) const { return counters[size_t(counter)]->count; }

    void step(int n = 1) { frames(n, kDt); }

    static bool listed(const std::vector<tvx::Ref<tvx::Object>>& list, const tvx::Object* o) {
        int n = 0;
        for (const auto& e : list)
            n += e.get() == o;
        return n == 1;
    }

    tvx::Object* player = nullptr;
    PlayersPath* trail = nullptr;
    Tolvex::GameManager* manager = nullptr;
    std::vector<EnemyEventCounter*> counters;
};

} // namespace enemytest
