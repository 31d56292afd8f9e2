#include "audio/GameSounds.h"

#include <string>

#include "audio/EffectSounds.h"
#include "audio/MusicLoops.h"

namespace Tolvex {

namespace {

using namespace sounds;

// volume, maxVoices, pitchVariation, minInterval
const GameSound kSounds[] = {
    // The player's guns: a voice or two each, each shot a little apart in pitch.
    {"rifle_shot", kRifleShot, {0.75f, 2, 0.04f, 0.0f}, rifleShot},
    {"twin_gun_shot", kTwinGunShot, {0.55f, 3, 0.06f, 0.0f}, twinGunShot},
    {"machine_gun_shot", kMachineGunShot, {0.5f, 3, 0.07f, 0.0f}, machineGunShot},
    {"out_of_ammo", kOutOfAmmo, {0.5f, 1, 0.0f, 0.25f}, outOfAmmo},
    {"weapon_switch", kWeaponSwitch, {0.5f, 1, 0.0f, 0.05f}, weaponSwitch},
    // The other weapons.
    {"laser_shot", kLaserShot, {0.45f, 2, 0.05f, 0.0f}, laserShot},
    {"lightning_zap", kLightningZap, {0.5f, 2, 0.08f, 0.05f}, lightningZap},
    {"grenade_launch",
     kGrenadeLaunch,
     {0.75f, 2, 0.06f, 0.0f},
     grenadeLaunch}, // its thump shares the peak with the tube now
    {"grenade_bounce", kGrenadeBounce, {0.3f, 3, 0.1f, 0.03f}, grenadeBounce},
    {"flamethrower", kFlamethrower, {0.45f, 3, 0.06f, 0.3f}, flamethrower}, // asked every frame of burning
    {"light_hum",
     kLightHum,
     {0.35f, 2, 0.03f, 0.3f},
     lightHum}, // as the flames: two voices half a length apart
    {"rocket_launch", kRocketLaunch, {0.6f, 2, 0.05f, 0.0f}, rocketLaunch},
    {"explosion", kExplosion, {0.9f, 3, 0.08f, 0.04f}, explosion},
    // What the shots meet: many at once, so quiet, few voices and never twice in a frame.
    {"hit_wall", kHitWall, {0.3f, 3, 0.12f, 0.03f}, hitWall},
    {"hit_enemy", kHitEnemy, {0.4f, 3, 0.1f, 0.03f}, hitEnemy},
    {"wall_break", kWallBreak, {0.45f, 2, 0.1f, 0.06f}, wallBreak},
    {"crate_break", kCrateBreak, {0.6f, 2, 0.08f, 0.0f}, crateBreak},
    // Enemies.
    {"enemy_shot", kEnemyShot, {0.3f, 3, 0.08f, 0.04f}, enemyShot},
    {"enemy_death", kEnemyDeath, {0.7f, 3, 0.1f, 0.0f}, enemyDeath},
    {"flyer_dive", kFlyerDive, {0.4f, 2, 0.1f, 0.1f}, flyerDive},
    // The player.
    {"player_hurt", kPlayerHurt, {0.75f, 1, 0.08f, 0.15f}, playerHurt},
    {"player_death",
     kPlayerDeath,
     {0.85f, 1, 0.0f, 2.5f},
     playerDeath},                                               // its event runs every frame of dying
    {"heartbeat", kHeartbeat, {0.7f, 1, 0.0f, 0.3f}, heartbeat}, // low health, every beat
    {"pickup_health", kPickupHealth, {0.55f, 2, 0.0f, 0.05f}, pickupHealth},
    {"pickup_ammo", kPickupAmmo, {0.55f, 2, 0.0f, 0.05f}, pickupAmmo},
    // What the player wakes: a chest thrown open, a shrine lit. Asked once for
    // each thing they scatter, so the gap makes it one.
    {"chest_open", kChestOpen, {0.6f, 1, 0.03f, 0.5f}, chestOpen},
    {"shrine_wake", kShrineWake, {0.5f, 1, 0.0f, 0.5f}, shrineWake},
    // Menus and ad screens.
    {"ui_click", kUiClick, {0.6f, 2, 0.03f, 0.0f}, uiClick},
    {"ui_toggle", kUiToggle, {0.55f, 2, 0.0f, 0.0f}, uiToggle},
    {"ad_open", kAdOpen, {0.5f, 1, 0.0f, 0.0f}, adOpen},
    {"ad_close", kAdClose, {0.5f, 1, 0.0f, 0.0f}, adClose},
    {"ad_reward", kAdReward, {0.6f, 1, 0.0f, 0.0f}, adReward},
};

// Music sits under the effects.
const GameMusic kMusic[] = {
    {"music_menu", musicSeconds(84.0f, kMenuMusicBars), 0.45f, menuMusic},
    {"music_cave", musicSeconds(96.0f, kCaveMusicBars), 0.4f, caveMusic},
    {"music_tunnels", musicSeconds(120.0f, kTunnelsMusicBars), 0.4f, tunnelsMusic},
};

} // namespace

std::span<const GameSound> gameSounds() {
    return kSounds;
}

std::span<const GameMusic> gameMusic() {
    return kMusic;
}

void registerGameSounds() {
    for (const GameSound& s : kSounds)
        tvx::Audio::define(std::string(s.name), s.options, s.make);
    for (const GameMusic& m : kMusic)
        tvx::Audio::defineMusic(std::string(m.name), m.make, m.volume);
}

} // namespace Tolvex
