#pragma once
// The selection menu's operations, bound to its toggles and buttons: each
// weapon number and the control mode are switched on and off as presence keys
// in the stored settings, which the game scene reads on its first frame.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

class SelectionMenu : public tvx::Component {
  public:
    // Every visit starts with no weapon chosen and keyboard controls; on a
    // phone (Device::isMobile(): Android, or --phone) with touch controls.
    void onStart() override;

    // Toggles "weaponNumber" + weaponNumber.
    void SelectWeapon(std::string weaponNumber);
    // Toggles "mobile" (present: touch controls).
    void SelectControls();
    // Writes the stored settings, then loads the scene at once.
    void LoadScene(int SceneNumber);
    void Exit();

    BOOST_DESCRIBE_CLASS(SelectionMenu, (tvx::Component), (SelectWeapon, SelectControls, LoadScene, Exit), (),
                         ())
};
