#pragma once
// Switching weapons without touching the panel: the number keys pick the
// n-th chosen entry ("1" the first, "9" the ninth, "0" the tenth, one for
// every weapon carried up to ten), the controller's shoulder buttons step to
// the chosen entry before or after the weapon in hand. Either way it is the entry's
// button that is pressed, so a key does exactly what a click does. The entry
// of the weapon in hand shows its child "Held" (a rim) and stands `heldLift`
// canvas units above its row, the others hide it; the refill's glow
// (`AmmoFlash`) fills a card instead, so the two never read alike.
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "ui/ActiveWeapons.h"

class WeaponKeys : public tvx::Component {
  public:
    // Key n picks chosen entry n: the keyboard's row of digits, in its order.
    std::vector<std::string> keys{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    std::string previousKey = "Controller Left Shoulder";
    std::string nextKey = "Controller Right Shoulder";
    float heldLift = 6;            // canvas units the entry in hand rises above its row
    tvx::Ref<ActiveWeapons> panel; // on the same object, found on the first frame

    void onStart() override;
    void onUpdate() override;

    // Presses the button of chosen entry `n` (0-based); out of range does nothing.
    void pressEntry(int n);
    // The chosen entry named like the weapon in hand, or -1.
    int heldEntry() const;

    BOOST_DESCRIBE_CLASS(WeaponKeys, (tvx::Component), (keys, previousKey, nextKey, heldLift, pressEntry), (),
                         ())
};
