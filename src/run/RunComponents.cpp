#include "run/RunComponents.h"

#include "hazards/FirePortal.h"
#include "platform/Reflection.h"
#include "run/Run.h"
#include "run/RunFloor.h"

namespace Tolvex {

void registerRunComponents() {
    tvx::registerComponent<RunFloor>("RunFloor");
    // The portals lead to a run's next floor; outside a run they do as they always did.
    FirePortal::modeEntered = &Run::portalEntered;
}

} // namespace Tolvex
