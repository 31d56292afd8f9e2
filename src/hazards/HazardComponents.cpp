#include "hazards/HazardComponents.h"

#include "hazards/Destroy.h"
#include "hazards/TNT.h"
#include "platform/Reflection.h"

namespace Tolvex {

void registerHazardComponents() {
    tvx::registerComponent<TNT>("TNT");
    tvx::registerComponent<Destroy>("Destroy");
}

} // namespace Tolvex
