#include "weapons/MoveForward.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"

void MoveForward::onCreate() {
    spriteRend = getComponent<tvx::SpriteRenderer>();
    if (tvx::SpriteRenderer* s = spriteRend.get()) defaultSprite = s->sprite;
}

void MoveForward::onEnable() {
    if (enableFlash) FlashMuzzleFlash();
    invoke("destroy", destroyTime);
}

void MoveForward::onDisable() {
    // A pooled bullet switched off early must not be switched off again by the
    // delayed call of this life in its next one.
    cancelInvoke();
    flashing_ = false;
}

void MoveForward::FlashMuzzleFlash() {
    tvx::SpriteRenderer* s = spriteRend.get();
    if (!s) {
        tvx::log::info("no sprite or spriterenderer");
        return;
    }
    if (framesToFlash <= 0) {
        s->sprite = defaultSprite;
        flashing_ = false;
        return;
    }
    s->sprite = muzzleFlash;
    flashing_ = true;
    // Counted as a routine's frame waits count: from the running frame, or
    // between frames from the one that just ended.
    const uint64_t now = tvx::Time::frameCount();
    const uint64_t from = tvx::Engine::get().inFrame() || now == 0 ? now : now - 1;
    flashEndFrame_ = from + uint64_t(framesToFlash);
}

void MoveForward::endFlash() {
    flashing_ = false;
    if (tvx::SpriteRenderer* s = spriteRend.get()) s->sprite = defaultSprite;
}

void MoveForward::onUpdate() {
    if (flashing_ && tvx::Time::frameCount() >= flashEndFrame_) endFlash();
}

void MoveForward::onFixedUpdate() {
    if (!addForce) return;
    tvx::Object& o = object();
    o.setPosition(o.position() +
                  o.rotation() * glm::vec3(0.0f, maxSpeed * tvx::Time::fixedDeltaTime(), 0.0f));
    onBulletMovement.invoke();
}

void MoveForward::destroy() {
    flashing_ = false;
    object().setActive(false);
}
