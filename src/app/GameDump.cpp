/*
 * Gathers the state of the running game into JSON for the state dump. provideDumpValues registers
 * a callback for each section and each single value, and most callbacks pass the engine's current
 * scene to a section function. Those functions build a new value on each call and keep nothing
 * between calls: some figures are counted from the scene's objects, others are read from totals
 * that classes such as ScoreManager and PropsRecord keep. What is absent is written as null, zero
 * or an empty container, depending on the section.
 */
#include "app/GameDump.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "ads/AdsDump.h"
#include "app/GameSetup.h"
#include "audio/SoundsSection.h"
#include "autoplay/AutoPlayer.h"
#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "enemies/AI_movement.h"
#include "hazards/ElectricFieldGrenade.h"
#include "hazards/Grenade.h"
#include "hazards/LightFlicker.h"
#include "hazards/OnTriggerDamage.h"
#include "hazards/PropsRecord.h"
#include "hazards/Rocket.h"
#include "hazards/SpriteChanger.h"
#include "hazards/TNT.h"
#include "hazards/ZoneDamage.h"
#include "level/LevelGeneration.h"
#include "platform/Collider.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "player/Haptics.h"
#include "player/PlayerHealth.h"
#include "player/PlayerHurt.h"
#include "run/Run.h"
#include "run/RunRecords.h"
#include "ui/ActiveWeapons.h"
#include "ui/ButtonController.h"
#include "ui/MenuFocus.h"
#include "ui/ScreenWidgets.h"
#include "weapons/Ammo.h"
#include "weapons/GrenadeLauncher.h"
#include "weapons/Laser.h"
#include "weapons/Launcher.h"
#include "weapons/Lightning.h"
#include "weapons/PlayerWeapon.h"
#include "weapons/WeaponSelection.h"

