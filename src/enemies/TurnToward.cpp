/*
 * Turns the direction to the target into a heading in the x-y plane, ignoring depth, and rotates
 * toward it by a limited step.
 */
#include "enemies/TurnToward.h"

#include <cmath>

#include "platform/Maths.h"
#include "platform/Time.h"

namespace Tolvex {

void turnToward(tvx::Object& self, const tvx::Object& target, float degreesPerSecond) {
    const glm::vec3 from = self.position();
    const glm::vec3 to = target.position();
    glm::vec2 dir{to.x - from.x, to.y - from.y};
    const float length = glm::length(dir);
    if (length > 0) dir /= length; // on top of the player the heading is atan2(0, 0) = 0
    // The factor converts radians to degrees. atan2 measures from the x axis but the up axis must
    // point at the target, hence the 90: a target straight above gives 90 - 90 = 0.
    const float heading = std::atan2(dir.y, dir.x) * 57.29578f - 90.0f;
    const glm::quat goal = tvx::maths::euler(heading);
    self.setRotation(
        tvx::maths::rotateTowards(self.rotation(), goal, degreesPerSecond * tvx::Time::deltaTime()));
}

} // namespace Tolvex
