#include "weapons/Laser.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Time.h"

namespace Tolvex {

namespace {
// Where growth stops: the tip this close to the end counts as arrived.
constexpr float kArrived = 5.0f;
// The length drawn when there is no end marker to aim at.
constexpr float kUnaimedLength = 200.0f;
} // namespace

void Laser::findLine() {
    if (!l) l = object().getComponent<tvx::LineRenderer>();
}

void Laser::onStart() {
    findLine();
}

glm::vec3 Laser::start() const {
    const tvx::Object* s = startposition.get();
    return s ? s->position() : object().position();
}

void Laser::onEnable() {
    // The launcher's pool switches a beam on only to fire it, but its line may
    // not have been looked up yet.
    findLine();
    counter = 0;
    if (tvx::LineRenderer* line = l.get()) {
        line->setPositionCount(2);
        line->setPosition(0, start());
        line->setPosition(1, start());
        line->widthMultiplier = startWidth;
    }
    le = true;
    en = false;
    const tvx::Collider* marker = hitCollider.get();
    endPosition = marker ? marker->object().position() : glm::vec3(0, 1, 0);
}

void Laser::onDisable() {
    le = false;
    en = false;
}

void Laser::onUpdate() {
    if (le) changeLength();
    if (en) changeWidth();
}

void Laser::changeLength() {
    if (!hitCollider) {
        changeWidth();
        dist = kUnaimedLength;
    } else {
        dist = glm::distance(start(), endPosition);
    }
    if (counter >= dist) return;
    // A fixed step a frame, not a second: the beam draws faster at higher frame rates.
    counter += 0.1f / lineDrawSpeed;
    const float length = dist * std::clamp(counter, 0.0f, 1.0f);
    const glm::vec3 from = start();
    const glm::vec3 toward = endPosition - from;
    const float span = glm::length(toward);
    const glm::vec3 dir = span > 0 ? toward / span : glm::vec3(0);
    const glm::vec3 tip = from + dir * length;
    if (tvx::LineRenderer* line = l.get()) line->setPosition(1, tip);
    if (glm::distance(tip, endPosition) < kArrived) {
        counter = 0;
        le = false;
        en = true;
    }
}

void Laser::changeWidth() {
    tvx::LineRenderer* line = l.get();
    if (!line) return;
    if (line->widthMultiplier >= 0) line->widthMultiplier -= tvx::Time::deltaTime() * widthSpeed;
    if (line->widthMultiplier <= 0) object().setActive(false);
}

} // namespace Tolvex