namespace Tolvex {

using OJson = nlohmann::ordered_json;

namespace {

// Each chosen weapon's counter, by the name of its panel entry.
OJson ammoByWeapon(const tvx::Scene& scene) {
    OJson out = OJson::object();
    // With no panel in the scene the result is an empty object.
    const ActiveWeapons* panel = scene.findComponent<ActiveWeapons>();
    if (!panel) return out;
    // Empty slots are passed over. An entry without a counter is listed as null, which sets it
    // apart from a weapon at 0. Two entries of the same name share one key, and the later one
    // wins.
    for (const tvx::Ref<tvx::Object>& e : panel->activeWeapons) {
        const tvx::Object* entry = e.get();
        if (!entry) continue;
        // Whole shots as whole numbers, a stream's fuel with its fraction.
        if (const ::Ammo* a = entry->getComponentInChildren<::Ammo>(true))
            out[entry->name()] = a->continuous ? OJson(a->ammo) : OJson(a->shots());
        else
            out[entry->name()] = nullptr;
    }
    return out;
}

} // namespace

OJson playerSection() {
    const tvx::Object* player = GameManager::_player.get();
    // A player marked for destruction counts as gone, and the whole section is null. Past this
    // point every key is written, with null for health, weapon and hurt values whose source is
    // absent.
    if (!player || player->destroyPending()) return nullptr;
    OJson out = OJson::object();
    const PlayerHealth* health = player->getComponent<PlayerHealth>();
    out["health"] = health ? OJson(health->health) : OJson(nullptr);
    out["startHealth"] = health ? OJson(health->startHealth) : OJson(nullptr);
    out["alive"] = health ? OJson(!health->dead()) : OJson(nullptr);
    const GameManager* gm = GameManager::_gameManager.get();
    const WeaponSelection* sel = gm ? gm->weaponSelection.get() : nullptr;
    const tvx::Object* held = sel ? sel->shownModel() : nullptr;
    out["weapon"] = held ? OJson(held->name()) : OJson(nullptr);
    out["ammo"] = ammoByWeapon(tvx::Engine::get().scene());
    const PlayerHurt* hurt = player->getComponent<PlayerHurt>();
    out["hurtFlash"] = hurt ? OJson(hurt->hurtFlash) : OJson(nullptr);
    out["lowHealth"] = hurt ? OJson(hurt->lowHealth()) : OJson(nullptr);
    return out;
}

OJson enemiesSection(const tvx::Scene& scene) {
    // Both members grow once for each enemy found, so modes has as many entries as alive counts.
    struct Kind {
        int alive = 0;
        OJson modes = OJson::array();
    };
    // By name, so the order does not hang on which kind happened to spawn first.
    std::map<std::string, Kind> kinds;
    int alive = 0;
    scene.forEachObject([&](const tvx::Object& o) {
        if (o.destroyPending() || !o.activeInScene()) return;
        const AI_movement* ai = o.getComponent<AI_movement>();
        if (!ai) return;
        ++alive;
        // Enemies from one prefab fall under its file name whatever their objects are called; an
        // object without one goes under its own name. Two from one file in different modes give
        // alive 2 and a list of both modes.
        Kind& kind = kinds[o.prefabFile().empty() ? o.name() : o.prefabFile()];
        ++kind.alive;
        // A value that matches no described enumerator is written as unknown.
        kind.modes.push_back(boost::describe::enum_to_string(ai->_modes, "unknown"));
    });
    OJson byPrefab = OJson::object();
    // ordered_json keeps insertion order, so the map's sorted order carries over to the output.
    // Each modes list is moved out, so kinds is used up here.
    for (auto& [name, kind] : kinds)
        byPrefab[name] = OJson{{"alive", kind.alive}, {"modes", std::move(kind.modes)}};
    OJson out = OJson::object();
    out["alive"] = alive;
    out["killed"] = ScoreManager::enemiesKilled;
    out["byPrefab"] = std::move(byPrefab);
    return out;
}

OJson wallsSection(const tvx::Scene& scene) {
    OJson out = OJson::array();
    std::vector<LevelGeneration*> generators;
    scene.findComponents(generators, true);
    for (const LevelGeneration* gen : generators) {
        const tvx::TileMap* walls = gen->wallsMap.get();
        // A generator without a wall map, or one being destroyed, gives no entry.
        if (gen->object().destroyPending() || !walls) continue;
        out.push_back(OJson{{"name", walls->object().name()}, {"cells", gen->healthValues.size()}});
    }
    return out;
}

OJson explosivesSection(const tvx::Scene& scene) {
    std::vector<Grenade*> grenades;
    scene.findComponents(grenades);
    std::vector<Rocket*> rockets;
    scene.findComponents(rockets);
    // The comparison adds 1 for a rocket aimed at enemies and 0 for any other, so five rockets
    // with three such give rockets 3 and enemyRockets 2.
    int hunters = 0;
    for (const Rocket* r : rockets)
        hunters += r->AIMTarget == target::enemies;
    std::vector<GrenadeLauncher*> launchers;
    scene.findComponents(launchers, true);
    // Summed over the pools of all launchers found; empty slots and explosions not active in the
    // scene add nothing.
    int explosions = 0;
    for (GrenadeLauncher* l : launchers)
        for (const tvx::Ref<tvx::Object>& e : l->childExplosions.ObjectsPool)
            explosions += e && e->activeInScene();
    OJson out = OJson::object();
    out["grenades"] = int(grenades.size());
    out["explosions"] = explosions;
    out["rockets"] = hunters;
    out["enemyRockets"] = int(rockets.size()) - hunters;
    // The shockers' electric-field grenades: out with their field, bursts
    // showing, and the burns their fields have dealt the player.
    std::vector<ElectricFieldGrenade*> fieldGrenades;
    scene.findComponents(fieldGrenades, true);
    // An inactive grenade is not counted in fields, but its bursts and hits still are: three
    // grenades, one of them active, with 2, 0 and 5 hits give fields 1 and fieldHits 7.
    int fields = 0, fieldBursts = 0, fieldHits = 0;
    for (ElectricFieldGrenade* g : fieldGrenades) {
        if (g->object().destroyPending()) continue;
        fields += g->object().activeInScene();
        for (const tvx::Ref<tvx::Object>& b : g->boomPool)
            fieldBursts += b && b->activeInScene();
        std::vector<ZoneDamage*> zones;
        g->object().getComponentsInChildren(zones, true);
        for (const ZoneDamage* z : zones)
            fieldHits += z->hits;
    }
    out["fields"] = fields;
    out["fieldBursts"] = fieldBursts;
    out["fieldHits"] = fieldHits;
    return out;
}

// Laser beams on screen and lightning strokes alive, the player's and the enemies'.
OJson hitScanSection(const tvx::Scene& scene) {
    std::vector<Laser*> beams;
    scene.findComponents(beams, false);
    std::vector<::Lightning*> strokes;
    scene.findComponents(strokes, false);
    // An object already marked for destruction can still be found in the scene; without this test
    // a beam or stroke on its way out would be counted.
    const auto live = [](const tvx::Component* c) { return !c->object().destroyPending(); };
    return OJson{{"beams", std::count_if(beams.begin(), beams.end(), live)},
                 {"strokes", std::count_if(strokes.begin(), strokes.end(), live)}};
}

// The panels open, the clock's scale and the focused widget of the menu that
// takes the keys (the innermost one shown).
OJson menusSection(const tvx::Scene& scene) {
    OJson open = OJson::array();
    std::vector<ButtonController*> controllers;
    scene.findComponents(controllers);
    for (const ButtonController* c : controllers)
        if (c->panelOpen()) open.push_back(c->menuPanel->path());
    std::vector<MenuFocus*> menus;
    scene.findComponents(menus);
    const MenuFocus* keys = nullptr;
    // A menu replaces the current choice only when it lies under it, so within one branch the
    // order found does not matter: outer then inner moves inward, inner then outer stays. Between
    // unrelated menus the first one found is kept.
    for (const MenuFocus* m : menus)
        if (m->enabled() && (!keys || m->object().isDescendantOf(&keys->object()))) keys = m;
    const tvx::Selectable* focused = keys ? keys->focused.get() : nullptr;
    OJson out = OJson::object();
    out["timeScale"] = tvx::Time::timeScale();
    out["openPanels"] = std::move(open);
    out["focus"] = focused ? OJson(focused->object().path()) : OJson(nullptr);
    OJson widgets = OJson::array();
    // Rounds to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
    auto round = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    // Each rect is an array in the order x, y, width, height.
    for (const ScreenWidget& w : screenWidgets(scene))
        widgets.push_back(
            {{"name", w.name},
             {"rect", {round(w.rect.x), round(w.rect.y), round(w.rect.width), round(w.rect.height)}},
             {"interactable", w.interactable}});
    out["widgets"] = std::move(widgets);
    return out;
}

OJson flamesSection(const tvx::Scene& scene) {
    OJson out = OJson::array();
    std::vector<Launcher*> launchers;
    scene.findComponents(launchers, true);
    for (const Launcher* l : launchers) {
        if (!l->isFlamethrower || l->object().destroyPending()) continue;
        // Without a particle system the entry is still written, with running false and 0
        // particles.
        const tvx::ParticleSystem* ps = l->Flamethrower.get();
        OJson entry{{"weapon", l->object().name()},
                    {"running", ps && ps->isPlaying()},
                    {"particles", ps ? ps->particleCount() : 0}};
        // The light weapon on the same launcher: on or off, and what it has burned.
        const tvx::Object* light = l->isLight ? l->WeaponToLaunch.get() : nullptr;
        const ZoneDamage* zone = light ? light->getComponent<ZoneDamage>() : nullptr;
        // null says that this launcher has no light weapon, false that it has one that is off.
        // lightHits is 0 in the first case and also when the light has no ZoneDamage.
        entry["light"] = light ? OJson(light->activeInScene()) : OJson(nullptr);
        entry["lightHits"] = zone ? zone->hits : 0;
        out.push_back(std::move(entry));
    }
    return out;
}

OJson propsSection(const tvx::Scene& scene) {
    // These two and the counts below are taken afresh from the scene's active objects, while
    // broken, opened, zoneHits and portals are read from PropsRecord.
    std::map<std::string, int> standing, closed;
    int zones = 0, flickering = 0;
    scene.forEachObject([&](const tvx::Object& o) {
        if (o.destroyPending() || !o.activeInScene()) return;
        // The tests are independent of each other, so one object can count under several headings.
        if (o.getComponent<TNT>()) ++standing[PropsRecord::keyOf(o)];
        if (o.getComponent<SpriteChanger>()) {
            // A changer counts as closed only while its collider is enabled; one without a
            // collider is left out.
            const tvx::Collider* trigger = o.getComponent<tvx::Collider>();
            if (trigger && trigger->enabled()) ++closed[PropsRecord::keyOf(o)];
        }
        if (o.getComponent<OnTriggerDamage>()) ++zones;
        if (const LightFlicker* f = o.getComponent<LightFlicker>(); f && f->startFlicker) ++flickering;
    });
    // Turns a map of counts into an object with its keys in sorted order; an empty map gives an
    // empty object, not null.
    auto byName = [](const std::map<std::string, int>& m) {
        OJson out = OJson::object();
        for (const auto& [name, n] : m)
            out[name] = n;
        return out;
    };
    OJson out = OJson::object();
    out["broken"] = byName(PropsRecord::broken);
    out["opened"] = byName(PropsRecord::opened);
    out["zoneHits"] = PropsRecord::zoneHits;
    out["portals"] = PropsRecord::portals;
    out["standing"] = byName(standing);
    out["closed"] = byName(closed);
    out["zones"] = zones;
    out["flickering"] = flickering;
    return out;
}

OJson autoplaySection() {
    const AutoPlayer* p = autoPlayer().get();
    // Without an auto player the section is null, which sets it apart from one whose counts are
    // all 0.
    if (!p) return nullptr;
    OJson out = OJson::object();
    out["deaths"] = p->deaths();
    out["switches"] = p->switches();
    out["firedWith"] = p->firedWith();
    out["menuStarts"] = p->menuStarts();
    out["pauseExits"] = p->pauseExits();
    out["kills"] = p->kills();
    return out;
}

OJson phoneSection() {
    OJson out = OJson::object();
    out["dpi"] = tvx::Screen::dpi();
    const tvx::Insets safe = tvx::Screen::safeArea();
    out["safeArea"] =
        OJson{{"left", safe.left}, {"top", safe.top}, {"right", safe.right}, {"bottom", safe.bottom}};
    out["touchFirst"] = tvx::Input::touchOnly();
    // Made an object up front, so with no cause recorded it is written as an empty object and not
    // as null.
    OJson vibrations = OJson::object();
    for (const auto& [cause, n] : Haptics::askedByCause())
        vibrations[cause] = n;
    out["vibrations"] = std::move(vibrations);
    return out;
}

OJson runSection() {
    const RunState* run = Run::state();
    // Outside a run the section is null, and the best floor and score are left out with it.
    if (!run) return nullptr;
    const RunRecords& records = RunRecords::current();
    OJson out = OJson::object();
    out["seed"] = run->seed;
    out["floor"] = run->floor;
    out["floorsCleared"] = run->floorsCleared;
    out["goalLeft"] = run->goalLeft;
    out["portalOpen"] = run->portalOpen;
    out["boss"] = nullptr;
    out["bossesKilled"] = 0;
    out["revivesUsed"] = 0;
    out["ended"] = run->ended;
    out["bestFloor"] = records.bestFloor;
    out["bestScore"] = records.bestScore;
    return out;
}

// Each callback reads its values when it runs, not when it is registered. Those that need the
// scene ask the engine for it inside, because a reference taken here would not follow a change of
// scene.
void provideDumpValues() {
    tvx::dump::section(
        "score", [] { return OJson(ScoreManager::score); }, tvx::dump::Place::BeforeStatics);
    tvx::dump::provide("GameManager.Mobile", [] { return nlohmann::json(GameManager::Mobile); });
    // The player is given by its path in the scene, or null when there is none, as a pointer would
    // mean nothing in the output.
    tvx::dump::provide("GameManager._player", [] {
        tvx::Object* p = GameManager::_player.get();
        return p ? nlohmann::json(p->path()) : nlohmann::json(nullptr);
    });
    tvx::dump::provide("GameManager._gameManager",
                       [] { return nlohmann::json(bool(GameManager::_gameManager)); });
    tvx::dump::section("player", [] { return playerSection(); });
    tvx::dump::section("enemies", [] { return enemiesSection(tvx::Engine::get().scene()); });
    tvx::dump::section("walls", [] { return wallsSection(tvx::Engine::get().scene()); });
    tvx::dump::section("shots", [] { return OJson(PlayerWeapon::shotsFired); });
    tvx::dump::section("ads", [] { return adsSection(tvx::Engine::get().scene()); });
    tvx::dump::section("explosives", [] { return explosivesSection(tvx::Engine::get().scene()); });
    tvx::dump::section("hitScan", [] { return hitScanSection(tvx::Engine::get().scene()); });
    // Writes each stored preference under its own key; an empty store gives an empty object.
    tvx::dump::section("preferences", [] {
        OJson out = OJson::object();
        for (const auto& [key, value] : tvx::Preferences::all())
            out[key] = value;
        return out;
    });
    tvx::dump::section("menus", [] { return menusSection(tvx::Engine::get().scene()); });
    tvx::dump::section("flames", [] { return flamesSection(tvx::Engine::get().scene()); });
    tvx::dump::section("props", [] { return propsSection(tvx::Engine::get().scene()); });
    tvx::dump::section("sounds", [] { return soundsSection(); });
    tvx::dump::section("autoplay", [] { return autoplaySection(); });
    tvx::dump::section("phone", [] { return phoneSection(); });
    tvx::dump::section("run", [] { return runSection(); });
}

} // namespace Tolvex
