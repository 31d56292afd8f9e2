#pragma once
// What every player weapon shares: the links it makes on its first frame (its
// mount, the control mode, the ammunition counter, the fire controls and the
// camera's shake), the one trigger that every fire input feeds, the
// cooldown-and-ammunition gate, and the camera shake per shot. A weapon
// derives from it and adds what it fires.
#include <cstdint>
#include <optional>
#include <string_view>

#include <boost/describe.hpp>

#include "core/GameManager.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/UiRect.h"
#include "player/CameraShake.h"
#include "player/ShootButton.h"
#include "weapons/Ammo.h"
#include "weapons/FireTrigger.h"
#include "weapons/ShootMode.h"

namespace Tolvex {

class weaponHolder;

class PlayerWeapon : public tvx::Component {
  public:
    // What the ammunition mirror reads when the weapon counts no ammunition.
    static constexpr int32_t kUnlimitedAmmo = 2147483647;
    // A controller's trigger pulled past this fires.
    static constexpr float kTriggerPulled = 0.5f;

    // Shots the player's weapons have fired in this run (the state dump shows it).
    static inline int shotsFired = 0;

    float fireRate = 0.5f; // seconds between shots
    float nextFire = 0;    // no shot before this time
    bool enableAmmo = false;
    tvx::Ref<tvx::Object> AmmoText; // carries the counter
    int32_t Ammo = 0;               // shots left, copied from the counter each frame
    ShakeType cameraShakeType = none;
    oldShakeOptions simpleShakeSettings;
    CameraShake::Properties sineShakeSettings;
    bool shot = false; // while set, the weapon tries to fire every frame

    bool mobile = false;
    tvx::Ref<tvx::UiRect> rt;
    tvx::Ref<::Ammo> ammo;
    ShootMode shootMode = burst;
    tvx::Ref<weaponHolder> holder;
    tvx::Ref<CameraShake> camShake;
    tvx::Ref<ShootButton> m_Button;
    M_ShootTrigger trigger = Joystick;

    // The trigger as this frame's fire inputs left it (readTrigger).
    FireTrigger fire;

    void buttondown() { shot = true; }
    void buttonup() { shot = false; }

    // How far this weapon's shots go, in world units, from its own fields and
    // the templates of what it fires; auto-fire shoots at nothing farther. 0
    // for a weapon that cannot say, which auto-fire leaves alone.
    virtual float reach() const { return 0; }

    BOOST_DESCRIBE_CLASS(PlayerWeapon, (tvx::Component),
                         (fireRate, nextFire, enableAmmo, AmmoText, Ammo, cameraShakeType,
                          simpleShakeSettings, sineShakeSettings, shot, mobile, rt, ammo, shootMode, holder,
                          camShake, m_Button, trigger, buttondown, buttonup),
                         (), ())

  protected:
    // The first-frame links.
    void linkWeapon();
    // Whether the touch controls hold the trigger: the fire button down, or
    // the fire stick off both axes. Empty without touch controls, without a
    // mount, or when the control that `trigger` names is missing.
    std::optional<bool> touchHeld() const;
    // Whether auto-fire holds the trigger now: the mount's target is in sight
    // and within this weapon's reach (weaponHolder::autoFireAt). One more input
    // of the one trigger, beside the controls, on touch screens and off them.
    bool autoFireHeld() const;
    // The fire flag `shot` follows the touch controls (when they can be read);
    // the machine gun and the grenade launcher do this in each physics step.
    void touchFireInput();
    // Reads this frame's fire inputs into `fire`, once a frame, before the
    // weapon looks at it: the touch controls with touch controls, else the
    // fire key, the mouse's left button (not over a widget) and a controller's
    // trigger, any of them; and the mount's fire mode. Without a mount no
    // input is held.
    void readTrigger();
    // Forgets the trigger, as if every input were up: a weapon put away sees
    // no release, so taken out again it waits for a new press.
    void resetTrigger();
    // Keyboard play only: the trigger asks a shot weapon for a shot this frame,
    // on each press in the mount's `single` mode, while held in `burst`.
    bool keyboardFire() const;
    // The cooldown has passed.
    bool cooledDown() const;
    // Starts the cooldown and takes one unit of ammunition; `countShot` off for
    // an enemy's weapon, whose shots are not the player's.
    void spendShot(bool countShot = true);
    // Copies the counter into the mirror.
    void refreshAmmo();
    // One shot's camera shake; a missing shake component logs `missing` when given.
    void shakeCamera(std::string_view missing);

  private:
    bool triggerWasPulled_ = false;
    bool autoFired_ = false; // auto-fire held the trigger at the last reading
};

} // namespace Tolvex
