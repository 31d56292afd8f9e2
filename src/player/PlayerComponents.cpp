/*
 * Registers the player-related components by name and then limits the moveSpeed that files may
 * give.
 */
#include "player/PlayerComponents.h"

#include "core/DataCeilings.h"
#include "platform/FieldLimit.h"
#include "platform/Reflection.h"
#include "player/AddHealth.h"
#include "player/CameraMovement.h"
#include "player/CameraShake.h"
#include "player/HurtOverlay.h"
#include "player/PlayerHealth.h"
#include "player/PlayerHurt.h"
#include "player/PlayerMovement.h"
#include "player/PlayersPath.h"
#include "player/ShootButton.h"
#include "player/VirtualJoystick.h"
#include "player/VirtualJoystick2.h"

namespace Tolvex {

// The strings are the names that data uses, so a class can be renamed in C++ as long as its string
// stays; changing a string breaks the files that use it. The moveSpeed range is symmetric about
// zero, so negative speeds are accepted down to the same magnitude as positive ones.
void registerPlayerComponents() {
    tvx::registerComponent<PlayerMovement>("PlayerMovement");
    tvx::registerComponent<PlayersPath>("PlayersPath");
    tvx::registerComponent<PlayerHealth>("PlayerHealth");
    tvx::registerComponent<AddHealth>("AddHealth");
    tvx::registerComponent<CameraMovement>("CameraMovement");
    tvx::registerComponent<CameraShake>("CameraShake");
    tvx::registerComponent<PlayerHurt>("PlayerHurt");
    tvx::registerComponent<HurtOverlay>("HurtOverlay");
    tvx::registerComponent<VirtualJoystick>("VirtualJoystick");
    tvx::registerComponent<VirtualJoystick2>("VirtualJoystick2");
    tvx::registerComponent<ShootButton>("ShootButton");
    // Ceilings on what files may give (core/DataCeilings.h).
    tvx::limitFields<PlayerMovement>({{"moveSpeed", -ceilings::kSpeed, ceilings::kSpeed}});
}

} // namespace Tolvex
