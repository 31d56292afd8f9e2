#pragma once
// A chest or shrine: the first time the player touches its trigger it takes
// the `change` sprite and scatters `prefabs`, one each in order, at free spots
// around it. The spots form a random walk: each search starts from the
// previous spot, `radius` away at most, and a spot must keep a circle of
// kClearRadius free of colliders on `layers` (after kMaxTries draws the last
// one is taken anyway).
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"

class SpriteChanger : public tvx::Component {
  public:
    static constexpr float kClearRadius = 10.0f; // world units
    static constexpr int kMaxTries = 40;         // draws shared by all spawns of one opening

    std::string change;                         // sprite once opened
    float radius = 0;                           // world units per spawn step
    std::vector<tvx::Ref<tvx::Object>> prefabs; // spawned one each, in order
    int layers = 0;                             // what a spawn spot keeps clear of
    std::string playerTag = "Player";
    tvx::EventList onObjectSpawn; // once per spawned object

    glm::vec2 pos{0, 0};       // the current spawn point
    glm::vec2 posOffset{0, 0}; // half a grid cell once a grid is found

    void onStart() override;
    void onTrigger(tvx::Collider& other) override;

    BOOST_DESCRIBE_CLASS(SpriteChanger, (tvx::Component),
                         (change, radius, prefabs, layers, playerTag, onObjectSpawn), (), ())
};
