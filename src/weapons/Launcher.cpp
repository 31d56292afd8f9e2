/*
 * Runs a held weapon from two flags, startLight and startFlamethrower. Each frame onUpdate first
 * lets touch or keyboard input set the flags, then runs or stops each kind, and last copies the
 * counter into Ammo. Launch and LaunchFlamethrower test that copy, while burn takes from the
 * counter itself, so a change in ammunition shows one frame later.
 */
#include "weapons/Launcher.h"

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "weapons/PlayerWeapon.h"
#include "weapons/WeaponHolder.h"

namespace Tolvex {

void Launcher::onStart() {
    holder = object().getComponentInParent<weaponHolder>();
    mobile = tvx::Device::isMobile() ? true : GameManager::Mobile;
    if (enableAmmo)
        if (tvx::Object* text = AmmoText.get()) ammo = text->getComponent<LauncherAmmo>();
    rt = GameManager::fRt;
    GameManager* gm = GameManager::_gameManager.get();
    // Without a game manager the trigger keeps its set value, and the shoot button and camera
    // links stay as they were.
    if (!gm) return;
    trigger = gm->shootOptions.shootTrigger;
    if (tvx::Object* button = gm->shootOptions.shootButton.get())
        m_Button = button->getComponent<ShootButton>();
    if (tvx::Object* cam = gm->mainCamera.get()) camShake = cam->getComponent<CameraShake>();
}

void Launcher::onDisable() {
    // A launcher put away sees no release of the trigger; taken out again it
    // must wait for a new press rather than burn on by itself.
    setFlags(false);
    // Forgetting the old trigger state makes a trigger still held on return count as a new press.
    triggerWasPulled_ = false;
    if (isLight)
        if (tvx::Object* light = WeaponToLaunch.get()) light->setActive(false);
    if (isFlamethrower)
        if (tvx::ParticleSystem* flames = Flamethrower.get()) flames->stop();
}

void Launcher::setFlags(bool running) {
    if (isLight) startLight = running;
    if (isFlamethrower) startFlamethrower = running;
}

void Launcher::touchInput() {
    if (!mobile || !holder) return;
    if (trigger == Button) {
        // The flags follow the button every frame, so on a mounted mobile launcher they override
        // what LightbuttonDown or FlamethrowerbuttonDown set.
        if (ShootButton* b = m_Button.get()) setFlags(b->buttonDown);
        return;
    }
    if (tvx::UiRect* knob = rt.get()) {
        const glm::vec2 p = knob->anchoredPosition;
        // Both axes must be off centre: a knob at (30, 0) stops the stream, one at (30, 1) starts
        // it.
        setFlags(p.x != 0 && p.y != 0);
    }
}

void Launcher::keyboardInput() {
    if (mobile) return;
    weaponHolder* h = holder.get();
    if (!h) return;
    shootMode = h->shootMode;
    // Both fire modes start on a press and stop on the release: a stream has
    // no shots for `burst` to repeat.
    const bool pulled = tvx::Input::fireTrigger() > PlayerWeapon::kTriggerPulled;
    // The analogue trigger has no press or release events, so they come from comparing with the
    // last frame. Readings of off, on, on, off give a press on the second frame and a release on
    // the fourth.
    const bool pulledNow = pulled && !triggerWasPulled_;
    const bool releasedNow = !pulled && triggerWasPulled_;
    triggerWasPulled_ = pulled;
    std::string_view key;
    if (GameManager* gm = GameManager::_gameManager.get()) key = gm->shootOptions.key;
    // A click on a widget (a panel button) does not start the stream. The
    // widget search walks the scene, so it waits for a click.
    const auto mouseFree = [] { return !tvx::Ui::isPointerOverWidget(tvx::PointerEvent::kMouse); };
    const bool down = (!key.empty() && tvx::Input::getKeyDown(key)) ||
                      (tvx::Input::getKeyDown("Mouse Left") && mouseFree()) || pulledNow;
    const bool up =
        (!key.empty() && tvx::Input::getKeyUp(key)) || tvx::Input::getKeyUp("Mouse Left") || releasedNow;
    if (down) setFlags(true);
    // Tested after the press, so when both fall in one frame the release wins.
    if (up) setFlags(false);
}

void Launcher::onUpdate() {
    touchInput();
    keyboardInput();

    if (startLight) Launch();
    // Repeated on every idle frame, so a flag cleared from anywhere, on-screen controls included,
    // puts the light out.
    if (!startLight && isLight)
        if (tvx::Object* light = WeaponToLaunch.get()) light->setActive(false);

    if (startFlamethrower) LaunchFlamethrower();
    if (!startFlamethrower && isFlamethrower)
        if (tvx::ParticleSystem* flames = Flamethrower.get()) flames->stop();

    // The next frame sees this frame's amount.
    refreshAmmo();
}

void Launcher::Launch() {
    if (tvx::Object* light = WeaponToLaunch.get()) {
        // Running dry hides the light but leaves startLight set, so it comes back by itself if the
        // counter is refilled while the trigger is held.
        if (Ammo > 0) {
            light->setActive(true);
            onPlayerShoot.invoke();
            burn();
        } else
            light->setActive(false);
    } else
        tvx::log::info(kNoLight);
    shakeCamera();
}

void Launcher::LaunchFlamethrower() {
    if (tvx::ParticleSystem* flames = Flamethrower.get()) {
        if (Ammo > 0) {
            onPlayerShoot.invoke();
            flames->play();
            burn();
        } else
            flames->stop();
    } else
        tvx::log::info(kNoFlames);
    shakeCamera();
}

void Launcher::burn() {
    if (!enableAmmo) return;
    // Scaled by frame time: at 60 frames a second one kind takes about 0.17 a frame, and both
    // together about 0.33. Nothing here stops at zero, which is why the callers test for `> 0`.
    if (LauncherAmmo* counter = ammo.get()) counter->ammo -= kBurnRate * tvx::Time::deltaTime();
}

void Launcher::refreshAmmo() {
    if (!enableAmmo) {
        // Infinity passes every `Ammo > 0` test, so an uncounted launcher needs no special case.
        Ammo = kUnlimited;
        return;
    }
    if (LauncherAmmo* counter = ammo.get()) Ammo = counter->ammo;
}

void Launcher::shakeCamera() {
    // Called on every running frame, so a missing camera link is passed over silently.
    if (cameraShakeType == none) return;
    CameraShake* shake = camShake.get();
    if (!shake) return;
    if (cameraShakeType == simpleShake)
        shake->ShakeCamera(simpleShakeSettings.shakePower, simpleShakeSettings.shakeDuration);
    else if (cameraShakeType == sineShake)
        shake->StartShake(sineShakeSettings);
}

} // namespace Tolvex
