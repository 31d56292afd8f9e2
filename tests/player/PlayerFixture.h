#pragma once
// A player with its body, sprite, animator and movement, a main camera with its
// follow, and a level rectangle to keep them in. The static slots the player
// reads are reset for every test.
#include <string>

#include <boost/describe.hpp>

#include "core/GameManager.h"
#include "level/LevelGeneration.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/RigidBody.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "player/CameraMovement.h"
#include "player/PlayerMovement.h"
#include "player/VirtualJoystick.h"
#include "player/VirtualJoystick2.h"
#include "support/EngineFixture.h"

namespace playertest {

// Counts how often an event list fires.
class EventCounter : public tvx::Component {
  public:
    int count = 0;
    void Count() { ++count; }
    BOOST_DESCRIBE_CLASS(EventCounter, (tvx::Component), (Count), (), ())
};

inline void resetPlayerSlots() {
    Tolvex::GameManager::Mobile = false;
    Tolvex::GameManager::fRt = nullptr;
    Tolvex::GameManager::_player = nullptr;
    VirtualJoystick::InputDirection = glm::vec3(0.0f);
    VirtualJoystick2::InputDirection2 = glm::vec3(0.0f);
    tvx::Device::overrideMobile(false);
}

class PlayerFixture : public tvxtest::EngineFixture {
  protected:
    static constexpr float kDt = 0.02f; // one physics step per frame

    void SetUp() override {
        EngineFixture::SetUp();
        tvx::registerComponent<EventCounter>("EventCounter");
        resetPlayerSlots();
    }
    void TearDown() override {
        resetPlayerSlots();
        tvx::Device::overrideMobile();
        EngineFixture::TearDown();
    }

    // The player object; created inactive, switched on by start().
    void makePlayer(glm::vec3 at = {500, 300, 0}) {
        player = tvx::Object::create("Player");
        player->setTag("Player");
        player->setActive(false);
        player->setPosition(at);
        body = player->addComponent<tvx::RigidBody>();
        body->freezeRotation = true;
        sprite = player->addComponent<tvx::SpriteRenderer>();
        sprite->sprite = "player_idle_0";
        animator = player->addComponent<tvx::Animator>();
        animator->spriteSet = "player";
        move = player->addComponent<Tolvex::PlayerMovement>();
        move->moveSpeed = 40;
    }

    // A main camera with a follow that covers the whole way each move, and a
    // disabled level generator that only holds the level rectangle.
    void makeCamera(Tolvex::updateOpt when = Tolvex::AfterFrame, glm::vec4 level = {0, 1000, 0, 600}) {
        levelObject = tvx::Object::create("LevelGeneration");
        levelGen = levelObject->addComponent<Tolvex::LevelGeneration>();
        levelGen->setEnabled(false);
        levelGen->minimumX = level.x;
        levelGen->maximumX = level.y;
        levelGen->minimumY = level.z;
        levelGen->maximumY = level.w;

        cameraObject = tvx::Object::create("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->setPosition({0, 0, -100});
        camera = cameraObject->addComponent<tvx::Camera>();
        camera->size = 100;
        follow = cameraObject->addComponent<Tolvex::CameraMovement>();
        follow->updateOptions = when;
        follow->offsetSmoothing = 1000;
        follow->smoothValue = 1000;
        follow->minCameraSize = 100;
        follow->maxCameraSize = 150;
        follow->cutOff = 200;
        follow->bounds = {{.name = "walk"}, {.name = "cave"}};

        managerObject = tvx::Object::create("GameManager");
        manager = managerObject->addComponent<Tolvex::GameManager>();
        manager->player = player;
        manager->levelGeneration = levelGen;
        manager->mainCamera = cameraObject;
    }

    // Switches the player on, as the level generator does on its first frame.
    void start() { player->setActive(true); }

    int counterOn(tvx::EventList& list) {
        auto* target = tvx::Object::create("Counter");
        auto* c = target->addComponent<EventCounter>();
        counters.push_back(c);
        list.add(target, "EventCounter", "Count");
        return int(counters.size()) - 1;
    }
    std::vector<EventCounter*> counters;

    tvx::Object* player = nullptr;
    tvx::RigidBody* body = nullptr;
    tvx::SpriteRenderer* sprite = nullptr;
    tvx::Animator* animator = nullptr;
    Tolvex::PlayerMovement* move = nullptr;
    tvx::Object* levelObject = nullptr;
    Tolvex::LevelGeneration* levelGen = nullptr;
    tvx::Object* cameraObject = nullptr;
    tvx::Camera* camera = nullptr;
    Tolvex::CameraMovement* follow = nullptr;
    tvx::Object* managerObject = nullptr;
    Tolvex::GameManager* manager = nullptr;
};

} // namespace playertest
