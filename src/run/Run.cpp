/*
 * Keeps the one live run in a function-local static and moves it from floor to floor. begin()
 * fills the state, nextFloor() takes a snapshot of health and ammunition and advances the floor,
 * and end() freezes the result and records the bests. Each scene load made here has prepareLoad()
 * before it, which works from the state, so the state must be up to date by then.
 */
#include "run/Run.h"

#include <algorithm>
#include <sstream>

#include "core/GameManager.h"
#include "core/PlayerPreferences.h"
#include "core/ScoreManager.h"
#include "core/StoredKeys.h"
#include "hazards/PropsRecord.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "player/PlayerHealth.h"
#include "run/FloorTable.h"
#include "run/RunRecords.h"
#include "run/RunSceneWatch.h"
#include "ui/ActiveWeapons.h"
#include "ui/Weapons.h"
#include "weapons/Ammo.h"

namespace Tolvex {

namespace {

struct Live {
    std::optional<RunState> state;
    tvx::Rng draws;
};

Live& live() {
    static Live l;
    return l;
}

// Tells the run's own stream from the floors' seeds made from the same run seed.
constexpr uint64_t kDrawsSalt = 0x52554e2d44524157ull;

// The splitmix64 finisher: its shifts and odd multipliers can each be undone, so different inputs
// never give the same output.
uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// Stays true after end(), until clear() drops the state, so the result can still be read.
bool Run::active() {
    return live().state.has_value();
}

RunState* Run::state() {
    Live& l = live();
    return l.state ? &*l.state : nullptr;
}

// Odd floors are the cave, even ones the tunnels: floor 3 gives scene 2, floor 4 scene 3.
int Run::sceneOfFloor(int floor) {
    return floor % 2 == 1 ? kCaveScene : kTunnelsScene;
}

// The multiplier is odd and the sum wraps at 64 bits, so two floors of one run get different
// seeds.
uint64_t Run::floorSeed(uint64_t runSeed, int floor) {
    return mix(runSeed + 0x9E3779B97F4A7C15ull * uint64_t(floor));
}

tvx::Rng& Run::draws() {
    return live().draws;
}

// Replaces whatever run was live. prepareLoad() comes last, since it reads the loadout, seed and
// floor and stores the score just set to 0.
void Run::begin(std::vector<int> loadout, uint64_t seed) {
    Live& l = live();
    l.state = RunState{};
    RunState& s = *l.state;
    s.seed = seed;
    s.loadout = std::move(loadout);
    s.startedAt = tvx::Time::time();
    l.draws.reseed(mix(seed ^ kDrawsSalt));
    RunRecords& records = RunRecords::current();
    records.lastLoadout = s.loadout;
    RunRecords::save();
    // A run's score starts at 0, whatever an earlier level left stored.
    ScoreManager::score = 0;
    prepareLoad();
}

bool Run::start(std::vector<int> loadout, uint64_t seed) {
    begin(std::move(loadout), seed);
    return tvx::SceneManager::loadScene(sceneOfFloor(1));
}

void Run::prepareLoad() {
    RunState& s = *state();
    // StartWeapons consumes the keys on each floor's first frame, so they are
    // stored again, as the menu stores them, and only the run's.
    std::vector<std::string> stale;
    for (const auto& [key, value] : tvx::Settings::all())
        if (key.rfind(StoredKeys::weaponNumberPrefix, 0) == 0) stale.push_back(key);
    for (const std::string& key : stale)
        tvx::Settings::remove(key);
    for (int n : s.loadout)
        tvx::Settings::set(StoredKeys::weaponNumber(n), 1);
    // The next floor's ScoreManager reads the score back from here.
    tvx::Settings::set(StoredKeys::Score, ScoreManager::score);
    tvx::Settings::save();
    // Without a readable table the goal is 0, and a goal of 0 opens the portal from the start.
    const FloorTable* table = FloorTable::shipped();
    s.goal = table ? table->row(s.floor).goal : 0;
    s.goalLeft = s.goal;
    s.portalOpen = s.goal == 0;
    RunSceneWatch::get().arm(floorSeed(s.seed, s.floor));
}

bool Run::nextFloor() {
    RunState* s = state();
    if (!s || s->ended) return false;
    // What the player carries through the portal.
    s->ammo.clear();
    // Left empty when no player is found, in which case the next floor's own starting health
    // stands.
    s->health.reset();
    if (const tvx::Object* player = GameManager::_player.get())
        if (const PlayerHealth* h = player->getComponent<PlayerHealth>()) s->health = h->health;
    if (const ActiveWeapons* panel = tvx::Engine::get().scene().findComponent<ActiveWeapons>())
        for (const tvx::Ref<tvx::Object>& e : panel->activeWeapons)
            if (const tvx::Object* entry = e.get())
                if (const ::Ammo* a = entry->getComponentInChildren<::Ammo>(true))
                    s->ammo[entry->name()] = a->ammo;
    s->killsBefore += ScoreManager::enemiesKilled;
    tvx::log::info("Run: floor " + std::to_string(s->floor) + " cleared at " +
                   std::to_string(int(tvx::Time::time() - s->startedAt)) + " s, " +
                   std::to_string(ScoreManager::enemiesKilled) + " kills");
    // The number must move before prepareLoad(), which picks the goal and the seed by it.
    ++s->floorsCleared;
    ++s->floor;
    prepareLoad();
    return tvx::SceneManager::loadScene(sceneOfFloor(s->floor));
}

bool Run::portalEntered() {
    RunState* s = state();
    if (!s) return false;
    // Shut until the floor's goal is met; the player walks through.
    if (!s->portalOpen || s->ended) return true;
    PropsRecord::portalEntered();
    nextFloor();
    return true;
}

// Health and ammunition keep the snapshot nextFloor() took, for RunFloor::carryIn() to apply
// again; on floor 1 both are empty.
bool Run::restartFloor() {
    RunState* s = state();
    if (!s || s->ended) return false;
    prepareLoad();
    return tvx::SceneManager::loadScene(sceneOfFloor(s->floor));
}

void Run::end() {
    RunState* s = state();
    if (!s || s->ended) return;
    s->ended = true;
    s->endedAt = tvx::Time::time();
    PlayerPreferences::recordScore(ScoreManager::score);
    tvx::log::info("Run over on floor " + std::to_string(s->floor) + " at " +
                   std::to_string(int(s->endedAt - s->startedAt)) +
                   " s: " + std::to_string(s->killsBefore + ScoreManager::enemiesKilled) + " kills, score " +
                   std::to_string(ScoreManager::score));
    RunRecords& records = RunRecords::current();
    // Counts the floor reached, cleared or not: dying on floor 4 after three portals records 4.
    records.bestFloor = std::max(records.bestFloor, s->floor);
    records.bestScore = std::max(records.bestScore, ScoreManager::score);
    RunRecords::save();
}

void Run::clear() {
    live().state.reset();
}

// Numbers that are no weapon and repeats are dropped one by one and the rest kept in order: with
// no weapon 99, {3, 99, 1, 3} gives {3, 1}.
std::vector<int> Run::lastLoadout() {
    std::vector<int> out;
    const std::optional<Weapons> weapons = Weapons::read();
    if (!weapons) return out;
    for (int n : RunRecords::current().lastLoadout)
        if (weapons->byNumber(n) && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    return out;
}

// Repeats are dropped, so "1,3,3" gives {1, 3}. On an error out may hold the numbers read before
// it, so use it when the returned text is empty.
std::string Run::parseLoadout(const std::string& text, std::vector<int>& out) {
    out.clear();
    std::string why;
    const std::optional<Weapons> weapons = Weapons::read(&why);
    if (!weapons) return "the weapon records cannot be read: " + why;
    const int count = int(weapons->records.size());
    const std::string range = "1 to " + std::to_string(count);
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        int n = 0;
        if (!tvx::parseFlagInt(item, n))
            return "expects weapon numbers separated by commas (" + range + "), got '" + text + "'";
        if (!weapons->byNumber(n))
            return "expects weapon numbers from " + range + ", got '" + text + "' (there is no weapon " +
                   std::to_string(n) + ")";
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    // getline yields no item after a last comma, so "1,3," would pass the loop as {1, 3}; the
    // check on the last character refuses it.
    if (out.empty() || text.empty() || text.back() == ',')
        return "expects weapon numbers separated by commas (" + range + "), got '" + text + "'";
    return {};
}

} // namespace Tolvex
