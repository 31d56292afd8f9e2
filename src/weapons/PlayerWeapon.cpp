/*
 * Links a weapon to its mount, counter, fire controls and camera shake, then turns the player's
 * inputs into a wish to fire. There are two routes: touchFireInput sets the `shot` flag, while
 * readTrigger fills `fire`, which keyboardFire then reads through the mount's mode. linkWeapon has
 * to run first, because the input, ammunition and shake methods work through the references it
 * stores. The two routes share autoFired_, the memory of whether auto-fire held the trigger at the
 * last reading.
 */
#include "weapons/PlayerWeapon.h"

#include <string>

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "weapons/WeaponHolder.h"

namespace Tolvex {

// Without a game manager the early return leaves the trigger kind, fire button and camera shake at
// their defaults; the mount, control mode, counter and stick are linked by then.
void PlayerWeapon::linkWeapon() {
    holder = object().getComponentInParent<weaponHolder>();
    mobile = tvx::Device::isMobile() ? true : GameManager::Mobile;
    if (enableAmmo)
        if (tvx::Object* text = AmmoText.get()) ammo = text->getComponent<::Ammo>();
    rt = GameManager::fRt;
    GameManager* gm = GameManager::_gameManager.get();
    if (!gm) return;
    trigger = gm->shootOptions.shootTrigger;
    if (tvx::Object* button = gm->shootOptions.shootButton.get())
        m_Button = button->getComponent<ShootButton>();
    if (tvx::Object* cam = gm->mainCamera.get()) camShake = cam->getComponent<CameraShake>();
}

std::optional<bool> PlayerWeapon::touchHeld() const {
    if (!mobile || !holder) return std::nullopt;
    if (trigger == Button) {
        if (const ShootButton* b = m_Button.get()) return b->buttonDown;
        // A missing button gives no answer rather than falling through to the stick, so `trigger`
        // alone decides which control counts.
        return std::nullopt;
    }
    if (const tvx::UiRect* knob = rt.get()) {
        const glm::vec2 p = knob->anchoredPosition;
        // A knob at rest on either axis does not fire.
        return p.x != 0 && p.y != 0;
    }
    return std::nullopt;
}

bool PlayerWeapon::autoFireHeld() const {
    const weaponHolder* h = holder.get();
    return h && h->autoFireAt(reach());
}

// Auto-fire wins over the controls. The last branch runs only when no control can be read, and
// clears `shot` only after auto-fire had set it, so a value set through buttondown() stays.
void PlayerWeapon::touchFireInput() {
    const bool automatic = mobile && autoFireHeld();
    if (automatic)
        shot = true;
    else if (const std::optional<bool> held = touchHeld())
        shot = *held;
    else if (autoFired_)
        shot = false; // auto-fire lets go of what it held, with no control to say otherwise
    autoFired_ = automatic;
}

void PlayerWeapon::readTrigger() {
    if (mobile) {
        const bool held = autoFireHeld() || touchHeld().value_or(false);
        // The press is worked out from the previous frame's `fire.held`, before next() takes the
        // new state.
        fire.next(held, held && !fire.held);
        return;
    }
    weaponHolder* h = holder.get();
    if (!h) {
        fire.next(false, false);
        return;
    }
    shootMode = h->shootMode;
    const float pull = tvx::Input::fireTrigger();
    const bool pulled = pull > kTriggerPulled;
    // A press is the frame that crosses the threshold: pulls of 0.4, 0.6 and 0.7 give pulledNow on
    // the 0.6 frame only. A pull of exactly 0.5 is not yet a pull.
    const bool pulledNow = pulled && !triggerWasPulled_;
    triggerWasPulled_ = pulled;
    std::string_view key;
    if (GameManager* gm = GameManager::_gameManager.get()) key = gm->shootOptions.key;
    const bool keyHeld = !key.empty() && tvx::Input::getKey(key);
    const bool keyDown = !key.empty() && tvx::Input::getKeyDown(key);
    // A click on a widget (a panel button) is not a shot. The widget search
    // walks the scene, so it waits for the button, and for a frame in which
    // the other inputs leave the answer to the mouse.
    const bool mouseHeld = tvx::Input::getKey("Mouse Left");
    const bool mouseDown = tvx::Input::getKeyDown("Mouse Left");
    // Held and pressed are weighed apart. With the key held since earlier and the mouse clicked
    // now, the first half is false but the second is true, so the widget search still runs for the
    // press.
    const bool mouseCounts = (mouseHeld && !keyHeld && !pulled) || (mouseDown && !keyDown && !pulledNow);
    const bool mouseFree = mouseCounts && !tvx::Ui::isPointerOverWidget(tvx::PointerEvent::kMouse);
    const bool automatic = autoFireHeld();
    const bool automaticNow = automatic && !autoFired_;
    autoFired_ = automatic;
    fire.next(keyHeld || pulled || (mouseHeld && mouseFree) || automatic,
              keyDown || pulledNow || (mouseDown && mouseFree) || automaticNow);
}

void PlayerWeapon::resetTrigger() {
    fire = {};
    triggerWasPulled_ = false;
    autoFired_ = false;
}

bool PlayerWeapon::keyboardFire() const {
    if (mobile || !holder) return false;
    return shootMode == single ? fire.pressed : fire.held;
}

bool PlayerWeapon::cooledDown() const {
    // The comparison is strict: a shot at 2.0 with a fireRate of 0.5 sets nextFire to 2.5, and a
    // frame at exactly 2.5 still waits.
    return float(tvx::Time::time()) > nextFire;
}

// Checks neither cooldown nor ammunition itself, so the caller asks cooledDown() first. With no
// counter linked the cooldown still starts.
void PlayerWeapon::spendShot(bool countShot) {
    nextFire = float(tvx::Time::time()) + fireRate;
    if (countShot) ++shotsFired;
    if (enableAmmo)
        if (::Ammo* counter = ammo.get()) counter->MinusAmmo();
}

void PlayerWeapon::refreshAmmo() {
    if (!enableAmmo) {
        Ammo = kUnlimitedAmmo;
        return;
    }
    if (::Ammo* counter = ammo.get()) Ammo = counter->shots();
}

void PlayerWeapon::shakeCamera(std::string_view missing) {
    if (cameraShakeType == none) return;
    CameraShake* shake = camShake.get();
    if (!shake) {
        if (!missing.empty()) tvx::log::info(std::string(missing));
        return;
    }
    if (cameraShakeType == simpleShake)
        shake->ShakeCamera(simpleShakeSettings.shakePower, simpleShakeSettings.shakeDuration);
    else if (cameraShakeType == sineShake)
        shake->StartShake(sineShakeSettings);
}

} // namespace Tolvex
