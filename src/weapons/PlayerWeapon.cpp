/*
 * Supplies the links, input, gate and shake that concrete weapons combine into a shot. A weapon
 * calls linkWeapon() once at start, then reads touch or keyboard input, asks cooledDown(), checks
 * the Ammo mirror itself and calls spendShot(). Spending lowers the linked counter, not the
 * mirror, which catches up at the next refreshAmmo().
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

void PlayerWeapon::linkWeapon() {
    holder = object().getComponentInParent<weaponHolder>();
    mobile = tvx::Device::isMobile() ? true : GameManager::Mobile;
    if (enableAmmo)
        if (tvx::Object* text = AmmoText.get()) ammo = text->getComponent<::Ammo>();
    rt = GameManager::fRt;
    GameManager* gm = GameManager::_gameManager.get();
    // Without a game manager the trigger keeps its default, and the fire button and camera shake
    // stay unlinked; later uses check those handles.
    if (!gm) return;
    trigger = gm->shootOptions.shootTrigger;
    if (tvx::Object* button = gm->shootOptions.shootButton.get())
        m_Button = button->getComponent<ShootButton>();
    if (tvx::Object* cam = gm->mainCamera.get()) camShake = cam->getComponent<CameraShake>();
}

// If the linked control is gone, shot keeps its last value.
void PlayerWeapon::touchFireInput() {
    if (!mobile || !holder) return;
    if (trigger == Button) {
        if (ShootButton* b = m_Button.get()) shot = b->buttonDown;
        return;
    }
    if (tvx::UiRect* knob = rt.get()) {
        const glm::vec2 p = knob->anchoredPosition;
        // A knob at rest on either axis does not fire.
        shot = p.x != 0 && p.y != 0;
    }
}

bool PlayerWeapon::keyboardFire() {
    if (mobile) return false;
    weaponHolder* h = holder.get();
    if (!h) return false;
    shootMode = h->shootMode;
    const float pull = tvx::Input::fireTrigger();
    const bool pulled = pull > kTriggerPulled;
    // Only the crossing counts: pulls of 0.2, 0.6 and 0.8 on successive calls set pulledNow at 0.6
    // alone. A second call in the same frame would miss the crossing, so call this once per frame.
    const bool pulledNow = pulled && !triggerWasPulled_;
    triggerWasPulled_ = pulled;
    // A click on a widget (a panel button) is not a shot. The widget search
    // walks the scene, so it waits for the button.
    const auto mouseFree = [] { return !tvx::Ui::isPointerOverWidget(tvx::PointerEvent::kMouse); };
    std::string_view key;
    if (GameManager* gm = GameManager::_gameManager.get()) key = gm->shootOptions.key;
    if (shootMode == single)
        return (!key.empty() && tvx::Input::getKeyDown(key)) ||
               (tvx::Input::getKeyDown("Mouse Left") && mouseFree()) || pulledNow;
    return (!key.empty() && tvx::Input::getKey(key)) || (tvx::Input::getKey("Mouse Left") && mouseFree()) ||
           pulled;
}

// The comparison is strict: with a fireRate of 0.5, a shot at 10.0 blocks the next until the time
// is past 10.5.
bool PlayerWeapon::cooledDown() const {
    return float(tvx::Time::time()) > nextFire;
}

void PlayerWeapon::spendShot(bool countShot) {
    nextFire = float(tvx::Time::time()) + fireRate;
    if (countShot) ++shotsFired;
    if (enableAmmo)
        if (::Ammo* counter = ammo.get()) counter->MinusAmmo();
}

// The unlimited value lets weapons test Ammo < 1 without checking enableAmmo. With counting on but
// no counter, the mirror keeps its last value, initially 0, which blocks firing.
void PlayerWeapon::refreshAmmo() {
    if (!enableAmmo) {
        Ammo = kUnlimitedAmmo;
        return;
    }
    if (::Ammo* counter = ammo.get()) Ammo = counter->ammo;
}

void PlayerWeapon::shakeCamera(std::string_view missing) {
    // Checked before the component, so a weapon with no shake chosen never logs a missing one.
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
