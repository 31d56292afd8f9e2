/*
 * Plays one floor inside its loaded scene. setUp() sets the level's spawners from the floor
 * table's row and builds the objects for the sound, the goal line and the portal arrow; from then
 * on onLateUpdate() drives the floor. On its first pass it puts back what the portal carried, then
 * each frame it turns newcomers into elites, updates the shared RunState from the kill count,
 * watches for the player's death and refreshes portals, arrow and text. RunState lives in Run and
 * outlasts the scene, while this component's flags and random stream belong to one floor.
 */
#include "run/RunFloor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundPlayer.h"
#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "enemies/HealthScore.h"
#include "hazards/FirePortal.h"
#include "level/LevelGeneration.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PointLight.h"
#include "platform/Time.h"
#include "platform/UiRect.h"
#include "player/PlayerHealth.h"
#include "run/FloorTable.h"
#include "run/Run.h"
#include "run/RunRecords.h"
#include "ui/ActiveWeapons.h"
#include "weapons/Ammo.h"

namespace Tolvex {

namespace {

constexpr std::string_view kEnemyFolder = "prefabs/enemies/";
constexpr std::string_view kPrefabEnding = ".json";
// Salt of a floor's elite stream, apart from the floor's shared seed.
constexpr uint64_t kEliteSalt = 0x454c495445ull;
// The arrow keeps this share of the view's height from its edge.
constexpr float kArrowInset = 0.08f;
// The arrow sprite is a bolt's, a few pixels across; the pointer is that, larger.
constexpr float kArrowScale = 3.0f;

// "prefabs/enemies/walker.json" -> "walker"; "" for any other template.
std::string kindOf(const tvx::Object* templ) {
    if (!templ) return {};
    const std::string& file = templ->prefabFile();
    if (file.size() <= kEnemyFolder.size() + kPrefabEnding.size() || file.rfind(kEnemyFolder, 0) != 0 ||
        file.compare(file.size() - kPrefabEnding.size(), kPrefabEnding.size(), kPrefabEnding) != 0)
        return {};
    return file.substr(kEnemyFolder.size(), file.size() - kEnemyFolder.size() - kPrefabEnding.size());
}

// Rounds halves away from zero, so 25 times 1.5 gives 38. The product is clamped as a double,
// since converting one outside int's range is undefined.
int times(int value, float factor) {
    const double v = std::round(double(value) * double(factor));
    return int(
        std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Negative time counts as 0 and fractions are cut: 125.9 seconds give "2:05".
std::string clock(double seconds) {
    const int s = int(std::max(0.0, seconds));
    const std::string ss = std::to_string(s % 60);
    return std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}

} // namespace

std::string RunFloor::goalLine(int floor, int goalLeft) {
    const std::string head = "Floor " + std::to_string(floor) + " \u00b7 ";
    return head + (goalLeft > 0 ? std::to_string(goalLeft) + " to go" : "portal open");
}

// Rewrites the scene's enemy spawners in place from the row. Spawners of other things keep their
// settings, while an enemy kind the row leaves out is switched off. A row with first 4, again 2
// and times 3 asks for 4, then 2 three more times, 10 in all.
void RunFloor::tuneSpawners(LevelGeneration& level, const FloorRow& row) {
    std::set<std::string> tuned;
    for (objToSpawn& o : level.ObjectsSpawner()) {
        const std::string kind = kindOf(o.objectToSpawn.get());
        if (kind.empty() || o._spawnObject != prefab) continue;
        const auto it = row.enemies.find(kind);
        if (it == row.enemies.end()) {
            o.enableSpawner = false;
            continue;
        }
        const FloorEnemies& e = it->second;
        o.enableSpawner = true;
        o.amountOfObjectsToSpawn = e.first;
        o.amountOfObjectsToRespawn = e.again;
        o.timesToRepeat = e.times;
        o.RepeateOptions = e.times > 0 ? repeatAfterMainSpawnTime : noRepeate;
        o.repeatTimer = e.every;
        o.randomRepeat = false;
        // Without a delay in the row, the scene's own first spawn time stands, random or not.
        if (e.after) {
            o.enableRandomSpawn = false;
            o.timeToSpawn = *e.after;
        }
        // One spawner per kind: a second one of the same kind would double the row.
        if (!tuned.insert(kind).second) o.enableSpawner = false;
    }
    for (const auto& [kind, e] : row.enemies)
        if (!tuned.count(kind))
            tvx::log::info(std::string(FloorTable::kFile) + ": this level has no spawner of \"" + kind +
                           "\"; the floor goes without them");
}

// Expects the scene's objects to be there already, as it looks up the level and the players.
// Without a table the spawners stay as the scene has them, but the HUD and arrow are still made.
void RunFloor::setUp(tvx::Scene& scene) {
    RunState* run = Run::state();
    if (!run) return;
    const FloorTable* table = FloorTable::shipped();
    if (LevelGeneration* level = scene.findComponent<LevelGeneration>(true); level && table)
        tuneSpawners(*level, table->row(run->floor));
    // Death ends the run: the death step's load goes to the menu, not the floor again.
    std::vector<PlayerHealth*> players;
    scene.findComponents(players, true);
    for (PlayerHealth* p : players)
        p->sceneNumber = Run::kMenuScene;

    tvx::Object* root = tvx::Object::create("Run");
    RunFloor* floor = root->addComponent<RunFloor>();
    // Remembered so onLateUpdate() can tell when the run has moved on to another floor.
    floor->floorNumber = run->floor;
    SoundPlayer* sound = root->addComponent<SoundPlayer>();
    sound->spatial = false;

    tvx::Object* hud = tvx::Object::create("Run HUD");
    tvx::Canvas* canvas = hud->addComponent<tvx::Canvas>();
    canvas->sortingOrder = 11; // over the HUD's
    tvx::Object* goal = tvx::Object::create("Goal", hud);
    tvx::UiRect* rect = goal->addComponent<tvx::UiRect>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    // Under the score and the coins, which hold the top's middle.
    rect->anchoredPosition = {0.0f, -104.0f};
    rect->sizeDelta = {900.0f, 40.0f};
    tvx::Text* text = goal->addComponent<tvx::Text>();
    text->fontSize = 26;
    text->alignment = tvx::TextAnchor::UpperCenter;
    text->raycastTarget = false;
    text->text = goalLine(run->floor, run->goalLeft);
    floor->goalText = text;

    // In the world, at the view's edge: the interface draws no turned images.
    tvx::Object* arrow = tvx::Object::create("Portal Arrow");
    tvx::SpriteRenderer* sprite = arrow->addComponent<tvx::SpriteRenderer>();
    sprite->sprite = "arrow";
    sprite->color = {1.0f, 0.85f, 0.45f, 1.0f};
    sprite->sortingLayerName = "Effects";
    sprite->sortingOrder = 100;
    arrow->setLocalScale(glm::vec3(kArrowScale));
    arrow->setActive(false);
    floor->arrow = arrow;
}

void RunFloor::onStart() {
    const RunState* run = Run::state();
    // The same run seed and floor give the same elite stream, so a restarted floor draws the same
    // sequence. Outside a run a fixed seed of 1 is used.
    eliteRng_.reseed(run ? Run::floorSeed(run->seed, run->floor) ^ kEliteSalt : 1);
}

void RunFloor::carryIn() {
    // Set before the early returns, so the hand-over is tried once and not repeated over what the
    // player has since lost or used.
    carried_ = true;
    const RunState* run = Run::state();
    if (!run) return;
    if (run->health)
        if (const tvx::Object* player = GameManager::_player.get())
            if (PlayerHealth* h = player->getComponent<PlayerHealth>()) h->health = *run->health;
    if (run->ammo.empty()) return;
    if (const ActiveWeapons* panel = tvx::Engine::get().scene().findComponent<ActiveWeapons>())
        for (const tvx::Ref<tvx::Object>& e : panel->activeWeapons)
            if (const tvx::Object* entry = e.get())
                if (::Ammo* a = entry->getComponentInChildren<::Ammo>(true))
                    if (auto it = run->ammo.find(entry->name()); it != run->ammo.end()) a->ammo = it->second;
}

// Runs each frame, but seen_ lets an enemy through once, so its health, score and size are
// multiplied a single time. The generation goes with the index, so a newcomer in a reused slot is
// not mistaken for the old enemy. With a share of 0.2, a draw of 0.15 makes an elite and 0.2 does
// not.
void RunFloor::markElites(const FloorRow& row) {
    const FloorTable* table = FloorTable::shipped();
    if (!table) return;
    std::vector<HealthScore*> enemies;
    tvx::Engine::get().scene().findComponents(enemies);
    for (HealthScore* e : enemies) {
        const tvx::Ref<HealthScore> ref(e);
        if (!seen_.insert({ref.index(), ref.generation()}).second) continue;
        // Every newcomer draws, elite or not, so the draws follow the spawns.
        if (eliteRng_.value() >= row.elites || row.elites <= 0) continue;
        const EliteLook& look = table->elite;
        e->health = times(e->health, look.health);
        e->scoreValue = times(e->scoreValue, look.score);
        tvx::Object& o = e->object();
        o.setLocalScale(o.localScale() * look.scale);
        std::vector<tvx::SpriteRenderer*> sprites;
        o.getComponentsInChildren(sprites, true);
        for (tvx::SpriteRenderer* s : sprites)
            s->color *= look.tint;
        ++elites;
    }
}

// Colour and light follow portalOpen alone, so an open portal stays lit after the run has ended.
void RunFloor::showPortals() {
    std::vector<FirePortal*> portals;
    tvx::Engine::get().scene().findComponents(portals);
    const bool open = Run::state() && Run::state()->portalOpen;
    for (FirePortal* p : portals) {
        if (tvx::SpriteRenderer* s = p->getComponent<tvx::SpriteRenderer>())
            s->color = open ? glm::vec4(1.0f) : kShutTint;
        if (tvx::PointLight* l = p->getComponent<tvx::PointLight>()) l->on = open;
    }
}

void RunFloor::pointArrow() {
    tvx::Object* a = arrow.get();
    if (!a) return;
    const RunState* run = Run::state();
    const FirePortal* portal = run && run->portalOpen && !run->ended
                                   ? tvx::Engine::get().scene().findComponent<FirePortal>()
                                   : nullptr;
    const tvx::Camera* cam = tvx::Camera::main();
    if (!portal || !cam) {
        a->setActive(false);
        return;
    }
    const glm::vec2 lo = cam->viewMin(), hi = cam->viewMax();
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // The margin is a share of the height on both axes: a view 16 by 10 gives 8 by 5 less 0.8, so
    // 7.2 by 4.2.
    const glm::vec2 half = (hi - lo) * 0.5f - glm::vec2((hi.y - lo.y) * kArrowInset);
    const glm::vec3 target = portal->object().position();
    const glm::vec2 d = glm::vec2(target) - centre;
    // On screen the portal shows itself.
    if (std::abs(d.x) <= half.x && std::abs(d.y) <= half.y) {
        a->setActive(false);
        return;
    }
    // Shrinks the offset until it touches the first border. With half 7.2 by 4.2 and the portal
    // 14.4 right and 2.1 up, the ratios are 0.5 and 2, so the arrow sits 7.2 right and 1.05 up. An
    // axis with no offset gets 1e9, which avoids dividing by 0.
    const float t =
        std::min(d.x != 0 ? half.x / std::abs(d.x) : 1e9f, d.y != 0 ? half.y / std::abs(d.y) : 1e9f);
    const glm::vec2 at = centre + d * t;
    a->setActive(true);
    a->setPosition({at.x, at.y, 0.0f});
    // Sprites point along their local up.
    const float heading = std::atan2(d.y, d.x) - std::numbers::pi_v<float> / 2.0f;
    // A portal straight to the right has angle 0, less a quarter turn, which swings the sprite's
    // up round to the right.
    a->setRotation(glm::angleAxis(heading, glm::vec3(0, 0, 1)));
}

// The order matters: goal and death are settled before portals, arrow and text are refreshed, so
// these show this frame's state.
void RunFloor::onLateUpdate() {
    RunState* run = Run::state();
    // Past the portal the run already counts the next floor, whose scene comes at the frame's end.
    if (!run || run->floor != floorNumber) return;
    if (!carried_) carryIn();
    const FloorTable* table = FloorTable::shipped();
    if (table) markElites(table->row(run->floor));

    if (!run->ended) {
        run->goalLeft = std::max(0, run->goal - ScoreManager::enemiesKilled);
        if (run->goalLeft == 0 && !run->portalOpen) run->portalOpen = true;
        // opened_ belongs to this component, so the sound is asked for once per floor scene, also
        // on a floor whose portal is open from the start.
        if (run->portalOpen && !opened_) {
            opened_ = true;
            if (SoundPlayer* s = getComponent<SoundPlayer>()) s->PlaySound(kOpenSound);
        }
        const tvx::Object* player = GameManager::_player.get();
        const PlayerHealth* health = player ? player->getComponent<PlayerHealth>() : nullptr;
        // Run::end() updates the best score before the text below is made, so Best already counts
        // this run.
        if (health && health->dead()) Run::end();
    }
    showPortals();
    pointArrow();
    if (tvx::Text* t = goalText.get()) {
        if (run->ended) {
            const int kills = run->killsBefore + ScoreManager::enemiesKilled;
            t->text = "Run over \u00b7 Floor " + std::to_string(run->floor) + " \u00b7 " +
                      std::to_string(kills) + " kills \u00b7 " + clock(run->endedAt - run->startedAt) +
                      " \u00b7 Score " + std::to_string(ScoreManager::score) + " \u00b7 Best " +
                      std::to_string(RunRecords::current().bestScore);
        } else {
            t->text = goalLine(run->floor, run->goalLeft);
        }
    }
}

} // namespace Tolvex
