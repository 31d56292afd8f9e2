#pragma once
// The one turning rule of the enemies' eyes and weapon mounts: `self` turns
// toward `target` by at most `degreesPerSecond` x the step's length, so that
// its up axis comes to point at the target.
#include "platform/Object.h"

namespace Tolvex {

void turnToward(tvx::Object& self, const tvx::Object& target, float degreesPerSecond);

} // namespace Tolvex
