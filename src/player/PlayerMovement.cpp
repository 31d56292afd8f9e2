/*
 * Turns input into motion and facing in two beats. The frame step stores the stick or axis values
 * in h and v, derives moveVel from them and pulls the player back inside the level; the physics
 * step hands moveVel to the body and then picks a facing. Both facing paths, turn and Face, end in
 * showFacing, which keeps the sprite's flip and facingRight in agreement.
 */
#include "player/PlayerMovement.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "player/CameraMovement.h"
#include "player/MousePointer.h"
#include "player/VirtualJoystick.h"

namespace Tolvex {

namespace {

// A controller's right stick deflected past this aims instead of the mouse.
constexpr float kAimStickDeadZone = 0.2f;

// Tries the main camera's own object first, then the holder kept by GameManager together with its
// children. Null means neither has the component, and clampToLevel then does nothing.
CameraMovement* findCameraMovement() {
    if (tvx::Camera* cam = tvx::Camera::main())
        if (auto* m = cam->object().getComponent<CameraMovement>()) return m;
    if (GameManager* gm = GameManager::_gameManager.get())
        if (tvx::Object* holder = gm->mainCamera.get())
            return holder->getComponentInChildren<CameraMovement>();
    return nullptr;
}

} // namespace

void PlayerMovement::onCreate() {
    anim = getComponent<tvx::Animator>();
    rig = getComponent<tvx::RigidBody>();
    mobile = tvx::Device::isMobile() ? true : GameManager::Mobile;
    rt = GameManager::fRt;
    sprRend = getComponent<tvx::SpriteRenderer>();
}

void PlayerMovement::onStart() {
    _camM = findCameraMovement();
}

void PlayerMovement::onUpdate() {
    if (mobile) {
        h = VirtualJoystick::InputDirection.x;
        v = VirtualJoystick::InputDirection.y;
    } else {
        h = tvx::Input::getAxis(horizontalAxes);
        v = tvx::Input::getAxis(verticalAxes);
    }
    moveInput = {h, v};
    // Only the direction counts: half a push walks as fast as a full one.
    const float length = glm::length(moveInput);
    // Dividing by the length leaves a pure direction: input (0.3, 0.4) has length 0.5 and becomes
    // (0.6, 0.8), so moveSpeed 5 gives (300, 400), and a 0.02 physics step later makes that (6,
    // 8).
    moveVel = length > kDeadInput ? moveInput / length * moveSpeed * 100.0f : glm::vec2(0.0f);
    Animating(h, v);
    clampToLevel();
}

void PlayerMovement::clampToLevel() {
    // Until the camera's first move the rectangle is all zeros; clamping to it
    // would throw the player onto the origin, so the clamp waits for it.
    CameraMovement* cam = _camM.get();
    if (!cam || !cam->boundsPublished()) return;
    const glm::vec4 b = cam->bounderies;
    const glm::vec3 p = object().position();
    // z is forced to 0, so a player off that plane is written back even when x and y are within
    // bounds.
    glm::vec3 q{p.x, p.y, 0.0f};
    if (q.x < b.w)
        q.x = b.w;
    else if (q.x > b.x)
        q.x = b.x;
    if (q.y < b.y)
        q.y = b.y;
    else if (q.y > b.z)
        q.y = b.z;
    // Writing an unchanged position would still count as a teleport for the body.
    if (q != p) object().setPosition(q);
}

void PlayerMovement::Animating(float hIn, float vIn) {
    if (tvx::Animator* a = anim.get()) a->setBool("IsWalking", hIn != 0 || vIn != 0);
}

void PlayerMovement::onFixedUpdate() {
    if (tvx::RigidBody* body = rig.get()) body->setVelocity(moveVel * tvx::Time::fixedDeltaTime());
    playerMovementEvents.onPlayerMove.invoke();
    faceByAimMode();
}

void PlayerMovement::faceByAimMode() {
    switch (AIMModes) {
    case Aim::none:
        if (mobile) {
            tvx::UiRect* knob = rt.get();
            if (!knob) {
                tvx::log::info("No 'MobileJoystick2 Rect Transform' Attached !");
                return;
            }
            // Between -1 and 1 the last facing stays, so a knob resting near its centre does not
            // flip the sprite.
            const float x = knob->anchoredPosition.x;
            if (x > 1 && !facingRight)
                turn(true);
            else if (x < -1 && facingRight)
                turn(false);
            return;
        }
        // A controller's right stick aims where it points; otherwise the mouse does.
        if (const glm::vec2 stick = tvx::Input::aimStick(); glm::length(stick) > kAimStickDeadZone) {
            // Face uses only the direction, so how far the stick is pushed past the dead zone
            // makes no difference.
            Face(object().position() + glm::vec3(stick, 0.0f));
            return;
        }
        if (tvx::Camera* cam = tvx::Camera::main())
            if (const auto mouse = MousePointer::screenPoint())
                Face(cam->screenToWorld(glm::vec3(*mouse, 0.0f)));
        return;
    case Aim::Manual:
    case Aim::FindClosestTarget:
    case Aim::ChooseRandomTarget:
        if (EnemyNear) {
            tvx::Object* target = sight.get();
            if (!target) {
                tvx::log::info("No 'Sight' Attached !");
                return;
            }
            Face(target->position());
            return;
        }
        // With no enemy near, the walking direction decides. The flip event fires on every physics
        // step while h is not zero, even if the facing stays the same; h of 0 keeps the last
        // facing.
        if (h > 0) {
            playerMovementEvents.onPlayerFlip.invoke();
            showFacing(true);
        } else if (h < 0) {
            playerMovementEvents.onPlayerFlip.invoke();
            showFacing(false);
        }
        return;
    }
}

void PlayerMovement::turn(bool right) {
    playerMovementEvents.onPlayerFlip.invoke();
    showFacing(right);
}

void PlayerMovement::showFacing(bool right) {
    if (tvx::SpriteRenderer* s = sprRend.get()) s->flipX = !right;
    facingRight = right;
}

void PlayerMovement::Face(glm::vec3 inputPos) {
    const glm::vec3 p = object().position();
    const glm::vec3 diff{inputPos.x - p.x, inputPos.y - p.y, 0.0f - p.z};
    const float length = glm::length(diff);
    // A point on the player itself has no side to face.
    if (!(length > 0)) return;
    // The cosine of the angle between the target and the object's right. With an unrotated player
    // at the origin, (1, 3) gives 0.316 and faces right, while (1, 4) gives 0.243 and faces left.
    // Exactly the threshold changes nothing.
    const float s = glm::dot(diff / length, object().right());
    if (s < kFaceThreshold) {
        showFacing(false);
        playerMovementEvents.onPlayerMove.invoke();
    } else if (s > kFaceThreshold) {
        showFacing(true);
        playerMovementEvents.onPlayerMove.invoke();
    }
}

} // namespace Tolvex
