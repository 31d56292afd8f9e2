#include "weapons/Launcher.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace Tolvex {

void Launcher::onStart() {
    linkWeapon();
}

void Launcher::onDisable() {
    // A launcher put away sees no release of the trigger; taken out again it
    // must wait for a new press rather than burn on by itself.
    setFlags(false);
    resetTrigger();
    if (isLight)
        if (tvx::Object* light = WeaponToLaunch.get()) light->setActive(false);
    if (isFlamethrower)
        if (tvx::ParticleSystem* flames = Flamethrower.get()) flames->stop();
}

void Launcher::setFlags(bool running) {
    if (isLight) startLight = running;
    if (isFlamethrower) startFlamethrower = running;
}

void Launcher::onUpdate() {
    // The kinds run from a press of the trigger until it is let go, in either
    // of the mount's fire modes (`burst` has no shots to repeat in a stream).
    // A press and a release in one frame leave them off. Between the two the
    // flags are left alone, for on-screen controls bound in scene data.
    readTrigger();
    if (fire.pressed || fire.released) setFlags(fire.held);

    if (startLight) Launch();
    if (!startLight && isLight)
        if (tvx::Object* light = WeaponToLaunch.get()) light->setActive(false);

    if (startFlamethrower) LaunchFlamethrower();
    if (!startFlamethrower && isFlamethrower)
        if (tvx::ParticleSystem* flames = Flamethrower.get()) flames->stop();

    // The next frame sees this frame's amount.
    refreshAmmo();
}

float Launcher::reach() const {
    const tvx::ParticleSystem* p = isFlamethrower ? Flamethrower.get() : nullptr;
    if (!p && isLight)
        if (const tvx::Object* light = WeaponToLaunch.get()) p = light->getComponent<tvx::ParticleSystem>();
    return p ? p->speedMax * p->lifetimeMax : 0;
}

void Launcher::Launch() {
    if (tvx::Object* light = WeaponToLaunch.get()) {
        if (Ammo > 0) {
            light->setActive(true);
            onPlayerShoot.invoke();
            burn();
        } else
            light->setActive(false);
    } else
        tvx::log::info(kNoLight);
    shakeCamera({});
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
    shakeCamera({});
}

void Launcher::burn() {
    if (!enableAmmo) return;
    if (::Ammo* counter = ammo.get()) counter->ammo -= kBurnRate * tvx::Time::deltaTime();
}

void Launcher::refreshAmmo() {
    if (!enableAmmo) {
        Ammo = kUnlimited;
        return;
    }
    if (::Ammo* counter = ammo.get()) Ammo = counter->ammo;
}

} // namespace Tolvex
