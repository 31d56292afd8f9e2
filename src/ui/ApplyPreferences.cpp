/*
 * Copies the stored preferences into a level once, in onCreate(). Shake and floating sticks are
 * static settings, applied even without a scene. Aim, auto-fire and mirroring need objects found
 * in the scene, and each is skipped when its object is absent.
 */
#include "ui/ApplyPreferences.h"

#include "core/GameManager.h"
#include "core/PlayerPreferences.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/UiRect.h"
#include "player/CameraShake.h"
#include "player/StickBase.h"
#include "weapons/WeaponHolder.h"

namespace PP = Tolvex::PlayerPreferences;

void ApplyPreferences::onCreate() {
    Tolvex::CameraShake::shakeOn = PP::screenShake();
    StickBase::floating = PP::floatingSticks();
    tvx::Scene* scene = object().scene();
    if (!scene) return;
    if (auto* holder = scene->findComponent<Tolvex::weaponHolder>(true)) {
        const bool touch = Tolvex::GameManager::touchMode();
        // Aim::none leaves the holder's own AIMMode in place, while autoFire is overwritten either
        // way.
        if (const Tolvex::Aim aim = PP::aimAssist(touch); aim != Tolvex::Aim::none) holder->AIMMode = aim;
        holder->autoFire = PP::autoFire(touch);
    }
    if (!PP::leftHanded()) return;
    tvx::Object* canvas = scene->find(touchControls, true);
    if (!canvas) return;
    // The flip is its own inverse, so a second pass would undo it.
    for (tvx::Object* child : canvas->children())
        if (tvx::UiRect* r = child->getComponent<tvx::UiRect>()) {
            r->anchorMin.x = 1.0f - r->anchorMin.x;
            r->anchorMax.x = 1.0f - r->anchorMax.x;
            r->pivot.x = 1.0f - r->pivot.x;
            r->anchoredPosition.x = -r->anchoredPosition.x;
        }
}
