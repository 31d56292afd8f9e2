#include "level/LevelComponents.h"

#include "platform/Reflection.h"

namespace Tolvex {

void registerLevelComponents() {}

} // namespace Tolvex
