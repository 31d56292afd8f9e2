#pragma once
// The player's continuous weapons: a flamethrower (a particle system that plays
// while the trigger is held) and a light weapon (an object switched on while
// the trigger is held, whose own components do the harm); one launcher may
// carry either or both. No cooldown: each running kind burns 10 units a second
// from a `LauncherAmmo` counter, and a kind whose amount is gone shows nothing.
#include <limits>

#include <boost/describe.hpp>

#include "core/GameManager.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/UiRect.h"
#include "player/CameraShake.h"
#include "player/ShootButton.h"
#include "weapons/LauncherAmmo.h"
#include "weapons/ShootMode.h"

namespace Tolvex {

class weaponHolder;

class Launcher : public tvx::Component {
  public:
    static constexpr const char* kNoLight = "No 'Weapon to launch' Attached!!";
    static constexpr const char* kNoFlames = "No 'FlameThrower' Attached!!";
    // Units a second a running kind burns.
    static constexpr float kBurnRate = 10.0f;
    // What the ammunition mirror reads when the launcher counts nothing.
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    float Ammo = 0;                 // amount left, copied from the counter each frame
    tvx::Ref<tvx::Object> AmmoText; // carries the counter
    bool enableAmmo = true;
    bool isFlamethrower = false;
    bool startFlamethrower = false;
    tvx::Ref<tvx::ParticleSystem> Flamethrower;
    bool isLight = false;
    bool startLight = false;
    tvx::Ref<tvx::Object> WeaponToLaunch;
    ShakeType cameraShakeType = none; // requested every frame a kind runs
    oldShakeOptions simpleShakeSettings;
    CameraShake::Properties sineShakeSettings;
    tvx::EventList onPlayerShoot; // every frame a kind runs with ammunition

    tvx::Ref<LauncherAmmo> ammo;
    bool mobile = false;
    tvx::Ref<tvx::UiRect> rt;
    tvx::Ref<weaponHolder> holder;
    ShootMode shootMode = burst;
    tvx::Ref<CameraShake> camShake;
    tvx::Ref<ShootButton> m_Button;
    M_ShootTrigger trigger = Joystick;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    // One frame of the light weapon, and of the flamethrower.
    void Launch();
    void LaunchFlamethrower();
    // For on-screen controls set up in scene data.
    void LightbuttonDown(bool s) { startLight = s; }
    void FlamethrowerbuttonDown(bool s) { startFlamethrower = s; }

    BOOST_DESCRIBE_CLASS(Launcher, (tvx::Component),
                         (Ammo, AmmoText, enableAmmo, isFlamethrower, startFlamethrower, Flamethrower,
                          isLight, startLight, WeaponToLaunch, cameraShakeType, simpleShakeSettings,
                          sineShakeSettings, onPlayerShoot, ammo, mobile, rt, holder, shootMode, camShake,
                          m_Button, trigger, Launch, LaunchFlamethrower, LightbuttonDown,
                          FlamethrowerbuttonDown),
                         (), ())

  private:
    void touchInput();
    void keyboardInput();
    // Sets the start flags of the kinds this launcher has.
    void setFlags(bool running);
    void burn();
    void refreshAmmo();
    void shakeCamera();

    bool triggerWasPulled_ = false;
};

} // namespace Tolvex
