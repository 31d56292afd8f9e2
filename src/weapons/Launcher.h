#pragma once
// The player's continuous weapons: a flamethrower (a particle system that plays
// while the trigger is held) and a light weapon (an object switched on while
// the trigger is held, whose own components do the harm); one launcher may
// carry either or both. It is a player weapon with the others' links, trigger
// and camera shake, but no cooldown or fire flag: each running kind burns 10
// units a second from a `continuous` ammunition counter, and a kind whose
// amount is gone shows nothing.
#include <limits>

#include <boost/describe.hpp>

#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "weapons/PlayerWeapon.h"

namespace Tolvex {

class Launcher : public PlayerWeapon {
  public:
    static constexpr const char* kNoLight = "No 'Weapon to launch' Attached!!";
    static constexpr const char* kNoFlames = "No 'FlameThrower' Attached!!";
    // Units a second a running kind burns.
    static constexpr float kBurnRate = 10.0f;
    // What the ammunition mirror reads when the launcher counts nothing.
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // Amount left, copied from the counter each frame: a stream's fuel has
    // fractions, so this mirror hides the shot weapons' whole one.
    float Ammo = 0;
    bool isFlamethrower = false;
    bool startFlamethrower = false;
    tvx::Ref<tvx::ParticleSystem> Flamethrower;
    bool isLight = false;
    bool startLight = false;
    tvx::Ref<tvx::Object> WeaponToLaunch;
    tvx::EventList onPlayerShoot; // every frame a kind runs with ammunition

    Launcher() { enableAmmo = true; }

    void onStart() override;
    void onUpdate() override;
    // How far the flames fly (or, without them, the light's particles).
    float reach() const override;
    void onDisable() override;

    // One frame of the light weapon, and of the flamethrower.
    void Launch();
    void LaunchFlamethrower();
    // For on-screen controls set up in scene data.
    void LightbuttonDown(bool s) { startLight = s; }
    void FlamethrowerbuttonDown(bool s) { startFlamethrower = s; }

    BOOST_DESCRIBE_CLASS(Launcher, (PlayerWeapon),
                         (Ammo, isFlamethrower, startFlamethrower, Flamethrower, isLight, startLight,
                          WeaponToLaunch, onPlayerShoot, Launch, LaunchFlamethrower, LightbuttonDown,
                          FlamethrowerbuttonDown),
                         (), ())

  private:
    // Sets the start flags of the kinds this launcher has.
    void setFlags(bool running);
    void burn();
    void refreshAmmo();
};

} // namespace Tolvex
