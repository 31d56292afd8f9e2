/*
 * A refill only resets a countdown; each frame turns what is left of it into a blend from the
 * flash colour back to the image's starting colour.
 */
#include "ui/AmmoFlash.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/Object.h"
#include "platform/Time.h"

void AmmoFlash::onStart() {
    image = getComponent<tvx::Image>();
    if (const tvx::Image* i = image.get()) restColor = i->color;
}

void AmmoFlash::addAmmo(int) {
    left = duration;
}

void AmmoFlash::onUpdate() {
    if (left <= 0) return;
    left = std::max(0.0f, left - tvx::Time::deltaTime());
    const float k = duration > 0 ? left / duration : 0.0f;
    if (tvx::Image* i = image.get()) i->color = glm::mix(restColor, flashColor, k);
}
