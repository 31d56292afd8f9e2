/*
 * Pairs a length with a function that builds the samples for each effect. GameSounds.cpp joins the
 * two in one table row: the length goes into GameSound::seconds, and the function is kept as a
 * pointer that registerGameSounds hands to tvx::Audio::define. A length also works together with
 * its row's voices and minimum gap, so check that row before changing one.
 */
#pragma once
// The game's sound effects, each made by code from the blocks in audio/Synth.h.
// The lengths are part of each sound's design (the tests hold the makers to
// them); GameSounds.cpp gives each its name, level and voices.
#include "platform/Audio.h"

namespace Tolvex::sounds {

// Seconds.
inline constexpr float kRifleShot = 0.32f;
inline constexpr float kTwinGunShot = 0.18f;
inline constexpr float kMachineGunShot = 0.16f;
inline constexpr float kEnemyShot = 0.2f;
inline constexpr float kHitEnemy = 0.12f;
inline constexpr float kHitWall = 0.09f;
inline constexpr float kWallBreak = 0.45f;
inline constexpr float kEnemyDeath = 0.6f;
inline constexpr float kExplosion = 1.5f;
inline constexpr float kCrateBreak = 0.45f;
inline constexpr float kPlayerHurt = 0.28f;
// Shorter than its row's 2.5 s gap, so the requests made every frame of dying don't overlap it.
inline constexpr float kPlayerDeath = 1.4f;
inline constexpr float kPickupHealth = 0.6f;
inline constexpr float kPickupAmmo = 0.4f;
inline constexpr float kUiClick = 0.06f;
inline constexpr float kUiToggle = 0.09f;
inline constexpr float kWeaponSwitch = 0.14f;
inline constexpr float kOutOfAmmo = 0.05f;
inline constexpr float kFlyerDive = 0.5f;
inline constexpr float kLaserShot = 0.35f;
inline constexpr float kLightningZap = 0.5f;
inline constexpr float kGrenadeLaunch = 0.25f;
inline constexpr float kGrenadeBounce = 0.1f;
// Twice its row's 0.3 s gap: a new copy starts at 0.3 s while the first runs to 0.6 s, so steady
// fire has no holes.
inline constexpr float kFlamethrower = 0.6f;
// Fills its two voices exactly; at 0.9 s a third copy would fall due while the first still played.
inline constexpr float kLightHum = 0.6f;
inline constexpr float kRocketLaunch = 0.7f;
inline constexpr float kAdOpen = 0.55f;
inline constexpr float kAdClose = 0.3f;
inline constexpr float kAdReward = 0.7f;
inline constexpr float kChestOpen = 0.7f;
inline constexpr float kShrineWake = 1.2f;
inline constexpr float kHeartbeat = 0.45f;

// The makers take no arguments because GameSound::make is a plain function pointer; even a
// defaulted parameter would stop the table compiling.
tvx::SoundBuffer rifleShot();
tvx::SoundBuffer twinGunShot();
tvx::SoundBuffer machineGunShot();
tvx::SoundBuffer enemyShot();
tvx::SoundBuffer hitEnemy();
tvx::SoundBuffer hitWall();
tvx::SoundBuffer wallBreak();
tvx::SoundBuffer enemyDeath();
tvx::SoundBuffer explosion();
tvx::SoundBuffer crateBreak();
tvx::SoundBuffer playerHurt();
tvx::SoundBuffer playerDeath();
tvx::SoundBuffer heartbeat();
tvx::SoundBuffer pickupHealth();
tvx::SoundBuffer pickupAmmo();
tvx::SoundBuffer uiClick();
tvx::SoundBuffer uiToggle();
tvx::SoundBuffer weaponSwitch();
tvx::SoundBuffer outOfAmmo();
tvx::SoundBuffer flyerDive();
tvx::SoundBuffer laserShot();
tvx::SoundBuffer lightningZap();
tvx::SoundBuffer grenadeLaunch();
tvx::SoundBuffer grenadeBounce();
tvx::SoundBuffer flamethrower();
tvx::SoundBuffer lightHum();
tvx::SoundBuffer rocketLaunch();
tvx::SoundBuffer adOpen();
tvx::SoundBuffer adClose();
tvx::SoundBuffer adReward();
tvx::SoundBuffer chestOpen();
tvx::SoundBuffer shrineWake();

} // namespace Tolvex::sounds
