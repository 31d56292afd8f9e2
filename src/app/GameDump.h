#pragma once
// What the game adds to the end-of-run state dump (platform/Dump.h): the score
// and the static slots, then the sections "player", "enemies", "walls",
// "shots", "ads", "explosives", "hitScan", "preferences", "menus", "flames",
// "props", "sounds", "autoplay", "phone" and "run".
// Tests, replays and reviews read the game through them, so their names and
// the order of their members stay fixed; later members go at the end.
#include <nlohmann/json.hpp>

#include "platform/Scene.h"

namespace Tolvex {

// Registers every value and section with the dump.
void provideDumpValues();

// The sections themselves, read from `scene`:
// "player": {"health", "startHealth", "alive"} of GameManager::_player's
//   PlayerHealth (the health members are null when it has none), then
//   "weapon" (the object name of the weapon in hand, through the game
//   manager's weaponSelection; null when none is shown) and "ammo" ({entry
//   name: counter} for each chosen entry of the weapon panel, null for an
//   entry without a counter; {} without a panel); null when there is no player.
// "enemies": {"alive", "killed", "byPrefab"}: every object active in the scene
//   with an AI_movement counts as alive; "killed" is ScoreManager::enemiesKilled;
//   "byPrefab" holds, by the prefab file each enemy was copied from (its own
//   name when it was not), {"alive", "modes"}, the modes in creation order.
// "walls": [{"name", "cells"}] for each level generator with a walls map: the
//   map object's name and how many wall cells are left to break (its health
//   table), in scene order.
// "shots": PlayerWeapon::shotsFired, the player's shots in this run.
// "autoplay": what --autoplay's player did, {"deaths", "switches",
//   "firedWith" (the weapons it fired with, by name, in name order),
//   "menuStarts", "pauseExits", "kills" (enemies killed across level
//   reloads)}; null without --autoplay.
// "explosives": {"grenades", "explosions", "rockets", "enemyRockets"}: the
//   grenades (main and child) in flight, the grenade launchers' explosions
//   showing, and the rockets in flight hunting enemies and hunting the player.
// "hitScan": {"beams", "strokes"}: laser beams showing and lightning strokes
//   alive, the enemies' included.
// "flames": [{"weapon", "running", "particles"}] for each launcher with a
//   flamethrower, in scene order: its object's name, whether its particle
//   system plays, and how many of its particles are alive.
// "props": what the run did to the props (PropsRecord, kept across scene
//   loads): "broken" and "opened" ({prefab file or name: count}, name order),
//   "zoneHits" (enemies hurt by damage zones), "portals" (fire portals
//   entered); then what stands in the open scene: "standing" (TNT props),
//   "closed" (sprite changers not yet touched), "zones" (live damage zones),
//   "flickering" (active lights with LightFlicker on).
// "sounds": audio/SoundsSection.h.
// "phone": how the run stands for a phone: "dpi" (Screen::dpi(), 0 when
//   unknown), "safeArea" ({"left", "top", "right", "bottom"}, pixels),
//   "touchFirst" (keyboard and mouse ignored, Input::touchOnly()) and
//   "vibrations" (the vibrations asked for, by cause; {} until counted).
// "run": the live run (run/Run.h), {"seed", "floor", "floorsCleared",
//   "goalLeft", "portalOpen", "boss" (null: no boss yet), "bossesKilled",
//   "revivesUsed", "ended", "bestFloor", "bestScore" (records.json's)}; null
//   outside a run.
nlohmann::ordered_json playerSection();
nlohmann::ordered_json enemiesSection(const tvx::Scene& scene);
nlohmann::ordered_json wallsSection(const tvx::Scene& scene);
nlohmann::ordered_json explosivesSection(const tvx::Scene& scene);
nlohmann::ordered_json hitScanSection(const tvx::Scene& scene);
nlohmann::ordered_json flamesSection(const tvx::Scene& scene);
nlohmann::ordered_json propsSection(const tvx::Scene& scene);
nlohmann::ordered_json autoplaySection();
nlohmann::ordered_json phoneSection();
nlohmann::ordered_json runSection();

} // namespace Tolvex
