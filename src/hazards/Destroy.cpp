/*
 * Carries out separate effects at the place of its own object: spawned copies, a money label, a
 * shake, and removal or switching off. The operations share no running state, but each spawn reads
 * the object's current position. An unset template is logged and skipped.
 */
#include "hazards/Destroy.h"

#include <string>

#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "player/CameraShake.h"
#include "player/Haptics.h"

namespace Tolvex {

// The haptics come before the camera lookup, so they are asked for even when no manager or camera
// exists.
void Destroy::CameraShake() {
    Haptics::explosionAt(object().position());
    GameManager* gm = GameManager::_gameManager.get();
    tvx::Object* camera = gm ? gm->mainCamera.get() : nullptr;
    if (!camera) return;
    // The qualified name is needed: inside this class, plain CameraShake means the method.
    if (auto* shake = camera->getComponent<Tolvex::CameraShake>())
        shake->ShakeCamera(kShakeAmount, kShakeDuration);
}

void Destroy::ActivateText() {
    const tvx::Object* original = MoneyText.get();
    if (!original) {
        tvx::log::info("No Text Attached!");
        return;
    }
    // Without a canvas the copy still stays, unparented, and gets its number: Money 250 reads
    // "250".
    tvx::Object* text = tvx::instantiate(*original);
    text->setPosition(object().position());
    GameManager* gm = GameManager::_gameManager.get();
    if (tvx::Object* canvas = gm ? gm->textCanvas.get() : nullptr)
        text->setParent(canvas, true);
    else
        tvx::log::info("Please insert text Canvas in Gamemanager textCanvas field.");
    // The template may keep its text on a child (a shadowed label).
    if (auto* label = text->getComponentInChildren<tvx::Text>(true)) label->text = std::to_string(Money);
}

void Destroy::Dest() {
    tvx::destroy(&object());
}

void Destroy::DestroyWithoutScreenShake() {
    tvx::destroy(&object());
}

// Unlike Dest, this keeps the object, so it can be switched on again.
void Destroy::DisableGameObject() {
    object().setActive(false);
}

void Destroy::activate() {
    if (const tvx::Object* original = Particles.get())
        spawnHere(*original);
    else
        tvx::log::info("No Particles Attached!");
}

void Destroy::activateTrigger() {
    if (const tvx::Object* original = Trigger.get())
        spawnHere(*original);
    else
        tvx::log::info("No Trigger Attached!");
}

void Destroy::activateParticles() {}

void Destroy::spawnHere(const tvx::Object& original) {
    tvx::instantiate(original, object().position(), object().rotation());
}

} // namespace Tolvex
