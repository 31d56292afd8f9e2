/*
 * Moves the camera after the player, once per physics step or once per late update. onStart
 * gathers the level, player, camera and body; Move then goes through look-ahead, zoom, target
 * point, level clamp and a smoothed step. The zoom has to come before the clamp, because the clamp
 * uses the view's half-extents at the new size. A missing player or camera makes Move do nothing,
 * while a missing body or level only drops the zoom or the clamp.
 */
#include "player/CameraMovement.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "player/MousePointer.h"
#include "player/ViewScale.h"
#include "player/VirtualJoystick.h"

namespace Tolvex {

namespace {

// A controller's right stick deflected past this leads the view instead of the mouse.
constexpr float kAimStickDeadZone = 0.2f;

// 1 exactly while the density is unknown, so the scene's sizes stand as they are.
float screenViewScale() {
    const float dpi = tvx::Screen::dpi();
    return dpi > 0 ? viewScale(dpi, float(tvx::Screen::height())) : 1.0f;
}

} // namespace

void CameraMovement::onStart() {
    if (GameManager* gm = GameManager::_gameManager.get()) {
        levelMaker = gm->levelGeneration;
        player = gm->player;
    }
    // A camera already assigned is kept; only an empty reference is filled from this object.
    if (!_camera) _camera = getComponent<tvx::Camera>();
    if (!_camera) tvx::log::info("No Camera!");
    // The level opens on the view a phone's screen asks for, not on a zoom toward it.
    if (const float k = screenViewScale(); k != 1.0f)
        if (tvx::Camera* cam = _camera.get()) cam->size *= k;
    // Cleared first, so that a body set beforehand cannot remain as the speed source when there is
    // no player.
    rig = nullptr;
    if (tvx::Object* p = player.get()) rig = p->getComponent<tvx::RigidBody>();
    if (LevelGeneration* level = levelMaker.get()) {
        const int type = int(level->generationType);
        // Any other generation type leaves the index as it was set.
        if (type == 0 || type == 1) boundsOffsetIndex = type;
    }
}

void CameraMovement::onFixedUpdate() {
    if (updateOptions == PhysicsStep) Move(tvx::Time::fixedDeltaTime());
}

void CameraMovement::onLateUpdate() {
    if (updateOptions == AfterFrame) Move(tvx::Time::deltaTime());
}

// Sets h and v from the first source that applies: virtual joystick, aim stick, then mouse. It
// uses _camera unchecked, so Move tests the camera before calling it.
void CameraMovement::lookAhead(glm::vec3 playerPos) {
    if (GameManager::Mobile) {
        h = VirtualJoystick::InputDirection.x;
        v = VirtualJoystick::InputDirection.y;
        return;
    }
    if (const glm::vec2 stick = tvx::Input::aimStick(); glm::length(stick) > kAimStickDeadZone) {
        // Only a stick longer than 1 is shortened, so a half push leads half as far: (0.5, 0) with
        // offset 4 shifts the target by 2.
        direction = glm::length(stick) > 1 ? glm::normalize(stick) : stick;
        h = direction.x;
        v = direction.y;
        return;
    }
    // The pointer's world point lies in the camera's plane, so the camera's
    // depth enters the length: the look-ahead grows with the pointer's distance
    // from the player and stays below 1.
    const auto mouse = MousePointer::screenPoint();
    if (!mouse) {
        direction = {0, 0};
        h = v = 0;
        return;
    }
    const glm::vec3 world = _camera->screenToWorld(glm::vec3(*mouse, 0.0f));
    const glm::vec3 diff = world - playerPos;
    // With a depth of 12, a pointer (3, 4) away gives length 13 and a lead of 5/13, about 0.38; at
    // (30, 40) it is about 0.97.
    const float length = glm::length(diff);
    const glm::vec3 d = length > 0 ? diff / length : glm::vec3(0.0f);
    direction = {d.x, d.y};
    h = d.x;
    v = d.y;
}

void CameraMovement::Move(float t) {
    tvx::Object* target = player.get();
    if (!target) return;
    tvx::Camera* cam = _camera.get();
    if (!cam) return;
    const glm::vec3 playerPos = target->position();

    if (offset != 0) lookAhead(playerPos);

    const tvx::RigidBody* body = rig.get();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    const float k = screenViewScale();
    // With sizes 4 and 8, k 1 and cutOff 10, a speed of 5 asks for 6. A cutOff of 0 or less would
    // break the division, so there any movement asks for the largest size.
    const float wanted =
        tvx::maths::lerp(minCameraSize * k, maxCameraSize * k,
                         cutOff > 0 ? std::clamp(speed / cutOff, 0.0f, 1.0f) : (speed > 0 ? 1.0f : 0.0f));
    // The clamp keeps a long step from overshooting: smoothValue 5 over 0.02 s covers a tenth of
    // the gap, over 1 s exactly all of it.
    const float size = tvx::maths::lerp(cam->size, wanted, std::clamp(smoothValue * t, 0.0f, 1.0f));
    cam->size = size;
    scrH = size;
    const int pixelsHigh = cam->pixelHeight();
    // Size 9 on 1600 by 900 pixels gives a half-width of 16.
    scrW = pixelsHigh > 0 ? size * float(cam->pixelWidth()) / float(pixelsHigh) : size;

    float x = playerPos.x + h * offset;
    float y = playerPos.y + offset * v;

    LevelGeneration* level = levelMaker.get();
    // A rectangle without extent counts as a level not built yet, so nothing is clamped or
    // published from it.
    const bool haveLevel = level && (level->maximumX > level->minimumX || level->maximumY > level->minimumY);
    if (haveLevel) {
        _bounds b;
        if (boundsOffsetIndex >= 0 && size_t(boundsOffsetIndex) < bounds.size()) {
            b = bounds[size_t(boundsOffsetIndex)];
        } else if (!missingBoundsLogged_) {
            missingBoundsLogged_ = true;
            tvx::log::info("CameraMovement: bounds has no entry " + std::to_string(boundsOffsetIndex) +
                           "; the view keeps no extra margin");
        }
        // The limits apply to the view's centre: with the left edge at 0, scrW 16 and minX 2, x
        // stays at 18 or more.
        const float loX = level->minimumX + (scrW + b.minX), hiX = level->maximumX - (scrW + b.maxX);
        const float loY = level->minimumY + (b.minY + scrH), hiY = level->maximumY - (b.maxY + scrH);
        if (x < loX)
            x = loX;
        else if (x > hiX)
            x = hiX;
        if (y < loY)
            y = loY;
        else if (y > hiY)
            y = hiY;
    }

    tvx::Object& self = object();
    const glm::vec3 from = self.position();
    // The camera keeps its own z; only x and y follow.
    playerPosition = {x, y, from.z};
    self.setPosition(glm::mix(from, playerPosition, std::clamp(offsetSmoothing * t, 0.0f, 1.0f)));

    if (haveLevel) {
        // These are the level's bare edges, without the view size or margins used above.
        bounderies = {level->maximumX, level->minimumY, level->maximumY, level->minimumX};
        boundsPublished_ = true;
    }
}

} // namespace Tolvex
