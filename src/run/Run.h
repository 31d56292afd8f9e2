#pragma once
// A run: floors that alternate the cave (scene 2) and the tunnels (scene 3),
// each with a goal that opens its fire portal, played with one loadout from
// the first floor to the player's death. The two levels as they stand are the
// game's "Endless" mode; a run is made of the same scenes, with the floor
// table's numbers (run/FloorTable.h) on their spawners.
//
// Every floor's load seeds the shared random generator again from the run's
// seed and the floor's number, at the scene switch itself (RunSceneWatch), so
// a floor is built and spawned the same whatever happened on the floors
// before it. The run's own draws come from a stream of their own (draws()),
// which the floors' reseeding never touches, and the elites of a floor from a
// stream of that floor's. Health, ammunition, the carried weapons and the
// score carry from floor to floor; the loadout is stored again before each
// load, since StartWeapons consumes it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace Tolvex {

struct RunState {
    uint64_t seed = 0;
    int floor = 1;         // the floor being played, 1 first
    int floorsCleared = 0; // portals taken
    int goal = 0;          // kills this floor asks for
    int goalLeft = 0;      // of them, not yet made
    bool portalOpen = false;
    bool ended = false;
    int killsBefore = 0;      // kills on the floors already cleared
    std::vector<int> loadout; // weapon numbers chosen at the start
    double startedAt = 0;     // game time at the start
    double endedAt = 0;
    // What the portal carries to the next floor (empty on the first floor).
    std::optional<float> health;
    std::map<std::string, float> ammo; // by weapon panel entry
};

class Run {
  public:
    static constexpr int kCaveScene = 2;
    static constexpr int kTunnelsScene = 3;
    static constexpr int kMenuScene = 1;

    static bool active();
    // The live run's state; null outside a run.
    static RunState* state();

    // Sets up a run with these weapons and seed, stores the loadout and a score
    // of 0 for floor 1's load and arms its reseeding, without loading a scene
    // (the command line's first scene is floor 1's). Writes records.json's last loadout.
    static void begin(std::vector<int> loadout, uint64_t seed);
    // begin(), then loads floor 1: what the menu's "Run" calls.
    static bool start(std::vector<int> loadout, uint64_t seed);
    // The open portal: keeps the player's health and ammunition, then loads
    // the next floor.
    static bool nextFloor();
    // The player in a fire portal: outside a run, false (the portal does as in
    // Endless); in one, a shut portal keeps the player, an open one leads on.
    static bool portalEntered();
    // The pause menu's restart in a run: the floor again from its start, as it
    // was entered (the same seed, the weapons, the health and ammunition it
    // was entered with), keeping the score. False outside a run.
    static bool restartFloor();
    // The player's death: the run is over. Records the best score (as every end
    // does) and the run's bests in records.json. Idempotent.
    static void end();
    // Drops the run (a scene that is no floor became current, tests).
    static void clear();

    static int sceneOfFloor(int floor);
    static uint64_t floorSeed(uint64_t runSeed, int floor);
    // The run's own stream (upgrade draws and such): seeded once from the run's
    // seed, untouched by the floors' reseeding.
    static tvx::Rng& draws();

    // The loadout --run starts with: the last run's from records.json when its
    // numbers are all weapons, else none (the machine gun alone).
    static std::vector<int> lastLoadout();
    // "1,3" -> {1, 3}, each a weapon record's number; "" with the numbers, or
    // what is wrong with them.
    static std::string parseLoadout(const std::string& text, std::vector<int>& out);

  private:
    static void prepareLoad();
};

} // namespace Tolvex
