#include "run/RunComponents.h"

#include "hazards/FirePortal.h"
#include "platform/Reflection.h"
#include "run/RecordsNotice.h"
#include "run/Run.h"
#include "run/RunFloor.h"
#include "run/RunStart.h"
#include "ui/ButtonController.h"

namespace Tolvex {

void registerRunComponents() {
    tvx::registerComponent<RunFloor>("RunFloor");
    tvx::registerComponent<RunStart>("RunStart");
    tvx::registerComponent<RecordsNotice>("RecordsNotice");
    // The portals lead to a run's next floor; outside a run they do as they always did.
    FirePortal::modeEntered = &Run::portalEntered;
    // The pause menu's restart plays a run's floor again from its start.
    ButtonController::modeRestart = &Run::restartFloor;
}

} // namespace Tolvex
