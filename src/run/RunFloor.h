#pragma once
// One floor of a run, on an object of its own that the run adds to the
// floor's scene when it becomes current (with its overlay, built here, apart
// from the HUD's prefab). Before the level's first frame, setUp() puts the
// floor table's numbers on the level's enemy spawners and sends a dead player
// to the menu instead of a reload. Then, each frame: the carried health and
// ammunition on the first, the goal (kills on this floor), the fire portal
// shut until the goal is met and then open with a sound and an arrow at the
// view's edge pointing to it, elites among the newly spawned enemies, and the
// run's end when the player dies.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace Tolvex {

class LevelGeneration;
struct FloorRow;

class RunFloor : public tvx::Component {
  public:
    // Portals shut show dim and cold.
    static constexpr glm::vec4 kShutTint{0.3f, 0.3f, 0.4f, 0.55f};
    static constexpr const char* kOpenSound = "shrine_wake";

    tvx::Ref<tvx::Text> goalText;
    tvx::Ref<tvx::Object> arrow;
    int elites = 0;      // enemies made elite on this floor
    int floorNumber = 0; // the run's floor this scene is

    // Makes the current scene a floor of the live run (see above).
    static void setUp(tvx::Scene& scene);
    // The floor table's numbers on a level's enemy spawners: each kind the row
    // names gets its counts and timer, every other enemy spawner is switched off.
    static void tuneSpawners(LevelGeneration& level, const FloorRow& row);
    // "Floor 2 · 14 to go", then "Floor 2 · portal open".
    static std::string goalLine(int floor, int goalLeft);

    void onStart() override;
    void onLateUpdate() override;

    BOOST_DESCRIBE_CLASS(RunFloor, (tvx::Component), (goalText, arrow, elites, floorNumber), (), ())

  private:
    void carryIn();
    void markElites(const FloorRow& row);
    void showPortals();
    void pointArrow();

    bool carried_ = false;
    bool opened_ = false;
    tvx::Rng eliteRng_;
    std::set<std::pair<uint32_t, uint32_t>> seen_; // enemies already rolled for
};

} // namespace Tolvex
