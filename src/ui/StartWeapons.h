#pragma once
// The weapon panel's first step in a game scene: it shows the entries whose
// weapon numbers the menu stored, and consumes those keys, so a later scene
// without a new menu visit starts with no chosen weapon. The always-carried
// entries (made from the weapon records; the last entry when none are named)
// keep the state the scene gives them: the weapon a player holds with nothing
// chosen.
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"

class StartWeapons : public tvx::Component {
  public:
    std::vector<tvx::Ref<tvx::Object>> Weapons;       // entry n - 1 stands for weapon number n
    std::vector<tvx::Ref<tvx::Object>> alwaysCarried; // entries of Weapons that no choice hides

    void onCreate() override;

    BOOST_DESCRIBE_CLASS(StartWeapons, (tvx::Component), (Weapons, alwaysCarried), (), ())
};
