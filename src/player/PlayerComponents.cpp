#include "player/PlayerComponents.h"

#include "platform/Reflection.h"

namespace Tolvex {

void registerPlayerComponents() {}

} // namespace Tolvex
