#include "player/CameraShake.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/Camera.h"
#include "platform/Maths.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Tolvex {

void CameraShake::onCreate() {
    shakeTimer = -0.1f;
}

void CameraShake::ShakeCamera(float shakepwr, float shakeDur) {
    if (!shakeOn) return;
    shakeAmount = shakepwr;
    shakeTimer = shakeDur;
}

void CameraShake::Kick(glm::vec2 direction, float distance) {
    if (!shakeOn || !(distance > 0)) return;
    const float length = glm::length(direction);
    const glm::vec2 unit = length > 1e-6f ? direction / length : glm::vec2(0.0f, -1.0f);
    if (glm::length(kickOffset()) > distance) return; // a harder kick is still out
    kick_ = unit * distance;
    kickLeft_ = kKickSeconds;
}

glm::vec2 CameraShake::kickOffset() const {
    if (kickLeft_ <= 0) return {0.0f, 0.0f};
    const float k = kickLeft_ / kKickSeconds; // 1 at the kick, 0 when home
    return kick_ * (k * k);
}

// Every camera under the holder draws the kick; none of them moves.
void CameraShake::updateKick() {
    const glm::vec2 offset = kickOffset();
    for (tvx::Object* child : object().children())
        if (auto* cam = child->getComponent<tvx::Camera>()) cam->pictureOffset = offset;
    if (auto* cam = object().getComponent<tvx::Camera>()) cam->pictureOffset = offset;
    // On the real clock: a pause must not hold the picture off centre.
    if (kickLeft_ > 0) kickLeft_ -= tvx::Time::unscaledDeltaTime();
}

void CameraShake::onUpdate() {
    updateKick();
    // Zero still shakes: a request of duration 0 gives exactly one frame.
    if (shakeTimer < 0) return;
    const glm::vec2 r = tvx::Random::insideUnitCircle();
    object().setPosition(object().position() + glm::vec3(r.x * shakeAmount, r.y * shakeAmount, 0.0f));
    shakeTimer -= tvx::Time::deltaTime();
}

float CameraShake::DampingCurve(float x, float dampingPercent) {
    const float c = std::clamp(x, 0.0f, 1.0f);
    const float p = tvx::maths::lerp(2.0f, 0.25f, dampingPercent);
    const float k = 1.0f - std::pow(c, p);
    return k * k * k;
}

void CameraShake::StartShake(const Properties& properties) {
    if (shaking_) stopRoutine(shakeRoutine_);
    shaking_ = false;
    if (!object().activeInScene() || !shakeOn) return;
    shaking_ = true;
    shakeRoutine_ = startRoutine(dampedShake(properties));
}

// Switching the camera off ends its routines; forget the damped shake with them.
void CameraShake::onDisable() {
    shaking_ = false;
    kickLeft_ = 0;
    updateKick();
}

bool CameraShake::dampedShakeRunning() const {
    return shaking_;
}

tvx::Routine CameraShake::dampedShake(Properties p) {
    float completion = 0;
    float moveFraction = 0;
    float angle = p.angle * tvx::maths::kDeg2Rad - tvx::maths::kPi;
    glm::vec3 previous = object().localPosition();
    glm::vec3 current = previous;
    float swingLength = 0;
    float speed = 0;
    do {
        if (moveFraction >= 1.0f || completion == 0.0f) {
            const float damping = DampingCurve(completion, p.dampingPercent);
            // Half a turn back each time, give or take the noise: a to-and-fro swing.
            angle += tvx::maths::kPi + (tvx::Random::value() - 0.5f) * tvx::maths::kPi * p.noisePercent;
            previous = object().localPosition();
            current = previous + damping * p.strength * glm::vec3(std::cos(angle), std::sin(angle), 0.0f);
            swingLength = glm::distance(previous, current);
            speed = tvx::maths::lerp(p.minSpeed, p.maxSpeed, damping);
            moveFraction = 0;
        }
        const float dt = tvx::Time::deltaTime();
        // A zero duration is over after its first step (and never divides by zero).
        completion += p.duration > 0 ? dt / p.duration : 1.0f;
        moveFraction = swingLength > 0 ? moveFraction + dt / swingLength * speed : 1.0f;
        object().setLocalPosition(glm::mix(previous, current, std::clamp(moveFraction, 0.0f, 1.0f)));
        co_await tvx::nextFrame();
    } while (swingLength > 0);
    shaking_ = false;
}

} // namespace Tolvex
