#pragma once
// What the menu's "Run" button binds to (by name, from scene data, as its
// other buttons bind to SelectionMenu): StartRun starts a run with the
// weapons the menu's toggles have stored ("weaponNumber" + n present), as
// its LoadScene hands them to a level. The seed comes from the shared
// generator, so a replayed menu starts the same run.
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"

namespace Tolvex {

class RunStart : public tvx::Component {
  public:
    void StartRun();

    // The weapon numbers the stored keys choose, in number order, only those
    // of the weapon records.
    static std::vector<int> chosenWeapons();

    BOOST_DESCRIBE_CLASS(RunStart, (tvx::Component), (StartRun), (), ())
};

} // namespace Tolvex
